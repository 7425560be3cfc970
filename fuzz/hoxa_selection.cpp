// Bytes typed as answers to the selection prompt, in a small drawing: picks
// and typed points, handles, ALL, windows and crossings, Last, Previous,
// adding and removing, expressions that give a set, an entity, a point, an
// erased entity or a freed set, and transparent commands. A command asks for
// objects again after every Enter until the input is used up.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "hoxa/commandline.h"
#include "hoxa/db_block_reference.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_database.h"
#include "hoxa/db_point.h"
#include "hoxa/host/testing.h"
#include "hoxa/selection_set.h"
#include "hoxa/view.h"

namespace {

constexpr std::size_t kMaxInput = 4096;

HxDbObjectId append(HxDbObjectId spaceId, HxDbEntity* entity) {
  HxDbBlockTableRecord* space = nullptr;
  if (hxdbOpenObject(space, spaceId, HxDb::kForWrite) != Hoxa::eOk) {
    delete entity;
    return HxDbObjectId::kNull;
  }
  HxDbObjectId id;
  if (space->appendHxDbEntity(id, entity) == Hoxa::eOk) {
    entity->close();
  } else {
    delete entity;
  }
  space->close();
  return id;
}

// The drawing, made once: entities of several kinds in model space, one in
// paper space, one erased, and a block with a reference to it.
struct Drawing {
  HxDbDatabase database;
  HxDbObjectId line;
  HxDbObjectId circle;
  HxDbObjectId erased;

  Drawing() {
    hxdbSetCurDwg(&database);
    line = append(database.modelSpaceId(), new HxDbLine(HxGePoint3d(0, 0, 0), HxGePoint3d(4, 3, 0)));
    circle = append(database.modelSpaceId(), new HxDbCircle(HxGePoint3d(10, 10, 0), HxGeVector3d(0, 0, 1), 2.0));
    append(database.modelSpaceId(), new HxDbPoint(HxGePoint3d(1, 1, 0)));
    append(database.paperSpaceId(), new HxDbLine(HxGePoint3d(1, 1, 0), HxGePoint3d(2, 2, 0)));
    erased = append(database.modelSpaceId(), new HxDbLine(HxGePoint3d(5, 5, 0), HxGePoint3d(6, 6, 0)));
    HxDbEntity* entity = nullptr;
    if (hxdbOpenHxDbEntity(entity, erased, HxDb::kForWrite) == Hoxa::eOk) {
      entity->erase(true);
      entity->close();
    }
    HxDbBlockTable* table = nullptr;
    if (database.getBlockTable(table, HxDb::kForWrite) == Hoxa::eOk) {
      auto* block = new HxDbBlockTableRecord();
      block->setName("MARK");
      HxDbObjectId blockId;
      if (table->add(blockId, block) == Hoxa::eOk) {
        block->close();
        append(blockId, new HxDbLine(HxGePoint3d(0, 0, 0), HxGePoint3d(1, 0, 0)));
        append(database.modelSpaceId(), new HxDbBlockReference(HxGePoint3d(20, 0, 0), blockId));
      } else {
        delete block;
      }
      table->close();
    }
  }
};

Drawing& drawing() {
  static Drawing made;
  return made;
}

// What the expressions give back, made afresh for every input.
hds_name shownSet = {0, 0};
hds_name freedSet = {0, 0};

int fuzzEntry(int message, void*) {
  if (message != 5) return 0;
  hds_name entity;
  const double point[3] = {1, 1, 0};
  switch (hds_getfuncode()) {
    case 0:
      hds_retname(shownSet, RTPICKS);
      break;
    case 1:
      if (hxdbGetHdsName(entity, drawing().line) == Hoxa::eOk) hds_retname(entity, RTENAME);
      break;
    case 2:
      hds_retpoint(point);
      break;
    case 3:
      if (hxdbGetHdsName(entity, drawing().erased) == Hoxa::eOk) hds_retname(entity, RTENAME);
      break;
    case 4:
      hds_retname(freedSet, RTPICKS);
      break;
    default:
      hds_retnil();
      break;
  }
  return 0;
}

// The input of one run; the feeder types it a few bytes at a time.
struct Input {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t next = 0;
  bool exhausted = false;
};
Input input;

// Asks for objects until the input runs out, as a command of the host's own
// would, so that only transparent commands run at the prompt. Every prompt
// takes at least one answer; the bound only guards against one that returns
// without reading.
int selectUntilExhausted() {
  for (std::size_t asked = 0; !input.exhausted && asked <= input.size + 1; ++asked) {
    hds_name chosen;
    if (hds_ssget(nullptr, nullptr, nullptr, nullptr, chosen) == RTNORM) {
      long length = 0;
      hds_sslength(chosen, &length);
      hds_name member;
      for (long i = 0; i < length; ++i) hds_ssname(chosen, i, member);
      hds_ssfree(chosen);
    }
  }
  return RTNORM;
}

const HxHostCommand kSelectCommand[] = {{"FUZZSELECT", selectUntilExhausted, HX_HOST_CMD_MODAL}};
const HxHostCommandRegistrar kRegisterSelectCommand(kSelectCommand, 1);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Drawing& made = drawing();
  hxdbSetCurDwg(&made.database);
  hxcmdResetForTests();
  hxssResetForTests();
  hxviewResetForTests();
  {
    HxDefunScope scope(fuzzEntry);
    hds_defun("s", 0);
    hds_defun("e", 1);
    hds_defun("p", 2);
    hds_defun("x", 3);
    hds_defun("f", 4);
    hds_defun("n", 5);
  }
  hds_name entity;
  if (hxdbGetHdsName(entity, made.line) == Hoxa::eOk && hds_ssadd(entity, nullptr, shownSet) == RTNORM &&
      hxdbGetHdsName(entity, made.circle) == Hoxa::eOk) {
    hds_ssadd(entity, shownSet, shownSet);
  }
  if (hds_ssadd(nullptr, nullptr, freedSet) == RTNORM) hds_ssfree(freedSet);

  input = Input{data, std::min(size, kMaxInput)};
  // A prompt that runs out of typed input gets the next few bytes, as a
  // script would give it its next line; the command ends when none are left.
  hxcmdSetInputFeeder([] {
    if (input.next >= input.size) {
      input.exhausted = true;
      return false;
    }
    for (const std::size_t end = std::min(input.size, input.next + 8); input.next < end; ++input.next) {
      hxcmdTypeCharacter(static_cast<char>(input.data[input.next]));
    }
    return true;
  });
  hxcmdTypeText("FUZZSELECT\r");
  hxcmdSetInputFeeder(nullptr);
  hds_ssfree(shownSet);
  hxcmdResetForTests();
  hxssResetForTests();
  return 0;
}
