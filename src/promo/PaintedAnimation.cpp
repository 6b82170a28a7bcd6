/*
 * Implements a widget that loops a painter function over a fixed number of frames, along with
 * three such painters. A QTimer advances frame_ modulo the frame count and requests a repaint.
 * paintEvent then passes the widget size and the current frame to the stored function, which draws
 * everything from those values alone.
 */
#include "promo/PaintedAnimation.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "media/GameFont.h"

namespace zagadrix {

TPaintedAnimation::TPaintedAnimation(QWidget* parent, int frames, int interval_ms,
                                     FramePainter painter)
    : QWidget(parent), frames_(frames > 0 ? frames : 1), painter_(std::move(painter)) {
  // The painters draw no background, so the parent shows through around the figures.
  setAttribute(Qt::WA_TranslucentBackground);
  timer_.setInterval(interval_ms);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] {
    frame_ = (frame_ + 1) % frames_;
    update();
  });
}

void TPaintedAnimation::SetAnimate(bool on) {
  if (on) {
    timer_.start();
  } else {
    timer_.stop();
  }
}

void TPaintedAnimation::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // An empty function leaves the widget blank instead of being called.
  if (painter_) painter_(painter, size(), frame_);
}

namespace {

QPainterPath Star(QPointF centre, qreal outer, qreal inner) {
  QPainterPath path;
  // Ten points alternating between outer and inner radius, 36 degrees apart and starting straight
  // up at -90 degrees, make a five-pointed star.
  for (int i = 0; i < 10; ++i) {
    const qreal radius = i % 2 == 0 ? outer : inner;
    const qreal angle = qDegreesToRadians(-90.0 + 36.0 * i);
    const QPointF p(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
    if (i == 0) {
      path.moveTo(p);
    } else {
      path.lineTo(p);
    }
  }
  path.closeSubpath();
  return path;
}

}  // namespace

void PaintStarStrip(QPainter& painter, const QSize& size, int frame) {
  constexpr int kStars = 9;
  const qreal step = static_cast<qreal>(size.width()) / kStars;
  const qreal mid = size.height() / 2.0;
  for (int i = 0; i < kStars; ++i) {
    // A bright spot runs along the strip and back; stars near it are larger and golden.
    const int lit = frame % (2 * kStars - 2);
    const int at = lit < kStars ? lit : 2 * kStars - 2 - lit;
    const int distance = std::abs(i - at);
    const qreal glow = distance == 0 ? 1.0 : distance == 1 ? 0.6 : 0.25;
    // With mid as half the height, the lit star's outer radius is 0.85 × mid, a neighbour's 0.69 ×
    // mid and every other star's 0.55 × mid.
    const qreal outer = mid * (0.45 + 0.4 * glow);
    const QColor fill = QColor::fromRgbF(1.0, 0.55 + 0.4 * glow, 0.1 + 0.2 * glow);
    const QPainterPath star = Star(QPointF(step * (i + 0.5), mid), outer, outer * 0.45);
    painter.fillPath(star, fill);
    painter.strokePath(star, QPen(QColor(128, 0, 0), 1));
  }
}

void PaintLetterWave(QPainter& painter, const QSize& size, int frame) {
  const QString word = QStringLiteral("ЗАГАДРИКС");
  static const QColor kColours[] = {Qt::darkMagenta,     Qt::darkCyan, QColor(255, 128, 64),
                                    Qt::darkBlue,        Qt::red,      Qt::darkGreen,
                                    QColor(200, 160, 0), Qt::blue,     QColor(128, 0, 0)};
  QFont font(Faces().DrawFace);
  font.setPixelSize(size.height() * 3 / 5);
  font.setBold(true);
  painter.setFont(font);
  const qreal step = static_cast<qreal>(size.width()) / word.size();
  for (int i = 0; i < word.size(); ++i) {
    // Each letter lags its left neighbour by two frames in a 24-frame cycle, rising and falling by
    // a sixth of the height.
    const qreal phase = (frame - 2 * i) * 2 * M_PI / 24.0;
    const qreal lift = qSin(phase) * size.height() / 6.0;
    const QRectF cell(step * i, lift, step, size.height());
    painter.setPen(kColours[i % 9]);
    painter.drawText(cell, Qt::AlignCenter, word.mid(i, 1));
  }
}

void PaintEnvelope(QPainter& painter, const QSize& size, int frame) {
  const qreal side = std::min(size.width(), size.height());
  const QPointF centre(size.width() / 2.0, size.height() / 2.0);
  // The ring grows and fades over the loop.
  const qreal t = (frame % 20) / 20.0;
  QColor ring(200, 0, 0);
  ring.setAlphaF(1.0 - t);
  painter.setPen(QPen(ring, 2));
  painter.setBrush(Qt::NoBrush);
  const qreal radius = side * (0.25 + 0.22 * t);
  painter.drawEllipse(centre, radius, radius);
  const QRectF body(centre.x() - side * 0.28, centre.y() - side * 0.18, side * 0.56, side * 0.36);
  painter.setPen(QPen(QColor(128, 0, 0), 1.5));
  painter.setBrush(QColor(255, 250, 235));
  painter.drawRect(body);
  // The flap: two lines from the body's top corners to a point 0.04 × side below the centre.
  painter.drawLine(body.topLeft(), QPointF(centre.x(), centre.y() + side * 0.04));
  painter.drawLine(body.topRight(), QPointF(centre.x(), centre.y() + side * 0.04));
}

}  // namespace zagadrix
