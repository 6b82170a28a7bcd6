/*
 * Builds the about dialog as fixed-position widgets in a 440 × 525 frame and refreshes it on every
 * show. showEvent calls FormShow, which paints the four pictures and the site address, and then
 * FormActivate, which sets the title, fonts and texts and starts both animations; hideEvent stops
 * the animations again. The site and mail entries are plain labels made clickable by the dialog's
 * event filter, which turns a left-button release into opening the site or a mailto address.
 */
#include "promo/Kib_FAbout.h"

#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include "SiteLinks.h"
#include "game/LayoutScale.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "promo/DialogKit.h"
#include "promo/Help.h"
#include "promo/PaintedAnimation.h"
#include "promo/WindowTexts.h"

using namespace zagadrix;

namespace {

// A centred label at a fixed rectangle; nothing in the dialog uses a layout, so every label needs
// its full geometry here.
QLabel* MakeLabel(QWidget* parent, int left, int top, int width, int height) {
  auto* label = new QLabel(parent);
  label->setGeometry(left, top, width, height);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// A link-coloured label that is only moved, not sized, so its text must be followed by adjustSize,
// as FormShow and FormActivate do.
QLabel* MakeLink(QWidget* parent, int left, int top, const QColor& colour) {
  auto* label = new QLabel(parent);
  label->move(left, top);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

}  // namespace

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
  SetDialogFrame(this, Shown(texts::kAbout), 440, 525);

  // Two columns under a sunken line at y 63: pictures and the version block on the left (x 5 to
  // 175), credits and the contact panel on the right (x 180 to 435).
  Image1 = new TImageBox(this, 66, 8, 48, 48);
  ImCap = new TImageBox(this, 187, 2, 240, 60);
  Bevel1 = new QFrame(this);
  Bevel1->setGeometry(0, 63, 440, 2);
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);

  Label2 = MakeLabel(this, 5, 71, 170, 25);
  Label3 = MakeLabel(this, 5, 95, 170, 25);
  Label15 = MakeLabel(this, 5, 119, 170, 21);
  Image2 = new TImageBox(this, 5, 153, 170, 234);
  Image3 = new TImageBox(this, 58, 408, 64, 64);

  LabelBog1 = MakeLabel(this, 180, 145, 255, 25);
  LabelBog2 = MakeLabel(this, 180, 170, 255, 25);
  Label8 = MakeLabel(this, 180, 200, 255, 25);
  Label9 = MakeLabel(this, 180, 225, 255, 25);
  Label10 = MakeLabel(this, 180, 255, 255, 20);
  Label11 = MakeLabel(this, 180, 275, 255, 80);
  Label11->setWordWrap(true);
  for (QLabel* label : {Label10, Label11}) label->setToolTip(Shown(texts::kMoreInHelp));

  Panel1 = new QFrame(this);
  Panel1->setGeometry(180, 360, 255, 126);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setAutoFillBackground(true);
  QPalette peach = Panel1->palette();
  peach.setColor(QPalette::Window, kFieldPeach);
  Panel1->setPalette(peach);

  // Children of Panel1, so positions are relative to it: Label16 at (5, 35) sits at (185, 395) in
  // the dialog.
  Label16 = new QLabel(Panel1);
  Label16->move(5, 35);
  LabelSite = MakeLink(Panel1, 5, 50, Qt::blue);
  Label17 = new QLabel(Panel1);
  Label17->move(100, 81);
  LabelMail = MakeLink(Panel1, 100, 96, Qt::red);
  for (QLabel* link : {LabelSite, LabelMail}) link->installEventFilter(this);

  // 48 frames at 60 ms: the letter wave's 24-frame period fits twice, so wrapping from frame 47 to
  // 0 shows no jump; the envelope's 20 frames match its frame % 20 ring loop.
  RxGIFAn1 = new TPaintedAnimation(Panel1, 48, 60, PaintLetterWave);
  RxGIFAn1->setGeometry(5, 3, 245, 30);
  RxGIFAn2 = new TPaintedAnimation(Panel1, 20, 70, PaintEnvelope);
  RxGIFAn2->setGeometry(20, 72, 60, 50);

  Button1 = new TKibQuizButton(Shown(texts::kOk), this);
  Button1->setGeometry(5, 490, 430, 30);
  connect(Button1, &QPushButton::clicked, this, [this] {
    PlayClick();
    close();
  });

  ApplyDialogScheme(this);
  for (QLabel* name : {LabelBog1, Label8, Label10, Label11, Label16, Label17}) {
    StyleValueName(name);
  }
  for (QLabel* value : {Label2, Label3, Label15, LabelBog2, Label9}) StyleValue(value);
  InstallHelpKey(this, kHelpAbout);
}

// Runs on every show from FormActivate; the four panel labels get a fixed 11-pixel face,
// underlined only for the two links.
void TFormAbout::ApplyFonts() {
  for (QLabel* label : {Label2, Label3, LabelBog1, Label8, Label10}) {
    label->setFont(DialogFont(kDialogFonts.about_label));
  }
  for (QLabel* label : {LabelBog2, Label9}) {
    label->setFont(DialogFont(kDialogFonts.about_label_medium));
  }
  for (QLabel* label : {Label15, Label11}) {
    label->setFont(DialogFont(kDialogFonts.about_label_small));
  }
  const QString small_face = QStringLiteral("MS Sans Serif");
  for (QLabel* label : {Label16, Label17, LabelSite, LabelMail}) {
    QFont font(small_face);
    font.setPixelSize(11);
    font.setUnderline(label == LabelSite || label == LabelMail);
    label->setFont(font);
  }
  Button1->setFont(DialogFont(kDialogFonts.about_button));
}

// Each picture is drawn over the full size of its box's tiled canvas and handed back, so the boxes
// get fresh images on every show.
void TFormAbout::FormShow() {
  const struct {
    TImageBox* box;
    const char* picture;
  } pictures[] = {{Image1, "GIcon048"}, {ImCap, "Caption"}, {Image2, "Zorik"}, {Image3, "Logo"}};
  for (const auto& p : pictures) {
    QImage canvas = p.box->TiledCanvas();
    DrawPicture(canvas, QString::fromLatin1(p.picture), 0, 0, canvas.width(), canvas.height());
    p.box->SetCanvas(canvas);
  }
  // One site address is configured, so there is no mirror to choose between.
  LabelSite->setText(QString::fromUtf8(config::kSiteUrl));
  LabelSite->adjustSize();
}

void TFormAbout::FormActivate() {
  setWindowTitle(Shown(texts::kAbout));
  ApplyFonts();
  Label2->setText(Shown(texts::kVersion));
  Label3->setText(Shown(texts::kReleaseDate));
  Label15->setText(Shown(texts::kTeam));
  LabelBog1->setText(Shown(texts::kServerProgrammer));
  LabelBog2->setText(Shown(texts::kTeam));
  Label8->setText(Shown(texts::kIdeaAuthor));
  Label9->setText(Shown(texts::kTeam));
  Label10->setText(Shown(texts::kSpecialThanks));
  Label11->setText(Shown(texts::kThanksText));
  Label16->setText(Shown(texts::kOfficialSite));
  Label17->setText(Shown(texts::kMail));
  LabelMail->setText(QString::fromUtf8(config::kMailAddress));
  // The second sizing matters for LabelSite: ApplyFonts has just changed its font after FormShow
  // sized it, and the label's size is also the link's clickable area.
  for (QLabel* label : {Label16, Label17, LabelSite, LabelMail}) label->adjustSize();
  RxGIFAn1->SetAnimate(true);
  RxGIFAn2->SetAnimate(true);
}

void TFormAbout::showEvent(QShowEvent* event) {
  FormShow();
  FormActivate();
  QDialog::showEvent(event);
}

void TFormAbout::hideEvent(QHideEvent* event) {
  RxGIFAn1->SetAnimate(false);
  RxGIFAn2->SetAnimate(false);
  QDialog::hideEvent(event);
}

void TFormAbout::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  PaintDialogBackground(canvas, 0, 0, width(), height());
}

// Only a left-button release on one of the two links is consumed; presses and every other event go
// on to QDialog.
bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == LabelSite) {
      LabelSiteClick();
      return true;
    }
    if (watched == LabelMail) {
      LabelMailClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The label's own text is the address; a failed open is not reported.
void TFormAbout::LabelSiteClick() { ShellOpen(QUrl(LabelSite->text())); }

void TFormAbout::LabelMailClick() {
  // The mail label holds the bare address, so the mailto: scheme is added here; when nothing opens
  // it, a box titled like the dialog says so.
  if (!ShellOpen(QUrl(QStringLiteral("mailto:") + LabelMail->text()))) {
    QMessageBox::information(this, windowTitle(), Shown(texts::kAutoMethodFailed));
  }
}
