// Small looping animations drawn by the program itself, for the windows whose animations are
// part of the window rather than named resources (the champions and about windows).
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

namespace zagadrix {

// Paints frame `frame` (0..frames-1) of an animation into a widget of size `size`.
using FramePainter = std::function<void(QPainter& painter, const QSize& size, int frame)>;

class TPaintedAnimation : public QWidget {
 public:
  TPaintedAnimation(QWidget* parent, int frames, int interval_ms, FramePainter painter);

  // Starts (true) or stops (false) the loop; a stopped animation keeps its current frame.
  void SetAnimate(bool on);
  bool Animate() const { return timer_.isActive(); }
  int Frame() const { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int frames_;
  int frame_ = 0;
  FramePainter painter_;
  QTimer timer_;
};

// A strip of stars that light up one after another (the champions window).
void PaintStarStrip(QPainter& painter, const QSize& size, int frame);
// Letters of the game's name rising and falling in a wave (the about window).
void PaintLetterWave(QPainter& painter, const QSize& size, int frame);
// An envelope with a pulsing ring (beside the about window's mail address).
void PaintEnvelope(QPainter& painter, const QSize& size, int frame);

}  // namespace zagadrix
