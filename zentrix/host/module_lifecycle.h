#pragma once
// Setting the module up when the host initialises it and tearing it down when
// the host unloads it, each in a fixed order.
namespace zentrix {

// Run once the module's image is loaded, before any entry message: the
// module-wide objects that live from load to unload, then the language
// library.
void startModule();
// Entry message 1. Without a host drawing window nothing is set up and the
// module stays inert.
void initialiseModule();
// Entry message 2.
void unloadModule();
// The process lets go of the module: whatever an unload left (or a host that
// never sent one), and the language library.
void releaseModuleAtDetach() noexcept;

}  // namespace zentrix
