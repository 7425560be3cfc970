#pragma once
// Private profile (.ini) files: "[section]" lines and "key=value" lines.
#include "platform/types.h"

// Copies the value of key in section (or `defaultValue` when either is missing,
// or the file cannot be read) into buffer, at most size - 1 characters,
// always terminated. Section and key names compare without case. Returns the
// number of characters copied.
DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                              char* buffer, DWORD size, const char* fileName);
// Writes (or with a null value removes) a key; creates file and section as needed.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);
