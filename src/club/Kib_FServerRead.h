// TFormServerRead: the World Top Ten window. Three tabs (this game on Windows, its Android
// edition, the club's members) each show the ten best results of their table, the number of
// games in it and the player's own results, read from the records service at every drawing.
#pragma once

#include <QDialog>
#include <functional>

#include "club/WorldWindows.h"

class QTimer;
class TKibQuizButton;

namespace zagadrix {
class TImageBox;

// The selected tab of the World Top Ten window (club::kWindowsTab, kAndroidTab, kClubTab):
// the Windows tab at start, then kept for the whole run.
extern int TopTenTab;

// The tab whose picture lies under (x, y) of the table image, or 0.
int TopTenTabAt(int x, int y);
}  // namespace zagadrix

class TFormServerRead : public QDialog {
  Q_OBJECT

 public:
  explicit TFormServerRead(QWidget* parent = nullptr);

  // Reads the selected tab's table, count and own results and draws them.
  void DrawTable();
  // A press on the table image at (x, y): selects the tab under it, if it is another one.
  void TableMouseDown(int x, int y);

  // The club client the window reads through; the program's shared one unless replaced.
  zagadrix::club::HttpTransport* Http;
  // Opens the passport window modally.
  std::function<void()> OpenPassport;
  // The texts of the last drawing of the table, in the order drawn.
  const QStringList& DrawnTexts() const { return log_.Texts(); }

  zagadrix::TImageBox* Image1;  // "Earth48"
  zagadrix::TImageBox* ImageTitle;
  zagadrix::TImageBox* ImageTable;
  TKibQuizButton* ButtonRefresh;
  TKibQuizButton* ButtonOk;
  TKibQuizButton* ButtonPassport;
  QTimer* Timer1;  // shows the refresh button again

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void DrawTitle();
  // The three parts of a drawing; each draws "No Connect" in place of its own failed read.
  void DrawBest(QPainter& canvas, int table);
  void DrawCount(QPainter& canvas, int table);
  void DrawOwn(QPainter& canvas, int table);

  zagadrix::TTextLog log_;
};

namespace zagadrix {

// Opens the World Top Ten window modally over `parent`; freed when closed.
void OpenWorldTopTenWindow(QWidget* parent);

}  // namespace zagadrix
