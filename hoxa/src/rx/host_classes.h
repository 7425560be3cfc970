#pragma once
// Where the host's class descriptors are kept before and after the system
// registry exists.
class HxRxDictionary;

namespace hoxa::rx {

// The "ClassDictionary", made on first use without touching the registry.
HxRxDictionary* classDictionary();
// Runs every registrar once, so that all host classes are in the dictionary.
void describeAllHostClasses();

}  // namespace hoxa::rx
