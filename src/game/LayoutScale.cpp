/*
 * Turns the 760 × 500 design's positions, sizes and font heights into pixels for the current
 * window size. Every result comes from long double arithmetic rounded half to even. The
 * two-argument helpers read the factors held by GameLayout, so those factors must be set before
 * any control is placed.
 */
#include "game/LayoutScale.h"

#include <algorithm>

#include "base/Numbers.h"

namespace zagadrix {
namespace {

using Extended = long double;

// All rounding in this file goes through here, so halves resolve to the even integer, as in 2.5 →
// 2 and 3.5 → 4.
int Round(Extended value) { return static_cast<int>(RoundHalfEven(value)); }

}  // namespace

LayoutFactors FixedFactors(double factor) { return {factor, factor, factor}; }

LayoutFactors FullScreenFactors(int client_width, int client_height) {
  LayoutFactors f;
  f.FactorX = static_cast<double>(client_width) / kDesignWidth;
  f.FactorY = static_cast<double>(client_height) / kDesignHeight;
  // Taking the smaller factor keeps scaled elements inside both axes of the client area.
  f.FactorSize = std::min(f.FactorX, f.FactorY);
  return f;
}

LayoutFactors& GameLayout() {
  // A single shared instance. Callers assign it when the window size changes, and the two-argument
  // overloads below read it.
  static LayoutFactors factors;
  return factors;
}

int ScaleX(const LayoutFactors& f, int x, int w) {
  const Extended fx = f.FactorX;
  const Extended fs = f.FactorSize;
  // The second term shifts the left edge so the centre follows FactorX. For example, with a 1520 ×
  // 750 client, FactorX is 2 and FactorSize is 1.5, so x = 100 and w = 40 give 200 + Round(0.5 ×
  // 40 / 2) = 210.
  return Round(x * fx) + Round((fx - fs) * w / 2);
}

int ScaleY(const LayoutFactors& f, int y, int h) {
  const Extended fy = f.FactorY;
  const Extended fs = f.FactorSize;
  return Round(y * fy) + Round((fy - fs) * h / 2);
}

int ScaleSize(const LayoutFactors& f, int s) { return Round(s * Extended{f.FactorSize}); }

int ScaleX(int x, int w) { return ScaleX(GameLayout(), x, w); }
int ScaleY(int y, int h) { return ScaleY(GameLayout(), y, h); }
int ScaleSize(int s) { return ScaleSize(GameLayout(), s); }

int MenuButtonExtraHeight(const LayoutFactors& f) {
  // The thresholds sit just below the fixed factors 1.3 and 1.7.
  if (f.FactorSize < 1.29) return 0;
  if (f.FactorSize < 1.69) return 15;
  return 30;
}

int MenuButtonHeight(const LayoutFactors& f) { return 30 + MenuButtonExtraHeight(f); }

int EvenWidth(int width) { return width % 2 != 0 ? width + 1 : width; }

int CentredLeft(const LayoutFactors& f, int client_width, int w) {
  return Round(Extended(client_width - ScaleSize(f, w)) / 2);
}

int LeftOfFrame(const LayoutFactors& f, int frame_left, int w) {
  // w / 2 is integer division, so an odd w loses half a unit before scaling.
  return Round(Extended(frame_left) / 2 - ScaleSize(f, w / 2));
}

int RightOfFrame(const LayoutFactors& f, int frame_right, int client_width, int w) {
  return Round(Extended(frame_right + client_width) / 2 - ScaleSize(f, w / 2));
}

int AxisX(const LayoutFactors& f, int x) { return Round(x * Extended{f.FactorX}); }
int AxisY(const LayoutFactors& f, int y) { return Round(y * Extended{f.FactorY}); }
int AxisWidth(const LayoutFactors& f, int w) { return EvenWidth(Round(w * Extended{f.FactorX})); }

int NativeX(const LayoutFactors& f, int x, int w) {
  const Extended fx = f.FactorX;
  return Round(x * fx) + Round((fx - 1) * w / 2);
}

int NativeY(const LayoutFactors& f, int y, int h) {
  const Extended fy = f.FactorY;
  return Round(y * fy) + Round((fy - 1) * h / 2);
}

int CommandButtonFontHeight(const LayoutFactors& f, int window_size, bool own_font) {
  // Window size 1 keeps the full 18-unit base height.
  const Extended m = window_size == 1 ? 1.0L : 0.9L;
  const Extended e = own_font ? ScaleSize(f, 4) : 0;
  return Round(Extended{f.FactorSize} * 18 * m + e);
}

int NextButtonFontHeight(const LayoutFactors& f, int window_size) {
  return CommandButtonFontHeight(f, window_size, false);
}

SlotButtonFont SlotButtonFontFor(const LayoutFactors& f, int window_size) {
  if (window_size == 1) return {SlotButtonFont::Face::kFixedFace, 11, false};
  return {SlotButtonFont::Face::kCourierNew, Round(Extended{f.FactorSize} * 16), true};
}

}  // namespace zagadrix
