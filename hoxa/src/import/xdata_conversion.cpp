/*
 * Turns extended data, whose values arrive as text, into a linked chain of typed records.
 * xdataChain walks the groups of each named application, parses each value as its code demands and
 * appends it through a ChainBuilder, which owns the records until release(). A value that cannot
 * be parsed costs only its group and is counted, but a failed allocation gives up the whole chain.
 */
#include "import/xdata_conversion.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "hoxa/hds.h"
#include "hoxa/memory.h"

namespace hoxa::import {

namespace {

constexpr size_t kMaxXDataText = 255;

// strtod sets errno on overflow but never clears it, so it is reset first. "1.5" passes; "1.5x",
// "inf" and an empty text do not.
bool parseReal(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return errno == 0 && end != nullptr && *end == '\0' && std::isfinite(value);
}

// Parsing as a real first means "5.0" and "1e3" count as integers, while "2.5" does not.
bool parseInteger(const std::string& text, long& value) {
  double real = 0.0;
  if (!parseReal(text, real) || real != std::floor(real)) return false;
  value = static_cast<long>(real);
  return true;
}

// tail_ points at the link to fill next: head_ at first, then the last record's next. It refers
// into the object itself, so a builder must stay where it was made. Once failed_ is set, nothing
// more is added.
class ChainBuilder {
 public:
  ~ChainBuilder() { hds_relrb(head_); }
  resbuf* add(int type) {
    if (failed_) return nullptr;
    resbuf* record = hds_newrb(type);
    if (record == nullptr) {
      failed_ = true;
      return nullptr;
    }
    *tail_ = record;
    tail_ = &record->next;
    return record;
  }
  bool text(int type, const std::string& value) {
    resbuf* record = add(type);
    if (record == nullptr) return false;
    record->value.text = hoxa__strdup(value.substr(0, kMaxXDataText).c_str());
    if (record->value.text == nullptr) failed_ = true;
    return !failed_;
  }
  // Clearing head_ keeps the destructor away from the caller's chain; nothing may be added
  // afterwards.
  resbuf* release() {
    if (failed_) return nullptr;
    resbuf* chain = head_;
    head_ = nullptr;
    return chain;
  }

 private:
  resbuf* head_ = nullptr;
  resbuf** tail_ = &head_;
  bool failed_ = false;
};

}  // namespace

resbuf* xdataChain(const std::vector<hoxa::dxf::XData>& xdata, int* dropped) {
  int left = 0;
  ChainBuilder chain;
  bool any = false;
  for (const hoxa::dxf::XData& app : xdata) {
    if (app.application.empty()) continue;
    chain.text(1001, app.application);
    any = true;
    const auto& groups = app.groups;
    for (size_t i = 0; i < groups.size(); ++i) {
      const int code = groups[i].code;
      const std::string& value = groups[i].value;
      double real = 0.0;
      long integer = 0;
      if (code == 1000 || code == 1002 || code == 1003 || code == 1005) {
        chain.text(code, value);
      } else if (code >= 1010 && code <= 1013) {
        double point[3] = {0.0, 0.0, 0.0};
        bool ok = parseReal(value, point[0]);
        // The y and z of a point follow it as codes +10 and +20.
        for (int axis = 1; axis <= 2 && i + 1 < groups.size() && groups[i + 1].code == code + 10 * axis; ++axis) {
          // parseReal comes before ok so that i advances even after a bad x, and the broken point
          // counts as one group.
          ok = parseReal(groups[++i].value, point[axis]) && ok;
        }
        if (!ok) {
          ++left;
          continue;
        }
        if (resbuf* record = chain.add(code)) {
          for (int k = 0; k < 3; ++k) record->value.point[k] = point[k];
        }
      } else if (code >= 1040 && code <= 1042 && parseReal(value, real)) {
        if (resbuf* record = chain.add(code)) record->value.real = real;
      } else if (code == 1070 && parseInteger(value, integer) && integer >= -32768 && integer <= 32767) {
        if (resbuf* record = chain.add(code)) record->value.int16 = static_cast<int16_t>(integer);
      } else if (code == 1071 && parseInteger(value, integer) && integer >= INT32_MIN && integer <= INT32_MAX) {
        if (resbuf* record = chain.add(code)) record->value.int32 = static_cast<int32_t>(integer);
      } else {
        // Known codes land here too when their value does not fit, such as 40000 under 1070.
        ++left;
      }
    }
  }
  if (dropped != nullptr) *dropped = left;
  return any ? chain.release() : nullptr;
}

}  // namespace hoxa::import
