// String tables, dialog templates and cursor images of resource instances.
#include "resources/resource_lookup.h"

#include <cstring>

#include "resources/module_records.h"

namespace {

// Entries of a table with a missing array or a negative count do not exist.
template <typename Entry>
const Entry* findEntry(const Entry* entries, int count, UINT id) {
  if (entries == nullptr || count <= 0) return nullptr;
  for (int i = 0; i < count; ++i) {
    if (entries[i].id == id) return &entries[i];
  }
  return nullptr;
}

}  // namespace

namespace pf::res {

const CursorResource* findCursorResource(HINSTANCE instance, UINT id) {
  const ResourceTable* table = resourceTableOf(instance);
  return table == nullptr ? nullptr : findEntry(table->cursors, table->cursorCount, id);
}

}  // namespace pf::res

int LoadString(HINSTANCE instance, UINT id, char* buffer, int bufferSize) {
  if (buffer == nullptr || bufferSize <= 0) return 0;
  // A text that cannot be loaded leaves an empty buffer, never stale contents.
  buffer[0] = '\0';
  const ResourceTable* table = pf::res::resourceTableOf(instance);
  if (table == nullptr) return 0;
  const StringResource* entry = findEntry(table->strings, table->stringCount, id);
  if (entry == nullptr || entry->text == nullptr) return 0;
  const std::size_t limit = static_cast<std::size_t>(bufferSize) - 1;
  const std::size_t length = strnlen(entry->text, limit);
  std::memcpy(buffer, entry->text, length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

const DialogTemplate* FindDialogTemplate(HINSTANCE instance, UINT id) {
  const ResourceTable* table = pf::res::resourceTableOf(instance);
  if (table == nullptr) return nullptr;
  const DialogTemplate* dialog = findEntry(table->dialogs, table->dialogCount, id);
  if (dialog == nullptr) return nullptr;
  if (dialog->controlCount < 0 || (dialog->controlCount > 0 && dialog->controls == nullptr))
    return nullptr;
  return dialog;
}
