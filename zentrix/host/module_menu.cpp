#include "zentrix/host/module_menu.h"

#include <string>
#include <vector>

#include "hoxa/commandline.h"
#include "zentrix/host/command_table.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/text_loader.h"

namespace zentrix {
namespace {

// The name the menu was added under, so that the same one is taken out.
std::string addedTitle;

}  // namespace

void addModuleMenu() {
  std::vector<std::string> texts;
  std::vector<std::string> typed;
  for (const CommandRow& row : commandTable()) {
    // zx3dinit is the module's own, typed at start-up.
    if (row.localNameId == 0) continue;
    const std::string name = loadText(row.localNameId);
    texts.push_back(name.empty() ? row.globalName : name);
    typed.push_back(std::string("_") + row.globalName + "\n");
  }
  std::vector<const char*> textPointers;
  std::vector<const char*> typedPointers;
  for (size_t i = 0; i < texts.size(); ++i) {
    textPointers.push_back(texts[i].c_str());
    typedPointers.push_back(typed[i].c_str());
  }
  const std::string title = loadText(TextId::graphicsMenuName);
  if (title.empty()) return;
  if (hdsw_addMenu(title.c_str(), textPointers.data(), typedPointers.data(), static_cast<int>(texts.size())) ==
      RTNORM) {
    addedTitle = title;
  }
}

void removeModuleMenu() {
  if (addedTitle.empty()) return;
  hdsw_removeMenu(addedTitle.c_str());
  addedTitle.clear();
}

}  // namespace zentrix
