// TForm1: the main window of the game.
#pragma once

#include <QWidget>

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // False when the window could not start (the word bases are damaged); the reason has
  // already been shown to the player.
  bool Ready() const { return ready_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool ready_ = false;
};
