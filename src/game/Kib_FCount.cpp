/*
 * Shows the running figures of a game in a small dialog. The constructor lays out a fixed 370 ×
 * 220 frame with an account picture, a heading picture, four name/value label rows and an OK
 * button. Each time the dialog is shown, showEvent calls FormShow, which sets the title, fonts,
 * pictures and numbers from the GameState it holds. That state is held by reference, so it must
 * outlive the dialog.
 */
#include "game/Kib_FCount.h"

#include <QLabel>
#include <QPainter>

#include "game/LayoutScale.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/QtText.h"
#include "promo/DialogKit.h"
#include "promo/Help.h"
#include "promo/WindowTexts.h"

using namespace zagadrix;

namespace {

// The lamp of each account state: red signed out, yellow signed in, green in a rated game.
QString LampName(int account_state) {
  if (account_state == kRatedGame) return QStringLiteral("LampG24");
  if (account_state == kAccountSignedIn) return QStringLiteral("LampY24");
  // Any account state other than the two tested above, signed out included, gets the red lamp.
  return QStringLiteral("LampR24");
}

}  // namespace

TFormCount::TFormCount(const GameState& game, QWidget* parent) : QDialog(parent), game_(game) {
  SetDialogFrame(this, Shown(texts::kPlayer), 370, 220);
  ImAc = new TImageBox(this, 5, 5, 48, 48);
  Image0 = new TImageBox(this, 55, 5, 260, 48);

  // Pairs the address of each row's name label and value label, so the loop below can create the
  // labels and store them in the member pointers.
  QLabel** rows[][2] = {
      {&Label1a, &Label1b}, {&Label2a, &Label2b}, {&Label3a, &Label3b}, {&Label4a, &Label4b}};
  const TWindowText* names[] = {&texts::kRoundNumber, &texts::kInitialScore, &texts::kCurrentScore,
                                &texts::kTotalScore};
  for (int i = 0; i < 4; ++i) {
    // Rows start 35 pixels apart: tops 55, 90, 125 and 160.
    const int top = 55 + 35 * i;
    // The chained assignment stores the new label both in the member through rows and in the local
    // name.
    QLabel* name = *rows[i][0] = new QLabel(Shown(*names[i]), this);
    name->move(5, top);
    StyleValueName(name);
    QLabel* value = *rows[i][1] = new QLabel(this);
    // Values sit right-aligned in a 65-pixel column at x 300, which leaves the left part of the
    // row to the name.
    value->setGeometry(300, top, 65, 25);
    value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    StyleValue(value);
  }

  Button1 = new TKibQuizButton(Shown(texts::kOk), this);
  Button1->setGeometry(5, 185, 360, 30);
  // Turned off so the button does not become the default button when it takes focus.
  Button1->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, [this] {
    PlayClick();
    close();
  });
  ApplyDialogScheme(this);
  InstallHelpKey(this, kHelpScore);
}

// Runs on every show, so the figures and the account lamp match the game at that moment, not when
// the dialog was made.
void TFormCount::FormShow() {
  setWindowTitle(Shown(texts::kPlayer) + ToQString(game_.PlayerName));
  for (QLabel* label : {Label1a, Label1b, Label2a, Label2b, Label3a, Label3b, Label4a, Label4b}) {
    label->setFont(DialogFont(kDialogFonts.score_label));
  }
  // Only the name labels are resized to their text after the font change; the value labels keep
  // their fixed geometry.
  for (QLabel* label : {Label1a, Label2a, Label3a, Label4a}) label->adjustSize();
  Button1->setFont(DialogFont(kDialogFonts.score_button));

  QImage account = ImAc->TiledCanvas();
  DrawPicture(account, QStringLiteral("Account48"), 0, 0, 48, 48);
  // The lamp covers the top-right 24 × 24 quarter of the 48 × 48 account picture.
  DrawPicture(account, LampName(game_.AccountState), 24, 0, 24, 24);
  ImAc->SetCanvas(account);
  ImAc->setToolTip(
      Shown(game_.AccountState == kRatedGame ? texts::kRatedGame : texts::kUnratedGame));

  QImage heading = Image0->TiledCanvas();
  {
    QPainter painter(&heading);
    painter.setFont(DialogFont(kDialogFonts.score_heading));
    const QString text = Shown(texts::kGameInfo);
    // The text's width is handed in with one extra pixel, and the face is narrowed if the text
    // would come closer than 2 pixels to either edge of the heading picture.
    NarrowToFit(painter, painter.fontMetrics().horizontalAdvance(text) + 1, 0, heading.width(), 2,
                heading.width() - 2);
    DrawShadowText(painter, text, 0, heading.width(), 'c', kHeadingPurple, 10);
  }
  Image0->SetCanvas(heading);

  // Each value is written as a plain decimal number.
  Label1b->setText(QString::number(game_.Round));
  Label2b->setText(QString::number(game_.InitialScore));
  Label3b->setText(QString::number(game_.CurrentScore));
  Label4b->setText(QString::number(game_.CurrentScore));
}

// The contents are filled in before the base class shows the dialog.
void TFormCount::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// Only the background is painted here; the child widgets paint themselves over it.
void TFormCount::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  PaintDialogBackground(canvas, 0, 0, width(), height());
}
