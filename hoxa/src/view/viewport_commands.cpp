// VPORTS, MVIEW, MSPACE, PSPACE and VPLAYER: tiled viewports, floating
// viewports on the paper, moving between paper and model space, and layers
// frozen in one viewport.
#include <algorithm>
#include <sstream>

#include "cmd/answer_parsing.h"
#include "hoxa/commandline.h"
#include "view/view_prompts.h"
#include "view/view_session.h"

namespace hoxa::view {

namespace {

// Prints the refusal itself, so a command only has to return RTERROR when this gives false.
bool needLayout(const char* command) {
  if (!hxviewTileMode()) return true;
  hxcmdPrint(std::string("\n** ") + command + " needs TILEMODE set to 0 **\n");
  return false;
}

// Asks again until the count is usable, then puts a second question for 2 or 3 tiles. Nothing is
// changed before the last answer, so a cancel at either question leaves the viewports as they
// were.
int vportsCommand() {
  if (!hxviewTileMode()) {
    hxcmdPrint("\n** In a layout, floating viewports are made with MVIEW **\n");
    return RTERROR;
  }
  for (;;) {
    const ViewAnswer answer = askView("\nEnter an option [SIngle/2/3/4] <3>: ", "SIngle 2 3 4");
    if (answer.kind == ViewAnswer::kCancel) return RTCAN;
    int count = 3;
    if (answer.kind == ViewAnswer::kKeyword) {
      // Apart from SIngle the keywords offered are single digits, so "4" gives '4' - '0' = 4.
      count = answer.keyword == "SIngle" ? 1 : answer.keyword[0] - '0';
    } else if (answer.kind == ViewAnswer::kNumber && (answer.number == 2 || answer.number == 3 || answer.number == 4)) {
      // The test is exact, so the cast loses nothing; 1 or 2.5 gets the message below and the
      // question again.
      count = static_cast<int>(answer.number);
    } else if (answer.kind != ViewAnswer::kEnter) {
      hxcmdPrint("\nOne of these is needed: SIngle, 2, 3, 4.\n");
      continue;
    }
    bool horizontal = false;
    if (count == 2) {
      const ViewAnswer how =
          askView("\nEnter a configuration option [Horizontal/Vertical] <Vertical>: ", "Horizontal Vertical");
      if (how.kind == ViewAnswer::kCancel) return RTCAN;
      horizontal = how.kind == ViewAnswer::kKeyword && how.keyword == "Horizontal";
    } else if (count == 3) {
      // Three tiles have one arrangement, the large tile on the right, so this answer matters only
      // when it is a cancel.
      const ViewAnswer how = askView("\nEnter a configuration option [Right] <Right>: ", "Right");
      if (how.kind == ViewAnswer::kCancel) return RTCAN;
    }
    hxcmdPrint("\nRegenerating model.");
    return hxviewSetTiledConfiguration(count, horizontal) ? RTNORM : RTERROR;
  }
}

int mviewCommand() {
  if (!needLayout("MVIEW")) return RTERROR;
  // The corners are taken as paper coordinates, so paper space becomes current before the first
  // point is asked for.
  if (!paperSpaceCurrent()) hxviewEnterModelSpace(false);
  for (;;) {
    const ViewAnswer first = askView("\nSpecify corner of viewport or [Fit] <Fit>: ", "Fit");
    if (first.kind == ViewAnswer::kCancel) return RTCAN;
    HxGePoint2d lower;
    HxGePoint2d upper;
    if (first.kind == ViewAnswer::kPoint) {
      const ViewAnswer second = askPoint("\nSpecify opposite corner: ", first.point);
      // Without a second point no viewport is made; only a cancel is reported as one.
      if (second.kind != ViewAnswer::kPoint) return second.kind == ViewAnswer::kCancel ? RTCAN : RTNORM;
      lower = HxGePoint2d(first.point[0], first.point[1]);
      upper = HxGePoint2d(second.point[0], second.point[1]);
    } else if (first.kind == ViewAnswer::kEnter || first.kind == ViewAnswer::kKeyword) {
      // Fit takes the part of the paper that the window shows now. describe works it out from the
      // paper view, because the corners stored in layout.paper are not used for it.
      const HxViewportInfo paper = describe(views().layout.paper, HxViewportKind::kPaper);
      lower = HxGePoint2d(paper.lower[0], paper.lower[1]);
      upper = HxGePoint2d(paper.upper[0], paper.upper[1]);
    } else {
      hxcmdPrint("\nA corner or Fit is needed.\n");
      continue;
    }
    // Floating viewports are numbered from 2, so 0 can only mean that the corners were refused.
    if (hxviewAddFloatingViewport(lower, upper) == 0) {
      hxcmdPrint("\n** A viewport needs two corners apart in x and y **\n");
      return RTERROR;
    }
    hxcmdPrint("\nRegenerating model.");
    return RTNORM;
  }
}

int mspaceCommand() {
  if (!needLayout("MSPACE")) return RTERROR;
  // Tiled mode is already ruled out, so this fails when the layout has no floating viewport to
  // enter.
  if (hxviewEnterModelSpace(true)) return RTNORM;
  hxcmdPrint("\n** There are no active model space viewports **\n");
  return RTERROR;
}

int pspaceCommand() {
  if (!needLayout("PSPACE")) return RTERROR;
  hxviewEnterModelSpace(false);
  return RTNORM;
}

// Empty pieces are dropped: "A,,B" gives A and B, and an empty answer gives no names.
std::vector<std::string> splitNames(const std::string& text) {
  std::vector<std::string> names;
  std::stringstream in(text);
  std::string name;
  while (std::getline(in, name, ',')) {
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

// Repeats until Enter or a cancel. Each round is applied at once, so a later cancel does not undo
// earlier rounds.
int vplayerCommand() {
  if (!needLayout("VPLAYER")) return RTERROR;
  for (;;) {
    const ViewAnswer option = askView("\nEnter an option [Freeze/Thaw]: ", "Freeze Thaw");
    if (option.kind == ViewAnswer::kCancel) return RTCAN;
    if (option.kind == ViewAnswer::kEnter) return RTNORM;
    if (option.kind != ViewAnswer::kKeyword) {
      hxcmdPrint("\nOne of these is needed: Freeze, Thaw.\n");
      continue;
    }
    const bool freeze = option.keyword == "Freeze";
    char typed[HDS_MAX_STRING + 1] = {0};
    if (hds_getstring(0, freeze ? "\nEnter layer name(s) to freeze: " : "\nEnter layer name(s) to thaw: ", typed) !=
        RTNORM) {
      return RTCAN;
    }
    const ViewAnswer which = askView("\nApply changes to [All/Current] <Current>: ", "All Current");
    if (which.kind == ViewAnswer::kCancel) return RTCAN;
    const bool all = which.kind == ViewAnswer::kKeyword && which.keyword == "All";
    for (Viewport& viewport : views().layout.floating) {
      // With paper space current the number is 1, which no floating viewport has, so Current then
      // matches none.
      if (!all && viewport.number != currentViewport().number) continue;
      std::vector<std::string> layers = viewport.frozenLayers;
      for (const std::string& name : splitNames(typed)) {
        auto same = [&name](const std::string& other) { return hxcmd::equalsIgnoringCase(name, other); };
        // Removing the name first, whatever its case, keeps a layer from being listed twice:
        // freezing WALLS when Walls is listed leaves just WALLS. For Thaw the removal is the whole
        // job.
        layers.erase(std::remove_if(layers.begin(), layers.end(), same), layers.end());
        if (freeze) layers.push_back(name);
      }
      // Stores the list, writes the entity and asks for a repaint. It assigns inside the element
      // and does not resize the vector, so the loop over floating stays valid.
      hxviewSetViewportFrozenLayers(viewport.number, layers);
    }
  }
}

const HxHostCommand kViewportCommands[] = {
    {"VPORTS", vportsCommand, HX_HOST_CMD_MODAL},  {"MVIEW", mviewCommand, HX_HOST_CMD_MODAL},
    {"MSPACE", mspaceCommand, HX_HOST_CMD_MODAL},  {"PSPACE", pspaceCommand, HX_HOST_CMD_MODAL},
    {"VPLAYER", vplayerCommand, HX_HOST_CMD_MODAL},
};
// The count must match the rows of the table above; a new command changes both.
const HxHostCommandRegistrar kRegisterViewports(kViewportCommands, 5);

}  // namespace

}  // namespace hoxa::view
