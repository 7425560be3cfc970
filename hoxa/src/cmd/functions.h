#pragma once
// Functions modules define with hds_defun, and the calls into them.
#include <string>

#include "hoxa/commandline.h"

namespace hxcmd {

struct FunctionDefinition {
  HxEntryFunction entry = nullptr;
  int code = 0;
};

bool findFunction(const std::string& name, FunctionDefinition& definition);
// Calls the function through its entry point; *result gets what it returned
// (nullptr for a void result). The arguments stay the caller's.
int invokeFunction(const FunctionDefinition& definition, resbuf* arguments, resbuf** result);
void resetFunctions();

}  // namespace hxcmd
