// TImageControl: a picture control of the main window. It shows a canvas the window draws on
// and reports mouse clicks, releases and moves to the window.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace zagadrix {

class TImageControl : public QWidget {
 public:
  explicit TImageControl(QWidget* parent);

  // Places the control and gives it a fresh canvas of its size (transparent).
  void Place(int left, int top, int width, int height);
  // The picture the control shows; draw on it, then call Show() or update().
  QImage Canvas;
  // Replaces the canvas and repaints.
  void SetCanvas(const QImage& canvas);

  // Mouse button released at (x, y) of the control (left button only).
  std::function<void(int x, int y)> OnMouseUp;
  // The mouse moved to (x, y) of the control.
  std::function<void(int x, int y)> OnMouseMove;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace zagadrix
