#include "interactive_window.h"

#include <algorithm>
#include <cstring>

#include "hoxa/commandline.h"
#include "hoxa/host/drawing_files.h"
#include "platform/platform.h"

namespace {

constexpr std::size_t kLongestTitle = 160;
constexpr char kEscape = 0x1B;

bool quitRequested() {
  MSG message{};
  return PeekMessage(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

// Posted messages and pending paints are work for the next pump: the user
// is not waited for while there is any.
bool platformHasWork() {
  MSG message{};
  return PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

// The user types without seeing the text screen, so the window's title
// carries its last line: the prompt that waits.
std::string lastTextLine() {
  const std::string& text = hxcmdTextScreen();
  const std::size_t end = text.size();
  const std::size_t lineBreak = text.rfind('\n');
  const std::size_t start = lineBreak == std::string::npos ? 0 : lineBreak + 1;
  std::string line = text.substr(start, std::min(end - start, kLongestTitle));
  std::replace_if(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
  return line;
}

}  // namespace

std::unique_ptr<InteractiveWindow> InteractiveWindow::open(std::string& error) {
  const int width = pfScreenWidth();
  const int height = pfScreenHeight();
  if (width <= 0 || height <= 0) {
    error = "there is no screen to show";
    return nullptr;
  }
  std::unique_ptr<DesktopWindow> window = DesktopWindow::open(width, height, "hoxa", error);
  if (!window) return nullptr;
  return std::make_unique<InteractiveWindow>(std::move(window), width, height);
}

InteractiveWindow::InteractiveWindow(std::unique_ptr<DesktopWindow> window, int width, int height)
    : window_(std::move(window)), width_(width), height_(height) {}

InteractiveWindow::~InteractiveWindow() {
  if (answersDialogs_) {
    pfSetModalDialogWaiter(nullptr);
    hxcmdSetBreakSource(nullptr);
  }
}

bool InteractiveWindow::ended() const { return closed_ || quitRequested() || hxfileQuitRequested(); }

void InteractiveWindow::showChangedRows() {
  const std::vector<COLORREF> screen = pfScreenRegion(RECT{0, 0, width_, height_});
  const std::size_t rowLength = static_cast<std::size_t>(width_);
  if (screen.size() != rowLength * static_cast<std::size_t>(height_)) return;
  const bool firstPicture = shown_.empty();
  // Runs of changed rows go to the desktop as one piece each.
  int row = 0;
  while (row < height_) {
    auto rowDiffers = [&](int y) {
      const std::size_t at = static_cast<std::size_t>(y) * rowLength;
      return firstPicture ||
             std::memcmp(&screen[at], &shown_[at], rowLength * sizeof(std::uint32_t)) != 0;
    };
    if (!rowDiffers(row)) {
      ++row;
      continue;
    }
    int end = row + 1;
    while (end < height_ && rowDiffers(end)) ++end;
    window_->showRows(&screen[static_cast<std::size_t>(row) * rowLength], row, end - row);
    row = end;
  }
  shown_ = screen;
}

void InteractiveWindow::showLastTextLine() {
  std::string title = "hoxa";
  const std::string line = lastTextLine();
  if (!line.empty()) title += " - " + line;
  if (title != title_) {
    window_->setTitle(title);
    title_ = std::move(title);
  }
}

// A cursor of a module's resources shows its own image; the platform's
// system cursors leave the desktop's.
void InteractiveWindow::showCursor() {
  const HCURSOR current = GetCursor();
  if (current == cursor_) return;
  cursor_ = current;
  CursorImage image;
  if (current == nullptr || !pfGetCursorImage(current, &image)) {
    window_->setCursor(nullptr);
    return;
  }
  DesktopCursor shape;
  shape.width = image.width;
  shape.height = image.height;
  shape.hotX = image.hotX;
  shape.hotY = image.hotY;
  shape.rows = std::move(image.rows);
  window_->setCursor(&shape);
}

void InteractiveWindow::forward(const DesktopInput& input) {
  switch (input.kind) {
    case DesktopInput::kPointerMoved:
      pfInjectMouseMove(input.x, input.y);
      break;
    case DesktopInput::kButton:
      pfInjectMouseButton(input.leftButton, input.pressed, input.x, input.y);
      break;
    case DesktopInput::kCharacter:
      // With its key: dialogs answer Enter, Escape, Tab and Space as keys.
      pfInjectKeystroke(input.character);
      break;
    case DesktopInput::kCloseRequested:
      // The host hears of it as of its own frame's close button; the session
      // ends whatever it makes of that, since the window is going.
      if (HWND frame = hxcmdMainFrame()) PostMessage(frame, WM_CLOSE, 0, 0);
      closed_ = true;
      break;
  }
}

void InteractiveWindow::passBreakKey() {
  std::vector<DesktopInput> events;
  window_->waitForInput(0, events);
  pending_.insert(pending_.end(), events.begin(), events.end());
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->kind == DesktopInput::kCharacter && it->character == kEscape) {
      pending_.erase(it);
      pfInjectKeystroke(kEscape);
      return;
    }
  }
}

bool InteractiveWindow::step() {
  if (pfVirtualClockInUse()) pfUseVirtualClock(false);
  if (!answersDialogs_) {
    // A modal dialog runs its own loop; while it waits, this is the user.
    answersDialogs_ = true;
    pfSetModalDialogWaiter([this] { return step(); });
    hxcmdSetBreakSource([this] { passBreakKey(); });
  }
  showChangedRows();
  showLastTextLine();
  showCursor();
  if (ended()) return false;
  if (pending_.empty()) {
    const long long timeout = platformHasWork() ? 0 : pfMillisecondsToNextTimer();
    std::vector<DesktopInput> events;
    window_->waitForInput(timeout, events);
    pending_.insert(pending_.end(), events.begin(), events.end());
  }
  // A key goes to the focus and a button to the window under the pointer as
  // they are when it is given: each is taken in before the next is given
  // (a Tab moves the focus before the key after it arrives).
  while (!pending_.empty()) {
    const DesktopInput input = pending_.front();
    pending_.pop_front();
    forward(input);
    if (input.kind == DesktopInput::kCharacter || input.kind == DesktopInput::kButton) break;
  }
  return !ended();
}

void InteractiveWindow::run() {
  hxcmdSetInputFeeder([this] { return step(); });
  while (step()) pfPumpMessages();
  hxcmdSetInputFeeder(nullptr);
  // Lets the frame see the close that ended the session.
  pfPumpMessages();
}
