/*
 * Checks system variables as callers see them through hds_getvar and hds_setvar and as the host
 * sees them through HxSysVarRegistry. Some values live in the current drawing and others in the
 * registry, which outlasts a single test, so TearDown puts the session values back. A listener on
 * the editor writes down the notices in the order they arrive, letting tests check both that a
 * change was announced and how it ended. The last test is separate and follows the memory of
 * result-buffer chains.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hoxa/db_database.h"
#include "hoxa/editor.h"
#include "hoxa/hds.h"
#include "hoxa/memory.h"
#include "hoxa/sysvar.h"

namespace {

struct SysVarListener : HxEditorReactor {
  std::vector<std::string> heard;
  void sysVarWillChange(const char* name) override { heard.push_back(std::string("will ") + name); }
  void sysVarChanged(const char* name, int success) override {
    // The outcome is kept as a digit: 1 for a change that was made, 0 for one that was refused.
    heard.push_back(std::string("changed ") + name + " " + std::to_string(success));
  }
};

class SystemVariables : public ::testing::Test {
 protected:
  void SetUp() override {
    hxdbSetCurDwg(&db);
    hxedEditor()->addReactor(&listener);
  }
  // The editor and the current-drawing setting hold pointers to members of this fixture, so both
  // are cleared before those members are destroyed.
  void TearDown() override {
    hxedEditor()->removeReactor(&listener);
    hxdbSetCurDwg(nullptr);
    HxSysVarRegistry::instance().resetSessionValues();
  }
  static resbuf shortValue(int16_t v) {
    // Zeroing the record also leaves next null, so it stands as a chain of one.
    resbuf rb{};
    rb.type = RTSHORT;
    rb.value.int16 = v;
    return rb;
  }
  HxDbDatabase db;
  SysVarListener listener;
};

TEST_F(SystemVariables, EveryVariableTheModuleUsesReadsWithItsType) {
  struct Expected {
    const char* name;
    int type;
  };
  const Expected expected[] = {
      {"CVPORT", RTSHORT},        {"VIEWMODE", RTSHORT},  {"VIEWCTR", RT3DPOINT},   {"VIEWDIR", RT3DPOINT},
      {"VIEWSIZE", RTREAL},       {"VIEWTWIST", RTREAL},  {"SCREENSIZE", RTPOINT},  {"SCREENMODE", RTSHORT},
      {"SCREENBOXES", RTSHORT},   {"UCSORG", RT3DPOINT},  {"UCSXDIR", RT3DPOINT},   {"UCSYDIR", RT3DPOINT},
      {"UCSICON", RTSHORT},       {"EXTMIN", RT3DPOINT},  {"EXTMAX", RT3DPOINT},    {"TILEMODE", RTSHORT},
      {"CMDACTIVE", RTSHORT},     {"CMDDIA", RTSHORT},    {"cmdecho", RTSHORT},     {"expert", RTSHORT},
      {"osmode", RTSHORT},        {"ucsfollow", RTSHORT}, {"menuctl", RTSHORT},     {"ISAVEPERCENT", RTSHORT},
      {"DISPSILH", RTSHORT},      {"FACETRES", RTREAL},   {"ISOLINES", RTSHORT},
  };
  // A failed read stops the test, as its type would mean nothing; a wrong type is noted and the
  // loop goes on. The mixed case of the names also checks that lookup ignores case.
  for (const Expected& e : expected) {
    resbuf rb{};
    ASSERT_EQ(hds_getvar(e.name, &rb), RTNORM) << e.name;
    EXPECT_EQ(rb.type, e.type) << e.name;
  }
  resbuf rb{};
  EXPECT_EQ(hds_getvar("NOSUCHVAR", &rb), RTERROR);
  EXPECT_EQ(hds_getvar(nullptr, &rb), RTERROR);
}

TEST_F(SystemVariables, ReadOnlyVariablesRefuseUsersButNotTheHost) {
  resbuf rb = shortValue(8);
  EXPECT_EQ(hds_setvar("CMDACTIVE", &rb), RTERROR);
  EXPECT_TRUE(listener.heard.empty()) << "a refused read-only variable is not announced";
  // The internal setters pass over the read-only rule that stopped hds_setvar just above, which is
  // how the host keeps such variables current.
  EXPECT_EQ(HxSysVarRegistry::instance().setInt16Internal("CMDACTIVE", 8), RTNORM);
  int16_t value = 0;
  ASSERT_TRUE(HxSysVarRegistry::instance().getInt16("cmdactive", value));
  EXPECT_EQ(value, 8);
  EXPECT_EQ(HxSysVarRegistry::instance().setPointInternal("VIEWCTR", 1, 2, 3), RTNORM);
  resbuf point{};
  ASSERT_EQ(hds_getvar("viewctr", &point), RTNORM);
  EXPECT_EQ(point.value.point[2], 3.0);
}

TEST_F(SystemVariables, ValuesOutsideTheirRangeOrTypeAreRefused) {
  struct Case {
    const char* name;
    resbuf value;
    int expected;
  };
  resbuf real{};
  real.type = RTREAL;
  real.value.real = 20.0;
  resbuf text{};
  text.type = RTSTR;
  // The field is not const, but this points at a literal, so the record must not go to hds_relrb,
  // which frees texts.
  text.value.text = const_cast<char*>("1");
  resbuf longValue{};
  longValue.type = RTLONG;
  longValue.value.int32 = 1;
  // Numbers are converted where they fit: the long 1 suits CMDECHO and the short 2 becomes 2.0 in
  // FACETRES. The text "1" is not converted, and 20.0 has the right type for FACETRES but is out
  // of range. The cases share one store, so the accepted 2 is what the read after the loop finds.
  const Case cases[] = {
      {"ISAVEPERCENT", shortValue(101), RTERROR}, {"ISAVEPERCENT", shortValue(0), RTNORM},
      {"UCSICON", shortValue(4), RTERROR},        {"UCSICON", shortValue(0), RTNORM},
      {"CMDECHO", shortValue(2), RTERROR},        {"CMDECHO", longValue, RTNORM},
      {"CMDECHO", text, RTERROR},                 {"FACETRES", real, RTERROR},
      {"FACETRES", shortValue(2), RTNORM},        {"ISOLINES", shortValue(-1), RTERROR},
  };
  for (const Case& c : cases) EXPECT_EQ(hds_setvar(c.name, &c.value), c.expected) << c.name;
  resbuf rb{};
  ASSERT_EQ(hds_getvar("FACETRES", &rb), RTNORM);
  EXPECT_EQ(rb.value.real, 2.0);
}

TEST_F(SystemVariables, ChangesAreAnnouncedAroundTheChange) {
  resbuf rb = shortValue(0);
  ASSERT_EQ(hds_setvar("tilemode", &rb), RTNORM);
  // The name was typed in lower case, yet listeners get it in upper case, and they hear exactly
  // one notice before and one after.
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"will TILEMODE", "changed TILEMODE 1"}));
}

TEST_F(SystemVariables, DrawingVariablesFollowTheCurrentDrawing) {
  resbuf rb = shortValue(1);
  ASSERT_EQ(hds_setvar("DISPSILH", &rb), RTNORM);
  EXPECT_EQ(db.dispSilh(), 1);
  // A second drawing starts with its own 0, so reading 0 here shows that the 1 stayed with db and
  // not in the registry.
  HxDbDatabase other;
  hxdbSetCurDwg(&other);
  resbuf read{};
  ASSERT_EQ(hds_getvar("DISPSILH", &read), RTNORM);
  EXPECT_EQ(read.value.int16, 0);
  // With no drawing there is nowhere to read DISPSILH from. Clearing it here also keeps the
  // setting from pointing at other after the test ends.
  hxdbSetCurDwg(nullptr);
  EXPECT_EQ(hds_getvar("DISPSILH", &read), RTERROR);
  EXPECT_EQ(hds_getvar("CMDECHO", &read), RTNORM) << "session variables need no drawing";
}

TEST_F(SystemVariables, BoundGettersAndSettersReplaceTheStore) {
  HxSysVarRegistry& registry = HxSysVarRegistry::instance();
  double liveSize = 42.0;
  int16_t liveCvport = 2;
  // The bound functions hold references to locals of this test, so both bindings are taken off at
  // the end by passing empty functions.
  ASSERT_TRUE(registry.bindGetter("VIEWSIZE", [&](resbuf& value) {
    value.value.real = liveSize;
    return true;
  }));
  ASSERT_TRUE(registry.bindSetter("CVPORT", [&](const resbuf& value) {
    // Returning false turns into RTERROR for the caller: 3 passes and reaches liveCvport, 9 does
    // not.
    if (value.value.int16 > 4) return false;
    liveCvport = value.value.int16;
    return true;
  }));
  resbuf rb{};
  ASSERT_EQ(hds_getvar("VIEWSIZE", &rb), RTNORM);
  EXPECT_EQ(rb.value.real, 42.0);
  rb = shortValue(3);
  EXPECT_EQ(hds_setvar("CVPORT", &rb), RTNORM);
  EXPECT_EQ(liveCvport, 3);
  rb = shortValue(9);
  EXPECT_EQ(hds_setvar("CVPORT", &rb), RTERROR);
  // A refusal by a bound setter is still announced, with 0 for success, unlike the silent refusal
  // of a read-only variable.
  EXPECT_EQ(listener.heard.back(), "changed CVPORT 0");
  registry.bindGetter("VIEWSIZE", {});
  registry.bindSetter("CVPORT", {});
}

TEST(ResultRecords, ReleaseFreesChainsWithTheirTexts) {
  const size_t before = hoxa_memoryStats().liveBlocks;
  resbuf* head = hds_newrb(RTSTR);
  // Texts come from hoxa__strdup because the release frees them. The chain holds two text-bearing
  // types, RTSTR and 1000, around a point that has none, and the block count must return to its
  // start.
  head->value.text = hoxa__strdup("a");
  head->next = hds_newrb(RT3DPOINT);
  head->next->next = hds_newrb(1000);
  head->next->next->value.text = hoxa__strdup("b");
  EXPECT_EQ(hds_relrb(head), RTNORM);
  EXPECT_EQ(hoxa_memoryStats().liveBlocks, before);
  EXPECT_EQ(hds_relrb(nullptr), RTNORM);
  // Makes the next allocation fail, to show that hds_newrb reports this with a null pointer. It
  // comes last so that the chain above is built undisturbed.
  HxMemoryFaultScope fail(HxMemoryFaultScope::Mode::nth, 1);
  EXPECT_EQ(hds_newrb(RTSHORT), nullptr);
}

}  // namespace
