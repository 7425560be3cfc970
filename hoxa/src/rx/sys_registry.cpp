#include "hoxa/command_stack.h"
#include "hoxa/editor.h"
#include "hoxa/rx_dictionary.h"
#include "hoxa/transaction.h"
#include "rx/host_classes.h"

namespace {

HxRxDictionary* buildRegistry() {
  auto* registry = new HxRxDictionary();
  registry->atPut("ClassDictionary", hoxa::rx::classDictionary());
  hoxa::rx::describeAllHostClasses();
  registry->atPut("HOXA_REGISTERED_COMMANDS", new HxEdCommandStack());
  registry->atPut("HxEditor", new HxEditor());
  registry->atPut("HxTransactionManager", new HxTransactionManager());
  return registry;
}

}  // namespace

HxRxDictionary* hxrxSysRegistry() {
  // The registry and its services live until the process ends: module objects
  // may still be registered with them while static destructors run.
  static HxRxDictionary* const registry = buildRegistry();
  return registry;
}

HxEdCommandStack* hxedCommandStack() {
  return HxEdCommandStack::cast(hxrxSysRegistry()->at("HOXA_REGISTERED_COMMANDS"));
}

HxEditor* hxedEditor() { return HxEditor::cast(hxrxSysRegistry()->at("HxEditor")); }

HxTransactionManager* hxdbTransactionManager() {
  return HxTransactionManager::cast(hxrxSysRegistry()->at("HxTransactionManager"));
}
