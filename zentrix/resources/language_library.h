#pragma once
// The optional language library: a library carrying the module's string
// table, dialogs and cursors in another language. When it is present it
// becomes the resource instance; when it is not, the module serves itself.

namespace zentrix {

inline constexpr const char* kLanguageLibraryName = "zxlang.dll";

// Loads the library by the platform's ordinary search and makes it the
// resource instance, or makes the module the resource instance when it cannot
// be loaded. A library loaded earlier is released first.
void loadLanguageLibrary(const char* name = kLanguageLibraryName);

// Releases the language library, if one is loaded, and leaves the module as
// the resource instance. For when the module is detached from the process.
void releaseLanguageLibrary();

bool languageLibraryLoaded();

}  // namespace zentrix
