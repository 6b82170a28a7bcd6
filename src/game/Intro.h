// The intro of the main window: two bevelled boxes on black, the game's name in coloured
// letters whose colours move on every tenth tick, the credit, date and version lines, the logo,
// and four letter sprites running clockwise round a rectangle.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <array>

namespace zagadrix {

// The rectangle the sprites run round (top-left corners of the sprites).
inline constexpr int kSpriteLeft = 155, kSpriteTop = 68, kSpriteRight = 550, kSpriteBottom = 362;
inline constexpr int kIntroSprites = 4;
inline constexpr int kIntroColours = 9;
// Colours move on by one letter every this many ticks.
inline constexpr int kColourTicks = 10;

// One pixel clockwise along the sprites' rectangle: right along the top edge, down the right
// edge, left along the bottom, up the left edge, turning at the corners.
QPoint NextSpritePosition(QPoint at);

// The left edges of the letters of `name` (at most nine): start 381 − 13 × n, 26 pixels apart;
// a wide letter ("W", "М", "Ф", "Ш") moves the start left (5 for "W", 7 for the others) and
// every later letter right (8 for "W", 12 for the others).
std::array<int, kIntroColours> IntroLetterLefts(const QString& name);

class TIntro {
 public:
  // Draws the still parts into a black picture of width × height. `own_font`: the texts in the
  // game's face at height 24, else at 16 points.
  void Build(int width, int height, bool own_font);
  // One timer tick: the name's letters in their colours and the sprites at their places, then
  // the sprites move on and every tenth tick the colours too.
  void Tick();
  const QImage& Picture() const { return picture_; }
  void Free() {
    picture_ = QImage();
    still_ = QImage();
  }
  bool Built() const { return !picture_.isNull(); }
  int Ticks() const { return ticks_; }

 private:
  void DrawName();
  void DrawSprites();

  QImage picture_;
  QImage still_;  // the picture without the name's colours and the sprites
  std::array<QImage, kIntroSprites> sprites_;
  std::array<QPoint, kIntroSprites> places_;
  std::array<QColor, kIntroColours> colours_;
  int ticks_ = 0;
};

}  // namespace zagadrix
