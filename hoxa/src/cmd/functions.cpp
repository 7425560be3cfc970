/*
 * Keeps the functions that modules define by name and runs them. hds_defun files a name under the
 * entry function set by the innermost HxDefunScope, so it fails when no scope is open.
 * invokeFunction pushes a call context and sends the entry one message; the entry then learns its
 * code and arguments from hds_getfuncode and hds_getargs and leaves its answer through an hds_ret
 * function. All of this shares one static table, whose call stack lets functions run inside each
 * other.
 */
#include "cmd/functions.h"

#include <map>
#include <vector>

#include "cmd/answer_parsing.h"
#include "hoxa/memory.h"

namespace {

constexpr int kInvokeMessage = 5;
constexpr std::size_t kMaxFunctionName = 256;

// The table owns result until invokeFunction hands it to its caller; arguments are borrowed and
// not freed here.
struct CallContext {
  int code = -1;
  resbuf* arguments = nullptr;
  resbuf* result = nullptr;
};

struct FunctionTable {
  std::map<std::string, hxcmd::FunctionDefinition> byName;  // upper-case names
  std::vector<CallContext> calls;
  HxEntryFunction definingEntry = nullptr;
};

FunctionTable& table() {
  static FunctionTable instance;
  return instance;
}

bool validName(const char* name) {
  if (name == nullptr || *name == '\0') return false;
  std::size_t length = 0;
  for (const char* c = name; *c != '\0'; ++c, ++length) {
    // Without the unsigned cast, bytes above 127 would be negative where char is signed, and would
    // fail the test against the blank.
    unsigned char u = static_cast<unsigned char>(*c);
    if (u <= ' ' || *c == '(' || *c == ')' || *c == '"' || u == 127) return false;
  }
  return length <= kMaxFunctionName;
}

// Takes ownership of result. Outside a call it is released and refused; within one it replaces the
// earlier result, so the last hds_ret call counts. Null means the record could not be had, and the
// earlier result stays.
int setResult(resbuf* result) {
  FunctionTable& t = table();
  if (t.calls.empty()) {
    hds_relrb(result);
    return RTERROR;
  }
  if (result == nullptr) return RTERROR;
  hds_relrb(t.calls.back().result);
  t.calls.back().result = result;
  return RTNORM;
}

}  // namespace

namespace hxcmd {

bool findFunction(const std::string& name, FunctionDefinition& definition) {
  FunctionTable& t = table();
  auto found = t.byName.find(upperCase(name));
  if (found == t.byName.end()) return false;
  definition = found->second;
  return true;
}

int invokeFunction(const FunctionDefinition& definition, resbuf* arguments, resbuf** result) {
  FunctionTable& t = table();
  CallContext context;
  context.code = definition.code;
  context.arguments = arguments;
  // The stack holds a copy, so the result must be read back from its top, not from context. It is
  // null when the entry set none.
  t.calls.push_back(context);
  {
    // Names the function defines while it runs go to its own entry.
    HxDefunScope scope(definition.entry);
    definition.entry(kInvokeMessage, nullptr);
  }
  *result = t.calls.back().result;
  t.calls.pop_back();
  return RTNORM;
}

void resetFunctions() {
  FunctionTable& t = table();
  for (CallContext& call : t.calls) hds_relrb(call.result);
  t.calls.clear();
  t.byName.clear();
  t.definingEntry = nullptr;
}

}  // namespace hxcmd

// The previous entry is kept and put back by the destructor, so scopes can nest.
HxDefunScope::HxDefunScope(HxEntryFunction entry) : previous_(table().definingEntry) {
  table().definingEntry = entry;
}

HxDefunScope::~HxDefunScope() { table().definingEntry = previous_; }

void hxcmdUndefineAll(HxEntryFunction entry) {
  auto& byName = table().byName;
  for (auto it = byName.begin(); it != byName.end();) {
    it = it->second.entry == entry ? byName.erase(it) : std::next(it);
  }
}

bool hxcmdIsFunctionDefined(const char* name) {
  hxcmd::FunctionDefinition definition;
  return name != nullptr && hxcmd::findFunction(name, definition);
}

extern "C" {

int hds_defun(const char* name, int code) {
  FunctionTable& t = table();
  if (t.definingEntry == nullptr || !validName(name)) return RTERROR;
  // Defining a name again, in whatever letter case, replaces it, even when another entry defined
  // it.
  t.byName[hxcmd::upperCase(name)] = hxcmd::FunctionDefinition{t.definingEntry, code};
  return RTNORM;
}

int hds_undef(const char* name, int code) {
  if (!validName(name)) return RTERROR;
  FunctionTable& t = table();
  auto found = t.byName.find(hxcmd::upperCase(name));
  if (found == t.byName.end() || found->second.code != code) return RTERROR;
  // Inside a scope an entry can remove only its own names; outside one a matching code is enough.
  if (t.definingEntry != nullptr && found->second.entry != t.definingEntry) return RTERROR;
  t.byName.erase(found);
  return RTNORM;
}

int hds_getfuncode(void) {
  FunctionTable& t = table();
  return t.calls.empty() ? -1 : t.calls.back().code;
}

struct resbuf* hds_getargs(void) {
  FunctionTable& t = table();
  return t.calls.empty() ? nullptr : t.calls.back().arguments;
}

int hds_retvoid(void) { return setResult(hds_newrb(RTVOID)); }
int hds_retnil(void) { return setResult(hds_newrb(RTNIL)); }
int hds_rett(void) { return setResult(hds_newrb(RTT)); }

int hds_retint(int value) {
  // 32767 goes out as RTSHORT and 32768 as RTLONG, so whoever reads the result must expect both.
  resbuf* record = hds_newrb(value >= -32768 && value <= 32767 ? RTSHORT : RTLONG);
  if (record != nullptr) {
    if (record->type == RTSHORT) {
      record->value.int16 = static_cast<int16_t>(value);
    } else {
      record->value.int32 = value;
    }
  }
  return setResult(record);
}

int hds_retreal(hds_real value) {
  resbuf* record = hds_newrb(RTREAL);
  if (record != nullptr) record->value.real = value;
  return setResult(record);
}

int hds_retstr(const char* value) {
  if (value == nullptr) return RTERROR;
  resbuf* record = hds_newrb(RTSTR);
  if (record != nullptr) {
    record->value.text = hoxa__strdup(value);
    if (record->value.text == nullptr) {
      hds_relrb(record);
      // Null makes setResult return RTERROR without touching an earlier result.
      record = nullptr;
    }
  }
  return setResult(record);
}

int hds_retpoint(const hds_point value) {
  if (value == nullptr) return RTERROR;
  resbuf* record = hds_newrb(RT3DPOINT);
  if (record != nullptr) {
    for (int i = 0; i < 3; ++i) record->value.point[i] = value[i];
  }
  return setResult(record);
}

int hds_retname(const hds_name name, int type) {
  if (name == nullptr || (type != RTENAME && type != RTPICKS)) return RTERROR;
  resbuf* record = hds_newrb(type);
  if (record != nullptr) {
    record->value.name[0] = name[0];
    record->value.name[1] = name[1];
  }
  return setResult(record);
}

}  // extern "C"
