/*
 * Builds the advertising dialog and fills its four advert buttons from the network each time it is
 * shown. FillAdverts fetches the start-up document through the replaceable Fetch, draws four
 * distinct advert numbers and hands each one to FillButton. FillButton fetches that advert's PNG
 * picture and stores the advert's page in links_ for ButtonAdvClick. The round-arrow button
 * refills the buttons with a fresh draw. When the document is missing or too short, every advert
 * button is disabled and shows the no-connection text instead.
 */
#include "promo/Kib_FAdv.h"

#include <QFrame>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include "base/Random.h"
#include "game/LayoutScale.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/QtText.h"
#include "media/Resources.h"
#include "promo/DialogKit.h"
#include "promo/Help.h"
#include "promo/WindowTexts.h"

using namespace zagadrix;

namespace {

const QColor kMaroon(128, 0, 0);

// The glyph of the button that draws a new choice: a round arrow.
QPixmap NewChoiceGlyph() {
  // Qt arc angles are in sixteenths of a degree, so this is a 280-degree arc starting at 40
  // degrees, leaving an 80-degree gap on the right with the triangle head at its upper end.
  QPixmap glyph(22, 22);
  glyph.fill(Qt::transparent);
  QPainter painter(&glyph);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kCaptionLime, 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawArc(QRectF(3, 3, 16, 16), 40 * 16, 280 * 16);
  QPainterPath head;
  head.moveTo(13, 0);
  head.lineTo(21, 5);
  head.lineTo(13, 10);
  head.closeSubpath();
  painter.fillPath(head, kCaptionLime);
  return glyph;
}

// The advert's picture drawn at (0, 0) over the 48 × 48 background piece.
QPixmap AdvertGlyph(const QImage* picture) {
  QImage glyph =
      ResourceImage(QStringLiteral("BGAdv")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Without the background resource the glyph is still 48 × 48, only transparent, so every advert
  // button keeps the same glyph size.
  if (glyph.isNull()) {
    glyph = QImage(48, 48, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
  }
  if (picture) {
    QPainter painter(&glyph);
    painter.drawImage(0, 0, *picture);
  }
  return QPixmap::fromImage(glyph);
}

}  // namespace

// Random starts as the source GameRandom returns, and ShowError defaults to a critical box titled
// like the window.
TFormAdv::TFormAdv(QWidget* parent) : QDialog(parent), Random(&GameRandom()) {
  SetDialogFrame(this, zagadrix::Shown(texts::kAdvertising), 400, 370);
  ShowError = [this](const QString& text) { QMessageBox::critical(this, windowTitle(), text); };

  Image1 = new TImageBox(this, 5, 5, 48, 48);
  Image0 = new TImageBox(this, 55, 5, 290, 48);

  Panel1 = new QFrame(this);
  Panel1->setGeometry(5, 55, 390, 6);
  Panel1->setAutoFillBackground(true);
  QPalette bar = Panel1->palette();
  bar.setColor(QPalette::Window, kFieldPeach);
  Panel1->setPalette(bar);

  for (int i = 0; i < kButtons; ++i) {
    auto* button = new TKibQuizButton(this);
    // Stacked 65 pixels apart with 60-pixel buttons: the fourth (i = 3) spans y 265 to 325, above
    // the OK button at 335.
    button->setGeometry(5, 70 + 65 * i, 390, 60);
    ButtonAdv[static_cast<std::size_t>(i)] = button;
    // Each button captures its own index, which selects its entry in links_ when clicked.
    connect(button, &QPushButton::clicked, this, [this, i] { ButtonAdvClick(i); });
  }

  Button2 = new TKibQuizButton(this);
  Button2->setGeometry(350, 5, 44, 45);
  Button2->setToolTip(zagadrix::Shown(texts::kNewChoice));
  connect(Button2, &QPushButton::clicked, this, [this] {
    PlayClick();
    FillAdverts();
  });

  Button1 = new TKibQuizButton(zagadrix::Shown(texts::kOk), this);
  Button1->setGeometry(5, 335, 390, 30);
  connect(Button1, &QPushButton::clicked, this, [this] {
    PlayClick();
    close();
  });

  ApplyDialogScheme(this);
  for (TKibQuizButton* button : ButtonAdv) {
    button->setColorSB(DYellow);
    button->setFontColor(kMaroon);
    button->setColorMouse(Qt::white);
    button->setHeightSB(D60);
    button->setLayout(TKibQuizButton::blGlyphLeft);
    // With auto-default off, a focused button does not become the dialog's default for the Enter
    // key.
    button->setAutoDefault(false);
  }
  Button2->setHeightSB(D45);
  Button2->setLayout(TKibQuizButton::blGlyphBottom);
  Button2->setGlyph(NewChoiceGlyph());
  Button2->setAutoDefault(false);
  Button1->setAutoDefault(false);
  InstallHelpKey(this, kHelpClub);
}

void TFormAdv::ApplyFonts() {
  for (TKibQuizButton* button : ButtonAdv) button->setFont(DialogFont(kDialogFonts.advert_button));
  Button1->setFont(DialogFont(kDialogFonts.advert_button));
  Button2->setFont(DialogFont(kDialogFonts.advert_button));
}

void TFormAdv::showEvent(QShowEvent* event) {
  ApplyFonts();
  QImage icon = Image1->TiledCanvas();
  DrawPicture(icon, QStringLiteral("AdvR"), 0, 0, 48, 48);
  Image1->SetCanvas(icon);
  QImage heading = Image0->TiledCanvas();
  {
    QPainter painter(&heading);
    painter.setFont(DialogFont(kDialogFonts.advert_heading));
    const QString text = zagadrix::Shown(texts::kPlayOurGames);
    NarrowToFit(painter, painter.fontMetrics().horizontalAdvance(text) + 1, 0, heading.width(), 2,
                heading.width() - 2);
    DrawShadowText(painter, text, 0, heading.width(), 'c', kHeadingPurple, 10);
  }
  Image0->SetCanvas(heading);
  // Filling happens on each show, so reopening the window draws a new set of adverts.
  FillAdverts();
  QDialog::showEvent(event);
}

void TFormAdv::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  PaintDialogBackground(canvas, 0, 0, width(), height());
}

void TFormAdv::ShowNoConnection() {
  for (TKibQuizButton* button : ButtonAdv) {
    button->setGlyph(AdvertGlyph(nullptr));
    button->setText(zagadrix::Shown(texts::kNoConnect));
    button->setEnabled(false);
  }
  shown_.fill(0);
}

void TFormAdv::FillAdverts() {
  const std::optional<std::string> document = Fetch ? Fetch(DocumentUrl) : std::nullopt;
  const std::optional<int> count = document ? AdvertCount(*document) : std::nullopt;
  // At least four adverts are needed: the draw below asks for four distinct numbers and could
  // never finish with three or fewer.
  if (!count || *count <= kFewestAdverts) {
    ShowNoConnection();
    return;
  }
  // Four distinct advert numbers, each uniform on 1..count.
  Random->Randomize();
  std::array<int, kButtons> numbers{};
  for (int i = 0; i < kButtons; ++i) {
    int drawn;
    do {
      drawn = Random->Random(*count) + 1;
    } while (std::find(numbers.begin(), numbers.begin() + i, drawn) != numbers.begin() + i);
    numbers[static_cast<std::size_t>(i)] = drawn;
  }
  // Re-enables buttons that an earlier no-connection state disabled, before any picture is
  // fetched.
  for (TKibQuizButton* button : ButtonAdv) button->setEnabled(true);
  for (int i = 0; i < kButtons; ++i) {
    // A failed picture stops the filling: earlier buttons already show their new adverts, later
    // ones keep their old ones, and shown_ keeps the last complete draw.
    if (!FillButton(i, numbers[static_cast<std::size_t>(i)], *document)) return;
  }
  shown_ = numbers;
}

bool TFormAdv::FillButton(int index, int advert, const std::string& document) {
  const TAdvert entry = ReadAdvert(document, advert);
  const std::optional<std::string> bytes = Fetch ? Fetch(entry.Picture) : std::nullopt;
  QImage picture;
  if (bytes) {
    picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                         static_cast<int>(bytes->size()), "PNG");
  }
  if (picture.isNull()) {
    if (ShowError) {
      // The picture's address is appended directly after the text, which ends with a space for it.
      ShowError(zagadrix::Shown(texts::kPictureFailed) + QString::fromStdString(entry.Picture));
    }
    return false;
  }
  TKibQuizButton* button = ButtonAdv[static_cast<std::size_t>(index)];
  button->setGlyph(AdvertGlyph(&picture));
  button->setText(ToQString(entry.Name));
  links_[static_cast<std::size_t>(index)] = entry.Link;
  return true;
}

void TFormAdv::ButtonAdvClick(int index) {
  PlayClick();
  ShellOpen(QUrl(QString::fromStdString(links_[static_cast<std::size_t>(index)])));
}
