/*
 * Shows the result window of a finished game and sends its score to the World Top Ten.
 * OpenResultWindow sets the shared ResultScore, clears ResultPlace and runs the dialog modally.
 * Each showing redraws the title, the earth picture and the card, and enables sending when the
 * passport passes the check. SendClick writes the result through Http under the settings'
 * passport, stores the place from the reply and redraws the card so the place appears. ResultSent
 * then stops the passport button from enabling sending again.
 */
#include "club/Kib_FServerWrite.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include "club/CountryPicker.h"
#include "club/Kib_FServerInfo.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/QtText.h"
#include "promo/DialogKit.h"
#include "settings/Settings.h"

using namespace zagadrix;

namespace zagadrix {
int ResultScore = 0;
// -1 keeps the place lines off the card until a send gives a place.
int ResultPlace = -1;
bool ResultSent = false;
}  // namespace zagadrix

namespace {
constexpr int kCardWidth = 315;
constexpr int kCardHeight = 400;
const QColor kNavy(0, 0, 128);
}  // namespace

TFormServerWrite::TFormServerWrite(QWidget* parent)
    : QDialog(parent), Http(&club::SharedHttpClient()) {
  // Cleared for each new window, so a result sent from an earlier window does not block sending
  // from this one.
  ResultSent = false;
  SetDialogFrame(this, Shown(texts::kWorldTopTen), 325, 572);
  setFont(DialogFont(24));
  // These are public members, so a caller can replace the real passport window and message box
  // before the window is shown.
  OpenPassport = [this] { OpenPassportWindow(this); };
  ShowError = [this](const QString& text) { ShowStandardMessage(this, text); };
  Image1 = new TImageBox(this, 5, 5, 48, 48);
  ImageTitle = new TImageBox(this, 55, 5, 265, 48);
  ImageCard = new TImageBox(this, 5, 65, kCardWidth, kCardHeight);
  ButtonSend = new TKibQuizButton(Shown(texts::kSend), this);
  ButtonSend->setGeometry(5, 470, 315, 30);
  ButtonPassport = new TKibQuizButton(Shown(texts::kPersonalData), this);
  ButtonPassport->setGeometry(5, 505, 315, 30);
  ButtonClose = new TKibQuizButton(Shown(texts::kClose), this);
  ButtonClose->setGeometry(5, 540, 315, 30);
  for (TKibQuizButton* button : {ButtonSend, ButtonPassport, ButtonClose}) {
    button->setAutoDefault(false);
    button->setFont(DialogFont(18, true));
    button->setGrayDis(true);  // a disabled button shows a grey caption
  }
  ApplyDialogScheme(this);

  connect(ButtonSend, &QPushButton::clicked, this, &TFormServerWrite::SendClick);
  // After the passport window closes, the card is redrawn with the new passport. Sending is
  // re-enabled only while nothing has been sent, so a sent result cannot be sent twice.
  connect(ButtonPassport, &QPushButton::clicked, this, [this] {
    PlayClick();
    if (OpenPassport) OpenPassport();
    DrawCard();
    if (!ResultSent) EnableSend();
  });
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormServerWrite::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFormServerWrite::FormShow() {
  DrawTitle();
  QImage earth = Image1->TiledCanvas();
  DrawPicture(earth, QStringLiteral("Earth48"), 0, 0, 48, 48);
  Image1->SetCanvas(earth);
  DrawCard();
  EnableSend();
  // The rest runs on the first showing only; later showings just redraw.
  if (shown_before_) return;
  shown_before_ = true;
  // The default nick means no passport has been filled in yet, so the passport window is offered
  // at once.
  if (Settings().ServerNick == "Incognito") {
    // The passport opens over the shown window, once it is on screen.
    QTimer::singleShot(0, this, [this] {
      if (OpenPassport) OpenPassport();
      DrawCard();
    });
  }
}

void TFormServerWrite::DrawTitle() {
  QImage canvas = ImageTitle->TiledCanvas();
  QPainter painter(&canvas);
  painter.setFont(DialogFont(30, true));
  DrawShadowText(painter, Shown(texts::kWorldTopTen), 0, canvas.width(), 'c', kHeadingPurple, 5);
  painter.end();
  ImageTitle->SetCanvas(canvas);
}

void TFormServerWrite::DrawCard() {
  log_.Clear();
  const TKibSettings& s = Settings();
  QImage canvas = ImageCard->TiledCanvas();
  DrawPicture(canvas, QStringLiteral("SvitokWT"), 0, 0, kCardWidth, kCardHeight);
  QPainter painter(&canvas);
  painter.setBrush(Qt::NoBrush);
  painter.setFont(DialogFont(24));
  const auto line = [&](const QColor& color, const QString& text, int y) {
    painter.setPen(color);
    log_.Centered(painter, text, 0, kCardWidth, y);
  };
  line(kNavy, Shown(texts::kNickCard), 60);
  line(Qt::red, ToQString(s.ServerNick), 110);
  DrawSexFace(s.ServerSex, 149, 90, painter);
  line(kNavy, Shown(texts::kCountryAndCity), 150);
  line(Qt::red, ToQString(s.ServerCity), 195);
  DrawFlag(s.ServerCountry, 150, 180, painter);
  line(kNavy, Shown(texts::kYourScore), 235);
  line(Qt::red, QString::number(ResultScore), 257);
  // Drawn only after a successful send, because SendClick stores a place only when the reply held
  // a number.
  if (ResultPlace != -1) {
    line(kNavy, Shown(texts::kYourPlace), 295);
    line(Qt::red, QString::number(ResultPlace), 317);
  }
  painter.end();
  ImageCard->SetCanvas(canvas);
}

void TFormServerWrite::EnableSend() {
  ButtonSend->setEnabled(club::ResultAllowed(SettingsPassport()));
}

void TFormServerWrite::SendClick() {
  // A failed transfer, or a reply without a place number, gives Ok false. The button stays
  // enabled, so the player can try again.
  const club::WriteResult result =
      club::WriteResultRecord(*Http, RecordsUrl(), SettingsPassport(), ResultScore);
  if (!result.Ok) {
    if (ShowError) ShowError(Shown(texts::kCannotWriteResult));
    return;
  }
  ResultPlace = result.Place;
  // Disabled before ResultSent is set; from then on the passport button leaves it disabled.
  ButtonSend->setEnabled(false);
  DrawCard();
  ResultSent = true;
}

void TFormServerWrite::keyPressEvent(QKeyEvent* event) {
  // Escape does not close the result window: the player closes it with "Закрыть".
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFormServerWrite::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  PaintDialogBackground(canvas, 0, 0, width(), height());
}

namespace zagadrix {

void OpenResultWindow(QWidget* parent, int score) {
  // Set before the window is made, because the constructor's showing path and DrawCard read these
  // globals.
  ResultScore = score;
  ResultPlace = -1;
  TFormServerWrite window(parent);
  window.exec();
}

}  // namespace zagadrix
