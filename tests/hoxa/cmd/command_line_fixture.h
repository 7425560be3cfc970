#pragma once
// A fresh host command line with its windows on a small screen, and helpers
// to type into it and to hear what the editor announces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hoxa/command_stack.h"
#include "hoxa/commandline.h"
#include "hoxa/editor.h"
#include "hoxa/host/testing.h"
#include "platform/platform.h"

class RecordingEditorReactor : public HxEditorReactor {
 public:
  void commandWillStart(const char* name) override { events.push_back(std::string("start ") + name); }
  void commandEnded(const char* name) override { events.push_back(std::string("end ") + name); }
  void commandCancelled(const char* name) override { events.push_back(std::string("cancel ") + name); }
  void commandFailed(const char* name) override { events.push_back(std::string("fail ") + name); }
  void expressionWillStart(const char* line) override { events.push_back(std::string("expr ") + line); }
  void expressionEnded() override { events.push_back("expr end"); }
  void expressionCancelled() override { events.push_back("expr cancel"); }
  std::vector<std::string> events;
};

class CommandLineTest : public ::testing::Test {
 protected:
  static constexpr const char* kGroup = "CMDLINE_TEST_COMMANDS";

  void SetUp() override {
    pfResetForTests();
    pfUseVirtualClock(true);
    ASSERT_TRUE(pfScreenInit(640, 480));
    hxcmdResetForTests();
    drawing = hxcmdCreateHostWindows(nullptr);
    ASSERT_NE(drawing, nullptr);
    editor = hxedEditor();
    ASSERT_NE(editor, nullptr);
    editor->addReactor(&reactor);
  }

  void TearDown() override {
    editor->removeReactor(&reactor);
    if (HxEdCommandStack* stack = hxedCommandStack()) stack->removeGroup(kGroup);
    hxcmdDestroyHostWindows();
    hxcmdResetForTests();
    pfResetForTests();
  }

  void addCommand(const char* global, const char* local, int flags, HxRxFunctionPtr handler) {
    ASSERT_EQ(hxedCommandStack()->addCommand(kGroup, global, local, flags, handler), Hoxa::eOk);
  }

  // Sends each character to the drawing window, as the module types.
  void send(const std::string& text) {
    for (char c : text) SendMessage(drawing, WM_CHAR, static_cast<unsigned char>(c), 0x001E0001);
  }

  // Posts the characters and lets the platform deliver them, as a user's
  // typing arrives: a command's prompts read what follows its name.
  void type(const std::string& text) {
    for (char c : text) PostMessage(drawing, WM_CHAR, static_cast<unsigned char>(c), 0x001E0001);
    pfPumpMessages();
  }

  // Gives the chunks to prompts that run out of input, one per request.
  void feedChunks(std::vector<std::string> chunks) {
    auto pending = std::make_shared<std::vector<std::string>>(std::move(chunks));
    hxcmdSetInputFeeder([pending] {
      if (pending->empty()) return false;
      std::string next = pending->front();
      pending->erase(pending->begin());
      hxcmdTypeText(next.c_str());
      return true;
    });
  }

  HWND drawing = nullptr;
  HxEditor* editor = nullptr;
  RecordingEditorReactor reactor;
};
