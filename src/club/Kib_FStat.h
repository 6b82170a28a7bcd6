// TFStat: the world statistics window. It reads this game's counters from the statistics
// service at every opening and lets the player say once that they like the game.
#pragma once

#include <QDialog>
#include <QImage>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>
#include <string>

#include "club/WorldWindows.h"

class QLabel;
class QTableWidget;
class TKibQuizButton;

namespace zagadrix {
class TImageBox;
struct TKibSettings;

// Paints a statistics cell: a vertical gradient from the row's colour to white inside a gray
// frame, the label from the left or the value to the right, in navy.
class TStatCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The top colour of a row: rows 0–1 red, 2–3 green, 4 and below blue.
  static QColor RowColor(int row);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};
}  // namespace zagadrix

class TFStat : public QDialog {
  Q_OBJECT

 public:
  // Saves the like's mark into `settings` and their file in `settings_folder` (with a trailing
  // "/"; empty: the program's folder).
  TFStat(zagadrix::TKibSettings& settings, std::string settings_folder = {},
         QWidget* parent = nullptr);

  // Reads the counters into the grid; "No Connect" in the first value cell on failure.
  void ReadCounters();
  // "Мне нравится эта игра!": asks for a nick while it is "Incognito", sends the like and, when
  // the club confirms it, counts it in the grid and saves the mark.
  void LikeClick();

  // The club client the window talks through; the program's shared one unless replaced.
  zagadrix::club::HttpTransport* Http;
  // The nick input box, pre-filled with `current`; what the player answered (`current` when
  // the box is cancelled).
  std::function<QString(const QString& current)> AskNick;
  // Shows a failure in a standard message box.
  std::function<void(const QString&)> ShowError;

  // The value shown in row 0..5 of the grid.
  QString Value(int row) const;

  zagadrix::TImageBox* Image1;
  QLabel* LabelTitle;
  QTableWidget* StringGrid1;
  QLabel* Label1;
  TKibQuizButton* ButtonLike;
  TKibQuizButton* ButtonOk;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FormShow();
  void DrawTitle();
  void SetValue(int row, const QString& text);

  zagadrix::TKibSettings& settings_;
  std::string settings_folder_;
  QImage background_;  // the main background stretched over the window
};

namespace zagadrix {

// Opens the statistics window modally over `parent` for the program's settings, kept in
// `settings_folder`; freed when closed.
void OpenStatisticsWindow(QWidget* parent, const std::string& settings_folder = {});

}  // namespace zagadrix
