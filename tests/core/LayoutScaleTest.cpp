#include <gtest/gtest.h>

#include "game/LayoutScale.h"

namespace zagadrix {
namespace {

struct GameScreenCase {
  const char* name;
  LayoutFactors factors;
  int client_width;
  // expected
  int frame_width, frame_height, frame_left, frame_top;
  int badge_size, badge_left, badge_top;
  int slot_width, menu_height;
};

// The letter frame (438 × 316, centred, top ScaleY(48, 316)), the round badge (50 × 50 at
// (695, 10)) and a slot button (410 wide at x 175) at every size that matters.
TEST(LayoutScale, GameScreenAndMenuAtEachSize) {
  const GameScreenCase cases[] = {
      {"1.0", FixedFactors(1.0), 760, 438, 316, 161, 48, 50, 695, 10, 410, 30},
      {"1.3", FixedFactors(1.3), 988, 569, 411, 210, 62, 65, 904, 13, 534, 45},
      {"1.7", FixedFactors(1.7), 1292, 745, 537, 274, 82, 85, 1181, 17, 698, 60},
      {"2.0", FixedFactors(2.0), 1520, 876, 632, 322, 96, 100, 1390, 20, 820, 60},
      {"full 1366x705", FullScreenFactors(1366, 705), 1366, 618, 446, 374, 68, 70, 1259, 14, 738,
       45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LayoutFactors& f = c.factors;
    EXPECT_EQ(ScaleSize(f, 438), c.frame_width);
    EXPECT_EQ(ScaleSize(f, 316), c.frame_height);
    EXPECT_EQ(CentredLeft(f, c.client_width, 438), c.frame_left);
    EXPECT_EQ(ScaleY(f, 48, 316), c.frame_top);
    EXPECT_EQ(ScaleSize(f, 50), c.badge_size);
    EXPECT_EQ(ScaleX(f, 695, 50), c.badge_left);
    EXPECT_EQ(ScaleY(f, 10, 50), c.badge_top);
    EXPECT_EQ(AxisWidth(f, 410), c.slot_width);
    EXPECT_EQ(MenuButtonHeight(f), c.menu_height);
  }
}

TEST(LayoutScale, FullScreenFactorsFollowTheClientArea) {
  const LayoutFactors f = FullScreenFactors(1366, 705);
  EXPECT_NEAR(f.FactorX, 1.797368, 1e-6);
  EXPECT_DOUBLE_EQ(f.FactorY, 1.41);
  EXPECT_DOUBLE_EQ(f.FactorSize, 1.41);
  // A wide-and-short and a tall-and-narrow area: FactorSize is the smaller axis.
  EXPECT_DOUBLE_EQ(FullScreenFactors(1520, 500).FactorSize, 1.0);
  EXPECT_DOUBLE_EQ(FullScreenFactors(760, 1000).FactorSize, 1.0);
}

// The doubles nearest to 1.3 and 1.7 lie above and below them; only extended precision keeps
// that difference through the product.
TEST(LayoutScale, ExtendedPrecisionDecidesTheHalves) {
  EXPECT_EQ(ScaleSize(FixedFactors(1.3), 5), 7);
  EXPECT_EQ(ScaleSize(FixedFactors(1.3), 45), 59);
  EXPECT_EQ(ScaleSize(FixedFactors(1.7), 75), 127);
  EXPECT_EQ(ScaleSize(FixedFactors(1.5), 5), 8);  // an exact half goes to even: 7.5 -> 8
  EXPECT_EQ(ScaleSize(FixedFactors(1.5), 3), 4);  // 4.5 -> 4
}

TEST(LayoutScale, ExtraHeightSwitchesAtItsThresholds) {
  const std::pair<double, int> cases[] = {{1.0, 0},     {1.2899, 0}, {1.29, 15}, {1.3, 15},
                                          {1.6899, 15}, {1.69, 30},  {1.7, 30},  {2.0, 30}};
  for (const auto& [factor, extra] : cases) {
    EXPECT_EQ(MenuButtonExtraHeight(FixedFactors(factor)), extra) << factor;
  }
}

TEST(LayoutScale, SidePlacementsAndNativeSizeElements) {
  // Size 1: frame 161..599 in 760; the score panel (150) and the game buttons (90) are
  // centred in the spaces beside it.
  const LayoutFactors one = FixedFactors(1.0);
  EXPECT_EQ(LeftOfFrame(one, 161, 150), 6);  // Round(80.5 - 75): half to even
  EXPECT_EQ(RightOfFrame(one, 599, 760, 150), 604);
  EXPECT_EQ(LeftOfFrame(one, 161, 90), 36);
  // Full screen: frame 374..992 in 1366.
  const LayoutFactors full = FullScreenFactors(1366, 705);
  EXPECT_EQ(LeftOfFrame(full, 374, 150), 81);  // 187 - ScaleSize(75) = 187 - 106
  EXPECT_EQ(RightOfFrame(full, 992, 1366, 150), 1073);
  // Animations keep their size; their centres follow the axes.
  EXPECT_EQ(NativeX(one, 603, 139), 603);
  EXPECT_EQ(NativeX(FixedFactors(1.3), 603, 139), 805);  // 783.9 + 20.85
  EXPECT_EQ(NativeY(FixedFactors(1.3), 240, 250), 350);  // 312 + 37.5 -> 38
  EXPECT_EQ(EvenWidth(117), 118);
  EXPECT_EQ(EvenWidth(118), 118);
}

TEST(LayoutScale, MainWindowFontHeights) {
  const LayoutFactors one = FixedFactors(1.0);
  const LayoutFactors big = FixedFactors(1.3);
  EXPECT_EQ(CommandButtonFontHeight(one, 1, false), 18);
  EXPECT_EQ(CommandButtonFontHeight(one, 1, true), 22);   // 18 + ScaleSize(4)
  EXPECT_EQ(CommandButtonFontHeight(big, 2, false), 21);  // 1.3 × 18 × 0.9 = 21.06
  EXPECT_EQ(CommandButtonFontHeight(big, 2, true), 26);   // + ScaleSize(4) = 5
  EXPECT_EQ(NextButtonFontHeight(big, 2), 21);

  const SlotButtonFont small = SlotButtonFontFor(one, 1);
  EXPECT_EQ(small.face, SlotButtonFont::Face::kFixedFace);
  EXPECT_EQ(small.height, 11);
  EXPECT_FALSE(small.bold);
  const SlotButtonFont courier = SlotButtonFontFor(FixedFactors(1.7), 3);
  EXPECT_EQ(courier.face, SlotButtonFont::Face::kCourierNew);
  EXPECT_EQ(courier.height, 27);  // 27.2
  EXPECT_TRUE(courier.bold);
}

}  // namespace
}  // namespace zagadrix
