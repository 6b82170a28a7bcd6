/*
 * A small modal notice dialog with a warning icon, two text lines, a clickable link and an OK
 * button. The constructor places the controls at fixed positions. Before the dialog appears,
 * showEvent calls FormShow, which widens the window for long texts and hides empty lines. An event
 * filter on the link label turns a left-button release into opening the link through ShellOpen.
 * ShowMessageWindow makes a new window for each call, runs it modally and relies on
 * WA_DeleteOnClose to free it.
 */
#include "promo/FLink.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

#include "media/QtText.h"
#include "promo/DialogKit.h"
#include "promo/Help.h"
#include "promo/WindowTexts.h"

using namespace zagadrix;

TFormLink::TFormLink(const QString& line1, const QString& line2, const QString& link,
                     QWidget* parent)
    : QDialog(parent), line1_(line1), line2_(line2), link_(link) {
  SetDialogFrame(this, Shown(texts::kAttention), kWidth, 90);
  // Closing the window frees it, so the caller that created it with new does not delete it.
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(QApplication::font());

  Image1 = new QLabel(this);
  Image1->setGeometry(5, 5, 48, 48);
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));

  Label1 = new QLabel(this);
  Label1->move(59, 5);
  Label2 = new QLabel(this);
  Label2->move(59, 21);
  Label3 = new QLabel(this);
  Label3->move(59, 37);
  QPalette link_palette = Label3->palette();
  link_palette.setColor(QPalette::WindowText, Qt::blue);
  Label3->setPalette(link_palette);
  QFont link_font = Label3->font();
  link_font.setUnderline(true);
  Label3->setFont(link_font);
  Label3->setCursor(Qt::PointingHandCursor);
  // Mouse events of the link label reach eventFilter below.
  Label3->installEventFilter(this);

  Button1 = new QPushButton(Shown(texts::kOk), this);
  Button1->setGeometry(5, 58, 390, 27);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::close);

  InstallHelpKey(this, kHelpClub);
}

void TFormLink::FormShow() {
  // The test counts characters. A 51-character line widens the window from 400 to 620 and the
  // button to 610.
  if (line1_.size() > kWideAfter || line2_.size() > kWideAfter || link_.size() > kWideAfter) {
    setFixedSize(kWideWidth, height());
    Button1->resize(kWideWidth - 10, Button1->height());
  }
  const struct {
    QLabel* label;
    const QString& text;
  } lines[] = {{Label1, line1_}, {Label2, line2_}, {Label3, link_}};
  for (const auto& line : lines) {
    line.label->setText(line.text);
    line.label->adjustSize();
    line.label->setVisible(!line.text.isEmpty());
  }
}

void TFormLink::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

bool TFormLink::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label3 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Label3Click();
    // Returning true consumes the release, so the label does not handle it further.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormLink::Label3Click() { ShellOpen(QUrl::fromUserInput(link_)); }

namespace zagadrix {

void ShowMessageWindow(const QString& line1, const QString& line2, const QString& link) {
  auto* window = new TFormLink(line1, line2, link, QApplication::activeWindow());
  window->exec();
}

void ShowMessageWindow(const std::string& line1, const std::string& line2,
                       const std::string& link) {
  ShowMessageWindow(ToQString(line1), ToQString(line2), ToQString(link));
}

}  // namespace zagadrix
