/*
 * Checks how commands are registered, found, overridden and removed on the one command stack of
 * the process. Commands live in named groups; lookups ignore case and accept a global or a local
 * name. Where groups share a name, the one added later answers until its command is removed. Since
 * the stack outlives a test, the fixture removes both test groups afterwards.
 */
#include <gtest/gtest.h>

#include "hoxa/command_stack.h"
#include "hoxa/rx_dictionary.h"

namespace {

// Never called; the two functions only provide different addresses to tell commands apart.
void handlerA() {}
void handlerB() {}

class CommandStackTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // A group that the test never made or already removed just gives eGroupNotFound, which is
    // ignored here.
    stack->removeGroup("TEST_GROUP");
    stack->removeGroup("TEST_OVERRIDE");
  }
  HxEdCommandStack* stack = hxedCommandStack();
};

TEST_F(CommandStackTest, IsTheRegistryEntryOfItsClass) {
  ASSERT_NE(stack, nullptr);
  HxRxObject* entry = hxrxSysRegistry()->at("HOXA_REGISTERED_COMMANDS");
  EXPECT_EQ(entry, stack);
  EXPECT_TRUE(entry->isKindOf(hxrxFindClass("HxEdCommandStack")));
}

TEST_F(CommandStackTest, FindsByGlobalAndLocalNameAndForgetsWithItsGroup) {
  char localName[] = "TsRotate";
  ASSERT_EQ(stack->addCommand("TEST_GROUP", "tsRotate", localName, 1, handlerA), Hoxa::eOk);
  localName[0] = 'X';  // the stack keeps its own copy
  ASSERT_EQ(stack->addCommand("TEST_GROUP", "tsInit", nullptr, 0, handlerB), Hoxa::eOk);

  for (const char* typed : {"tsRotate", "TSROTATE", "tsrotate"}) {
    HxEdCommand* command = stack->lookupGlobalCmd(typed);
    ASSERT_NE(command, nullptr) << typed;
    EXPECT_STREQ(command->globalName(), "tsRotate");
    EXPECT_STREQ(command->localName(), "TsRotate");
    EXPECT_STREQ(command->groupName(), "TEST_GROUP");
    EXPECT_EQ(command->commandFlags(), 1);
    EXPECT_EQ(command->functionAddr(), &handlerA);
  }
  EXPECT_EQ(stack->lookupLocalCmd("tsrotate"), stack->lookupGlobalCmd("tsRotate"));
  EXPECT_STREQ(stack->lookupLocalCmd("TSINIT")->localName(), "tsInit") << "a missing local name is the global one";
  EXPECT_EQ(stack->lookupCmd("nosuch"), nullptr);

  // Group names ignore case too. The commands go with their group, so removing it again finds
  // nothing.
  EXPECT_EQ(stack->removeGroup("test_group"), Hoxa::eOk);
  EXPECT_EQ(stack->lookupGlobalCmd("tsRotate"), nullptr);
  EXPECT_EQ(stack->lookupLocalCmd("TsRotate"), nullptr);
  EXPECT_EQ(stack->removeGroup("TEST_GROUP"), Hoxa::eGroupNotFound);
}

TEST_F(CommandStackTest, RefusesBadAndDuplicateNames) {
  ASSERT_EQ(stack->addCommand("TEST_GROUP", "tsOne", "TsOne", 0, handlerA), Hoxa::eOk);
  EXPECT_EQ(stack->addCommand("TEST_GROUP", "TSONE", "Other", 0, handlerA), Hoxa::eDuplicateKey);
  // The global name is new, but the local name matches TsOne without regard to case, and that
  // alone is a duplicate.
  EXPECT_EQ(stack->addCommand("TEST_GROUP", "tsTwo", "tsone", 0, handlerA), Hoxa::eDuplicateKey);
  EXPECT_EQ(stack->addCommand("TEST_GROUP", "ts two", nullptr, 0, handlerA), Hoxa::eInvalidInput);
  EXPECT_EQ(stack->addCommand("TEST_GROUP", "", nullptr, 0, handlerA), Hoxa::eInvalidInput);
  EXPECT_EQ(stack->addCommand(nullptr, "tsThree", nullptr, 0, handlerA), Hoxa::eInvalidInput);
  EXPECT_EQ(stack->addCommand("TEST_GROUP", "tsThree", nullptr, 0, nullptr), Hoxa::eInvalidInput);
  // None of the refused calls left anything behind, so only tsOne counts.
  EXPECT_EQ(stack->numCommands("TEST_GROUP"), 1u);
}

TEST_F(CommandStackTest, NewestGroupWinsAndRemovingItUncoversTheOlder) {
  ASSERT_EQ(stack->addCommand("TEST_GROUP", "tsShared", nullptr, 0, handlerA), Hoxa::eOk);
  ASSERT_EQ(stack->addCommand("TEST_OVERRIDE", "tsShared", nullptr, 0, handlerB), Hoxa::eOk);
  // The same name is a duplicate only within one group; across groups it is allowed, and the later
  // handler hides the earlier.
  EXPECT_EQ(stack->lookupGlobalCmd("tsShared")->functionAddr(), &handlerB);
  EXPECT_EQ(stack->removeCmd("TEST_OVERRIDE", "TSSHARED"), Hoxa::eOk);
  EXPECT_EQ(stack->lookupGlobalCmd("tsShared")->functionAddr(), &handlerA);
  EXPECT_EQ(stack->removeCmd("TEST_OVERRIDE", "tsShared"), Hoxa::eCommandNotFound);
}

}  // namespace
