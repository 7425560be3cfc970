/*
 * Holds the system variables by upper-case name and reads and writes them for the host and,
 * through hds_getvar and hds_setvar, for C callers. Each value lives in one of three places, tried
 * in this order: behind a bound getter or setter, in the current drawing's header for database
 * scope, or in the registry's own fields. Writes meet in setInternal, which converts and checks
 * the value before anything is announced or stored. The constructor defines the host's variables,
 * so they exist before the first lookup.
 */
#include <cmath>
#include <cstring>
#include <map>

#include "core/text_util.h"
#include "hoxa/db_database.h"
#include "hoxa/editor.h"
#include "hoxa/memory.h"
#include "hoxa/sysvar.h"
#include "sysvar/host_variables.h"

namespace {

// A definition with its session value. Only the field that fits definition.type is read, and only
// when no getter is bound and the scope is not the drawing's.
struct Variable {
  HxSysVarDefinition definition;
  int16_t int16 = 0;
  double real = 0.0;
  double point[3] = {0.0, 0.0, 0.0};
  std::string text;
  HxSysVarGetter getter;
  HxSysVarSetter setter;

  void resetToDefault() {
    int16 = definition.defaultInt16;
    real = definition.defaultReal;
    std::memcpy(point, definition.defaultPoint, sizeof point);
    text = definition.defaultText;
  }
};

int16_t resultType(HxSysVarType type) {
  switch (type) {
    case HxSysVarType::kInt16:
      return RTSHORT;
    case HxSysVarType::kReal:
      return RTREAL;
    case HxSysVarType::kPoint2d:
      return RTPOINT;
    case HxSysVarType::kPoint3d:
      return RT3DPOINT;
    case HxSysVarType::kText:
      return RTSTR;
  }
  return RTNONE;
}

// Both ends belong to the range: 1 and 32767 are valid for CVPORT.
bool inRange(const HxSysVarDefinition& d, double value) {
  return !d.hasRange || (value >= d.minimum && value <= d.maximum);
}

// The value in the variable's own type, or false when it does not fit.
bool coerce(const HxSysVarDefinition& d, const resbuf& given, resbuf& checked) {
  checked = resbuf{};
  checked.type = resultType(d.type);
  switch (d.type) {
    case HxSysVarType::kInt16: {
      long value = 0;
      if (given.type == RTSHORT) {
        value = given.value.int16;
      } else if (given.type == RTLONG) {
        value = given.value.int32;
      } else {
        return false;
      }
      // The test runs on the long, before the cast could wrap it. For OSMODE, 40000 does not fit
      // an int16, and 20000 fits but exceeds its maximum of 16383; both are refused.
      if (value < INT16_MIN || value > INT16_MAX || !inRange(d, static_cast<double>(value))) return false;
      checked.value.int16 = static_cast<int16_t>(value);
      return true;
    }
    case HxSysVarType::kReal: {
      double value = 0.0;
      if (given.type == RTREAL || given.type == RTANG || given.type == RTORINT) {
        value = given.value.real;
      } else if (given.type == RTSHORT) {
        // Whole numbers are widened for real variables, so LTSCALE takes a short 2 as 2.0. The
        // reverse is refused: an int16 variable takes no real.
        value = given.value.int16;
      } else if (given.type == RTLONG) {
        value = given.value.int32;
      } else {
        return false;
      }
      // Infinity and NaN are refused even for variables without a range.
      if (!std::isfinite(value) || !inRange(d, value)) return false;
      checked.value.real = value;
      return true;
    }
    case HxSysVarType::kPoint2d:
    case HxSysVarType::kPoint3d:
      if (given.type != RTPOINT && given.type != RT3DPOINT) return false;
      for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(given.value.point[i])) return false;
        checked.value.point[i] = given.value.point[i];
      }
      // z is cleared if either side is two-dimensional, so no stray third coordinate is stored.
      if (given.type == RTPOINT || d.type == HxSysVarType::kPoint2d) checked.value.point[2] = 0.0;
      return true;
    case HxSysVarType::kText:
      if (given.type != RTSTR || given.value.text == nullptr) return false;
      // Only the pointer is passed on; the caller's text must stay valid until the value has been
      // stored.
      checked.value.text = given.value.text;
      return true;
  }
  return false;
}

}  // namespace

struct HxSysVarRegistry::Variables {
  std::map<std::string, Variable> byName;

  // Names match in any letter case, because define stores its keys in upper case too. Map nodes do
  // not move, so the pointer stays valid when more variables are defined.
  Variable* find(const char* name) {
    if (name == nullptr) return nullptr;
    auto found = byName.find(hoxa::core::toUpperAscii(name));
    return found == byName.end() ? nullptr : &found->second;
  }
};

HxSysVarRegistry& HxSysVarRegistry::instance() {
  // Lives until the process ends, as the modules that read it may.
  static HxSysVarRegistry* const registry = new HxSysVarRegistry();
  return *registry;
}

HxSysVarRegistry::HxSysVarRegistry() : variables_(new Variables) {
  for (const auto& definition : hoxa::sysvar::hostVariables()) define(definition);
}

bool HxSysVarRegistry::define(const HxSysVarDefinition& definition) {
  if (definition.name.empty()) return false;
  const std::string key = hoxa::core::toUpperAscii(definition.name);
  // The first definition of a name stays; a second one is refused, even in other letter case.
  if (variables_->byName.count(key) != 0) return false;
  Variable variable;
  variable.definition = definition;
  variable.definition.name = key;
  variable.resetToDefault();
  variables_->byName.emplace(key, std::move(variable));
  return true;
}

const HxSysVarDefinition* HxSysVarRegistry::find(const char* name) const {
  Variable* variable = variables_->find(name);
  return variable == nullptr ? nullptr : &variable->definition;
}

// In the map's sorted order and in upper case, not in the order of definition.
std::vector<std::string> HxSysVarRegistry::names() const {
  std::vector<std::string> list;
  for (const auto& entry : variables_->byName) list.push_back(entry.first);
  return list;
}

// The value is built in a local resbuf, so result is untouched on failure. Text is handed over as
// a copy that the caller releases with hoxa_free.
int HxSysVarRegistry::getVar(const char* name, resbuf* result) const {
  Variable* variable = variables_->find(name);
  if (variable == nullptr || result == nullptr) return RTERROR;
  const HxSysVarDefinition& d = variable->definition;
  resbuf value{};
  value.type = resultType(d.type);
  // A getter takes precedence over both kinds of storage. For a text variable it has to supply
  // storage fit for hoxa_free, since getText releases what it receives.
  if (variable->getter) {
    if (!variable->getter(value)) return RTERROR;
  } else if (d.scope == HxSysVarScope::kDatabase) {
    HxDbDatabase* database = hxdbCurDwg();
    if (database == nullptr) return RTERROR;
    if (database->getHeaderVar(d.name.c_str(), &value) != RTNORM) {
      // A drawing that does not carry the variable has the default.
      value = resbuf{};
      // Cleared first, so nothing a failed header call wrote is left in the value.
      value.type = resultType(d.type);
      value.value.int16 = d.defaultInt16;
      if (d.type == HxSysVarType::kReal) value.value.real = d.defaultReal;
      if (d.type == HxSysVarType::kPoint2d || d.type == HxSysVarType::kPoint3d)
        std::memcpy(value.value.point, d.defaultPoint, sizeof value.value.point);
      if (d.type == HxSysVarType::kText) value.value.text = hoxa::core::hostCopy(d.defaultText.c_str());
    }
  } else {
    switch (d.type) {
      case HxSysVarType::kInt16:
        value.value.int16 = variable->int16;
        break;
      case HxSysVarType::kReal:
        value.value.real = variable->real;
        break;
      case HxSysVarType::kPoint2d:
      case HxSysVarType::kPoint3d:
        std::memcpy(value.value.point, variable->point, sizeof value.value.point);
        break;
      case HxSysVarType::kText:
        value.value.text = hoxa::core::hostCopy(variable->text.c_str());
        break;
    }
  }
  // A text variable without text is reported as an error, so callers such as getText can use the
  // pointer unchecked.
  if (d.type == HxSysVarType::kText && value.value.text == nullptr) return RTERROR;
  result->type = value.type;
  result->value = value.value;
  return RTNORM;
}

// The way in for modules: it refuses read-only variables and always announces the change.
int HxSysVarRegistry::setVar(const char* name, const resbuf* value) {
  const HxSysVarDefinition* d = find(name);
  if (d == nullptr || d->readOnly) return RTERROR;
  return setInternal(name, value, true);
}

// Does not look at readOnly, so the host can update variables that setVar refuses, such as
// CMDACTIVE. Type and range are checked all the same.
int HxSysVarRegistry::setInternal(const char* name, const resbuf* value, bool announce) {
  Variable* variable = variables_->find(name);
  if (variable == nullptr || value == nullptr) return RTERROR;
  const HxSysVarDefinition& d = variable->definition;
  resbuf checked{};
  // Comes before the notifications, so a refused value causes none.
  if (!coerce(d, *value, checked)) return RTERROR;
  // The editor is fetched only for announced changes, because hxedEditor() builds the system
  // registry on first use.
  HxEditor* editor = announce ? hxedEditor() : nullptr;
  if (editor != nullptr) editor->fireSysVarWillChange(d.name.c_str());
  bool stored = false;
  if (variable->setter) {
    // The setter takes over the storing; the fields of the variable keep their old value.
    stored = variable->setter(checked);
  } else if (d.scope == HxSysVarScope::kDatabase) {
    HxDbDatabase* database = hxdbCurDwg();
    // Without a current drawing there is nowhere to store, so the call fails.
    stored = database != nullptr && database->setHeaderVar(d.name.c_str(), &checked) == RTNORM;
  } else {
    stored = true;
    switch (d.type) {
      case HxSysVarType::kInt16:
        variable->int16 = checked.value.int16;
        break;
      case HxSysVarType::kReal:
        variable->real = checked.value.real;
        break;
      case HxSysVarType::kPoint2d:
      case HxSysVarType::kPoint3d:
        std::memcpy(variable->point, checked.value.point, sizeof variable->point);
        break;
      case HxSysVarType::kText:
        // Copies the characters, which ends the dependence on the caller's text.
        variable->text = checked.value.text;
        break;
    }
  }
  // Sent after a failed store as well, with 0, so every announced "will change" gets its
  // "changed".
  if (editor != nullptr) editor->fireSysVarChanged(d.name.c_str(), stored ? 1 : 0);
  return stored ? RTNORM : RTERROR;
}

// Also serves real variables, where coerce widens the value.
int HxSysVarRegistry::setInt16Internal(const char* name, int16_t value, bool announce) {
  resbuf v{};
  v.type = RTSHORT;
  v.value.int16 = value;
  return setInternal(name, &v, announce);
}

int HxSysVarRegistry::setRealInternal(const char* name, double value, bool announce) {
  resbuf v{};
  v.type = RTREAL;
  v.value.real = value;
  return setInternal(name, &v, announce);
}

// Fits two-dimensional variables too; z is then stored as 0.
int HxSysVarRegistry::setPointInternal(const char* name, double x, double y, double z, bool announce) {
  resbuf v{};
  v.type = RT3DPOINT;
  v.value.point[0] = x;
  v.value.point[1] = y;
  v.value.point[2] = z;
  return setInternal(name, &v, announce);
}

int HxSysVarRegistry::setTextInternal(const char* name, const char* value, bool announce) {
  resbuf v{};
  v.type = RTSTR;
  // The cast only suits the resbuf field; coerce passes the pointer on and session storage copies
  // from it. A null value is refused there.
  v.value.text = const_cast<char*>(value);
  return setInternal(name, &v, announce);
}

bool HxSysVarRegistry::getInt16(const char* name, int16_t& value) const {
  resbuf v{};
  if (getVar(name, &v) != RTNORM || v.type != RTSHORT) return false;
  value = v.value.int16;
  return true;
}

// The type must match exactly: an int16 variable gives false rather than a widened value.
bool HxSysVarRegistry::getReal(const char* name, double& value) const {
  resbuf v{};
  if (getVar(name, &v) != RTNORM || v.type != RTREAL) return false;
  value = v.value.real;
  return true;
}

bool HxSysVarRegistry::getPoint(const char* name, double point[3]) const {
  resbuf v{};
  if (getVar(name, &v) != RTNORM || (v.type != RTPOINT && v.type != RT3DPOINT)) return false;
  std::memcpy(point, v.value.point, sizeof v.value.point);
  return true;
}

bool HxSysVarRegistry::getText(const char* name, std::string& value) const {
  resbuf v{};
  if (getVar(name, &v) != RTNORM || v.type != RTSTR) return false;
  value = v.value.text;
  // getVar gave out a copy, released once value holds the text.
  hoxa_free(v.value.text);
  return true;
}

// From here on getVar asks the getter and ignores the stored value. Binding one that tests false
// brings the storage back into use.
bool HxSysVarRegistry::bindGetter(const char* name, HxSysVarGetter getter) {
  Variable* variable = variables_->find(name);
  if (variable == nullptr) return false;
  variable->getter = std::move(getter);
  return true;
}

bool HxSysVarRegistry::bindSetter(const char* name, HxSysVarSetter setter) {
  Variable* variable = variables_->find(name);
  if (variable == nullptr) return false;
  variable->setter = std::move(setter);
  return true;
}

// Resets the registry's own fields, those of read-only variables included. Bindings and values in
// a drawing's header stay, and no change is announced.
void HxSysVarRegistry::resetSessionValues() {
  for (auto& entry : variables_->byName) entry.second.resetToDefault();
}

extern "C" int hds_getvar(const char* name, struct resbuf* result) {
  return HxSysVarRegistry::instance().getVar(name, result);
}

extern "C" int hds_setvar(const char* name, const struct resbuf* value) {
  return HxSysVarRegistry::instance().setVar(name, value);
}
