#pragma once
// Loading libraries by name. Names ending in ".dll" stand for this system's
// shared objects of the same base name with ".so"; other names (such as
// "dm.hrx") are taken as they are. Libraries are searched beside the program,
// in the folders added with pfAddLibraryFolder, then by the system loader.
#include "platform/types.h"

HMODULE LoadLibrary(const char* name);
BOOL FreeLibrary(HMODULE module);
void* GetProcAddress(HMODULE module, const char* name);
// A library already loaded in the process, without loading it; null name: the program.
HMODULE GetModuleHandle(const char* name);
// The library that holds the given address (a function or object of it).
HMODULE GetModuleHandleFromAddress(const void* address);
// Copies the full path (at most bufferSize - 1 characters, terminated) and
// returns the number of characters copied; module null: the program.
DWORD GetModuleFileName(HMODULE module, char* buffer, DWORD bufferSize);

void pfAddLibraryFolder(const char* folder);
