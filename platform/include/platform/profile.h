#pragma once
// Private profile (.ini) files: "[section]" lines and "key=value" lines.
// Blanks around names and values do not count, ';' starts a comment line,
// lines end in LF or CRLF; the first occurrence of a key in any section of
// that name counts. Files larger than 4 MiB are treated as unreadable.
#include "platform/types.h"

// Copies the value of key in section (or `defaultValue` when either is missing,
// or the file cannot be read) into buffer, at most size - 1 characters,
// always terminated. Section and key names compare without case. Returns the
// number of characters copied.
DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                              char* buffer, DWORD size, const char* fileName);
// Writes (or with a null value removes) a key, or with a null key removes the
// section; creates file and section as needed. The file is replaced whole
// (temporary file beside it, then rename), so a failed write leaves the old
// one. FALSE for names or values that could not be read back as written
// (line breaks, '=' in a key, ']' in a section name).
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);
