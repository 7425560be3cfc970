#pragma once
// The registry of system variables behind hds_getvar and hds_setvar. Each
// variable has a type, a default, a range where the host checks one, a
// read-only flag and a home: the session (one value for the host process) or
// the database (stored in the current drawing). Names compare without regard
// to case.
//
// Host code binds live values: a getter answers a variable from the host's
// state (the views bind VIEWCTR and friends), a setter takes a checked value
// into it. The host sets read-only variables with setInternal.
#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "hoxa/hds.h"

enum class HxSysVarType { kInt16, kReal, kPoint2d, kPoint3d, kText };
enum class HxSysVarScope { kSession, kDatabase };

struct HxSysVarDefinition {
  std::string name;  // upper case
  HxSysVarType type = HxSysVarType::kInt16;
  HxSysVarScope scope = HxSysVarScope::kSession;
  bool readOnly = false;
  // Inclusive range of kInt16 and kReal values, when hasRange.
  bool hasRange = false;
  double minimum = 0.0;
  double maximum = 0.0;
  // The default value (int16, real, point or text as the type says).
  int16_t defaultInt16 = 0;
  double defaultReal = 0.0;
  double defaultPoint[3] = {0.0, 0.0, 0.0};
  std::string defaultText;
};

// Answers the live value into value (type already set); false = cannot be read now.
using HxSysVarGetter = std::function<bool(resbuf& value)>;
// Takes a checked value; false = refused.
using HxSysVarSetter = std::function<bool(const resbuf& value)>;

class HxSysVarRegistry {
 public:
  // The host's registry, filled with the host's variables on first use.
  static HxSysVarRegistry& instance();

  // Adds a variable (false when the name is empty or taken).
  bool define(const HxSysVarDefinition& definition);
  const HxSysVarDefinition* find(const char* name) const;
  std::vector<std::string> names() const;

  // As hds_getvar and hds_setvar. setVar refuses read-only variables; both
  // announce to the editor's reactors (sysVarWillChange, then sysVarChanged
  // with the success flag) for a known, writable variable.
  int getVar(const char* name, resbuf* result) const;
  int setVar(const char* name, const resbuf* value);
  // For the host's own code: writes read-only variables too, with the same
  // type and range checks; announced only when announce is true.
  int setInternal(const char* name, const resbuf* value, bool announce = false);
  int setInt16Internal(const char* name, int16_t value, bool announce = false);
  int setRealInternal(const char* name, double value, bool announce = false);
  int setPointInternal(const char* name, double x, double y, double z, bool announce = false);
  int setTextInternal(const char* name, const char* value, bool announce = false);

  // Typed reads for host code; false when the variable is unknown, of
  // another type or cannot be read now.
  bool getInt16(const char* name, int16_t& value) const;
  bool getReal(const char* name, double& value) const;
  bool getPoint(const char* name, double point[3]) const;
  bool getText(const char* name, std::string& value) const;

  // A bound getter replaces the stored value when reading; a bound setter
  // receives every accepted value instead of the store. Pass an empty
  // function to unbind.
  bool bindGetter(const char* name, HxSysVarGetter getter);
  bool bindSetter(const char* name, HxSysVarSetter setter);

  // Session variables back to their defaults, bindings kept.
  void resetSessionValues();

 private:
  HxSysVarRegistry();
  struct Variables;
  Variables* variables_;
};
