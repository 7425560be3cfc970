// Message boxes answered from the queue or by their first button, and help
// requests, all recorded.
#include <gtest/gtest.h>

#include "platform_fixture.h"

namespace {

using MessageBoxes = FreshPlatform;

// The fixture's reset leaves no queued answer, so each call falls back to the first button. The
// icon bits combined into some types must not disturb that choice.
TEST_F(MessageBoxes, UnansweredBoxesTakeTheFirstButtonOfTheirType) {
  struct Case {
    UINT type;
    int expected;
  };
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_YESNO, IDYES},
      {MB_YESNOCANCEL | MB_ICONQUESTION, IDYES},
      {MB_OK | MB_ICONERROR, IDOK},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageBox(nullptr, "text", "caption", c.type), c.expected) << c.type;
}

TEST_F(MessageBoxes, QueuedAnswersAreTakenInOrderAndEveryBoxIsRecorded) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "MessageBoxOwner";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND owner = CreateWindowEx(0, "MessageBoxOwner", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                              nullptr, nullptr, nullptr);
  // Two answers are queued for three boxes: the first two calls use them up in order, and the
  // third falls back to IDOK.
  pfQueueMessageBoxAnswer(IDNO);
  pfQueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(MessageBox(owner, "Save changes?", "Drawing", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBox(owner, "Really?", "Drawing", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "Unable to initialize\nSecond line", nullptr, MB_OK | MB_ICONERROR), IDOK);

  const auto& log = pfMessageBoxLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].caption, "Drawing");
  EXPECT_EQ(log[0].text, "Save changes?");
  EXPECT_EQ(log[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(log[0].owner, owner);
  EXPECT_EQ(log[0].answer, IDNO);
  EXPECT_EQ(log[1].answer, IDCANCEL);
  EXPECT_EQ(log[2].caption, "Error") << "a box without caption is titled Error";
  EXPECT_EQ(log[2].text, "Unable to initialize\nSecond line");
  // The mask keeps only the icon bits of the type, leaving out the button bits.
  EXPECT_EQ(log[2].type & 0xF0, MB_ICONERROR);
  EXPECT_EQ(log[2].owner, nullptr);

  // This answer stays unused on purpose. If it outlived the reset, the last box would return IDNO
  // instead of IDYES.
  pfQueueMessageBoxAnswer(IDNO);
  pfResetForTests();
  EXPECT_TRUE(pfMessageBoxLog().empty());
  EXPECT_EQ(MessageBox(nullptr, "t", "c", MB_YESNO), IDYES) << "the reset dropped the queued answer";
}

TEST_F(MessageBoxes, HelpRequestsAreRecordedWithTheirKeyword) {
  // The last argument is a plain integer whose meaning hangs on the command: a pointer to text for
  // HELP_KEY, a number for HELP_CONTEXT. The 42 in the next call must therefore never be read as
  // an address.
  EXPECT_TRUE(WinHelp(nullptr, "prxh.hlp", HELP_KEY, reinterpret_cast<ULONG_PTR>("Zx3dVars")));
  EXPECT_TRUE(WinHelp(nullptr, "other.hlp", HELP_CONTEXT, 42));
  // A null file name with a zero keyword is still accepted and recorded, with the file stored as
  // empty text.
  EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_KEY, 0));
  const auto& log = pfHelpLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].file, "prxh.hlp");
  EXPECT_EQ(log[0].command, HELP_KEY);
  EXPECT_EQ(log[0].keyword, "Zx3dVars");
  EXPECT_EQ(log[1].keyword, "") << "only HELP_KEY carries a keyword";
  EXPECT_EQ(log[2].file, "");
  pfResetForTests();
  EXPECT_TRUE(pfHelpLog().empty());
}

}  // namespace
