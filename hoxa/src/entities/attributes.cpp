// Attribute definitions and attributes.
#include <cctype>
#include <cstring>
#include <string>

#include "entities/entity_support.h"
#include "hoxa/db_attributes.h"
#include "hoxa/db_filer.h"
#include "hoxa/memory.h"

using Hoxa::ErrorStatus;

HX_RX_DEFINE_CREATABLE(HxDbAttributeDefinition, HxDbText, "ATTDEF");
HX_RX_DEFINE_CREATABLE(HxDbAttribute, HxDbText, "ATTRIB");

namespace {

// Longer tags and prompts are cut; drawing files keep them far shorter.
constexpr std::size_t kMaxFieldLength = 1024;

// A tag is one word: null, empty text and white space are refused. A length of 1024 bytes passes
// and 1025 does not. The cast matters because isspace is undefined for negative char values.
bool validTag(const char* tag) {
  if (tag == nullptr || tag[0] == '\0' || std::strlen(tag) > kMaxFieldLength) return false;
  for (const char* c = tag; *c != '\0'; ++c) {
    if (std::isspace(static_cast<unsigned char>(*c)) != 0) return false;
  }
  return true;
}

// Works byte by byte and needs a non-null text; setTag calls it only within the change that
// validTag has to allow.
std::string upperCase(const char* text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The filer hands over a buffer that is freed here with hoxa_free, after the text has been copied.
// A null buffer becomes an empty string, and strnlen stops looking at the length limit.
std::string readField(HxDbDwgFiler* filer) {
  char* read = nullptr;
  filer->readString(&read);
  std::string field = read != nullptr ? std::string(read, strnlen(read, kMaxFieldLength)) : std::string();
  hoxa_free(read);
  return field;
}

// Unknown bits are dropped when reading, whereas setAttributeFlags refuses a value that contains
// any.
int16_t flagsFrom(int16_t flags) { return static_cast<int16_t>(flags & HxDbAttributeFlags::kAll); }

}  // namespace

// Both kinds change their shared fields the same way.
#define HX_ATTRIBUTE_FIELD_SETTERS(CLASS)                                                                  \
  ErrorStatus CLASS::setTag(const char* tag) {                                                            \
    return relaidOut(hoxa::entities::change(*this, validTag(tag), [&] { tag_ = upperCase(tag); }));        \
  }                                                                                                        \
  ErrorStatus CLASS::setAttributeFlags(int16_t flags) {                                                   \
    return hoxa::entities::change(*this, (flags & ~HxDbAttributeFlags::kAll) == 0, [&] { flags_ = flags; }); \
  }                                                                                                        \
  ErrorStatus CLASS::setInvisible(bool on) { return setFlag(*this, HxDbAttributeFlags::kInvisible, on); }  \
  ErrorStatus CLASS::setConstant(bool on) { return setFlag(*this, HxDbAttributeFlags::kConstant, on); }    \
  ErrorStatus CLASS::setVerifiable(bool on) { return setFlag(*this, HxDbAttributeFlags::kVerify, on); }    \
  ErrorStatus CLASS::setPreset(bool on) { return setFlag(*this, HxDbAttributeFlags::kPreset, on); }

namespace {

// Sets or clears one bit and leaves the others: flags 5 with flag 4 switched off gives 5 & ~4 = 1.
// Going through setAttributeFlags keeps its check and its change handling. The template has to be
// declared before the setters macro is first expanded, as the expanded bodies call it.
template <typename Attribute>
ErrorStatus setFlag(Attribute& attribute, int16_t flag, bool on) {
  const int16_t flags = attribute.attributeFlags();
  return attribute.setAttributeFlags(static_cast<int16_t>(on ? flags | flag : flags & ~flag));
}

}  // namespace

// --- attribute definition ---------------------------------------------------

HxDbAttributeDefinition::HxDbAttributeDefinition() = default;
HxDbAttributeDefinition::~HxDbAttributeDefinition() = default;

HX_ATTRIBUTE_FIELD_SETTERS(HxDbAttributeDefinition)

ErrorStatus HxDbAttributeDefinition::setPrompt(const char* prompt) {
  // Unlike a tag, a prompt may be empty and may contain spaces; only null and excess length are
  // refused. The null test has to come first, since strlen needs a real string.
  const bool valid = prompt != nullptr && std::strlen(prompt) <= kMaxFieldLength;
  return hoxa::entities::change(*this, valid, [&] { prompt_ = prompt; });
}

bool HxDbAttributeDefinition::worldDraw(HxGiDrawContext* context) const {
  // An invisible definition draws nothing and still counts as drawn; only a null context gives
  // false.
  if (isInvisible()) return context != nullptr;
  return HxDbText::worldDraw(context);
}

// A definition shows its tag in place of a value, so a new tag changes the text to be laid out.
const char* HxDbAttributeDefinition::shownText() const { return tag(); }

ErrorStatus HxDbAttributeDefinition::dwgOutFields(HxDbDwgFiler* filer) const {
  // The text fields come first, then tag, prompt and flags. dwgInFields reads in this same order,
  // so a field added to one has to be added to the other at the same place, with a check of the
  // format version for older records.
  ErrorStatus status = HxDbText::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeString(tag());
  filer->writeString(prompt());
  filer->writeInt16(flags_);
  return filer->filerStatus();
}

ErrorStatus HxDbAttributeDefinition::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbText::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  // Upper case is applied on reading too, so a tag from a file has the same form as one given to
  // setTag.
  tag_ = upperCase(readField(filer).c_str());
  prompt_ = readField(filer);
  int16_t flags = 0;
  // Records from before this format keep their flags in another form, which
  // readOwnFlagsOfOlderRecord takes from the filer. Either way the result passes through
  // flagsFrom.
  if (filer->formatVersion() >= HxDbDwgFiler::kFormatTextLayout) {
    filer->readInt16(&flags);
  } else {
    flags = readOwnFlagsOfOlderRecord(filer);
  }
  flags_ = flagsFrom(flags);
  return filer->filerStatus();
}

// --- attribute ---------------------------------------------------------------

HxDbAttribute::HxDbAttribute() = default;
HxDbAttribute::~HxDbAttribute() = default;

HX_ATTRIBUTE_FIELD_SETTERS(HxDbAttribute)

bool HxDbAttribute::worldDraw(HxGiDrawContext* context) const {
  if (isInvisible()) return context != nullptr;
  return HxDbText::worldDraw(context);
}

// An attribute stores tag and flags but no prompt, so its record is one string shorter than that
// of a definition.
ErrorStatus HxDbAttribute::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbText::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeString(tag());
  filer->writeInt16(flags_);
  return filer->filerStatus();
}

ErrorStatus HxDbAttribute::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbText::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  tag_ = upperCase(readField(filer).c_str());
  int16_t flags = 0;
  // The same split by format version as for the definition; the flags are the last field in both
  // layouts.
  if (filer->formatVersion() >= HxDbDwgFiler::kFormatTextLayout) {
    filer->readInt16(&flags);
  } else {
    flags = readOwnFlagsOfOlderRecord(filer);
  }
  flags_ = flagsFrom(flags);
  return filer->filerStatus();
}
