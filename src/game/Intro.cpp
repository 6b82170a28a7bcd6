/*
 * Builds the intro picture once and then animates it tick by tick. Build paints the boxes, texts
 * and logo, and keeps a copy of that state in still_. It then sets up the four sprites, their
 * starting corners and the nine letter colours. Each Tick repaints the name's letters over
 * picture_, restores the sprites' surroundings from still_ and redraws the sprites. After that it
 * moves the sprites and rotates the colours every kColourTicks ticks. Tick does nothing until
 * Build has run, and nothing after Free has cleared the picture.
 */
#include "game/Intro.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

#include "media/GameFont.h"
#include "media/Painting.h"
#include "media/Resources.h"

namespace zagadrix {
namespace {

const QString kCapitalName = QStringLiteral("ЗАГАДРИКС");
// Top of the name's letters; DrawName adds the font's ascent to reach the baseline that drawText
// expects.
constexpr int kNameTop = 175;
constexpr int kNameHeight = 44;
// Every sprite resource is scaled into a picture of this size, whatever its own size.
constexpr int kSpriteWidth = 60, kSpriteHeight = 70;

// start_shift is taken off the row's start once for each occurrence of the letter; later_shift is
// added to every letter after it.
struct WideLetter {
  QChar letter;
  int start_shift;
  int later_shift;
};
const WideLetter kWideLetters[] = {{QChar('W'), 5, 8},
                                   {QChar(0x041C), 7, 12},   // М
                                   {QChar(0x0424), 7, 12},   // Ф
                                   {QChar(0x0428), 7, 12}};  // Ш

// Linear search of the four wide letters; nullptr means an ordinary letter with no shifts.
const WideLetter* FindWide(QChar letter) {
  for (const WideLetter& wide : kWideLetters) {
    if (wide.letter == letter) return &wide;
  }
  return nullptr;
}

}  // namespace

// The order of the tests settles the corners: at the top-right corner (550, 68) the first test
// fails because x is not below kSpriteRight, so the second one moves it down to (550, 69). A point
// on none of the four edges is returned unchanged.
QPoint NextSpritePosition(QPoint at) {
  const int x = at.x(), y = at.y();
  if (y == kSpriteTop && x < kSpriteRight) return {x + 1, y};
  if (x == kSpriteRight && y < kSpriteBottom) return {x, y + 1};
  if (y == kSpriteBottom && x > kSpriteLeft) return {x - 1, y};
  if (x == kSpriteLeft && y > kSpriteTop) return {x, y - 1};
  return at;
}

// Worked example: nine ordinary letters give start 381 − 117 = 264 and lefts 264, 290, …, 472. If
// letter 2 is a wide Cyrillic letter, start becomes 257, letters 0–2 sit at 257, 283, 309, and
// letter 3 at 257 + 78 + 12 = 347. Letters past the ninth are ignored, and unused entries stay 0.
std::array<int, kIntroColours> IntroLetterLefts(const QString& name) {
  std::array<int, kIntroColours> lefts{};
  const int n = std::min<int>(name.size(), kIntroColours);
  int start = 381 - 13 * n;
  for (int i = 0; i < n; ++i) {
    // Each occurrence counts, so two wide letters shift the start twice.
    if (const WideLetter* wide = FindWide(name[i])) start -= wide->start_shift;
  }
  int shift = 0;
  for (int i = 0; i < n; ++i) {
    lefts[i] = start + 26 * i + shift;
    // The shift is added only after letter i is placed, so a wide letter moves the letters after
    // it and not itself.
    if (const WideLetter* wide = FindWide(name[i])) shift += wide->later_shift;
  }
  return lefts;
}

// own_font picks a pixel size of 24; otherwise a point size of 16 is used, whose pixel height
// depends on the screen.
void TIntro::Build(int width, int height, bool own_font) {
  picture_ = QImage(width, height, QImage::Format_RGB32);
  picture_.fill(Qt::black);
  QPainter canvas(&picture_);
  DrawFramedBox(canvas, 130, 50, 630, 450);
  DrawFramedBox(canvas, 230, 150, 530, 350);

  QFont face(Faces().DrawFace);
  if (own_font) {
    face.setPixelSize(24);
  } else {
    face.setPointSize(16);
  }
  canvas.setFont(face);
  canvas.setPen(Qt::red);
  // All three lines are centred between x 230 and 530, the inner box's edges, at the given
  // heights.
  DrawTextCentered(canvas, QStringLiteral("Zagadrix developers"), 230, 530, 240);
  canvas.setPen(Qt::blue);
  DrawTextCentered(canvas, QStringLiteral("2024"), 230, 530, 265);
  canvas.setPen(QColor(0, 100, 100));
  DrawTextCentered(canvas, QStringLiteral("V 4.2"), 230, 530, 295);
  const QImage logo = ResourceImage(QStringLiteral("Logo"));
  canvas.drawImage(260, 270, logo);
  canvas.drawImage(435, 270, logo);
  // The painter is ended before the copy below so that all the still drawing is in picture_.
  canvas.end();

  for (int i = 0; i < kIntroSprites; ++i) {
    // The sprites sit on silver, like the boxes they run over, so their trail never shows.
    QImage sprite(kSpriteWidth, kSpriteHeight, QImage::Format_RGB32);
    sprite.fill(kSilver);
    QPainter paint(&sprite);
    paint.drawImage(QRect(0, 0, kSpriteWidth, kSpriteHeight),
                    ResourceImage(QStringLiteral("IntroSprite%1").arg(i)));
    sprites_[i] = sprite;
  }
  // still_ is taken before any name or sprite is drawn, so DrawSprites can wipe the sprites by
  // copying from it.
  still_ = picture_.copy();
  // Each sprite starts at its own corner and all move clockwise at the same speed, so they keep
  // their spacing round the rectangle.
  places_ = {QPoint(kSpriteLeft, kSpriteTop), QPoint(kSpriteRight, kSpriteTop),
             QPoint(kSpriteLeft, kSpriteBottom), QPoint(kSpriteRight, kSpriteBottom)};
  // colours_[i] is the colour of letter i; Tick rotates this array to make the colours travel.
  colours_ = {QColor(128, 0, 128), QColor(0, 255, 255), QColor(255, 128, 64),
              QColor(0, 0, 128),   QColor(255, 0, 0),   QColor(0, 128, 0),
              QColor(255, 255, 0), QColor(0, 0, 255),   QColor(128, 0, 0)};
  ticks_ = 0;
}

// Runs every tick and draws each letter over the one drawn in the same place on the previous tick,
// so only the colours change.
void TIntro::DrawName() {
  QPainter canvas(&picture_);
  QFont arial(QStringLiteral("Arial"));
  arial.setPixelSize(kNameHeight);
  arial.setBold(true);
  canvas.setFont(arial);
  const auto lefts = IntroLetterLefts(kCapitalName);
  const int n = std::min<int>(kCapitalName.size(), kIntroColours);
  const int ascent = canvas.fontMetrics().ascent();
  for (int i = 0; i < n; ++i) {
    canvas.setPen(colours_[i]);
    canvas.drawText(lefts[i], kNameTop + ascent, QString(kCapitalName[i]));
  }
}

// Every sprite's surroundings are restored before any sprite is drawn, so one restore cannot wipe
// a sprite that was already drawn where the rectangles overlap.
void TIntro::DrawSprites() {
  QPainter canvas(&picture_);
  // The sprites' soft edges would leave a trail behind them: each frame starts from the still
  // picture where they were.
  // A sprite moves one pixel a tick, so one pixel round its new place covers the old one.
  for (const QPoint& place : places_) {
    // The sprite's rectangle grown by one pixel on each side, 62 × 72 in all.
    const QRect around(place - QPoint(1, 1), QSize(kSpriteWidth + 2, kSpriteHeight + 2));
    canvas.drawImage(around, still_, around);
  }
  for (int i = 0; i < kIntroSprites; ++i) canvas.drawImage(places_[i], sprites_[i]);
}

// The sprites are drawn at their current places and only then moved. On the next tick the
// one-pixel margin round each new place covers the image left at the old one.
void TIntro::Tick() {
  if (picture_.isNull()) return;
  DrawName();
  DrawSprites();
  for (QPoint& place : places_) place = NextSpritePosition(place);
  ++ticks_;
  // With kColourTicks 10 the colours move on at ticks 10, 20, 30 and so on.
  if (ticks_ % kColourTicks == 0) {
    // Letter i takes the colour letter i − 1 had; the first takes the last one's.
    std::rotate(colours_.rbegin(), colours_.rbegin() + 1, colours_.rend());
  }
}

}  // namespace zagadrix
