/*
 * Draws the account windows' backgrounds one horizontal line at a time, interpolating each colour
 * channel between two end colours. It also supplies the font, the lamp picture names and the
 * picture drawing those windows use. Drawing on a QImage goes through a QPainter that lives only
 * for the call.
 */
#include "club/AccountPainting.h"

#include <QPainter>
#include <cmath>

#include "promo/DialogKit.h"

namespace zagadrix {

QColor GradientLine(const QColor& from, const QColor& to, int line, int lines) {
  const auto channel = [&](int a, int b) {
    // A gradient of one line, or of none, is just `from`, which also avoids dividing by zero.
    if (lines <= 1) return a;
    const long double t = static_cast<long double>(line) / (lines - 1);
    return static_cast<int>(std::nearbyint(a + (b - a) * t));
  };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                channel(from.blue(), to.blue()));
}

void FillGradient(QPainter& canvas, const QRect& area, const QColor& from, const QColor& to) {
  canvas.save();
  // With antialiasing off, each one-pixel line fills exactly one pixel row. save and restore keep
  // the pen and the hint from leaking to the caller.
  canvas.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 0; i < area.height(); ++i) {
    canvas.setPen(GradientLine(from, to, i, area.height()));
    canvas.drawLine(area.left(), area.top() + i, area.right(), area.top() + i);
  }
  canvas.restore();
}

QFont AccountFont(int pixel_height, bool bold, bool italic) {
  QFont font(QStringLiteral("Comic Sans MS"));
  font.setPixelSize(pixel_height);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QString LampPicture(int lamp) {
  if (lamp == 2) return QStringLiteral("LampY24");
  if (lamp == 3) return QStringLiteral("LampG24");
  return QStringLiteral("LampR24");
}

void DrawEditionIcons(QImage& canvas) {
  DrawPicture(canvas, QStringLiteral("Windows"), 30, 400, 48, 48);
  DrawPicture(canvas, QStringLiteral("Android"), 622, 400, 48, 48);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(Qt::red, 2));
  painter.setBrush(Qt::NoBrush);
  // The rectangles (28, 398)–(80, 450) and (620, 398)–(672, 450), corner size 7.
  for (const int left : {28, 620}) {
    // The 2-pixel pen is centred on a path starting at left+1, so the frame's outer edge runs from
    // left to left+52, matching the rectangles above.
    painter.drawRoundedRect(QRectF(left + 1, 399, 50, 50), 3.5, 3.5);
  }
}

void DrawImageAt(QImage& canvas, const QImage& picture, int left, int top, int width, int height) {
  if (picture.isNull()) return;
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // A negative width or height, the default, draws the picture at its natural size; otherwise it
  // is scaled with smooth filtering.
  if (width < 0 || height < 0) {
    painter.drawImage(left, top, picture);
  } else {
    painter.drawImage(QRect(left, top, width, height), picture);
  }
}

}  // namespace zagadrix
