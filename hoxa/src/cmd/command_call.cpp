// hds_command and hds_cmd: host commands run by modules, with the values that
// answer their prompts.
#include <cstdarg>

#include "cmd/engine.h"
#include "hoxa/commandline.h"

namespace {

// A value list without its terminating 0 would read on for ever.
constexpr std::size_t kMaxValues = 1024;

// Copies one record into the list. On false nothing has been appended, and the record with its
// text stays the caller's.
bool appendRecordValue(const resbuf& record, std::vector<hxcmd::ScriptedValue>& values) {
  hxcmd::ScriptedValue value;
  value.type = record.type;
  switch (hds_valueKind(record.type)) {
    case HDS_VALUE_TEXT:
      // Of the kinds that carry text only RTSTR can answer a prompt.
      if (record.type != RTSTR || record.value.text == nullptr) return false;
      value.text = record.value.text;
      break;
    case HDS_VALUE_REAL:
      value.real = record.value.real;
      break;
    case HDS_VALUE_POINT2D:
    case HDS_VALUE_POINT3D:
      for (int i = 0; i < 3; ++i) value.point[i] = record.value.point[i];
      // A 2D point's z is not taken from the record; it is set to 0.
      if (record.type == RTPOINT) value.point[2] = 0.0;
      break;
    case HDS_VALUE_INT16:
      value.integer = record.value.int16;
      break;
    case HDS_VALUE_INT32:
      value.integer = record.value.int32;
      break;
    case HDS_VALUE_NAME:
      value.name[0] = record.value.name[0];
      value.name[1] = record.value.name[1];
      break;
    case HDS_VALUE_NONE:
      if (record.type != RTNONE) return false;
      break;
  }
  values.push_back(std::move(value));
  return true;
}

}  // namespace

// Reads pairs of type and value up to a type of 0, as in RTSTR, "REDRAW", 0. The whole list is
// collected before anything runs, so a bad entry late in the list means that no command has
// started.
extern "C" int hds_command(int type, ...) {
  hxcmd::ScriptedAnswers answers;
  va_list args;
  va_start(args, type);
  bool valid = true;
  for (int current = type; current != 0; current = va_arg(args, int)) {
    // Tested before the next value is read: 1024 values pass, and one more type code makes the
    // call fail.
    if (answers.values.size() >= kMaxValues) {
      valid = false;
      break;
    }
    hxcmd::ScriptedValue value;
    value.type = current;
    switch (current) {
      case RTSTR: {
        const char* text = va_arg(args, const char*);
        if (text == nullptr) valid = false;
        // The empty string only keeps the assignment valid; a null text has already condemned the
        // list.
        value.text = text != nullptr ? text : "";
        break;
      }
      case RTREAL:
      case RTANG:
      case RTORINT:
        value.real = va_arg(args, double);
        break;
      case RTSHORT:
        // Variadic arguments narrower than int are passed as int, so an int is read and then cut
        // to 16 bits; 65535 becomes -1.
        value.integer = static_cast<int16_t>(va_arg(args, int));
        break;
      case RTLONG:
        value.integer = va_arg(args, int32_t);
        break;
      case RTPOINT:
      case RT3DPOINT: {
        const double* point = va_arg(args, const double*);
        if (point == nullptr) {
          valid = false;
          break;
        }
        value.point[0] = point[0];
        value.point[1] = point[1];
        value.point[2] = current == RT3DPOINT ? point[2] : 0.0;
        break;
      }
      case RTENAME:
      case RTPICKS: {
        const long* name = va_arg(args, const long*);
        if (name == nullptr) {
          valid = false;
          break;
        }
        value.name[0] = name[0];
        value.name[1] = name[1];
        break;
      }
      case RTNONE:
        break;
      default:
        // The type decides what the next argument is; past an unknown one
        // nothing can be read safely.
        valid = false;
        break;
    }
    // The breaks above leave only the switch. This one leaves the loop, so that va_end is reached
    // before the error is returned.
    if (!valid) break;
    answers.values.push_back(std::move(value));
  }
  va_end(args);
  if (!valid) return RTERROR;
  return hxcmd::Engine::instance().runScripted(answers);
}

// The same as hds_command for a linked list, which stays the caller's. A null list runs nothing
// and returns RTNORM. The limit also ends the walk through a chain that loops back on itself.
extern "C" int hds_cmd(const struct resbuf* values) {
  hxcmd::ScriptedAnswers answers;
  for (const resbuf* record = values; record != nullptr; record = record->next) {
    if (answers.values.size() >= kMaxValues || !appendRecordValue(*record, answers.values)) return RTERROR;
  }
  return hxcmd::Engine::instance().runScripted(answers);
}
