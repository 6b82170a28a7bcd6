// The arithmetic of the quiz button's face: piece choice by height, end widths, glyph
// offsets, the colour-scheme tint and the focus pen. Plain functions without Qt, so that the
// numbers can be checked directly.
#pragma once

#include <cstdint>
#include <string>

namespace zagadrix {

enum TColorSB { DRed, DGreen, DBlue, DNavy, DYellow, DViolet, DOrang };
enum THeightSB { D30, D45, D60 };

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The nominal pixel height of a height setting: 30, 45 or 60.
int NominalHeight(THeightSB height);

// One of the three piece sets, chosen by the button's actual height.
struct PieceSet {
  std::string left, body, right;  // resource names, with "L" appended for the lit twins
  int end_width = 0;              // width of each end piece on the button
};

// Heights up to 30 use "B29", 31 to 45 "B44", above 45 "B59"; the end width is
// round(k * height / n) with (k, n) = (15, 30), (24, 45), (30, 60).
PieceSet ChoosePieces(int height, bool lit);

// 3 for a 60-high button, 2 for 45, 1 for 30, otherwise 0.
int HeightClass(int height);

// Distance of a left or right glyph from its edge: round(end * 0.6) for height class 0,
// otherwise 15, 18 or 20.
int GlyphEdgeOffset(int height_class, int end_width);

// How far a caption moves past a glyph on its side: glyph width + end + 10 for class 0,
// glyph width + 25, 28 or 30 for classes 1..3.
int CaptionGlyphShift(int height_class, int glyph_width, int end_width);

// The end width the caption and the focus outline use: round(round(end * 0.6) / 0.6).
int EndWidthAfterGlyph(int end_width);

// One pixel of a red piece, tinted into a scheme and then lightened by `light` percent.
Rgb TintPixel(Rgb pixel, TColorSB scheme, int light);

// Colour of the dotted focus outline of a scheme.
Rgb FocusPenColor(TColorSB scheme);

}  // namespace zagadrix
