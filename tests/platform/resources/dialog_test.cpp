// Modal and modeless dialogs from templates: scripted answers, the modal
// loop's end when nobody answers, someone at the screen who answers it,
// timers, mouse and keyboard, painting.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform_fixture.h"

namespace {

// These ids must match the dialog and control tables in testres.cpp.
constexpr UINT kChoices = 100;
constexpr UINT kNotice = 101;
constexpr int kFirst = 10;
constexpr int kSecond = 11;
constexpr int kEdit = 12;

// What a dialog procedure saw; handed to it as the WM_INITDIALOG parameter.
struct Observed {
  HWND dialog = nullptr;
  HWND owner = nullptr;
  // Control ids in the order their WM_COMMAND messages arrived, including those the procedure
  // declined.
  std::vector<int> commands;
  bool firstTicked = false;
  bool secondTicked = false;
  std::string editText;
  // Starts as true, so a test that finds it false knows that a command arrived while the owner was
  // disabled.
  bool ownerEnabledWhileOpen = true;
  // The rectangles are taken in WM_INITDIALOG because a modal dialog is already destroyed when its
  // caller gets control back.
  RECT windowRect{};
  RECT clientRect{};
  RECT firstControlRect{};
  POINT clientOrigin{0, 0};  // on the screen
  std::string initialEditText;
  int timerTicks = 0;
  // Behaviour asked of the procedure.
  UINT ownTimerDelay = 0;
  INT_PTR resultOnTimer = IDOK;
  bool endInInit = false;
  // When false, commands are still recorded, but the procedure returns FALSE and never ends the
  // dialog on them.
  bool handleCommands = true;
};

// Works only once WM_INITDIALOG has stored the pointer. The Observed belongs to the test and must
// live as long as the dialog can receive messages.
Observed& observedOf(HWND dialog) { return *reinterpret_cast<Observed*>(GetWindowLongPtr(dialog, GWLP_USERDATA)); }

// Records the state of the dialog at each message of interest and ends it as the Observed asks.
// The messages that use observedOf() rely on WM_INITDIALOG having come first.
INT_PTR observingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Must come before observedOf(), which reads this slot.
      SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
      Observed& o = observedOf(dialog);
      o.dialog = dialog;
      GetWindowRect(dialog, &o.windowRect);
      GetClientRect(dialog, &o.clientRect);
      ClientToScreen(dialog, &o.clientOrigin);
      // Only the Choices template has this control; for Notice the block is skipped. The second
      // box is ticked here so that tests can tell an answer or a user clearing it from a box that
      // was never ticked.
      if (HWND first = GetDlgItem(dialog, kFirst)) {
        GetWindowRect(first, &o.firstControlRect);
        CheckDlgButton(dialog, kSecond, BST_CHECKED);
      }
      char text[32];
      GetDlgItemText(dialog, kEdit, text, sizeof text);
      o.initialEditText = text;
      if (o.ownTimerDelay != 0) SetTimer(dialog, 1, o.ownTimerDelay, nullptr);
      // 5 is neither IDOK nor IDCANCEL, so the test can tell that this call supplied the result.
      if (o.endInInit) EndDialog(dialog, 5);
      return TRUE;
    }
    case WM_TIMER: {
      Observed& o = observedOf(dialog);
      ++o.timerTicks;
      // The first tick already ends the dialog, so a test expects exactly one.
      EndDialog(dialog, o.resultOnTimer);
      return TRUE;
    }
    case WM_COMMAND: {
      Observed& o = observedOf(dialog);
      const int id = LOWORD(wParam);
      o.commands.push_back(id);
      // The controls are read before EndDialog, while they still exist, and on every command, so
      // the last one leaves the final state behind.
      o.firstTicked = IsDlgButtonChecked(dialog, kFirst) == BST_CHECKED;
      o.secondTicked = IsDlgButtonChecked(dialog, kSecond) == BST_CHECKED;
      char text[32];
      GetDlgItemText(dialog, kEdit, text, sizeof text);
      o.editText = text;
      if (o.owner != nullptr) o.ownerEnabledWhileOpen = IsWindowEnabled(o.owner) != FALSE;
      if (!o.handleCommands) return FALSE;
      // Other ids, such as a clicked check box, are recorded but leave the dialog open.
      if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// Counts WM_TIMER messages reaching the owner window; SetUp resets it for each test.
int ticksOfOtherWindow = 0;

LRESULT countingWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    ++ticksOfOtherWindow;
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class Dialogs : public FreshPlatform {
 protected:
  void SetUp() override {
    FreshPlatform::SetUp();
    library = LoadLibrary("testres.dll");
    ASSERT_NE(library, nullptr);
    WNDCLASS wc{};
    wc.lpfnWndProc = countingWindowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "DialogOwner";
    ASSERT_NE(RegisterClass(&wc), 0);
    owner = CreateWindowEx(0, "DialogOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 600, 500,
                           nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    ticksOfOtherWindow = 0;
  }
  void TearDown() override {
    FreshPlatform::TearDown();
    FreeLibrary(library);
  }
  // Returns only when the dialog has ended, so the Observed can be a local of the test and is
  // complete afterwards.
  INT_PTR runModal(UINT templateId, Observed& o) {
    o.owner = owner;
    return DialogBoxParam(library, templateId, owner, observingProc, reinterpret_cast<LPARAM>(&o));
  }
  // Returns while the dialog is still open. Later pumping, clock advances or control calls go on
  // writing to the Observed.
  HWND openModeless(UINT templateId, Observed& o) {
    o.owner = owner;
    return CreateDialogParam(library, templateId, owner, observingProc, reinterpret_cast<LPARAM>(&o));
  }
  // Gives screen coordinates, which is what the injected mouse input takes.
  static POINT centreOf(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Press and release points are separate so that a press can be let go over another control.
  // Injected input takes effect when the messages are pumped.
  static void click(POINT down, POINT up) {
    pfInjectMouseButton(true, true, down.x, down.y);
    pfInjectMouseButton(true, false, up.x, up.y);
    pfPumpMessages();
  }

  HINSTANCE library = nullptr;
  HWND owner = nullptr;
};

// The answer is applied after WM_INITDIALOG: the procedure still sees the template's text "start"
// and ticks the second box, then the answer changes both before its button press sends the
// command.
TEST_F(Dialogs, AnsweredModalDialogReturnsThePressedButton) {
  DialogAnswer answer;
  answer.templateId = kChoices;
  answer.checks = {{kFirst, true}, {kSecond, false}};
  answer.texts = {{kEdit, "typed"}};
  answer.pressButton = IDOK;
  pfQueueDialogAnswer(answer);

  Observed o;
  EXPECT_EQ(runModal(kChoices, o), IDOK);
  EXPECT_EQ(o.commands, std::vector<int>{IDOK});
  EXPECT_TRUE(o.firstTicked);
  EXPECT_FALSE(o.secondTicked) << "the answer unticked what the procedure ticked";
  EXPECT_EQ(o.initialEditText, "start");
  EXPECT_EQ(o.editText, "typed");
  EXPECT_FALSE(o.ownerEnabledWhileOpen);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_FALSE(IsWindow(o.dialog));
  EXPECT_EQ(pfUnansweredDialogCount(), 0);

  const auto& log = pfDialogLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].templateId, kChoices);
  EXPECT_EQ(log[0].caption, "Choices");
  EXPECT_TRUE(log[0].modal);
  EXPECT_EQ(log[0].result, IDOK);
  EXPECT_EQ(log[0].checks, (std::vector<std::pair<int, bool>>{{kFirst, true}, {kSecond, false}}));
  // One text per control in template order, eight for Choices, so index 2 is the edit control. The
  // checks list holds just the two check boxes.
  ASSERT_EQ(log[0].texts.size(), 8u);
  EXPECT_EQ(log[0].texts[0], (std::pair<int, std::string>{kFirst, "&First choice"}));
  EXPECT_EQ(log[0].texts[2], (std::pair<int, std::string>{kEdit, "typed"}));
}

TEST_F(Dialogs, DialogUnitsAndPlacementOverTheOwner) {
  // A default answer names no template, fits this dialog too and presses OK, which is enough to
  // get the modal call to return.
  pfQueueDialogAnswer({});
  Observed o;
  runModal(kChoices, o);
  // 200 x 100 units at 2 and 1.625 pixels per unit.
  EXPECT_EQ(o.clientRect.right, 400);
  // 100 x 1.625 = 162.5, rounded up to 163. The check box below is 10 x 1.625 = 16.25 high,
  // rounded down to 16, and its top is exactly 8 x 1.625 = 13.
  EXPECT_EQ(o.clientRect.bottom, 163);
  RECT ownerRect{};
  GetWindowRect(owner, &ownerRect);
  // The tolerance of 1 absorbs the halving of odd sums.
  EXPECT_NEAR((o.windowRect.left + o.windowRect.right) / 2, (ownerRect.left + ownerRect.right) / 2, 1);
  EXPECT_NEAR((o.windowRect.top + o.windowRect.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1);
  // The first check box sits at (8, 8) units in the client area, 100 x 10 units large.
  EXPECT_EQ(o.firstControlRect.left - o.clientOrigin.x, 16);
  EXPECT_EQ(o.firstControlRect.top - o.clientOrigin.y, 13);
  EXPECT_EQ(o.firstControlRect.right - o.firstControlRect.left, 200);
  EXPECT_EQ(o.firstControlRect.bottom - o.firstControlRect.top, 16);
}

TEST_F(Dialogs, UnansweredModalDialogEndsCancelledInsteadOfWaiting) {
  // Neither an answer for another dialog nor a timer that only the clock's
  // advance would fire keeps it open.
  DialogAnswer forNotice;
  forNotice.templateId = kNotice;
  // The procedure ends a dialog on OK or Cancel only, so 42 shows up as a command without closing
  // anything.
  forNotice.pressButton = 42;
  pfQueueDialogAnswer(forNotice);
  SetTimer(owner, 7, 1000, nullptr);

  Observed o;
  EXPECT_EQ(runModal(kChoices, o), IDCANCEL);
  EXPECT_TRUE(o.commands.empty());
  EXPECT_EQ(pfUnansweredDialogCount(), 1);
  // The queued answer is still for Notice, so this dialog is unanswered as well and the count goes
  // up again.
  EXPECT_EQ(DialogBoxParam(library, kChoices, owner, nullptr, 0), IDCANCEL) << "no procedure at all";
  EXPECT_EQ(pfUnansweredDialogCount(), 2);
  EXPECT_TRUE(IsWindowEnabled(owner));

  Observed notice;
  notice.handleCommands = false;
  EXPECT_EQ(runModal(kNotice, notice), IDCANCEL) << "its procedure did not end it on the command";
  EXPECT_EQ(notice.commands, std::vector<int>{42}) << "the answer kept for it was used";
  EXPECT_EQ(pfUnansweredDialogCount(), 3);
}

// Two answers are used up by one dialog: when the first press does not end it, the next one is
// taken.
TEST_F(Dialogs, ProcedureDecliningACommandLeavesTheDialogOpen) {
  DialogAnswer pressOk;
  pfQueueDialogAnswer(pressOk);
  DialogAnswer pressCancel;
  pressCancel.pressButton = IDCANCEL;
  pfQueueDialogAnswer(pressCancel);
  Observed o;
  o.handleCommands = false;
  // IDCANCEL comes from running out of answers, not from the declined Cancel press; the unanswered
  // count of 1 below tells the two apart.
  EXPECT_EQ(runModal(kChoices, o), IDCANCEL);
  EXPECT_EQ(o.commands, (std::vector<int>{IDOK, IDCANCEL}));
  EXPECT_EQ(pfUnansweredDialogCount(), 1);
}

// A dialog ended in WM_INITDIALOG never waits for an answer, so it does not count as unanswered.
TEST_F(Dialogs, ModalDialogEndedWhileItOpens) {
  Observed o;
  o.endInInit = true;
  EXPECT_EQ(runModal(kNotice, o), 5);
  EXPECT_EQ(pfUnansweredDialogCount(), 0);
  EXPECT_EQ(pfDialogLog().back().result, 5);
}

TEST_F(Dialogs, WithTheRealClockTimersKeepRunningAndMayEndTheDialog) {
  // On the real clock a pending timer is worth waiting for, so the modal loop keeps running: the
  // owner's timer fires about every 5 ms until the dialog's own ends it after 40 ms with 77.
  pfUseVirtualClock(false);
  SetTimer(owner, 1, 5, nullptr);
  Observed o;
  o.ownTimerDelay = 40;
  o.resultOnTimer = 77;
  EXPECT_EQ(runModal(kNotice, o), 77);
  EXPECT_EQ(o.timerTicks, 1);
  EXPECT_GT(ticksOfOtherWindow, 0) << "the owner's timer fired while the dialog ran";
  EXPECT_EQ(pfUnansweredDialogCount(), 0);

  // Without this the owner's repeating timer would still give the second dialog something to wait
  // for.
  KillTimer(owner, 1);
  Observed idle;
  EXPECT_EQ(runModal(kNotice, idle), IDCANCEL) << "no timer left: nothing to wait for";
  EXPECT_EQ(pfUnansweredDialogCount(), 1);
}

TEST_F(Dialogs, ModelessDialogWithATimerClosesItselfAfterFiveSeconds) {
  Observed o;
  o.ownTimerDelay = 5000;
  HWND dialog = openModeless(kNotice, o);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(DialogTemplateId(dialog), kNotice);
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_TRUE(IsWindowEnabled(owner)) << "a modeless dialog leaves its owner alone";
  ASSERT_EQ(pfDialogLog().size(), 1u);
  EXPECT_FALSE(pfDialogLog()[0].modal);
  // -1 stands in the log as long as the dialog is open; closing it replaces the value.
  EXPECT_EQ(pfDialogLog()[0].result, -1);

  // The two steps test the boundary: 4999 ms is one short of the timer's delay, and the last
  // millisecond fires it.
  pfAdvanceClock(4999);
  EXPECT_TRUE(IsWindow(dialog));
  pfAdvanceClock(1);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(o.timerTicks, 1);
  EXPECT_EQ(pfDialogLog()[0].result, IDOK);
  EXPECT_EQ(DialogTemplateId(dialog), 0u);
}

TEST_F(Dialogs, ModelessDialogLogFollowsItsControlsUntilItIsDestroyed) {
  Observed o;
  HWND dialog = openModeless(kChoices, o);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(SetDlgItemText(dialog, kEdit, "changed"));
  EXPECT_TRUE(CheckDlgButton(dialog, kFirst, BST_CHECKED));
  EXPECT_FALSE(CheckDlgButton(dialog, kEdit, BST_CHECKED)) << "not a check box";
  EXPECT_FALSE(SetDlgItemText(dialog, 999, "x"));
  // The log entry is read while the dialog is open and already shows the change. Indexes follow
  // the template: text 2 is the edit control, check 0 the first box.
  EXPECT_EQ(pfDialogLog()[0].texts[2].second, "changed");
  EXPECT_EQ(pfDialogLog()[0].checks[0], (std::pair<int, bool>{kFirst, true}));

  HWND edit = GetDlgItem(dialog, kEdit);
  EXPECT_EQ(GetDlgCtrlID(edit), kEdit);
  EXPECT_EQ(GetParent(edit), dialog);
  EXPECT_EQ(GetDlgCtrlID(dialog), 0) << "a dialog is no control";
  char small[4];
  // Four bytes hold three characters and the terminator; the returned length leaves the terminator
  // out.
  EXPECT_EQ(GetDlgItemText(dialog, kEdit, small, sizeof small), 3u);
  EXPECT_STREQ(small, "cha");

  ASSERT_TRUE(DestroyWindow(dialog));
  EXPECT_EQ(pfDialogLog()[0].result, IDCANCEL) << "gone without EndDialog counts as cancelled";
  // The texts outlive the window: they stay readable in the log although the control itself is
  // gone.
  EXPECT_EQ(pfDialogLog()[0].texts[2].second, "changed");
  EXPECT_EQ(GetDlgItem(dialog, kEdit), nullptr);
  EXPECT_FALSE(EndDialog(dialog, IDOK));
}

TEST_F(Dialogs, MissingTemplatesOpenNothing) {
  // The 0 parameter is harmless only because the procedure never runs; WM_INITDIALOG would
  // otherwise store a null Observed.
  EXPECT_EQ(DialogBoxParam(library, 999, owner, observingProc, 0), -1);
  EXPECT_EQ(CreateDialogParam(library, 999, owner, observingProc, 0), nullptr);
  EXPECT_EQ(DialogBoxParam(nullptr, kChoices, owner, observingProc, 0), -1);
  EXPECT_TRUE(pfDialogLog().empty());
  // A modal call disables its owner, so a failed one must not leave it that way.
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(Dialogs, MouseAndKeyboardWorkTheControls) {
  Observed o;
  HWND dialog = openModeless(kChoices, o);
  ASSERT_NE(dialog, nullptr);
  pfPumpMessages();
  const POINT first = centreOf(GetDlgItem(dialog, kFirst));
  const POINT ok = centreOf(GetDlgItem(dialog, IDOK));

  click(first, first);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kFirst), BST_CHECKED);
  EXPECT_EQ(o.commands, std::vector<int>{kFirst});
  click(first, first);
  EXPECT_EQ(IsDlgButtonChecked(dialog, kFirst), BST_UNCHECKED);
  // Pressed on OK, released elsewhere: abandoned.
  click(ok, first);
  // Neither OK, where the button went down, nor the check box, where it came up, reports a
  // command.
  EXPECT_EQ(o.commands, (std::vector<int>{kFirst, kFirst}));

  SetFocus(GetDlgItem(dialog, kEdit));
  // The backspace removes the '!', so only the '?' remains behind the template's "start".
  pfInjectChar('!');
  pfInjectChar('\b');
  pfInjectChar('?');
  pfPumpMessages();
  char text[32];
  GetDlgItemText(dialog, kEdit, text, sizeof text);
  EXPECT_STREQ(text, "start?");
  pfInjectKey(VK_RETURN);
  pfPumpMessages();
  EXPECT_EQ(o.commands.back(), IDOK) << "Enter presses the default button";
  EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(Dialogs, DialogIsPaintedOnTheScreen) {
  Observed o;
  HWND dialog = openModeless(kChoices, o);
  ASSERT_NE(dialog, nullptr);
  CheckDlgButton(dialog, kFirst, BST_CHECKED);
  CheckDlgButton(dialog, kSecond, BST_UNCHECKED);
  pfPumpMessages();

  // A bare spot of the 400 x 163 client area: the group box ends at 180 units, which is 360
  // pixels.
  POINT face{390, 150};
  ClientToScreen(dialog, &face);
  EXPECT_EQ(pfScreenPixel(face.x, face.y), GetSysColor(COLOR_BTNFACE));
  // Inside each check box square: a black mark when ticked, white when not.
  for (const auto& [id, ticked] : {std::pair{kFirst, true}, std::pair{kSecond, false}}) {
    RECT box{};
    GetWindowRect(GetDlgItem(dialog, id), &box);
    // The square is 10 pixels high and centred in the control. In a control 16 high it starts 3
    // down, so the sampled point lies 8 below the control's top.
    const int squareTop = box.top + ((box.bottom - box.top) - 10) / 2;
    EXPECT_EQ(pfScreenPixel(box.left + 5, squareTop + 5), ticked ? RGB(0, 0, 0) : RGB(255, 255, 255)) << id;
  }
  // The text in the group box is not painted over by it.
  RECT inside{};
  // Control 15 is the static text "In", which lies within the group box and comes after it in the
  // template.
  GetWindowRect(GetDlgItem(dialog, 15), &inside);
  int textPixels = 0;
  for (int y = inside.top; y < inside.bottom; ++y) {
    for (int x = inside.left; x < inside.right; ++x) textPixels += pfScreenPixel(x, y) == GetSysColor(COLOR_WINDOWTEXT);
  }
  EXPECT_GT(textPixels, 10);
  // The box covers x 240 to 360 and y from about 98 to 146, and its text ends at y 130.
  POINT inGroup{250, 140};  // within the box, below its text
  ClientToScreen(dialog, &inGroup);
  EXPECT_EQ(pfScreenPixel(inGroup.x, inGroup.y), GetSysColor(COLOR_BTNFACE)) << "the face shows through the box";
  RECT window{};
  GetWindowRect(dialog, &window);
  POINT clientTop{0, 0};
  ClientToScreen(dialog, &clientTop);
  // The caption is checked only if the window has a strip above its client area.
  if (clientTop.y > window.top) {
    EXPECT_EQ(pfScreenPixel(window.right - 3, window.top + 1), GetSysColor(COLOR_ACTIVECAPTION));
  }
}

}  // namespace

namespace {

// Someone at the screen: each time a modal dialog waits, the next of their
// actions, given as input (the pointer on the screen, a key as a keyboard
// types it); then they go away. Keys go where the focus is when they are
// given, so each is one action.
class UserAtTheScreen {
 public:
  using Action = std::function<void(HWND dialog)>;
  // The waiter captures this object's address, so the user must stay alive and in place while a
  // modal dialog runs. The destructor takes the waiter away again for later dialogs.
  explicit UserAtTheScreen(std::vector<Action> actions) : actions_(std::move(actions)) {
    pfSetModalDialogWaiter([this] { return act(); });
  }
  ~UserAtTheScreen() { pfSetModalDialogWaiter(nullptr); }
  std::size_t done() const { return next_; }

 private:
  // Performs one action per wait and returns true so that the dialog goes on. False says that
  // nobody is left, and the dialog then ends as cancelled and unanswered.
  bool act() {
    if (next_ >= actions_.size()) return false;
    actions_[next_++](GetActiveWindow());
    return true;
  }
  std::vector<Action> actions_;
  std::size_t next_ = 0;
};

UserAtTheScreen::Action key(char c) {
  return [c](HWND) { pfInjectKeystroke(c); };
}

// One action per character, so a Tab has moved the focus before the next key is given.
std::vector<UserAtTheScreen::Action> keys(const std::string& typed) {
  std::vector<UserAtTheScreen::Action> actions;
  for (char c : typed) actions.push_back(key(c));
  return actions;
}

// Where the focus frame of a check box runs along its text's top.
COLORREF focusFramePixel(HWND checkBox) {
  RECT box{};
  GetWindowRect(checkBox, &box);
  // The text is taken as 13 pixels high: in a control 16 high it starts at row 1, and the frame is
  // sampled one row above it. The outer max calls keep the row inside a control lower than the
  // text. The 12 pixel offset gets past the tick square.
  const int textTop = std::max(0, static_cast<int>((box.bottom - box.top) - 13) / 2);
  return pfScreenPixel(box.left + 12, box.top + std::max(0, textTop - 1));
}

TEST_F(Dialogs, SomeoneAtTheScreenAnswersAModalDialogWithKeysAndThePointer) {
  Observed o;
  std::vector<COLORREF> frameOfSecond;
  int focusAfterTab = 0;
  // Tab goes through first box, second box, edit, OK and Cancel, then round again. The click moves
  // the focus back to the first box, so two Tabs reach the edit control and three more wrap round
  // to the first box.
  UserAtTheScreen user({
      [&](HWND dialog) { frameOfSecond.push_back(focusFramePixel(GetDlgItem(dialog, kSecond))); },
      key('\t'),
      [&](HWND dialog) {
        focusAfterTab = GetDlgCtrlID(GetFocus());
        frameOfSecond.push_back(focusFramePixel(GetDlgItem(dialog, kSecond)));
        pfInjectKeystroke(' ');  // the second box, ticked when the dialog opened, is cleared
      },
      [&](HWND dialog) {
        const POINT first = centreOf(GetDlgItem(dialog, kFirst));
        pfInjectMouseButton(true, true, first.x, first.y);
        pfInjectMouseButton(true, false, first.x, first.y);
      },
      key('\t'), key('\t'), key('x'),  // into the edit control, where letters are text
      key('\t'), key('\t'), key('\t'), key('f'),  // round to the first box by its mnemonic: cleared again
      key('\r'),
  });
  EXPECT_EQ(runModal(kChoices, o), IDOK);
  EXPECT_EQ(user.done(), 12u);
  EXPECT_EQ(pfUnansweredDialogCount(), 0);
  ASSERT_NE(o.dialog, nullptr);
  EXPECT_EQ(focusAfterTab, kSecond) << "Tab moves on from the first box";
  EXPECT_EQ(frameOfSecond, (std::vector<COLORREF>{GetSysColor(COLOR_BTNFACE), RGB(0, 0, 0)}))
      << "the box with the focus shows it";
  // Space on the second box, the click that ticks the first, the mnemonic that clears it, and
  // Enter for the default button.
  EXPECT_EQ(o.commands, (std::vector<int>{kSecond, kFirst, kFirst, IDOK}));
  EXPECT_FALSE(o.firstTicked);
  EXPECT_FALSE(o.secondTicked);
  EXPECT_EQ(o.editText, "startx");
}

TEST_F(Dialogs, EnterPressesTheFocusedButtonEscapeCancelsAndNoOneLeftCancels) {
  struct Case {
    const char* name;
    std::string keys;
    INT_PTR result;
    int unanswered;
  };
  // Focus starts on the first check box: three Tabs reach OK and four reach Cancel. With no keys
  // at all the first wait already finds nobody, which is the only case counted as unanswered.
  const Case cases[] = {
      {"Enter on a check box presses the default button", "\r", IDOK, 0},
      {"Enter on Cancel presses it", "\t\t\t\t\r", IDCANCEL, 0},
      {"Space on OK presses it", "\t\t\t ", IDOK, 0},
      {"Escape", "\x1b", IDCANCEL, 0},
      {"the user goes away", "", IDCANCEL, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int unansweredBefore = pfUnansweredDialogCount();
    Observed o;
    // Built anew for each case, so its destructor removes the waiter before the next case installs
    // its own.
    UserAtTheScreen user(keys(c.keys));
    EXPECT_EQ(runModal(kChoices, o), c.result);
    EXPECT_EQ(user.done(), c.keys.size());
    // The count keeps growing across the cases, hence the difference.
    EXPECT_EQ(pfUnansweredDialogCount() - unansweredBefore, c.unanswered);
  }
}

TEST_F(Dialogs, QueuedAnswersComeBeforeTheUser) {
  DialogAnswer answer;
  answer.templateId = kChoices;
  answer.checks = {{kFirst, true}};
  pfQueueDialogAnswer(answer);
  // Escape would cancel the dialog, so the IDOK result and the zero actions done show that the
  // user was never asked.
  UserAtTheScreen user(keys("\x1b"));
  Observed o;
  EXPECT_EQ(runModal(kChoices, o), IDOK);
  EXPECT_TRUE(o.firstTicked);
  EXPECT_EQ(user.done(), 0u);
}

}  // namespace
