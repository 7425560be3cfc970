#pragma once
// Checks shared by the tests of the module's and the language library's
// resource tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/resources.h"

namespace zentrix::test {

inline const StringResource* findString(const ResourceTable& table, UINT id) {
  for (int i = 0; i < table.stringCount; ++i) {
    if (table.strings[i].id == id) {
      return &table.strings[i];
    }
  }
  return nullptr;
}

inline const DialogTemplate* findDialog(const ResourceTable& table, UINT id) {
  for (int i = 0; i < table.dialogCount; ++i) {
    if (table.dialogs[i].id == id) {
      return &table.dialogs[i];
    }
  }
  return nullptr;
}

inline const CursorResource* findCursor(const ResourceTable& table, UINT id) {
  for (int i = 0; i < table.cursorCount; ++i) {
    if (table.cursors[i].id == id) {
      return &table.cursors[i];
    }
  }
  return nullptr;
}

// The platform reads width x height characters, so a short row would be read
// past its end.
inline void expectWellFormedCursor(const CursorResource& cursor) {
  SCOPED_TRACE(testing::Message() << "cursor " << cursor.id);
  EXPECT_EQ(cursor.width, 32);
  EXPECT_EQ(cursor.height, 32);
  EXPECT_GE(cursor.hotX, 0);
  EXPECT_LT(cursor.hotX, cursor.width);
  EXPECT_GE(cursor.hotY, 0);
  EXPECT_LT(cursor.hotY, cursor.height);
  ASSERT_NE(cursor.rows, nullptr);
  int black = 0;
  int white = 0;
  for (int y = 0; y < cursor.height; ++y) {
    ASSERT_NE(cursor.rows[y], nullptr);
    const std::string row = cursor.rows[y];
    ASSERT_EQ(row.size(), static_cast<std::size_t>(cursor.width)) << "row " << y;
    EXPECT_EQ(row.find_first_not_of(".#ox"), std::string::npos) << "row " << y << ": " << row;
    for (const char c : row) {
      black += c == '#';
      white += c == 'o';
    }
  }
  // An outlined shape, not an empty or solid square.
  EXPECT_GT(black, 40);
  EXPECT_GT(white, 40);
}

// Every control lies inside its dialog.
inline void expectControlsInside(const DialogTemplate& dialog) {
  SCOPED_TRACE(testing::Message() << "dialog " << dialog.id);
  ASSERT_GT(dialog.controlCount, 0);
  for (int i = 0; i < dialog.controlCount; ++i) {
    const DialogControlTemplate& control = dialog.controls[i];
    SCOPED_TRACE(testing::Message() << "control " << control.id);
    EXPECT_GE(control.x, 0);
    EXPECT_GE(control.y, 0);
    EXPECT_GT(control.cx, 0);
    EXPECT_GT(control.cy, 0);
    EXPECT_LE(control.x + control.cx, dialog.cx);
    EXPECT_LE(control.y + control.cy, dialog.cy);
  }
}

}  // namespace zentrix::test
