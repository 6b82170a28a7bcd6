// Layout arithmetic of the main window: every position and size comes from the numbers of the
// 760 × 500 design through the factors of the chosen window size.
//
// All products and quotients are formed in 80-bit extended precision (long double) from the
// double factors and the integer design numbers, and rounded to the nearest integer with halves
// to even. This matters: the double nearest to 1.3 lies slightly above 1.3, so 5 × 1.3 is a
// little above 6.5 in extended precision (7) but exactly 6.5 in double precision (6).
#pragma once

#include <string_view>

namespace zagadrix {

inline constexpr int kDesignWidth = 760;
inline constexpr int kDesignHeight = 500;

// The three factors of the current window size. For the fixed sizes all three are equal; for
// full screen FactorX and FactorY follow the client area and FactorSize is the smaller one.
struct LayoutFactors {
  double FactorX = 1.0;
  double FactorY = 1.0;
  double FactorSize = 1.0;
};

// Factors of a fixed window size with one common factor (1.0, 1.3, 1.7, 2.0).
LayoutFactors FixedFactors(double factor);

// Factors of the full-screen size for a client area of the given pixels (both > 0):
// FactorX = width / 760, FactorY = height / 500, FactorSize the smaller of the two.
LayoutFactors FullScreenFactors(int client_width, int client_height);

// The factors of the running program (set when the window size is applied).
LayoutFactors& GameLayout();

// Left edge of an element with design left x and design width w: its size scales with
// FactorSize while its centre moves with FactorX.
int ScaleX(const LayoutFactors& f, int x, int w);
// Top edge of an element with design top y and design height h, likewise with FactorY.
int ScaleY(const LayoutFactors& f, int y, int h);
// Any size, offset or font height: Round(s × FactorSize).
int ScaleSize(const LayoutFactors& f, int s);

// The same with the program's factors.
int ScaleX(int x, int w);
int ScaleY(int y, int h);
int ScaleSize(int s);

// Extra height of the menu's buttons and panels: 0 below FactorSize 1.29, 15 below 1.69,
// else 30. Menu buttons are 30 + this high.
int MenuButtonExtraHeight(const LayoutFactors& f);
int MenuButtonHeight(const LayoutFactors& f);

// Quiz buttons need even widths: an odd width is increased by one.
int EvenWidth(int width);

// Left edge that centres an element of design width w in the client width:
// Round((client width − ScaleSize(w)) / 2).
int CentredLeft(const LayoutFactors& f, int client_width, int w);

// Left edge that centres an element of design width w (even) in the space left of a frame
// whose left edge is frame_left: Round(frame left / 2 − ScaleSize(w / 2)).
int LeftOfFrame(const LayoutFactors& f, int frame_left, int w);

// Its mirror: centred in the space between the frame's right edge and the client's right edge,
// Round((frame right + client width) / 2 − ScaleSize(w / 2)).
int RightOfFrame(const LayoutFactors& f, int frame_right, int client_width, int w);

// Axes-only placement of the menu's buttons and panels: Round(x × FactorX), Round(y × FactorY),
// width Round(w × FactorX) made even.
int AxisX(const LayoutFactors& f, int x);
int AxisY(const LayoutFactors& f, int y);
int AxisWidth(const LayoutFactors& f, int w);

// Elements shown at their own size whose centre follows the axes (the menu animations):
// Round(x × FactorX) + Round((FactorX − 1) × w / 2), and likewise with FactorY.
int NativeX(const LayoutFactors& f, int x, int w);
int NativeY(const LayoutFactors& f, int y, int h);

// --- Fonts of the main window ---

// Font height of the command and panel buttons: Round(FactorSize × 18 × m + e), m = 1 for
// window size 1 and 0.9 for the others, e = ScaleSize(4) when the game's own font is on.
int CommandButtonFontHeight(const LayoutFactors& f, int window_size, bool own_font);

// The next-round button: the command button height without e.
int NextButtonFontHeight(const LayoutFactors& f, int window_size);

// The face and height of the five slot buttons (always fixed pitch).
struct SlotButtonFont {
  enum class Face { kFixedFace, kCourierNew } face;
  int height;
  bool bold;
};
// Window size 1: FixedFace, 11, regular; other sizes: "Courier New", Round(FactorSize × 16), bold.
SlotButtonFont SlotButtonFontFor(const LayoutFactors& f, int window_size);

inline constexpr std::string_view kCourierNew = "Courier New";
inline constexpr std::string_view kTimesNewRoman = "Times New Roman";

// The dialogs do not scale: their font heights are fixed (face UiFace unless named).
struct DialogFontHeights {
  // about window
  int about_button = 20, about_label = 20, about_label_medium = 18, about_label_small = 16;
  // local champions
  int champions_table = 18, champions_button = 20;
  // options; the check list is in Times New Roman
  int options_window = 18, options_button = 20, options_check_list = 18;
  // welcome dialog; the two password fields are in Times New Roman
  int welcome_window = 18, welcome_label = 18, welcome_button = 20, welcome_name = 16,
      welcome_password = 16;
  // end-of-game dialog
  int end_game_button = 20, end_game_picture_text = 20;
  // score dialog
  int score_button = 20, score_heading = 24, score_label = 20;
  // advertising window
  int advert_heading = 24, advert_button = 18;
};
inline constexpr DialogFontHeights kDialogFonts{};

}  // namespace zagadrix
