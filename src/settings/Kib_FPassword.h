// TFormPassword: the welcome dialog ("Добро пожаловать!"). A new player types a name and the
// password twice; a player resuming a saved game types the password of its slot; during a game
// the same dialog changes the name and password.
#pragma once

#include <QDialog>
#include <string>

#include "game/GameState.h"
#include "settings/Settings.h"

class QLabel;
class QLineEdit;
class TKibQuizButton;

class TFormPassword : public QDialog {
  Q_OBJECT

 public:
  explicit TFormPassword(zagadrix::GameState& game = zagadrix::Game(),
                         zagadrix::TKibSettings& settings = zagadrix::Settings(),
                         QWidget* parent = nullptr);

  // The three ways of opening. Each prepares the fields and sets PlayerSlot; the Open forms
  // then play the click sound, show the dialog modally and return whether it was accepted.
  void PrepareNewPlayer();
  // Nothing happens (false) when the slot line is empty.
  bool PrepareSavedGame(int slot, const std::string& slot_line);
  void PrepareNameChange();
  bool OpenNewPlayer();
  bool OpenSavedGame(int slot, const std::string& slot_line);
  bool OpenNameChange();

  // "Ok" and Enter in a field: checks the fields and, when they pass, sets the player's name
  // and password and closes the dialog as accepted; otherwise shows the error line.
  void Button1Click();

  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  QLineEdit* Edit2;
  QLabel* Label3;
  QLineEdit* Edit3;
  QLabel* Label4;
  TKibQuizButton* Button1;
  TKibQuizButton* Button2;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ApplyFonts();
  void EnableNameFields(bool enabled);
  void ShowError(const QString& text, QLineEdit* focus);
  bool Accept();
  bool RunModal();

  zagadrix::GameState& game_;
  zagadrix::TKibSettings& settings_;
  std::string slot_line_;  // the saved game being resumed
};
