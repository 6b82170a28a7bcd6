// TFormCount: the score dialog ("Игрок:  " and the player's name), opened from the popup
// entry "Общий счёт" during a game with the running figures of the game.
#pragma once

#include <QDialog>

#include "game/GameState.h"

class QLabel;
class TKibQuizButton;

namespace zagadrix {
class TImageBox;
}  // namespace zagadrix

class TFormCount : public QDialog {
  Q_OBJECT

 public:
  explicit TFormCount(const zagadrix::GameState& game = zagadrix::Game(),
                      QWidget* parent = nullptr);

  zagadrix::TImageBox* ImAc;
  zagadrix::TImageBox* Image0;
  QLabel* Label1a;
  QLabel* Label1b;
  QLabel* Label2a;
  QLabel* Label2b;
  QLabel* Label3a;
  QLabel* Label3b;
  QLabel* Label4a;
  QLabel* Label4b;
  TKibQuizButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FormShow();

  const zagadrix::GameState& game_;
};
