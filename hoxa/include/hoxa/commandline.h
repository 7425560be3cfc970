#pragma once
// The command line: what modules call (the hds_ prompts, hds_command,
// host-callable functions, the text screen, the environment) and what the
// host's own code uses to drive it (typing, built-in command tables, the
// input source of scripts, the text-screen log).
//
// Input is typed into the drawing window as WM_CHAR. Enter or a space ends a
// word (a text prompt that allows spaces ends only on Enter); Escape cancels;
// backspace takes back the last character. A completed word at the
// "Command: " prompt runs at once, inside the WM_CHAR that completed it.
// Characters typed while a command runs but no prompt waits are kept and read
// by the next prompt.
#include <stdarg.h>
#include <stddef.h>

#include "hoxa/hds.h"
#include "platform/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// --- running commands -------------------------------------------------------
// hds_command(RTSTR, "_ucs", RTSTR, "_o", RT3DPOINT, point, 0): runs host
// commands synchronously; the values after a command name answer its prompts
// in order and an empty text answers with Enter. Value kinds and what follows
// each: RTSTR const char*, RTREAL/RTANG/RTORINT double, RTSHORT int, RTLONG
// int32_t, RTPOINT/RT3DPOINT const double*, RTENAME/RTPICKS const long*
// (two words), RTNONE nothing (Enter). A prompt left without a value is
// cancelled. Returns RTNORM, RTCAN (a command was cancelled) or RTERROR (an
// unknown command, a failed command or a bad value list).
int hds_command(int type, ...);
// The same from a chain of result records.
int hds_cmd(const struct resbuf* values);

// --- prompts ----------------------------------------------------------------
// hds_initget flags, for the next prompt only.
enum {
  HDS_RSG_NONULL = 1,    // Enter is not an answer
  HDS_RSG_NOZERO = 2,    // 0 is not an answer
  HDS_RSG_NONEG = 4,     // negative numbers are not answers
  HDS_RSG_NOLIM = 8,     // no drawing-limits check (accepted, no effect)
  HDS_RSG_DASH = 32,     // accepted, no effect
  HDS_RSG_2D = 64,       // points: z is ignored
  HDS_RSG_OTHER = 128,   // any text is an answer (RTKWORD, read with hds_getinput)
};
// keywords: blank-separated words; the capital letters of a word are its
// shortest accepted abbreviation ("Yes No" accepts "y" and "n").
int hds_initget(int flags, const char* keywords);

// Each returns RTNORM, RTNONE (Enter, when allowed), RTKWORD (a keyword was
// given; read it with hds_getinput), RTCAN or RTERROR. A wrong answer is
// refused with a message and the prompt asked again. prompt may be NULL.
int hds_getint(const char* prompt, int* result);
int hds_getreal(const char* prompt, hds_real* result);
// Answered with "x,y" or "x,y,z" in user coordinates, "@dx,dy[,dz]" from the
// base point, or a pick in the drawing window. base may be NULL.
int hds_getpoint(const hds_point base, const char* prompt, hds_point result);
// result holds at least HDS_MAX_STRING + 1 characters. With allowSpaces the
// answer ends only at Enter.
enum { HDS_MAX_STRING = 132 };
int hds_getstring(int allowSpaces, const char* prompt, char* result);
// Needs keywords from hds_initget; result gets the full keyword.
int hds_getkword(const char* prompt, char* result);
// The keyword (or text, with HDS_RSG_OTHER) of the last RTKWORD answer.
int hds_getinput(char* result);

// Pointer and keyboard input of the drawing window, one event per call.
// type: 2 a key (result RTSHORT with the character), 3 a picked point,
// 5 the pointer moved (only with flags bit 1, tracking), 11 the right button;
// points are RT3DPOINT in user coordinates. Escape gives RTCAN, no input left
// gives RTCAN too.
int hds_grread(int flags, int* type, struct resbuf* result);
// 1 when the user pressed the break key (Escape) while the current command
// (or, between commands, the current piece of work) ran: long work asks it
// often and stops when it is set. It stays set until the command ends, as
// cancelled. Cheap: it looks at the queue only every few thousand questions.
int hds_usrbrk(void);

// --- host-callable functions ------------------------------------------------
// A function "(name)" typed at the command line or at a prompt calls the
// entry point of the module that defined it with message 5; inside that call
// hds_getfuncode gives the code and the hds_ret calls set the result. Names
// compare without case. Defining a name again replaces the definition.
int hds_defun(const char* name, int code);
int hds_undef(const char* name, int code);
int hds_getfuncode(void);
// The argument values after the function name, or NULL; owned by the host
// until the call returns.
struct resbuf* hds_getargs(void);
int hds_retvoid(void);
int hds_retnil(void);
int hds_rett(void);
int hds_retint(int value);
int hds_retreal(hds_real value);
int hds_retstr(const char* value);
int hds_retpoint(const hds_point value);
// type RTENAME (an entity) or RTPICKS (a selection set).
int hds_retname(const hds_name name, int type);

// --- text screen, environment, window ---------------------------------------
// C format rules. Returns the number of characters written, or -1.
int hds_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "HOXACFG": the configuration folder. Other names: the process environment.
// The text is host memory the caller releases with hoxa_free; NULL when unset.
char* hds_agetenv(const char* name);
// An absolute path, or a name looked up in the configuration folder, the
// folder of the current drawing and the program's folder. result receives the
// found path (at most resultSize - 1 characters). RTNORM or RTERROR.
int hds_findfile(const char* name, char* result, size_t resultSize);
// Repaints the drawing (ename NULL) or one entity. RTNORM.
int hds_redraw(const hds_name ename, int mode);
// The drawing window, or NULL before the host made it.
HWND hdsw_hoxaDocWnd(void);
// A module's menu in the host's menu bar, before the host's Help menu:
// choosing an item types its text at the command line, as the user would.
// Adding a title again replaces that menu. RTNORM, or RTERROR without a menu
// bar or with bad arguments.
int hdsw_addMenu(const char* title, const char* const* itemTexts, const char* const* typedTexts, int count);
// Takes the menu of that title out of the bar. RTNORM, RTERROR when none.
int hdsw_removeMenu(const char* title);

#ifdef __cplusplus
}  // extern "C"

#include <functional>
#include <string>
#include <vector>

// ============================================================================
// For the host's own code.
// ============================================================================

// --- built-in commands ------------------------------------------------------
// A host command returns RTNORM (ended), RTCAN (cancelled) or RTERROR
// (failed); the command line announces it to editor reactors accordingly.
using HxHostCommandHandler = int (*)();
enum HxHostCommandFlags : unsigned {
  HX_HOST_CMD_MODAL = 0,
  HX_HOST_CMD_TRANSPARENT = 1,  // may run inside another command ('NAME)
};
struct HxHostCommand {
  const char* globalName;  // upper case
  HxHostCommandHandler handler;
  unsigned flags;
};
// Each area of the host (views, files, editing...) registers its table once,
// usually from a static HxHostCommandRegistrar in its own source file. A name
// registered again replaces the earlier command.
void hxcmdRegisterHostCommands(const HxHostCommand* commands, size_t count);
const HxHostCommand* hxcmdFindHostCommand(const char* name);
std::vector<std::string> hxcmdHostCommandNames();
struct HxHostCommandRegistrar {
  HxHostCommandRegistrar(const HxHostCommand* commands, size_t count) {
    hxcmdRegisterHostCommands(commands, count);
  }
};

// --- input ------------------------------------------------------------------
// Types one character as the drawing window's WM_CHAR does.
void hxcmdTypeCharacter(char c);
void hxcmdTypeText(const char* text);
// Pointer input in drawing-window pixels, as the drawing window reports it.
void hxcmdPointerMoved(int x, int y);
void hxcmdPointerPicked(int x, int y);
void hxcmdRightButton(int x, int y);

// Where a waiting prompt gets more input when the platform's queue is empty:
// the script runner feeds its next line (typing it, or carrying out a
// directive) and returns true; false means nothing is left, and the prompt
// is cancelled rather than waiting for ever.
using HxInputFeeder = std::function<bool()>;
void hxcmdSetInputFeeder(HxInputFeeder feeder);
// Called now and then while long work runs, before hds_usrbrk looks for the
// break key in the platform's queue: a front end whose window system queues
// the user's input apart posts an Escape the user pressed (pfInjectKeystroke)
// and nothing else, so that nothing is dispatched inside the work.
void hxcmdSetBreakSource(std::function<void()> source);

// Converts drawing-window pixels to user coordinates for picks and pointer
// moves. The default reads VIEWCTR, VIEWSIZE and SCREENSIZE for a plan view;
// the views replace it.
using HxPixelToUser = std::function<void(int x, int y, double point[3])>;
void hxcmdSetPixelToUser(HxPixelToUser converter);

// Paints the drawing window's client area (WM_PAINT); the default fills it
// with black. hds_redraw and REDRAW repaint through it.
using HxDrawingPainter = std::function<void(HWND window, HDC dc)>;
void hxcmdSetDrawingPainter(HxDrawingPainter painter);

// --- state ------------------------------------------------------------------
// Commands running now, transparent ones and those run by hds_command
// included; expressions being evaluated.
int hxcmdCommandDepth();
int hxcmdExpressionDepth();
bool hxcmdIsIdle();
// Part of CMDACTIVE: the host is reading a script (bit 4) / shows a dialog (8).
void hxcmdSetScriptActive(bool active);
void hxcmdSetDialogActive(bool active);
// Prints "\nCommand: " when the command line is idle.
void hxcmdShowCommandPrompt();

// What a prompt got. Cancel also stands for "no input left".
struct HxPromptAnswer {
  enum Kind { kText, kEnter, kCancel, kPick, kExpression, kValue } kind = kCancel;
  std::string text;          // kText, and kValue in typed form
  double point[3] = {0, 0, 0};  // kPick (user coordinates), kValue points
  resbuf* value = nullptr;   // kExpression / kValue: owned by the answer
  HxPromptAnswer() = default;
  HxPromptAnswer(const HxPromptAnswer&) = delete;
  HxPromptAnswer& operator=(const HxPromptAnswer&) = delete;
  HxPromptAnswer(HxPromptAnswer&& other) noexcept;
  HxPromptAnswer& operator=(HxPromptAnswer&& other) noexcept;
  ~HxPromptAnswer();
};
// The primitive under every prompt, for host prompts of other areas (the
// selection prompt): prints the prompt and reads one answer, running
// transparent commands and evaluating expressions on the way. An expression
// with a value is an answer (kExpression): a selection prompt takes an RTPICKS
// value as its pre-selection. Picks are answers only with acceptPicks; spaces
// end the answer unless allowSpaces. kValue is a value given by hds_command.
HxPromptAnswer hxcmdReadAnswer(const char* prompt, bool acceptPicks, bool allowSpaces);

// --- text screen ------------------------------------------------------------
// Everything printed since the start (or the last clear).
const std::string& hxcmdTextScreen();
void hxcmdClearTextScreen();
// Called with each piece of text as it is printed (the program echoes it to
// standard output).
using HxTextSink = std::function<void(const char* text, size_t length)>;
void hxcmdSetTextSink(HxTextSink sink);
void hxcmdPrint(const std::string& text);

// --- environment ------------------------------------------------------------
// The configuration folder (HOXACFG); created when missing. Empty: the
// default ($XDG_CONFIG_HOME/hoxa or ~/.config/hoxa).
bool hxcmdSetConfigFolder(const std::string& folder, std::string* error = nullptr);
std::string hxcmdConfigFolder();
// The program's folder, searched by hds_findfile last.
void hxcmdSetProgramFolder(const std::string& folder);

// --- module functions -------------------------------------------------------
// The entry point a function defined with hds_defun is invoked through.
using HxEntryFunction = int (*)(int message, void* argument);
// While a scope lives, hds_defun and hds_undef act for this entry point (the
// module loader opens one around every entry message).
class HxDefunScope {
 public:
  explicit HxDefunScope(HxEntryFunction entry);
  ~HxDefunScope();
  HxDefunScope(const HxDefunScope&) = delete;
  HxDefunScope& operator=(const HxDefunScope&) = delete;

 private:
  HxEntryFunction previous_;
};
// Drops every function of an entry point (when its module goes).
void hxcmdUndefineAll(HxEntryFunction entry);
bool hxcmdIsFunctionDefined(const char* name);

// --- windows ----------------------------------------------------------------
// Makes the main frame (top-level, menu bar "&File", "&Edit", "&View",
// "&Help") and the drawing window as its child, covering its client area.
// The screen must exist. Returns the drawing window, or NULL.
HWND hxcmdCreateHostWindows(HINSTANCE instance);
HWND hxcmdMainFrame();
void hxcmdDestroyHostWindows();
#endif
