#pragma once
// Another host module, "dm.hrx", draws views of the drawing with entities of
// its own; when it is loaded it tells which entities those are, and the scene
// keeps them out.
class HxDbEntity;

namespace zentrix {

inline constexpr const char* kViewEntityModuleName = "dm.hrx";
inline constexpr const char* kViewEntityTestName = "isHxDmViewEntity";

using ViewEntityTest = int (*)(const HxDbEntity* entity);

// Looks the test up in the loaded module, or forgets it when that module is
// not loaded.
void lookUpViewEntityTest();
void forgetViewEntityTest();
bool hasViewEntityTest();

// False without the test.
bool isForeignViewEntity(const HxDbEntity* entity);

}  // namespace zentrix
