/*
 * Shows a system variable and lets the user type a new value for it at the command line.
 * editSystemVariable looks the variable up in the registry, formats its current value as the
 * prompt's default and reads answers until one is stored, Enter keeps the old value or a cancel
 * ends it. Each answer is first turned into a record of the variable's own type, and the registry
 * then decides whether to take it.
 */
#include "cmd/sysvar_prompt.h"

#include "cmd/answer_parsing.h"
#include "cmd/engine.h"
#include "cmd/text_screen.h"
#include "hoxa/memory.h"
#include "hoxa/sysvar.h"

namespace hxcmd {

namespace {

// For display only: texts get quotes around them, so an empty one shows as "" instead of nothing.
std::string formatValue(const HxSysVarDefinition& definition, const resbuf& value) {
  switch (definition.type) {
    case HxSysVarType::kInt16:
      return std::to_string(value.value.int16);
    case HxSysVarType::kReal:
      return formatReal(value.value.real);
    case HxSysVarType::kPoint2d:
      return formatReal(value.value.point[0]) + "," + formatReal(value.value.point[1]);
    case HxSysVarType::kPoint3d:
      return formatReal(value.value.point[0]) + "," + formatReal(value.value.point[1]) + "," +
             formatReal(value.value.point[2]);
    case HxSysVarType::kText:
      return std::string("\"") + (value.value.text != nullptr ? value.value.text : "") + "\"";
  }
  return {};
}

// Reads a typed answer into a record of the variable's type.
bool parseValue(const HxSysVarDefinition& definition, const HxPromptAnswer& answer, resbuf& value) {
  if (answer.kind == HxPromptAnswer::kValue || answer.kind == HxPromptAnswer::kExpression) {
    const resbuf* given = answer.value;
    switch (definition.type) {
      case HxSysVarType::kInt16:
        if (given->type == RTSHORT) {
          value.type = RTSHORT;
          value.value.int16 = given->value.int16;
          return true;
        }
        break;
      case HxSysVarType::kReal:
        if (given->type == RTREAL || given->type == RTSHORT) {
          value.type = RTREAL;
          // A short is widened for a real variable, so 3 is stored as 3.0; an integer variable
          // does not take a real in return.
          value.value.real = given->type == RTREAL ? given->value.real : given->value.int16;
          return true;
        }
        break;
      case HxSysVarType::kPoint2d:
      case HxSysVarType::kPoint3d:
        if (given->type == RTPOINT || given->type == RT3DPOINT) {
          value.type = definition.type == HxSysVarType::kPoint2d ? RTPOINT : RT3DPOINT;
          for (int i = 0; i < 3; ++i) value.value.point[i] = given->value.point[i];
          return true;
        }
        break;
      case HxSysVarType::kText:
        break;
    }
    // An expression counts only by its result, so it stops here if that did not fit. A value from
    // hds_command goes on and is read from its text.
    if (answer.kind == HxPromptAnswer::kExpression) return false;
  }
  const std::string& text = answer.text;
  switch (definition.type) {
    case HxSysVarType::kInt16: {
      int parsed = 0;
      if (!parseInteger(text, parsed)) return false;
      value.type = RTSHORT;
      value.value.int16 = static_cast<int16_t>(parsed);
      return true;
    }
    case HxSysVarType::kReal:
      value.type = RTREAL;
      return parseReal(text, value.value.real);
    case HxSysVarType::kPoint2d:
    case HxSysVarType::kPoint3d:
      value.type = definition.type == HxSysVarType::kPoint2d ? RTPOINT : RT3DPOINT;
      return parsePoint(text, nullptr, value.value.point);
    case HxSysVarType::kText:
      value.type = RTSTR;
      // Borrows the answer's buffer instead of copying it. The record must not outlive the answer,
      // and its text must not be freed.
      value.value.text = const_cast<char*>(text.c_str());
      return true;
  }
  return false;
}

}  // namespace

bool isSystemVariable(const std::string& name) {
  return HxSysVarRegistry::instance().find(name.c_str()) != nullptr;
}

int editSystemVariable(const std::string& typedName) {
  HxSysVarRegistry& registry = HxSysVarRegistry::instance();
  const HxSysVarDefinition* definition = registry.find(typedName.c_str());
  if (definition == nullptr) {
    print("\nUnknown variable name: " + upperCase(typedName) + "\n");
    return RTERROR;
  }
  // From here on the registry's spelling is used, whatever case the user typed.
  const std::string name = definition->name;
  resbuf current{};
  if (registry.getVar(name.c_str(), &current) != RTNORM) {
    print("\n" + name + " cannot be read now.\n");
    return RTERROR;
  }
  std::string shown = formatValue(*definition, current);
  // The text returned by getVar belongs to this function. It can be freed now because shown holds
  // its own copy.
  if (current.type == RTSTR) hoxa_free(current.value.text);
  // Checked after the value is read, so a read-only variable is still shown and counts as success.
  if (definition->readOnly) {
    print("\n" + name + " = " + shown + " (read only)\n");
    return RTNORM;
  }

  const std::string prompt = "\nEnter new value for " + name + " <" + shown + ">: ";
  for (;;) {
    // Spaces are part of the answer only for text variables; for the others a space ends it like
    // Enter.
    HxPromptAnswer answer =
        Engine::instance().readAnswer(prompt.c_str(), false, definition->type == HxSysVarType::kText);
    if (answer.kind == HxPromptAnswer::kCancel) return RTCAN;
    // Enter keeps the current value, and setVar is not called.
    if (answer.kind == HxPromptAnswer::kEnter) return RTNORM;
    resbuf value{};
    // The order matters: a pick is never parsed, and setVar sees only records that parsed. A
    // refusal by either leads to the same message and another try.
    if (answer.kind != HxPromptAnswer::kPick && parseValue(*definition, answer, value) &&
        registry.setVar(name.c_str(), &value) == RTNORM) {
      return RTNORM;
    }
    print("\nThe value is not accepted for " + name + ".\n");
  }
}

}  // namespace hxcmd
