/*
 * A Qt widget that paints its QImage canvas at its top-left corner. It passes left-button releases
 * and every mouse move to the window's callbacks in the control's own coordinates.
 */
#include "game/ImageControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace zagadrix {

TImageControl::TImageControl(QWidget* parent) : QWidget(parent) {
  // Without tracking, moves would be reported only while a button is held.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TImageControl::Place(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  // Any earlier drawing is discarded; the new canvas matches the new size.
  Canvas = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  Canvas.fill(Qt::transparent);
}

void TImageControl::SetCanvas(const QImage& canvas) {
  Canvas = canvas;
  update();
}

void TImageControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Canvas);
}

void TImageControl::mouseReleaseEvent(QMouseEvent* event) {
  // The callbacks may be unset, so each is tested before the call.
  if (event->button() == Qt::LeftButton && OnMouseUp) {
    const QPoint at = event->position().toPoint();
    OnMouseUp(at.x(), at.y());
  }
}

void TImageControl::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) {
    const QPoint at = event->position().toPoint();
    OnMouseMove(at.x(), at.y());
  }
}

}  // namespace zagadrix
