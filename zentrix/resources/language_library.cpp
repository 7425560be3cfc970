#include "zentrix/resources/language_library.h"

#include "platform/library.h"
#include "zentrix/resources/resource_instance.h"

namespace zentrix {
namespace {

// Only what this file loaded is released here, whatever else may have been
// made the resource instance meanwhile.
HMODULE languageLibrary = nullptr;

}  // namespace

void loadLanguageLibrary(const char* name) {
  releaseLanguageLibrary();
  const HMODULE library = LoadLibrary(name);
  if (library == nullptr) {
    setResourceInstance(moduleInstance());
    return;
  }
  languageLibrary = library;
  setResourceInstance(library);
}

void releaseLanguageLibrary() {
  if (languageLibrary == nullptr) {
    return;
  }
  if (resourceInstance() == languageLibrary) {
    setResourceInstance(moduleInstance());
  }
  if (languageLibrary != moduleInstance()) {
    FreeLibrary(languageLibrary);
  }
  languageLibrary = nullptr;
}

bool languageLibraryLoaded() { return languageLibrary != nullptr && languageLibrary != moduleInstance(); }

}  // namespace zentrix
