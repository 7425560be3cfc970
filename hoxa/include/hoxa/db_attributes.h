#pragma once
// Attributes: texts with a tag. An attribute definition lives in a block and
// says what each reference of the block asks for; an attribute belongs to one
// block reference and holds its value there (see
// HxDbBlockReference::appendAttribute). Both are single-line texts: position,
// height, rotation, style and the rest are the text's; the text string is the
// default value of a definition and the value of an attribute.
#include <stdint.h>

#include <string>

#include "hoxa/db_texts.h"

// The flags drawing files keep with both kinds.
namespace HxDbAttributeFlags {
inline constexpr int16_t kInvisible = 1;
inline constexpr int16_t kConstant = 2;
inline constexpr int16_t kVerify = 4;
inline constexpr int16_t kPreset = 8;
inline constexpr int16_t kAll = 15;
}  // namespace HxDbAttributeFlags

// What definitions and attributes share: the tag and the flags.
class HxDbAttributeFields {
 public:
  // Tags are kept in upper case, as drawing files compare them.
  const char* tag() const { return tag_.c_str(); }
  bool isInvisible() const { return (flags_ & HxDbAttributeFlags::kInvisible) != 0; }
  bool isConstant() const { return (flags_ & HxDbAttributeFlags::kConstant) != 0; }
  bool isVerifiable() const { return (flags_ & HxDbAttributeFlags::kVerify) != 0; }
  bool isPreset() const { return (flags_ & HxDbAttributeFlags::kPreset) != 0; }
  int16_t attributeFlags() const { return flags_; }

 protected:
  std::string tag_;
  int16_t flags_ = 0;
};

class HxDbAttributeDefinition : public HxDbText, public HxDbAttributeFields {
  HX_RX_DECLARE_MEMBERS(HxDbAttributeDefinition);

 public:
  HxDbAttributeDefinition();
  ~HxDbAttributeDefinition() override;

  // eInvalidInput for an empty tag or one with blanks.
  Hoxa::ErrorStatus setTag(const char* tag);
  Hoxa::ErrorStatus setInvisible(bool invisible);
  Hoxa::ErrorStatus setConstant(bool constant);
  Hoxa::ErrorStatus setVerifiable(bool verify);
  Hoxa::ErrorStatus setPreset(bool preset);
  // Bits outside HxDbAttributeFlags::kAll are refused.
  Hoxa::ErrorStatus setAttributeFlags(int16_t flags);
  // What a reference asks the user; the tag when empty.
  const char* prompt() const { return prompt_.c_str(); }
  Hoxa::ErrorStatus setPrompt(const char* prompt);

  // The tag, where the text would be; nothing when invisible.
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  const char* shownText() const override;

 private:
  std::string prompt_;
};

class HxDbAttribute : public HxDbText, public HxDbAttributeFields {
  HX_RX_DECLARE_MEMBERS(HxDbAttribute);

 public:
  HxDbAttribute();
  ~HxDbAttribute() override;

  Hoxa::ErrorStatus setTag(const char* tag);
  Hoxa::ErrorStatus setInvisible(bool invisible);
  Hoxa::ErrorStatus setConstant(bool constant);
  Hoxa::ErrorStatus setVerifiable(bool verify);
  Hoxa::ErrorStatus setPreset(bool preset);
  Hoxa::ErrorStatus setAttributeFlags(int16_t flags);

  // The value; nothing when invisible.
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;
};
