// The prompts modules call: integers, reals, points, texts and keywords.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "cmd/answer_parsing.h"
#include "cmd/engine.h"
#include "cmd/text_screen.h"
#include "hoxa/commandline.h"

namespace {

// hds_initget applies to the next prompt only.
struct InitGet {
  int flags = 0;
  std::string keywords;
};

// The rules wait here between hds_initget and the prompt that takes them.
InitGet& pendingInitGet() {
  static InitGet pending;
  return pending;
}

// Outlives the prompt that matched it, so that hds_getinput can still fetch the text after a
// prompt has returned RTKWORD.
std::string& lastKeyword() {
  static std::string keyword;
  return keyword;
}

// Reading the rules also resets them. The prompts call this before they check their arguments, so
// even a call that ends in RTERROR uses the rules up and cannot pass them on to a later prompt.
InitGet takeInitGet() {
  InitGet taken = pendingInitGet();
  pendingInitGet() = InitGet{};
  return taken;
}

// The parts every prompt shares: Enter, keywords and arbitrary input.
class PromptRules {
 public:
  explicit PromptRules(const InitGet& rules) : flags_(rules.flags), keywords_(rules.keywords) {}

  // The flags forbid things, so with flags of 0 Enter, zero and negative numbers are all accepted.
  bool enterAllowed() const { return (flags_ & HDS_RSG_NONULL) == 0; }
  bool zeroAllowed() const { return (flags_ & HDS_RSG_NOZERO) == 0; }
  bool negativeAllowed() const { return (flags_ & HDS_RSG_NONEG) == 0; }
  bool ignoreZ() const { return (flags_ & HDS_RSG_2D) != 0; }
  bool hasKeywords() const { return !keywords_.empty(); }

  // RTKWORD when the text is a keyword (or any text is allowed), else 0.
  int keyword(const std::string& text) const {
    // The keyword list is tried before arbitrary input, so HDS_RSG_OTHER only affects texts that
    // match no keyword.
    std::string matched = keywords_.match(text);
    if (!matched.empty()) {
      lastKeyword() = matched;
      return RTKWORD;
    }
    if ((flags_ & HDS_RSG_OTHER) != 0) {
      lastKeyword() = text.substr(0, HDS_MAX_STRING);
      return RTKWORD;
    }
    return 0;
  }

  // Checks a number against the flags; prints why it is refused.
  bool numberAccepted(double value) const {
    // Zero and sign are separate flags: with HDS_RSG_NONEG alone, 0 is still accepted.
    if (!zeroAllowed() && value == 0.0) {
      hxcmd::print("\nThe value must not be zero.\n");
      return false;
    }
    if (!negativeAllowed() && value < 0.0) {
      hxcmd::print("\nThe value must not be negative.\n");
      return false;
    }
    return true;
  }

 private:
  int flags_;
  hxcmd::KeywordList keywords_;
};

HxPromptAnswer ask(const char* prompt, bool acceptPicks, bool allowSpaces) {
  return hxcmd::Engine::instance().readAnswer(prompt, acceptPicks, allowSpaces);
}

// Whole numbers from an expression or an hds_command value.
bool integerFromRecord(const resbuf* value, int& result) {
  if (value == nullptr) return false;
  if (value->type == RTSHORT) {
    result = value->value.int16;
    return true;
  }
  // A long counts only if it fits 16 bits: 32767 passes, while 40000 is refused and the prompt
  // asks again.
  if (value->type == RTLONG && value->value.int32 >= -32768 && value->value.int32 <= 32767) {
    result = value->value.int32;
    return true;
  }
  return false;
}

bool realFromRecord(const resbuf* value, double& result) {
  if (value == nullptr) return false;
  switch (value->type) {
    case RTREAL:
    case RTANG:
    case RTORINT:
      result = value->value.real;
      // Infinity and NaN are refused although result has been written by then, so callers may use
      // it only after true.
      return std::isfinite(result);
    case RTSHORT:
      result = value->value.int16;
      return true;
    case RTLONG:
      result = value->value.int32;
      return true;
    default:
      return false;
  }
}

// The caller's buffer needs room for HDS_MAX_STRING characters and the closing zero. Longer texts
// are cut without notice.
void copyText(const std::string& text, char* result) {
  std::size_t length = std::min<std::size_t>(text.size(), HDS_MAX_STRING);
  std::memcpy(result, text.data(), length);
  result[length] = '\0';
}

// The loop of the value prompts: asks until an answer reads as a value that
// accept takes (accept stores it and says why it refuses one). Cancel, Enter
// and a text that is no value but a keyword end it the same way for all.
template <typename Value, typename Read, typename Accept>
int askUntilAccepted(const PromptRules& rules, const char* prompt, bool acceptPicks, const char* needed, Read read,
                     Accept accept) {
  for (;;) {
    HxPromptAnswer answer = ask(prompt, acceptPicks, false);
    if (answer.kind == HxPromptAnswer::kCancel) return RTCAN;
    if (answer.kind == HxPromptAnswer::kEnter) {
      // The caller's result is not touched on Enter, so a default stored there beforehand survives
      // RTNONE.
      if (rules.enterAllowed()) return RTNONE;
      continue;
    }
    Value value{};
    const bool isValue = read(answer, value);
    // Reading as a value comes first, so a text that is both a number and a keyword counts as the
    // number. Only typed text is tried as a keyword here, not expressions or values from
    // hds_command.
    if (!isValue && answer.kind == HxPromptAnswer::kText) {
      if (int keyword = rules.keyword(answer.text)) return keyword;
    }
    if (!isValue) {
      hxcmd::print(needed);
      continue;
    }
    // A refusal has already been explained by accept, so the loop just asks again.
    if (accept(value)) return RTNORM;
  }
}

}  // namespace

extern "C" {

int hds_initget(int flags, const char* keywords) {
  pendingInitGet().flags = flags;
  // The keywords are copied, so the caller's string may go away before the prompt runs. A null
  // list means no keywords.
  pendingInitGet().keywords = keywords != nullptr ? keywords : "";
  return RTNORM;
}

// Hands out the text behind the latest RTKWORD; reading it does not clear it, so it can be fetched
// repeatedly.
int hds_getinput(char* result) {
  if (result == nullptr) return RTERROR;
  copyText(lastKeyword(), result);
  return RTNORM;
}

int hds_getint(const char* prompt, int* result) {
  PromptRules rules(takeInitGet());
  if (result == nullptr) return RTERROR;
  return askUntilAccepted<int>(
      rules, prompt, false, "\nA whole number between -32768 and 32767 is needed.\n",
      [](const HxPromptAnswer& answer, int& value) {
        switch (answer.kind) {
          case HxPromptAnswer::kExpression:
            // An expression has to yield a whole number itself: a real such as 2.0 is refused
            // rather than rounded.
            return integerFromRecord(answer.value, value);
          case HxPromptAnswer::kValue:
            // A value that is no suitable record gets a second chance through its text.
            return integerFromRecord(answer.value, value) || hxcmd::parseInteger(answer.text, value);
          case HxPromptAnswer::kText:
            return hxcmd::parseInteger(answer.text, value);
          default:
            return false;
        }
      },
      [&](const int& value) {
        if (!rules.numberAccepted(value)) return false;
        *result = value;
        return true;
      });
}

int hds_getreal(const char* prompt, hds_real* result) {
  PromptRules rules(takeInitGet());
  if (result == nullptr) return RTERROR;
  return askUntilAccepted<double>(
      rules, prompt, false, "\nA number is needed.\n",
      [](const HxPromptAnswer& answer, double& value) {
        switch (answer.kind) {
          case HxPromptAnswer::kExpression:
          case HxPromptAnswer::kValue:
            // Integer records are accepted as well and widened, so an expression yielding 3 gives
            // 3.0.
            return realFromRecord(answer.value, value) || hxcmd::parseReal(answer.text, value);
          case HxPromptAnswer::kText:
            return hxcmd::parseReal(answer.text, value);
          default:
            return false;
        }
      },
      [&](const double& value) {
        if (!rules.numberAccepted(value)) return false;
        *result = value;
        return true;
      });
}

// base may be null. It also may be the same array as result, because each attempt works on a local
// point and result is written only once an answer is accepted.
int hds_getpoint(const hds_point base, const char* prompt, hds_point result) {
  PromptRules rules(takeInitGet());
  if (result == nullptr) return RTERROR;
  using Point = std::array<double, 3>;
  return askUntilAccepted<Point>(
      rules, prompt, true, "\nA point is needed: x,y or x,y,z.\n",
      [&](const HxPromptAnswer& answer, Point& point) {
        switch (answer.kind) {
          case HxPromptAnswer::kPick:
            for (int i = 0; i < 3; ++i) point[i] = answer.point[i];
            return true;
          case HxPromptAnswer::kExpression:
          case HxPromptAnswer::kValue:
            if (answer.value != nullptr && (answer.value->type == RT3DPOINT || answer.value->type == RTPOINT)) {
              for (int i = 0; i < 3; ++i) point[i] = answer.value->value.point[i];
              // A record of type RTPOINT has no height of its own, so it takes that of the base:
              // 3,4 with base 1,2,5 becomes 3,4,5. Without a base it becomes 3,4,0.
              if (answer.value->type == RTPOINT) point[2] = base != nullptr ? base[2] : 0.0;
              return true;
            }
            return hxcmd::parsePoint(answer.text, base, point.data());
          case HxPromptAnswer::kText:
            return hxcmd::parsePoint(answer.text, base, point.data());
          default:
            return false;
        }
      },
      [&](Point point) {
        // Applies to picks, expressions and typed points alike, and overrides a height taken from
        // the base.
        if (rules.ignoreZ()) point[2] = 0.0;
        for (int i = 0; i < 3; ++i) result[i] = point[i];
        return true;
      });
}

int hds_getstring(int allowSpaces, const char* prompt, char* result) {
  // No rule applies to texts, but the pending ones are still used up so that they do not reach the
  // prompt after this one.
  takeInitGet();
  if (result == nullptr) return RTERROR;
  for (;;) {
    HxPromptAnswer answer = ask(prompt, false, allowSpaces != 0);
    switch (answer.kind) {
      case HxPromptAnswer::kCancel:
        return RTCAN;
      case HxPromptAnswer::kEnter:
        // Enter is a valid answer here: it gives an empty text and RTNORM, not RTNONE.
        result[0] = '\0';
        return RTNORM;
      case HxPromptAnswer::kExpression:
        // An expression must yield a text; a number is not converted but asked for again.
        if (answer.value->type == RTSTR && answer.value->value.text != nullptr) {
          copyText(answer.value->value.text, result);
          return RTNORM;
        }
        hxcmd::print("\nA text is needed.\n");
        continue;
      case HxPromptAnswer::kText:
      case HxPromptAnswer::kValue:
        copyText(answer.text, result);
        return RTNORM;
      case HxPromptAnswer::kPick:
        continue;
    }
  }
}

int hds_getkword(const char* prompt, char* result) {
  // Kept beside the rules because the message at the end of the loop lists the keywords as they
  // were given.
  InitGet initget = takeInitGet();
  PromptRules rules(initget);
  // Without a keyword list nothing is asked, even if HDS_RSG_OTHER would allow any text.
  if (result == nullptr || !rules.hasKeywords()) return RTERROR;
  for (;;) {
    HxPromptAnswer answer = ask(prompt, false, false);
    switch (answer.kind) {
      case HxPromptAnswer::kCancel:
        return RTCAN;
      case HxPromptAnswer::kEnter:
        if (rules.enterAllowed()) {
          result[0] = '\0';
          return RTNONE;
        }
        continue;
      case HxPromptAnswer::kText:
      case HxPromptAnswer::kValue:
        // With HDS_RSG_OTHER a text outside the list also passes, and result then holds it as
        // typed, up to HDS_MAX_STRING characters.
        if (rules.keyword(answer.text) == RTKWORD) {
          copyText(lastKeyword(), result);
          return RTNORM;
        }
        break;
      // Picks and expressions are never keywords, so they lead to the message below.
      default:
        break;
    }
    hxcmd::print("\nOne of these is needed: " + initget.keywords + "\n");
  }
}

}  // extern "C"
