/*
 * Works out the geometry and colours of scaled button pictures. For a given height it picks the
 * piece pictures and their end width, gives text offsets for each height class, and tints pixels
 * by colour scheme. Fractional results go through RoundHalfEven, and colour channels are clamped
 * to 0..255.
 */
#include "media/ButtonFace.h"

#include <cstdlib>

#include "base/Numbers.h"

namespace zagadrix {
namespace {

// Rounds with RoundHalfEven, then clamps into 0..255, e.g. 300 becomes 255 and a negative value
// becomes 0.
std::uint8_t Channel(long double value) {
  const auto rounded = RoundHalfEven(value);
  return static_cast<std::uint8_t>(rounded < 0 ? 0 : rounded > 255 ? 255 : rounded);
}

Rgb SwapChannels(Rgb p, TColorSB scheme) {
  switch (scheme) {
    case DRed:
      return p;
    case DGreen:
      return {p.g, p.r, p.b};
    case DBlue:
      return {p.b, p.r, p.r};
    case DNavy:
      return {p.b, p.g, p.r};
    case DYellow:
      return {p.r, p.r, p.b};
    case DViolet:
      return {p.r, p.g, p.r};
    case DOrang:
      // Only pixels whose red is strictly the largest channel are changed; all others pass through
      // unchanged.
      if (p.r > p.g && p.r > p.b) {
        const std::uint8_t b = Channel(0.7L * p.b);
        // E.g. r=200, b=100: blue becomes 70, green 70 + round(0.4·130) = 122, giving (200, 122,
        // 70).
        const std::uint8_t g = Channel(b + RoundHalfEven(0.4L * std::abs(p.r - b)));
        return {p.r, g, b};
      }
      return p;
  }
  return p;
}

}  // namespace

int NominalHeight(THeightSB height) {
  switch (height) {
    case D45:
      return 45;
    case D60:
      return 60;
    case D30:
      break;
  }
  // D30, and any value outside the enumerators, give 30.
  return 30;
}

PieceSet ChoosePieces(int height, bool lit) {
  std::string prefix;
  int k, n;
  // Heights up to 30 use the 30-pixel pieces, heights up to 45 the 45-pixel pieces, taller ones
  // the 60-pixel pieces.
  if (height <= 30) {
    prefix = "B29";
    k = 15, n = 30;
  } else if (height <= 45) {
    prefix = "B44";
    k = 24, n = 45;
  } else {
    prefix = "B59";
    k = 30, n = 60;
  }
  const std::string suffix = lit ? "L" : "";
  // The end width scales the piece's nominal end k by height/n; e.g. height 40 picks the B44
  // pieces, and 24·40/45 = 21.33 rounds to 21.
  return {prefix + "_Left" + suffix, prefix + "_Telo" + suffix, prefix + "_Right" + suffix,
          static_cast<int>(RoundHalfEven(static_cast<long double>(k) * height / n))};
}

// Only the three nominal heights get a class; any other height is class 0 and uses the width-based
// formulas below.
int HeightClass(int height) {
  switch (height) {
    case 60:
      return 3;
    case 45:
      return 2;
    case 30:
      return 1;
    default:
      return 0;
  }
}

int GlyphEdgeOffset(int height_class, int end_width) {
  switch (height_class) {
    case 1:
      return 15;
    case 2:
      return 18;
    case 3:
      return 20;
    default:
      // E.g. end width 21 gives 12.6, which rounds to 13.
      return static_cast<int>(RoundHalfEven(end_width * 0.6L));
  }
}

int CaptionGlyphShift(int height_class, int glyph_width, int end_width) {
  switch (height_class) {
    case 1:
      return glyph_width + 25;
    case 2:
      return glyph_width + 28;
    case 3:
      return glyph_width + 30;
    default:
      return glyph_width + end_width + 10;
  }
}

int EndWidthAfterGlyph(int end_width) {
  const auto q = RoundHalfEven(end_width * 0.6L);
  // Turns the rounded offset back into an end width, e.g. 21 → 13 → 21.67 → 22.
  return static_cast<int>(RoundHalfEven(q / 0.6L));
}

Rgb TintPixel(Rgb pixel, TColorSB scheme, int light) {
  Rgb p = SwapChannels(pixel, scheme);
  if (light != 0) {
    // Moves each channel toward 255 by light percent of the gap, e.g. c=100, light=50: 155·50/100
    // + 100 = 177.5 before rounding.
    auto lighten = [light](std::uint8_t c) { return Channel((255.0L - c) * light / 100 + c); };
    p = {lighten(p.r), lighten(p.g), lighten(p.b)};
  }
  return p;
}

Rgb FocusPenColor(TColorSB scheme) {
  switch (scheme) {
    case DRed:
    case DYellow:
      return {255, 200, 200};
    case DGreen:
      return {200, 200, 255};
    case DBlue:
    case DNavy:
      return {200, 255, 200};
    case DViolet:
      return {255, 255, 200};
    case DOrang:
      return {255, 128, 64};
  }
  // Reached only for a scheme value outside the enumerators.
  return {255, 200, 200};
}

}  // namespace zagadrix
