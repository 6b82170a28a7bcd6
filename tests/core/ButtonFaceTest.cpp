/*
 * Tests the button face helpers: which piece images a button height selects, the glyph offsets of
 * each height class, how a pixel is recoloured for a colour scheme and then lightened, and the
 * focus pen colour of each scheme. The height cases sit on both sides of the 30/31 and 45/46
 * breaks.
 */
#include "media/ButtonFace.h"

#include <gtest/gtest.h>

namespace zagadrix {
namespace {

TEST(ButtonFace, PiecesFollowTheActualHeight) {
  const struct {
    int height;
    bool lit;
    const char* left;
    const char* body;
    int end;
  } cases[] = {
      {30, false, "B29_Left", "B29_Telo", 15}, {20, true, "B29_LeftL", "B29_TeloL", 10},
      {31, false, "B44_Left", "B44_Telo", 17}, {39, false, "B44_Left", "B44_Telo", 21},
      {45, true, "B44_LeftL", "B44_TeloL", 24}, {46, false, "B59_Left", "B59_Telo", 23},
      {60, false, "B59_Left", "B59_Telo", 30},  {78, true, "B59_LeftL", "B59_TeloL", 39},
  };
  // Heights up to 30 use the B29 pieces, 31..45 the B44 ones and 46 upward the B59 ones; lit adds
  // a trailing "L", and the right piece shares the left one's set prefix.
  for (const auto& c : cases) {
    const PieceSet set = ChoosePieces(c.height, c.lit);
    EXPECT_EQ(set.left, c.left) << c.height;
    EXPECT_EQ(set.body, c.body) << c.height;
    EXPECT_EQ(set.end_width, c.end) << c.height;
    EXPECT_EQ(set.right.substr(0, 3), set.left.substr(0, 3));
  }
}

TEST(ButtonFace, GlyphOffsetsByHeightClass) {
  EXPECT_EQ(HeightClass(30), 1);
  EXPECT_EQ(HeightClass(45), 2);
  EXPECT_EQ(HeightClass(60), 3);
  EXPECT_EQ(HeightClass(39), 0);  // a scaled main-window button
  EXPECT_EQ(GlyphEdgeOffset(0, 21), 13);
  EXPECT_EQ(GlyphEdgeOffset(1, 15), 15);
  EXPECT_EQ(GlyphEdgeOffset(3, 30), 20);
  EXPECT_EQ(EndWidthAfterGlyph(21), 22);  // round(round(12.6) / 0.6)
  EXPECT_EQ(EndWidthAfterGlyph(15), 15);
  EXPECT_EQ(CaptionGlyphShift(0, 16, 22), 48);
  EXPECT_EQ(CaptionGlyphShift(2, 16, 24), 44);
}

TEST(ButtonFace, TintTableAndLightening) {
  const Rgb red{200, 50, 30};
  const struct {
    TColorSB scheme;
    Rgb out;
  } swaps[] = {{DRed, {200, 50, 30}},  {DGreen, {50, 200, 30}},  {DBlue, {30, 200, 200}},
               {DNavy, {30, 50, 200}}, {DYellow, {200, 200, 30}}, {DViolet, {200, 50, 200}}};
  // DRed leaves the pixel as it is, while the other schemes reorder or copy the channels, e.g.
  // DBlue turns 200, 50, 30 into 30, 200, 200.
  for (const auto& s : swaps) EXPECT_EQ(TintPixel(red, s.scheme, 0), s.out) << s.scheme;

  EXPECT_EQ(TintPixel({200, 50, 50}, DOrang, 0), (Rgb{200, 101, 35}));
  EXPECT_EQ(TintPixel({100, 100, 100}, DOrang, 0), (Rgb{100, 100, 100}));
  // Lightening by 50 moves each channel halfway to 255: 100 + 155 / 2 = 177.5.
  EXPECT_EQ(TintPixel({100, 100, 100}, DRed, 50), (Rgb{178, 178, 178}));  // 177.5 -> 178
  EXPECT_EQ(TintPixel({0, 255, 101}, DRed, 100), (Rgb{255, 255, 255}));
  // DOrang first gives 200, 101, 35, then halfway to 255 gives 227.5, 178, 145, and the half
  // rounds to 228.
  EXPECT_EQ(TintPixel({200, 50, 50}, DOrang, 50), (Rgb{228, 178, 145}));
}

TEST(ButtonFace, FocusPenPerScheme) {
  EXPECT_EQ(FocusPenColor(DRed), (Rgb{255, 200, 200}));
  EXPECT_EQ(FocusPenColor(DYellow), (Rgb{255, 200, 200}));
  EXPECT_EQ(FocusPenColor(DGreen), (Rgb{200, 200, 255}));
  EXPECT_EQ(FocusPenColor(DNavy), (Rgb{200, 255, 200}));
  EXPECT_EQ(FocusPenColor(DViolet), (Rgb{255, 255, 200}));
  EXPECT_EQ(FocusPenColor(DOrang), (Rgb{255, 128, 64}));
}

}  // namespace
}  // namespace zagadrix
