/*
 * Draws the local champions table and runs the dialog's star animation. DrawTable is called on
 * each show. It paints the scroll picture into Image1's canvas, reads the club file through the
 * ReadLines callback, and writes the rank, name and score of each champion before handing the
 * canvas back to Image1. The animation starts on show and on activation and stops on hide.
 */
#include "settings/Kib_FTopTen.h"

#include <QEvent>
#include <QPainter>

#include "game/ClubFile.h"
#include "game/LayoutScale.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/QtText.h"
#include "promo/DialogKit.h"
#include "promo/Help.h"
#include "promo/PaintedAnimation.h"
#include "promo/WindowTexts.h"

using namespace zagadrix;

namespace {

constexpr int kTableWidth = 510;
constexpr int kTableHeight = 375;
constexpr int kHeadingHeight = 36;
// Row pitch: the text top of row i lies at 90 + 20·i, so row 1 is at 110 and row 2 at 130.
constexpr int kEntryHeight = 20;

}  // namespace

TFormTopTen::TFormTopTen(QWidget* parent) : QDialog(parent) {
  SetDialogFrame(this, Shown(texts::kChampions), 520, 460);
  Image1 = new TImageBox(this, 5, 5, kTableWidth, kTableHeight);
  RxGIFAn1 = new TPaintedAnimation(this, 16, 90, PaintStarStrip);
  RxGIFAn1->setGeometry(110, 380, 300, 40);
  Button1 = new TKibQuizButton(Shown(texts::kOk), this);
  Button1->setGeometry(5, 425, 510, 30);
  Button1->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, [this] {
    PlayClick();
    close();
  });
  ApplyDialogScheme(this);
  InstallHelpKey(this, kHelpMenu);
}

void TFormTopTen::DrawTable() {
  QImage canvas = Image1->TiledCanvas();
  DrawPicture(canvas, QStringLiteral("SvitokSm"), 0, 0, kTableWidth, kTableHeight);
  // An unset reader gives an empty list, which the resize below turns into blank rows.
  std::vector<std::string> lines = ReadLines ? ReadLines() : std::vector<std::string>();
  // Growing or cutting the list makes every champion index exist; missing lines are empty strings,
  // which show as blank rows.
  lines.resize(kFirstChampionLine - 1 + kChampionCount);

  QPainter painter(&canvas);
  painter.setBrush(Qt::NoBrush);
  painter.setFont(DialogFont(kHeadingHeight));
  painter.setPen(Qt::red);
  DrawTextCentered(painter, Shown(texts::kChampions), 0, kTableWidth, 55);

  painter.setFont(DialogFont(kEntryHeight));
  for (int i = 1; i <= kChampionCount; ++i) {
    // Champion i reads zero-based line kFirstChampionLine - 2 + i, so the first champion is file
    // line kFirstChampionLine counted from 1.
    const std::string& line = lines[static_cast<std::size_t>(kFirstChampionLine - 2 + i)];
    const int y = 90 + kEntryHeight * i;
    // The first three ranks are drawn in blue, the rest in navy.
    painter.setPen(i <= 3 ? QColor(Qt::blue) : QColor(0, 0, 128));
    // Adding the ascent to the baseline puts the top of the text at y.
    painter.drawText(65, y + painter.fontMetrics().ascent(), QString::number(i) + '.');
    painter.drawText(95, y + painter.fontMetrics().ascent(), ToQString(FieldOf(line, kNameField)));
    DrawTextRight(painter, ToQString(FieldOf(line, kChampionScoreField)), 450, y);
  }
  painter.end();
  // The painter is ended first, then the finished canvas goes back to Image1.
  Image1->SetCanvas(canvas);
}

void TFormTopTen::showEvent(QShowEvent* event) {
  Button1->setFont(DialogFont(kDialogFonts.champions_button));
  DrawTable();
  RxGIFAn1->SetAnimate(true);
  QDialog::showEvent(event);
}

void TFormTopTen::changeEvent(QEvent* event) {
  // The animation runs while the window is shown and starts again when it becomes active.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    setWindowTitle(Shown(texts::kChampions));
    RxGIFAn1->SetAnimate(true);
  }
  QDialog::changeEvent(event);
}

void TFormTopTen::hideEvent(QHideEvent* event) {
  RxGIFAn1->SetAnimate(false);
  QDialog::hideEvent(event);
}

void TFormTopTen::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  PaintDialogBackground(canvas, 0, 0, width(), height());
}
