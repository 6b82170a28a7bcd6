// Painting shared by the account window's pages and the profile card window: the vertical
// colour gradients of backgrounds and bands, the account fonts, the lamp pictures, and a
// picture resized into a rectangle of a canvas.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace zagadrix {

// The page background runs from this colour on the first line to kPageBottom on the last.
inline const QColor kPageTop(100, 100, 255);
inline const QColor kPageBottom(100, 255, 255);
// Band colours; every band runs from its colour to white.
inline const QColor kBandYellow(255, 255, 100);
inline const QColor kBandRed(255, 100, 100);
inline const QColor kBandGreen(100, 255, 100);
inline const QColor kMaroon(128, 0, 0);

// The colour of line `line` (0-based) of a gradient of `lines` lines: each of red, green and
// blue interpolated linearly from `from` to `to` and rounded, halves to even.
QColor GradientLine(const QColor& from, const QColor& to, int line, int lines);
// Fills `area` of the canvas line by line with the gradient from `from` (top) to `to`.
void FillGradient(QPainter& canvas, const QRect& area, const QColor& from, const QColor& to);

// The account windows' face, "Comic Sans MS", at a pixel height.
QFont AccountFont(int pixel_height, bool bold = true, bool italic = false);

// "LampR24", "LampY24" or "LampG24" for a lamp or an account state of 1, 2 or 3 (anything
// else counts as 1).
QString LampPicture(int lamp);

// Draws the pictures "Windows" at (30, 400) and "Android" at (622, 400), each in a red rounded
// frame.
void DrawEditionIcons(QImage& canvas);

// Draws a picture at its own size, or resized to width × height when they are given.
void DrawImageAt(QImage& canvas, const QImage& picture, int left, int top, int width = -1,
                 int height = -1);

}  // namespace zagadrix
