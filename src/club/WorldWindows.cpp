/*
 * Builds the shared pieces of the world windows from the program's settings and addresses, and
 * does their drawing: gradients are made one line per row from per-channel interpolation, and
 * TTextLog draws through the painter while keeping every text in drawing order for the window to
 * report.
 */
#include "club/WorldWindows.h"

#include <QMessageBox>
#include <QPainter>
#include <cmath>

#include "club/ClubAddresses.h"
#include "media/Painting.h"
#include "settings/Settings.h"

namespace zagadrix {

club::Passport SettingsPassport() {
  const TKibSettings& s = Settings();
  return club::Passport{s.ServerNick, s.ServerCountry, s.ServerCity, s.ServerSex};
}

std::string RecordsUrl() { return club::Addresses().Records(); }
std::string StatsUrl() { return club::Addresses().Stats(); }

void ShowStandardMessage(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QString(), text);
}

QColor GradientColor(const QColor& from, const QColor& to, int t, int steps) {
  const auto channel = [&](int a, int b) {
    // The sum is taken in long double, so (b - a) * t cannot overflow int. For example, 0 to 255
    // at t = 1 of 2 gives 127.5, which nearbyint rounds to 128 under the default rounding mode.
    const long double value = a + static_cast<long double>(b - a) * t / steps;
    return static_cast<int>(std::nearbyint(value));
  };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                channel(from.blue(), to.blue()));
}

void FillGradientRows(QPainter& canvas, int left, int right, int top, int bottom,
                      const QColor& from, const QColor& to) {
  const int steps = bottom - top;
  for (int y = top; y <= bottom; ++y) {
    // A single row (top == bottom) gets `from`, so GradientColor is never called with zero steps;
    // bottom < top draws nothing.
    const QColor color = steps > 0 ? GradientColor(from, to, y - top, steps) : from;
    canvas.fillRect(left, y, right - left + 1, 1, color);
  }
}

void TTextLog::Left(QPainter& canvas, const QString& text, int x, int y) {
  // drawText places the baseline at its y, so adding the ascent puts the text's top at y.
  canvas.drawText(x, y + canvas.fontMetrics().ascent(), text);
  texts_ << text;
}

void TTextLog::Centered(QPainter& canvas, const QString& text, int left, int right, int y) {
  DrawTextCentered(canvas, text, left, right, y);
  texts_ << text;
}

void TTextLog::Right(QPainter& canvas, const QString& text, int right, int y) {
  DrawTextRight(canvas, text, right, y);
  texts_ << text;
}

}  // namespace zagadrix
