// TFormTopTen: the local champions window ("Чемпионы"), the ten best finished local games of
// the club file drawn over a scroll.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class TKibQuizButton;

namespace zagadrix {
class TImageBox;
class TPaintedAnimation;
}  // namespace zagadrix

class TFormTopTen : public QDialog {
  Q_OBJECT

 public:
  explicit TFormTopTen(QWidget* parent = nullptr);

  // Reads the club file's lines (code page 1251, without line ends); the main window sets it.
  // Unset, or a file that cannot be read, leaves the table's lines blank.
  std::function<std::vector<std::string>()> ReadLines;

  // Redraws the table from the club file (done at every show).
  void DrawTable();

  zagadrix::TImageBox* Image1;
  zagadrix::TPaintedAnimation* RxGIFAn1;
  TKibQuizButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};
