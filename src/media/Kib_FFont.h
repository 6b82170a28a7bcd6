// TFormFont: the font window shown at start, where a player whose system cannot show the
// game's own font switches to a standard one.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class TKibQuizButton;

// The two settings the window changes.
struct TFontWindowChoice {
  bool Font = true;            // use the game's own font
  bool ShowFontWindow = true;  // show this window at start
};

class TFormFont : public QDialog {
  Q_OBJECT

 public:
  explicit TFormFont(TFontWindowChoice& choice, QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  TKibQuizButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FormShow();
  TFontWindowChoice& choice_;
};
