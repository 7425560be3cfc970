#pragma once
// Resources held by a resource instance (a loaded library or the program):
// string tables, dialog templates and cursors. A library publishes its
// resources by exporting PF_RESOURCE_TABLE_SYMBOL, a function returning its table.
#include "platform/types.h"

enum class DialogControlKind { Static, Button, DefaultButton, CheckBox, GroupBox, Edit };

struct DialogControlTemplate {
  DialogControlKind kind;
  int id;
  const char* text;  // may be null: no text
  short x, y, cx, cy;  // dialog units
};

struct DialogTemplate {
  UINT id;
  const char* caption;
  short x, y, cx, cy;  // dialog units
  short fontSize;
  const char* fontName;
  const DialogControlTemplate* controls;
  int controlCount;
};

struct StringResource {
  UINT id;
  const char* text;
};

// A cursor image as rows of characters: '.' transparent, '#' black, 'o' white,
// 'x' inverts the screen. width x height characters in all.
struct CursorResource {
  UINT id;
  int width;
  int height;
  int hotX;
  int hotY;
  const char* const* rows;
};

struct ResourceTable {
  const StringResource* strings;
  int stringCount;
  const DialogTemplate* dialogs;
  int dialogCount;
  const CursorResource* cursors;
  int cursorCount;
};

using ResourceTableFunction = const ResourceTable* (*)();
#define PF_RESOURCE_TABLE_SYMBOL "pfResourceTable"
// Place in exactly one source file of a library that carries resources.
#define PF_EXPORT_RESOURCES(tableExpression)                                            \
  extern "C" __attribute__((visibility("default"))) const ResourceTable* pfResourceTable() { \
    return &(tableExpression);                                                          \
  }

// Copies string `id` into buffer (at most bufferSize - 1 characters, always
// terminated); returns the number of characters copied, 0 when there is none
// (the buffer is then empty). instance null: the program.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int bufferSize);
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, UINT id);
