#include "text/mtext_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "text/single_line_layout.h"

namespace hoxa::text {

namespace {

// Stacked parts: their height and where their baselines sit, in heights of
// the text they stand in.
constexpr double kStackScale = 0.7;
constexpr double kUpperRise = 0.55;
constexpr double kLowerDrop = -0.3;
constexpr double kBarRise = 0.45;
// How much the box may be overrun before a line breaks, for rounding.
constexpr double kWrapSlack = 1e-9;

// The width factor the stroke font is drawn with: the format's, times its font's.
double widthOf(const MTextFormat& f) { return f.widthFactor * f.fontScale; }

double pieceLength(const MTextPiece& piece) {
  const MTextFormat& f = piece.format;
  if (piece.kind != PieceKind::kStack) return lineLength(piece.characters, f.height, widthOf(f), f.tracking);
  const double h = f.height * kStackScale;
  if (piece.stackKind == '#') {
    TextCharacters all = piece.upper;
    all.push_back({'/', 0});
    all.insert(all.end(), piece.lower.begin(), piece.lower.end());
    return lineLength(all, h, widthOf(f), f.tracking);
  }
  return std::max(lineLength(piece.upper, h, widthOf(f), f.tracking),
                  lineLength(piece.lower, h, widthOf(f), f.tracking));
}

struct PlacedPiece {
  const MTextPiece* piece;
  double x;  // from the line's start
  double length;
};

struct Line {
  std::vector<PlacedPiece> pieces;
  double length = 0.0;  // up to the end of its last non-space piece
  double height = 0.0;  // of its tallest piece
  ParagraphAlign align = ParagraphAlign::kFollow;
  bool startsColumn = false;
  std::size_t column = 0;
  double baseline = 0.0;  // below the top of its column
};

bool isBlank(const MTextPiece& piece) { return piece.kind == PieceKind::kSpace || piece.kind == PieceKind::kTab; }

// The paragraph's pieces as lines no longer than width (when width > 0).
void wrapParagraph(const MTextParagraph& paragraph, double width, std::vector<Line>& lines) {
  Line line;
  line.align = paragraph.align;
  line.startsColumn = paragraph.newColumn;
  double pen = 0.0;
  bool continuation = false;  // the line goes on a wrapped one
  const auto finish = [&](bool wrapped) {
    while (!line.pieces.empty() && isBlank(*line.pieces.back().piece)) line.pieces.pop_back();
    line.length = line.pieces.empty() ? 0.0 : line.pieces.back().x + line.pieces.back().length;
    line.height = paragraph.height;
    if (!line.pieces.empty()) {
      line.height = 0.0;
      for (const PlacedPiece& p : line.pieces) line.height = std::max(line.height, p.piece->format.height);
    }
    lines.push_back(std::move(line));
    line = Line{};
    line.align = paragraph.align;
    pen = 0.0;
    continuation = wrapped;
  };
  const auto& pieces = paragraph.pieces;
  for (std::size_t i = 0; i < pieces.size();) {
    if (isBlank(pieces[i])) {
      // Blanks at the start of a wrapped line are dropped; at the start of the paragraph they indent.
      const double length = pieceLength(pieces[i]);
      if (!(line.pieces.empty() && continuation)) {
        line.pieces.push_back({&pieces[i], pen, length});
        pen += length;
      }
      ++i;
      continue;
    }
    // A word: the pieces up to the next blank.
    std::size_t end = i;
    double wordLength = 0.0;
    while (end < pieces.size() && !isBlank(pieces[end])) wordLength += pieceLength(pieces[end++]);
    const bool hasInk = std::any_of(line.pieces.begin(), line.pieces.end(),
                                    [](const PlacedPiece& p) { return !isBlank(*p.piece); });
    if (width > 0.0 && hasInk && pen + wordLength > width * (1.0 + kWrapSlack)) {
      finish(true);
    }
    for (; i < end; ++i) {
      const double length = pieceLength(pieces[i]);
      line.pieces.push_back({&pieces[i], pen, length});
      pen += length;
    }
  }
  finish(false);
}


// Places the box of the given size on the frame's attachment point and
// answers its top-left corner.
HxGePoint3d placeBox(const MTextFrame& frame, MTextLayout& layout, const HxGeVector3d& along, const HxGeVector3d& up) {
  const int attachment = frame.attachment >= 1 && frame.attachment <= 9 ? frame.attachment : 1;
  const int column = (attachment - 1) % 3;  // 0 left, 1 centre, 2 right
  const int row = (attachment - 1) / 3;     // 0 top, 1 middle, 2 bottom
  const HxGePoint3d corner =
      frame.location + along * (-layout.width * 0.5 * column) + up * (layout.height * 0.5 * row);
  layout.box = {corner, corner + along * layout.width, corner + along * layout.width - up * layout.height,
                corner - up * layout.height};
  return corner;
}

std::array<HxGePoint3d, 4> rectangle(const HxGePoint3d& topLeft, const HxGeVector3d& along, const HxGeVector3d& up,
                                     double width, double height) {
  return {topLeft, topLeft + along * width, topLeft + along * width - up * height, topLeft - up * height};
}

constexpr double kNoLimit = std::numeric_limits<double>::infinity();
constexpr std::size_t kMaxColumns = 100;

bool inColumns(const MTextColumnFrame& c) { return (c.type == 1 || c.type == 2) && c.width > 0.0; }

// How far down column k may reach: static columns, and dynamic ones of one
// height, the defined height (the last static one, and the hundredth, no
// limit); dynamic ones of their own height, theirs.
double columnLimit(const MTextColumnFrame& c, std::size_t k) {
  if (c.type == 1 && k + 1 >= static_cast<std::size_t>(std::max(c.count, 1))) return kNoLimit;
  if (k + 1 >= kMaxColumns) return kNoLimit;
  double limit = c.height;
  if (c.type == 2 && !c.autoHeight) limit = k < c.heights.size() ? c.heights[k] : c.height;
  return limit > 0.0 && std::isfinite(limit) ? limit : kNoLimit;
}

// Characters stacked downwards, a paragraph a column, the columns from
// right to left.
MTextLayout layoutVertical(const std::vector<MTextParagraph>& paragraphs, const MTextFrame& frame, double factor) {
  MTextLayout layout;
  const HxGeVector3d along = frame.direction;
  const HxGeVector3d up = upDirection(frame.normal, along);
  const double columnPitch = kLinePitch * factor * frame.height;
  struct Placed {
    TextCharacter character;
    const MTextFormat* format;
    double top;  // below the top of its column
  };
  std::vector<std::vector<Placed>> columns;
  double longest = 0.0;
  for (const MTextParagraph& paragraph : paragraphs) {
    std::vector<Placed>& column = columns.emplace_back();
    double y = 0.0;
    for (const MTextPiece& piece : paragraph.pieces) {
      TextCharacters characters = piece.characters;
      if (piece.kind == PieceKind::kStack) {
        characters = piece.upper;
        characters.push_back({'/', piece.format.decorations});
        characters.insert(characters.end(), piece.lower.begin(), piece.lower.end());
      }
      for (const TextCharacter& c : characters) {
        column.push_back({c, &piece.format, y});
        longest = std::max(longest, y + piece.format.height);
        y += kVerticalPitch * piece.format.height;
      }
    }
  }
  layout.lines = columns.size();
  layout.width = columnPitch * static_cast<double>(columns.size());
  layout.height = longest;
  const HxGePoint3d corner = placeBox(frame, layout, along, up);
  layout.columnBoxes.push_back(layout.box);
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const double middle = layout.width - (static_cast<double>(k) + 0.5) * columnPitch;
    for (const Placed& placed : columns[k]) {
      const MTextFormat& f = *placed.format;
      TextPlacement p;
      p.along = along;
      p.up = up;
      p.height = f.height;
      p.widthFactor = widthOf(f);
      p.oblique = f.oblique;
      const double length = lineLength({placed.character}, f.height, widthOf(f));
      p.start = corner + along * (middle - length / 2.0) - up * (placed.top + f.height);
      layout.fragments.push_back({p, {placed.character}, f.colour, length});
    }
  }
  return layout;
}

}  // namespace

MTextLayout layoutMText(std::string_view contents, const MTextFrame& frame) {
  MTextFormat base;
  base.height = frame.height;
  base.widthFactor = frame.widthFactor;
  base.oblique = frame.oblique;
  base.fontScale = frame.fontScale;
  const std::vector<MTextParagraph> paragraphs = parseMText(contents, base);
  const double factor = frame.lineSpacingFactor > 0.0 && std::isfinite(frame.lineSpacingFactor)
                            ? frame.lineSpacingFactor
                            : 1.0;
  if (frame.vertical) return layoutVertical(paragraphs, frame, factor);

  MTextLayout layout;
  const MTextColumnFrame& columns = frame.columns;
  const bool columned = inColumns(columns);
  const double wrapWidth = columned ? columns.width : frame.width;
  std::vector<Line> lines;
  for (const MTextParagraph& paragraph : paragraphs) wrapParagraph(paragraph, wrapWidth, lines);
  layout.lines = lines.size();

  // Baselines, downwards from the top of each line's column.
  std::vector<double> used(1, 0.0);  // how far down each column is filled
  std::size_t column = 0;
  double y = 0.0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    Line& line = lines[k];
    const double lineHeight = frame.lineSpacingStyle == 2 ? frame.height : line.height;
    const bool first = k == 0 || (columned && y == 0.0);
    double advance = first ? line.height : kLinePitch * factor * lineHeight;
    // The last static column takes the rest, column breaks too.
    const bool last = columns.type == 1 && column + 1 >= static_cast<std::size_t>(std::max(columns.count, 1));
    if (columned && !first && !last && (line.startsColumn || y + advance > columnLimit(columns, column))) {
      ++column;
      used.push_back(0.0);
      y = 0.0;
      advance = line.height;
    }
    y += advance;
    line.column = column;
    line.baseline = y;
    used[column] = y;
  }
  double widest = 0.0;
  for (const Line& line : lines) widest = std::max(widest, line.length);
  std::size_t count = used.size();
  if (columned && columns.type == 1) count = std::max(count, static_cast<std::size_t>(std::max(columns.count, 1)));
  const double columnWidth = columned ? columns.width : (frame.width > 0.0 ? frame.width : widest);
  const double columnStep = columned ? columns.width + columns.gutter : 0.0;
  // Each column as tall as its limit, or as its text where it has none.
  std::vector<double> heights(count, 0.0);
  for (std::size_t k = 0; k < count; ++k) {
    const double limit = columned ? columnLimit(columns, k) : kNoLimit;
    const double filled = k < used.size() ? used[k] : 0.0;
    heights[k] = std::isfinite(limit) ? limit : filled;
    layout.height = std::max(layout.height, heights[k]);
  }
  layout.width = columnWidth + columnStep * static_cast<double>(count - 1);

  const int attachment = frame.attachment >= 1 && frame.attachment <= 9 ? frame.attachment : 1;
  const int column0 = (attachment - 1) % 3;  // 0 left, 1 centre, 2 right
  const HxGeVector3d along = frame.direction;
  const HxGeVector3d up = upDirection(frame.normal, along);
  const HxGePoint3d corner = placeBox(frame, layout, along, up);
  for (std::size_t k = 0; k < count; ++k) {
    const HxGePoint3d topLeft = corner + along * (columnStep * static_cast<double>(k));
    layout.columnBoxes.push_back(rectangle(topLeft, along, up, columnWidth, columned ? heights[k] : layout.height));
  }

  for (std::size_t k = 0; k < lines.size(); ++k) {
    const Line& line = lines[k];
    int lineColumn = column0;
    if (line.align == ParagraphAlign::kLeft) lineColumn = 0;
    if (line.align == ParagraphAlign::kCentre) lineColumn = 1;
    if (line.align == ParagraphAlign::kRight) lineColumn = 2;
    const double offset = (columnWidth - line.length) * 0.5 * lineColumn;
    const HxGePoint3d lineStart =
        corner + along * (columnStep * static_cast<double>(line.column) + offset) - up * line.baseline;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t open = kNone;  // the fragment the next piece of the same format joins
    for (const PlacedPiece& placed : line.pieces) {
      const MTextPiece& piece = *placed.piece;
      const MTextFormat& f = piece.format;
      // Smaller pieces stand on the baseline, or centred or at the top of the line (\A).
      const double rise = (line.height - f.height) * 0.5 * f.verticalAlign;
      const HxGePoint3d start = lineStart + along * placed.x + up * rise;
      const auto place = [&](const HxGePoint3d& at, double height) {
        TextPlacement p;
        p.start = at;
        p.along = along;
        p.up = up;
        p.height = height;
        p.widthFactor = widthOf(f);
        p.oblique = f.oblique;
        p.tracking = f.tracking;
        return p;
      };
      if (piece.kind == PieceKind::kStack) {
        open = kNone;
        const double h = f.height * kStackScale;
        const auto add = [&](const TextCharacters& characters, const HxGePoint3d& at) {
          if (characters.empty()) return;
          layout.fragments.push_back({place(at, h), characters, f.colour, lineLength(characters, h, widthOf(f), f.tracking)});
        };
        if (piece.stackKind == '#') {
          TextCharacters all = piece.upper;
          all.push_back({'/', f.decorations});
          all.insert(all.end(), piece.lower.begin(), piece.lower.end());
          add(all, start);
          continue;
        }
        const double upperLength = lineLength(piece.upper, h, widthOf(f), f.tracking);
        const double lowerLength = lineLength(piece.lower, h, widthOf(f), f.tracking);
        add(piece.upper, start + along * ((placed.length - upperLength) * 0.5) + up * (kUpperRise * f.height));
        add(piece.lower, start + along * ((placed.length - lowerLength) * 0.5) + up * (kLowerDrop * f.height));
        if (piece.stackKind == '/') {
          const HxGePoint3d bar = start + up * (kBarRise * f.height);
          layout.bars.push_back({{bar, bar + along * placed.length}, f.colour});
        }
        continue;
      }
      // Pieces of one format in a row make one fragment.
      if (open != kNone && rise == 0.0) {
        MTextFragment& joined = layout.fragments[open];
        if (joined.colour == f.colour && joined.placement.height == f.height &&
            joined.placement.widthFactor == widthOf(f) && joined.placement.oblique == f.oblique &&
            joined.placement.tracking == f.tracking) {
          joined.characters.insert(joined.characters.end(), piece.characters.begin(), piece.characters.end());
          joined.length += placed.length;
          continue;
        }
      }
      layout.fragments.push_back({place(start, f.height), piece.characters, f.colour, placed.length});
      open = rise == 0.0 ? layout.fragments.size() - 1 : kNone;
    }
  }
  return layout;
}

}  // namespace hoxa::text
