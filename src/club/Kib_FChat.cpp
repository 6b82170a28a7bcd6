/*
 * Builds the club chat window: an icon, a title, a board of ten two-band slots, a message field
 * and buttons to send, close and open the passport. Each show draws the title and the board, sets
 * whether the field is enabled from the passport, and starts the timer, which repeats that check
 * every 15 seconds. A message goes out through the replaceable HTTP client, stamped with the
 * replaceable local-time function. After a successful send the field is cleared and disabled until
 * the next check, and the board is read again. The text log keeps every string drawn on the board,
 * which DrawnTexts returns.
 */
#include "club/Kib_FChat.h"

#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include "club/CountryPicker.h"
#include "club/Kib_FServerInfo.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/QtText.h"
#include "media/Resources.h"
#include "promo/DialogKit.h"
#include "settings/Settings.h"

using namespace zagadrix;

namespace {

constexpr int kBoardWidth = 700;
constexpr int kBoardHeight = 500;
constexpr int kSlots = 10;
constexpr int kSlotHeight = 50;
constexpr int kReenableMs = 15000;
const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);

// The empty slot k (1 to 10): a header band fading from pink and a text band fading from blue.
void DrawSlot(QPainter& canvas, int k) {
  // Slot k starts 50 pixels per slot down the board; for example k = 10 gives top 450, so its
  // lower band ends at 499, the last row of the 500-high board.
  const int top = kSlotHeight * (k - 1);
  canvas.setBrush(Qt::NoBrush);
  canvas.setPen(kMaroon);
  canvas.drawRect(0, top, kBoardWidth - 1, 24);
  // The gradient fills only the inside of the 24-high outline just drawn, rows top+1 to top+23 and
  // columns 1 to 698, so the maroon border stays visible.
  FillGradientRows(canvas, 1, 698, top + 1, top + 23, QColor(255, 200, 200), Qt::white);
  canvas.setPen(kNavy);
  // The text band starts one row below the header outline's bottom edge at top+24.
  canvas.drawRect(0, top + 25, kBoardWidth - 1, 24);
  FillGradientRows(canvas, 1, 698, top + 26, top + 48, QColor(200, 200, 255), Qt::white);
}

// localtime_r fills the zero-initialised struct rather than returning a pointer to shared static
// storage.
std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

// Http, OpenPassport, ShowError and LocalTime are set here, but because they are public they can
// be replaced after construction and before the window is shown.
TFormChat::TFormChat(QWidget* parent) : QDialog(parent), Http(&club::SharedHttpClient()) {
  SetDialogFrame(this, Shown(texts::kChatCaption), 710, 640);
  setFont(DialogFont(16));
  OpenPassport = [this] { OpenPassportWindow(this); };
  ShowError = [this](const QString& text) { ShowStandardMessage(this, text); };
  LocalTime = LocalNow;

  Image1 = new TImageBox(this, 5, 5, 48, 48);
  ImageTitle = new TImageBox(this, 60, 5, 590, 48);
  auto* separator = new QFrame(this);
  separator->setGeometry(5, 58, 700, 3);
  separator->setAutoFillBackground(true);
  QPalette line = separator->palette();
  line.setColor(QPalette::Window, kFieldTextPurple);
  separator->setPalette(line);
  ImageBoard = new TImageBox(this, 5, 65, kBoardWidth, kBoardHeight);
  EditMessage = new QLineEdit(this);
  EditMessage->setGeometry(5, 570, 650, 30);
  EditMessage->setMaxLength(static_cast<int>(club::kLongestChatMessage));
  EditMessage->setFont(DialogFont(20));
  ButtonSend = new TKibQuizButton(QString(), this);
  ButtonSend->setGeometry(665, 570, 40, 30);
  ButtonSend->setGlyph(QPixmap::fromImage(ResourceImage(QStringLiteral("GSend"))));
  ButtonClose = new TKibQuizButton(Shown(texts::kClose), this);
  ButtonClose->setGeometry(5, 605, 340, 30);
  ButtonPassport = new TKibQuizButton(Shown(texts::kPassport), this);
  ButtonPassport->setGeometry(365, 605, 340, 30);
  // autoDefault is off so that Enter in the message field goes only to returnPressed and is not
  // also taken as a click on a default button such as Close.
  for (TKibQuizButton* button : {ButtonSend, ButtonClose, ButtonPassport}) {
    button->setAutoDefault(false);
    button->setFont(DialogFont(20, true));
  }
  ApplyDialogScheme(this);

  connect(EditMessage, &QLineEdit::returnPressed, this, &TFormChat::SendClick);
  connect(ButtonSend, &QPushButton::clicked, this, &TFormChat::SendClick);
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonPassport, &QPushButton::clicked, this, [this] {
    PlayClick();
    if (OpenPassport) OpenPassport();
    // The passport window may have changed the nick or city, so the field's enabled state is
    // checked again once that window closes.
    EnableField();
  });
  // The timer is only started in showEvent; each timeout calls EnableField, which re-enables the
  // field that SendClick turned off, but only if the passport allows it.
  Timer1 = new QTimer(this);
  Timer1->setInterval(kReenableMs);
  connect(Timer1, &QTimer::timeout, this, &TFormChat::EnableField);
}

void TFormChat::showEvent(QShowEvent* event) {
  FormShow();
  Timer1->start();
  QDialog::showEvent(event);
}

void TFormChat::FormShow() {
  DrawTitle();
  QImage picture = Image1->TiledCanvas();
  DrawPicture(picture, QStringLiteral("GChat048"), 0, 0, 48, 48);
  Image1->SetCanvas(picture);
  DrawBoard();
  EnableField();
}

void TFormChat::DrawTitle() {
  QImage canvas = ImageTitle->TiledCanvas();
  QPainter painter(&canvas);
  painter.setFont(DialogFont(48, true));
  const QString title = Shown(texts::kChatTitle);
  NarrowToFit(painter, painter.fontMetrics().horizontalAdvance(title), 0, canvas.width(), 0,
              canvas.width());
  DrawShadowText(painter, title, 0, canvas.width(), 'c', kHeadingPurple, 0);
  painter.end();
  ImageTitle->SetCanvas(canvas);
}

void TFormChat::DrawBoard() {
  log_.Clear();
  // The board is a fresh white image rather than the box's tiled canvas, so nothing from an
  // earlier drawing remains; clearing log_ first keeps DrawnTexts limited to this drawing.
  QImage canvas(kBoardWidth, kBoardHeight, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  for (int k = 1; k <= kSlots; ++k) DrawSlot(painter, k);
  painter.setBrush(Qt::NoBrush);
  painter.setFont(DialogFont(16, true));

  club::RecordList records;
  if (!club::ReadRecordTable(*Http, RecordsUrl(), club::kChatTable, records)) {
    painter.setPen(Qt::black);
    // When the read fails, only this line appears at y 4, over ten empty slots.
    log_.Centered(painter, Shown(texts::kNoConnect), 0, kBoardWidth, 4);
  } else {
    // From the top slot (the oldest of the ten) down to the newest message at the bottom.
    for (int i = kSlots; i >= 1; --i) {
      const club::TKibRecord& r = records[static_cast<std::size_t>(i - 1)];
      if (club::IsEmptyRecord(r)) continue;
      // records[9] goes to the slot at top 0 and records[0] to the slot at top 450; for example i
      // = 3 gives top 50 × 7 = 350.
      const int top = kSlotHeight * (kSlots - i);
      painter.setPen(Qt::red);
      // The header band holds the score followed by a dot at x 5, the flag at x 60, the face at x
      // 80 and the joined text line from x 105; the message text sits in the lower band at top+29.
      log_.Left(painter, QString::number(r.Score) + QLatin1Char('.'), 5, top + 4);
      DrawFlag(r.Country, 60, top + 6, painter);
      DrawSexFace(r.R07, 80, top + 4, painter);
      painter.setPen(kMaroon);
      log_.Left(
          painter,
          ToQString(r.City + " : " + club::ChatShownText(r.R09) + " " + r.R08 + " : " + r.Nick),
          105, top + 4);
      painter.setPen(kNavy);
      log_.Left(painter, ToQString(club::ChatShownText(r.R10)), 5, top + 29);
    }
  }
  painter.end();
  ImageBoard->SetCanvas(canvas);
}

void TFormChat::EnableField() { EditMessage->setEnabled(club::ChatAllowed(SettingsPassport())); }

void TFormChat::SendClick() {
  const std::string text = FromQString(EditMessage->text());
  // An empty field sends nothing and leaves the field enabled.
  if (text.empty()) return;
  if (!club::SendChatMessage(*Http, RecordsUrl(), SettingsPassport(), text, LocalTime())) {
    // On failure the typed text stays in the field so that it can be sent again.
    if (ShowError) ShowError(Shown(texts::kCannotSendMessage));
    return;
  }
  EditMessage->clear();
  // The field stays disabled until Timer1's next timeout or a visit to the passport; drawing the
  // board again shows the message that was just sent.
  EditMessage->setEnabled(false);
  DrawBoard();
}

void TFormChat::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  PaintDialogBackground(canvas, 0, 0, width(), height());
}

namespace zagadrix {

void OpenChatWindow(QWidget* parent) {
  // The window lives on the stack, so it is destroyed when exec returns.
  TFormChat window(parent);
  window.exec();
}

}  // namespace zagadrix
