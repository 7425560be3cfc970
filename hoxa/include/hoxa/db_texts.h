#pragma once
// Texts. A single-line text starts at its position (world coordinates) and
// runs along its rotation (radians, counter-clockwise about the normal from
// the X axis of the normal's object coordinate system). A default-made text
// has height 0.2, width factor 1, no rotation and no oblique, normal +Z and
// an empty string. The multiline text keeps its contents with "\P" between
// paragraphs and the other format codes of drawing files; it is drawn as
// fragments of single-line texts, wrapped to its width.
#include <stdint.h>

#include <vector>

#include "hoxa/db_color.h"
#include "hoxa/db_entity.h"
#include "hoxa/geometry.h"

class HxDbText : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbText);

 public:
  HxDbText();
  HxDbText(const HxGePoint3d& position, const char* text, double height = 0.2, double rotation = 0.0);
  ~HxDbText() override;
  HxDbText(const HxDbText&) = delete;
  HxDbText& operator=(const HxDbText&) = delete;

  // The start of the baseline. A justified text (centred, right, middle or
  // on a row other than the baseline) keeps it worked out from its alignment
  // point and its width whenever either changes, as do its string, height,
  // width factor, rotation, normal, style, justification or mirroring;
  // setting it moves such a text as a whole. Aligned and fitted texts keep
  // it as set: their first point.
  HxGePoint3d position() const;
  Hoxa::ErrorStatus setPosition(const HxGePoint3d& position);
  // Where a justified text is anchored; the position when left-justified.
  HxGePoint3d alignmentPoint() const;
  Hoxa::ErrorStatus setAlignmentPoint(const HxGePoint3d& point);
  // Positive heights and width factors only.
  double height() const;
  Hoxa::ErrorStatus setHeight(double height);
  double widthFactor() const;
  Hoxa::ErrorStatus setWidthFactor(double factor);
  double rotation() const;
  Hoxa::ErrorStatus setRotation(double rotation);
  double oblique() const;
  Hoxa::ErrorStatus setOblique(double angle);
  HxGeVector3d normal() const;
  Hoxa::ErrorStatus setNormal(const HxGeVector3d& normal);
  double thickness() const;
  Hoxa::ErrorStatus setThickness(double thickness);
  // The text itself, valid while the entity is open and unchanged.
  const char* textString() const;
  // A copy (nullptr is taken as empty).
  Hoxa::ErrorStatus setTextString(const char* text);
  // The text style record; null means the drawing's "STANDARD".
  HxDbObjectId textStyle() const;
  Hoxa::ErrorStatus setTextStyle(HxDbObjectId styleId);
  // Justification codes as drawing files keep them (0 left / baseline).
  int16_t horizontalMode() const;
  Hoxa::ErrorStatus setHorizontalMode(int16_t mode);
  int16_t verticalMode() const;
  Hoxa::ErrorStatus setVerticalMode(int16_t mode);
  // Mirroring as drawing files keep it: 2 backwards (mirrored along the
  // text), 4 upside down (mirrored across it), 6 both.
  enum GenerationFlags : int16_t { kBackward = 2, kUpsideDown = 4 };
  int16_t generationFlags() const;
  Hoxa::ErrorStatus setGenerationFlags(int16_t flags);

  // An estimate: each character as wide as the height times the width factor.
  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  // What worldDraw shows: the text string, the tag of an attribute definition.
  virtual const char* shownText() const { return textString(); }
  // For a class that writes one 16-bit field of its own after the text's
  // fields: reads that field from a record older than the generation flags'
  // version (HxDbDwgFiler::kFormatTextLayout), some of which have the flags
  // before it and some not; the flags are taken where they are there.
  int16_t readOwnFlagsOfOlderRecord(HxDbDwgFiler* filer);
  // Passes a setter's status on; after a change that succeeded, a justified
  // text's position is worked out again from its alignment point.
  Hoxa::ErrorStatus relaidOut(Hoxa::ErrorStatus status);

 private:
  bool isJustified() const;

  HxGePoint3d position_;
  HxGePoint3d alignmentPoint_;
  double height_ = 0.2;
  double widthFactor_ = 1.0;
  double rotation_ = 0.0;
  double oblique_ = 0.0;
  HxGeVector3d normal_{0, 0, 1};
  double thickness_ = 0.0;
  char* text_;
  HxDbObjectId style_;
  int16_t horizontalMode_ = 0;
  int16_t verticalMode_ = 0;
  int16_t generationFlags_ = 0;
};

// How a multiline text flows into columns: none (one column as wide as the
// text), static (count columns of one height) or dynamic (as many columns
// as the text needs, each of the defined height, or of its own height).
// Columns stand width apart plus the gutter; text that passes a column's
// height goes on in the next one.
struct HxDbMTextColumns {
  enum Type : int16_t { kNone = 0, kStatic = 1, kDynamic = 2 };
  int16_t type = kNone;
  int16_t count = 1;
  double width = 0.0;
  double gutter = 0.0;
  // Every column of the defined height, else each of its own (the last of
  // them 0: as tall as it needs).
  bool autoHeight = true;
  double height = 0.0;
  std::vector<double> heights;
  bool operator==(const HxDbMTextColumns&) const = default;
};

class HxDbMText : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbMText);

 public:
  HxDbMText();
  ~HxDbMText() override;
  HxDbMText(const HxDbMText&) = delete;
  HxDbMText& operator=(const HxDbMText&) = delete;

  // The point of the text box its attachment names (the top-left corner by default).
  HxGePoint3d location() const;
  Hoxa::ErrorStatus setLocation(const HxGePoint3d& location);
  HxGeVector3d normal() const;
  Hoxa::ErrorStatus setNormal(const HxGeVector3d& normal);
  // The direction the lines run in; made perpendicular to the normal.
  HxGeVector3d direction() const;
  Hoxa::ErrorStatus setDirection(const HxGeVector3d& direction);
  double textHeight() const;
  Hoxa::ErrorStatus setTextHeight(double height);
  // The box width; 0 means no wrapping.
  double width() const;
  Hoxa::ErrorStatus setWidth(double width);
  const char* contents() const;
  Hoxa::ErrorStatus setContents(const char* contents);
  HxDbObjectId textStyle() const;
  Hoxa::ErrorStatus setTextStyle(HxDbObjectId styleId);
  // Which point of the box the location is: 1 top left, 2 top centre, 3 top
  // right, 4-6 the middle row, 7-9 the bottom row.
  int16_t attachment() const;
  Hoxa::ErrorStatus setAttachment(int16_t attachment);
  // Lines are 5/3 of their height times this apart (0.25 to 4).
  double lineSpacingFactor() const;
  Hoxa::ErrorStatus setLineSpacingFactor(double factor);
  // 1: at least (a taller line pushes the next down), 2: exactly.
  int16_t lineSpacingStyle() const;
  Hoxa::ErrorStatus setLineSpacingStyle(int16_t style);
  // Which way the characters run: left to right, top to bottom (each line a
  // column of characters stacked downwards, the lines from right to left),
  // or as the text style says (top to bottom when it is vertical).
  enum FlowDirection : int16_t { kLeftToRight = 1, kTopToBottom = 3, kByStyle = 5 };
  int16_t flowDirection() const;
  Hoxa::ErrorStatus setFlowDirection(int16_t direction);
  // A filled box behind the text: in backgroundColor() (kBackgroundColour),
  // or in the colour of the drawing window (kBackgroundWindow, which wins),
  // reaching (scale - 1) text heights beyond the text's box on every side.
  // The scale runs from 1 to 5.
  enum BackgroundFlags : int16_t { kBackgroundColour = 1, kBackgroundWindow = 2 };
  int16_t backgroundFlags() const;
  HxCmColor backgroundColor() const;
  double backgroundScale() const;
  Hoxa::ErrorStatus setBackgroundFill(int16_t flags, const HxCmColor& colour, double scale);
  const HxDbMTextColumns& columns() const;
  // eInvalidInput for an unknown type, a count outside 1-100, negative or
  // unbounded widths and heights, columns without a width, or more than 100
  // heights.
  Hoxa::ErrorStatus setColumns(const HxDbMTextColumns& columns);

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  // One styled text per run of characters in one format; lines wrapped to
  // the width, each 5/3 of its height times the spacing factor below the last.
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  Hoxa::ErrorStatus readFlowAndColumns(HxDbDwgFiler* filer);

  HxGePoint3d location_;
  HxGeVector3d normal_{0, 0, 1};
  HxGeVector3d direction_{1, 0, 0};
  double height_ = 0.2;
  double width_ = 0.0;
  char* contents_;
  HxDbObjectId style_;
  int16_t attachment_ = 1;
  double lineSpacingFactor_ = 1.0;
  int16_t lineSpacingStyle_ = 1;
  int16_t flowDirection_ = kLeftToRight;
  int16_t backgroundFlags_ = 0;
  HxCmColor backgroundColour_;
  double backgroundScale_ = 1.5;
  HxDbMTextColumns columns_;
};
