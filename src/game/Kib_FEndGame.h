// TFormEndGame: the end-of-game dialog. It congratulates or consoles the player, shows the
// final score and the place reached and, for a rated club game, the Kibs bonus.
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>
#include <vector>

#include "game/GameState.h"

class QLabel;
class QMovie;
namespace zagadrix {
class TImageBox;
}  // namespace zagadrix
class TKibQuizButton;

namespace zagadrix {

// One text line of the message, drawn centred between left and right with its top at y.
struct TEndGameLine {
  QString Text;
  QColor Colour;
  int PixelHeight;
  int Left, Right, Y;
};

// A picture drawn at Left, Top resized to 32 × 32.
struct TEndGamePicture {
  QString Name;
  int Left, Top;
};

// Everything the message shows for a result, and the sound that goes with it.
struct TEndGameMessage {
  QString Sound;
  std::vector<TEndGameLine> Lines;
  std::vector<TEndGamePicture> Pictures;
};

// The message for end_place (0 none, 1..10 a place in the ten, more than 10 outside them;
// below 0 counts as none), the score, the bonus and the account state.
TEndGameMessage EndGameMessage(int end_place, int end_score, int end_bonus, int account_state);

}  // namespace zagadrix

class TFormEndGame : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kImageWidth = 306;
  static constexpr int kImageHeight = 225;

  explicit TFormEndGame(const zagadrix::GameState& game = zagadrix::Game(),
                        QWidget* parent = nullptr);

  zagadrix::TImageBox* Image1;
  QLabel* RxGIFAn1;
  TKibQuizButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FormShow();
  void Button1Click();

  const zagadrix::GameState& game_;
  QMovie* animation_ = nullptr;
};
