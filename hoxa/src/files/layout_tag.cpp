/*
 * Builds and parses the extended data chain that marks a block record as a paper-space layout.
 * layoutTag makes a chain that the caller owns, and readLayoutTag looks for the same items in a
 * record, so the two must agree on marker, types and order.
 */
#include "files/layout_tag.h"

#include <cstring>

#include "hoxa/db_object.h"
#include "hoxa/hds.h"
#include "hoxa/memory.h"

namespace hoxa::files {

namespace {

constexpr const char* kLayoutMarker = "LAYOUT";

resbuf* textRecord(int type, const char* text) {
  resbuf* record = hds_newrb(type);
  if (record == nullptr) return nullptr;
  record->value.text = hoxa__strdup(text);
  if (record->value.text == nullptr) {
    hds_relrb(record);
    return nullptr;
  }
  return record;
}

}  // namespace

resbuf* layoutTag(const std::string& name, int tabOrder) {
  resbuf* head = textRecord(1001, kLayoutTagApplication);
  if (head == nullptr) return nullptr;
  head->next = textRecord(1000, kLayoutMarker);
  // The name is cut to 255 bytes. textRecord copies it, so the temporary string may end with this
  // statement.
  if (head->next != nullptr) head->next->next = textRecord(1000, name.substr(0, 255).c_str());
  resbuf* order = head->next != nullptr && head->next->next != nullptr ? hds_newrb(1070) : nullptr;
  // A null order stands for a failure at any step so far, and releasing head frees whatever was
  // already linked.
  if (order == nullptr) {
    hds_relrb(head);
    return nullptr;
  }
  order->value.int16 = static_cast<int16_t>(tabOrder);
  head->next->next->next = order;
  return head;
}

bool readLayoutTag(const HxDbObject& record, std::string& name, int& tabOrder) {
  resbuf* chain = record.xData(kLayoutTagApplication);
  bool found = false;
  for (resbuf* item = chain != nullptr ? chain->next : nullptr; item != nullptr; item = item->next) {
    if (item->type == 1000 && item->value.text != nullptr && std::strcmp(item->value.text, kLayoutMarker) == 0 &&
        item->next != nullptr && item->next->type == 1000 && item->next->value.text != nullptr) {
      // The first marker wins and the search stops, so a layout itself named "LAYOUT" comes back
      // under that name.
      name = item->next->value.text;
      // Without a 1070 right after the name the order is 0. When no marker is found, name and
      // tabOrder stay untouched.
      tabOrder = item->next->next != nullptr && item->next->next->type == 1070 ? item->next->next->value.int16 : 0;
      found = true;
      break;
    }
  }
  hds_relrb(chain);
  return found;
}

}  // namespace hoxa::files
