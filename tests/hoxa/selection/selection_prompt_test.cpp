/*
 * Drives the prompt behind hds_ssget with scripted keyboard input, then exercises the
 * selection-set calls directly. A prompt test fills script, and the feeder installed in SetUp
 * types one entry whenever the command line wants input, until the entries run out. An expression
 * typed there ends up in moduleEntry, which hands back shownSet, so a test has to fill that set
 * before it calls hds_ssget. Outcomes are compared as ordered lists of the first number of each
 * entity name.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hoxa/commandline.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_database.h"
#include "hoxa/host/testing.h"
#include "hoxa/selection_set.h"

namespace {

hds_name shownSet;

// Stands in for the module: its function hands back the set it shows.
int moduleEntry(int message, void*) {
  // RTPICKS marks the name as a selection set rather than a single entity, so the prompt takes its
  // members as the answer.
  if (message == 5) hds_retname(shownSet, RTPICKS);
  return RTNORM;
}

class SelectionPrompt : public ::testing::Test {
 protected:
  HxDbDatabase db;
  hds_name lines[3];
  std::vector<std::string> script;
  size_t next = 0;

  void SetUp() override {
    hxcmdResetForTests();
    hxssResetForTests();
    hxdbSetCurDwg(&db);
    HxDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(hxdbOpenObject(space, db.modelSpaceId(), HxDb::kForWrite), Hoxa::eOk);
    // Line i runs from (10i, 0) to (10i + 1, 1), so the three cover x from 0 to 1, 10 to 11 and 20
    // to 21. The window, crossing and point answers below depend on these places.
    for (int i = 0; i < 3; ++i) {
      auto* line = new HxDbLine({i * 10.0, 0, 0}, {i * 10.0 + 1, 1, 0});
      HxDbObjectId id;
      ASSERT_EQ(space->appendHxDbEntity(id, line), Hoxa::eOk);
      line->close();
      hxdbGetHdsName(lines[i], id);
    }
    space->close();
    // Returning false tells the command line that no input is left. A test that loads a second
    // script has to set next back to 0.
    hxcmdSetInputFeeder([this] {
      if (next >= script.size()) return false;
      hxcmdTypeText(script[next++].c_str());
      return true;
    });
    {
      // The scope names the entry function that qx3dsset is defined for. The definition has to
      // outlive it, since the tests type the expression after SetUp has returned.
      HxDefunScope scope(moduleEntry);
      hds_defun("qx3dsset", 0);
    }
  }
  void TearDown() override {
    hxcmdResetForTests();
    hxssResetForTests();
    hxdbSetCurDwg(nullptr);
  }

  // Writes the entity as a typed answer: a first number of 26 gives "#1A ", and the trailing space
  // ends the answer as Enter would.
  static std::string pick(const hds_name entity) {
    char text[32];
    std::snprintf(text, sizeof text, "#%lX ", static_cast<unsigned long>(entity[0]));
    return text;
  }
  // Keeps the order of the set, because the tests compare whole vectors. EXPECT is used since
  // ASSERT cannot return from a function with a result.
  std::vector<long> members(const hds_name set) {
    std::vector<long> handles;
    long length = 0;
    EXPECT_EQ(hds_sslength(set, &length), RTNORM);
    for (long i = 0; i < length; ++i) {
      hds_name entity;
      hds_ssname(set, i, entity);
      handles.push_back(entity[0]);
    }
    return handles;
  }
};

TEST_F(SelectionPrompt, PreselectionFromAnExpressionCanBeAddedToAndTakenFrom) {
  ASSERT_EQ(hds_ssadd(lines[0], nullptr, shownSet), RTNORM);
  // With no set given, the first call made a new one; naming shownSet as both source and result
  // extends it.
  ASSERT_EQ(hds_ssadd(lines[1], shownSet, shownSet), RTNORM);
  script = {"(qx3dsset) ", "r ", pick(lines[0]), "a ", pick(lines[2]), "\n"};
  hds_name chosen;
  ASSERT_EQ(hds_ssget(nullptr, nullptr, nullptr, nullptr, chosen), RTNORM);
  EXPECT_EQ(members(chosen), (std::vector<long>{lines[1][0], lines[2][0]}));
  // The set the expression gave is a set of its own, left as it was.
  EXPECT_EQ(members(shownSet), (std::vector<long>{lines[0][0], lines[1][0]}));
}

TEST_F(SelectionPrompt, EscapeLeavesThePreviousSetAlone) {
  ASSERT_EQ(hds_ssadd(lines[0], nullptr, shownSet), RTNORM);
  // Counted once shownSet exists, so an equal count afterwards means the cancelled prompt left no
  // set of its own behind.
  const long setsBefore = hxssNumSets();
  script = {"(qx3dsset) ", pick(lines[2]), "\x1b"};
  hds_name chosen = {0, 0};
  EXPECT_EQ(hds_ssget(nullptr, nullptr, nullptr, nullptr, chosen), RTCAN);
  EXPECT_EQ(hxssNumSets(), setsBefore);
  EXPECT_EQ(members(shownSet), (std::vector<long>{lines[0][0]}));
}

TEST_F(SelectionPrompt, AllWindowAndPointAnswers) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    std::vector<int> expected;  // indexes into lines
  };
  const std::vector<Case> cases = {
      {"all", {"all ", "\n"}, {0, 1, 2}},
      {"window holds only what lies inside", {"w ", "-1,-1 ", "12,2 ", "\n"}, {0, 1}},
      {"crossing takes what it touches", {"c ", "10.5,0.5 ", "30,5 ", "\n"}, {1, 2}},
      {"a typed point picks the entity there", {"20.5,0.5 ", "\n"}, {2}},
      {"last", {"l ", "\n"}, {2}},
      {"nonsense is refused and the prompt goes on", {"zork ", "#FFFFFF ", pick(lines[0]), "\n"}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script = c.answers;
    // Without this the feeder would take the new script as already typed.
    next = 0;
    hds_name chosen;
    ASSERT_EQ(hds_ssget(nullptr, nullptr, nullptr, nullptr, chosen), RTNORM);
    std::vector<long> expected;
    for (int i : c.expected) expected.push_back(lines[i][0]);
    EXPECT_EQ(members(chosen), expected);
    hds_ssfree(chosen);
  }
}

TEST_F(SelectionPrompt, NothingChosenIsAnError) {
  script = {"\n"};
  hds_name chosen;
  // This call uses up the single Enter, so the one with mode "Q" has to fail with no input left.
  EXPECT_EQ(hds_ssget(nullptr, nullptr, nullptr, nullptr, chosen), RTERROR);
  EXPECT_EQ(hds_ssget("Q", nullptr, nullptr, nullptr, chosen), RTERROR);
}

TEST(SelectionSets, CallsOnSets) {
  HxDbDatabase db;
  hxssResetForTests();
  HxDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(hxdbOpenObject(space, db.modelSpaceId(), HxDb::kForWrite), Hoxa::eOk);
  auto* line = new HxDbLine({0, 0, 0}, {1, 0, 0});
  HxDbObjectId id;
  space->appendHxDbEntity(id, line);
  line->close();
  space->close();
  hds_name entity;
  hxdbGetHdsName(entity, id);

  hds_name set;
  ASSERT_EQ(hds_ssadd(nullptr, nullptr, set), RTNORM);
  // Starts at -1 so that the 0 expected below must have been written by the call.
  long length = -1;
  EXPECT_EQ(hds_sslength(set, &length), RTNORM);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(hds_ssmemb(entity, set), RTERROR);
  EXPECT_EQ(hds_ssadd(entity, set, set), RTNORM);
  EXPECT_EQ(hds_ssadd(entity, set, set), RTNORM);  // no duplicate
  EXPECT_EQ(hds_sslength(set, &length), RTNORM);
  EXPECT_EQ(length, 1);
  EXPECT_EQ(hds_ssmemb(entity, set), RTNORM);
  hds_name back;
  EXPECT_EQ(hds_ssname(set, 0, back), RTNORM);
  EXPECT_EQ(back[0], entity[0]);
  EXPECT_EQ(hds_ssname(set, 1, back), RTERROR);
  EXPECT_EQ(hds_ssdel(entity, set), RTNORM);
  EXPECT_EQ(hds_ssdel(entity, set), RTERROR);
  // A set name is not an entity name, and a freed set is gone.
  EXPECT_EQ(hds_ssadd(set, nullptr, back), RTERROR);
  const hds_name bogus = {12345, 99};
  EXPECT_EQ(hds_ssadd(bogus, set, back), RTERROR);
  EXPECT_EQ(hds_ssfree(set), RTNORM);
  EXPECT_EQ(hds_sslength(set, &length), RTERROR);
  EXPECT_EQ(hds_ssfree(set), RTERROR);
  // The number of sets is bounded.
  for (int i = 0; i < HDS_MAX_SELECTION_SETS; ++i) ASSERT_EQ(hds_ssadd(nullptr, nullptr, set), RTNORM);
  // The earlier set was freed, so the loop filled the store exactly. Its names were overwritten
  // one after another, which leaves the reset as the way to release the sets.
  EXPECT_EQ(hds_ssadd(nullptr, nullptr, set), RTERROR);
  hxssResetForTests();
}

}  // namespace
