/*
 * Builds the passport window: nick and city fields each with a lamp image, continent and country
 * lists run by a country picker, a sex list and an Ok button. Every change is written straight
 * into the settings object as it happens: the country through the picker's callback, the sex on
 * each index change, and the nick or city only while both fields pass the check. UpdateValidity
 * redraws both lamps, sets passport_valid_ and enables or disables Ok; that flag also decides
 * whether Ok, Escape or the close box may end the window. The event filter refuses typed
 * characters that the check rejects before they reach either edit. FormShow loads the fields from
 * the settings each time the window is shown.
 */
#include "club/Kib_FServerInfo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "club/CountryPicker.h"
#include "club/TextCheck.h"
#include "club/WorldWindows.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/QtText.h"
#include "promo/DialogKit.h"
#include "settings/Settings.h"

using namespace zagadrix;

namespace {

constexpr int kWidth = 210;
constexpr int kHeight = 357;
constexpr int kLampSize = 24;

// The label is not stored anywhere; the dialog owns it as its parent.
QLabel* MakeLabel(QWidget* parent, const TWindowText& text, int top) {
  auto* label = new QLabel(Shown(text), parent);
  label->setGeometry(5, top, 200, 28);
  label->setFont(DialogFont(24));
  StyleValueName(label);
  return label;
}

// The edit is 170 pixels wide, which leaves room for the 24-pixel lamp placed at x 180 beside it.
QLineEdit* MakeEdit(QWidget* parent, int top, int max_length) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(5, top, 170, 24);
  edit->setMaxLength(max_length);
  edit->setFont(DialogFont(16));
  return edit;
}

QComboBox* MakeList(QWidget* parent, int top) {
  auto* list = new QComboBox(parent);
  list->setGeometry(5, top, 200, 23);
  list->setFont(DialogFont(16));
  return list;
}

// Each CheckText result other than kTextCyrillic and kTextLatin, kTextBad included, gets
// "LampR24".
const char* LampName(int check) {
  switch (check) {
    case club::kTextCyrillic:
      return "LampY24";
    case club::kTextLatin:
      return "LampG24";
    default:
      return "LampR24";
  }
}

}  // namespace

TFormServerInfo::TFormServerInfo(TKibSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  SetDialogFrame(this, Shown(texts::kPassport), kWidth, kHeight);
  setFont(DialogFont(18));
  Image1 = new TImageBox(this, 5, 5, 48, 48);
  ImageTitle = new TImageBox(this, 55, 5, 150, 48);
  auto* separator = new QFrame(this);
  separator->setGeometry(5, 56, 200, 3);
  separator->setAutoFillBackground(true);
  QPalette line = separator->palette();
  line.setColor(QPalette::Window, kFieldTextPurple);
  separator->setPalette(line);

  MakeLabel(this, texts::kNickLabel, 60);
  EditNick = MakeEdit(this, 90, club::kLongestNick);
  LampNick = new TImageBox(this, 180, 90, kLampSize, kLampSize);
  MakeLabel(this, texts::kCountryLabel, 120);
  ComboContinent = MakeList(this, 150);
  ComboCountry = MakeList(this, 175);
  MakeLabel(this, texts::kCityLabel, 200);
  EditCity = MakeEdit(this, 230, club::kLongestCity);
  LampCity = new TImageBox(this, 180, 230, kLampSize, kLampSize);
  MakeLabel(this, texts::kSexLabel, 260);
  ComboSex = MakeList(this, 290);
  ComboSex->addItems({Shown(texts::kMale), Shown(texts::kFemale)});
  ButtonOk = new TKibQuizButton(Shown(texts::kOk), this);
  ButtonOk->setGeometry(5, 322, 200, 30);
  ButtonOk->setAutoDefault(false);
  ButtonOk->setFont(DialogFont(18, true));
  ButtonOk->setGrayDis(true);  // a disabled button shows a grey caption

  picker_ = new TCountryPicker(ComboContinent, ComboCountry, false, this);
  // The country is stored the moment the picker reports a new code, whether or not the passport is
  // valid.
  picker_->CodeChanged = [this](const std::string& code) { settings_.ServerCountry = code; };
  // The filters let eventFilter see key presses in both edits before the edits handle them.
  EditNick->installEventFilter(this);
  EditCity->installEventFilter(this);
  connect(EditNick, &QLineEdit::textChanged, this, &TFormServerInfo::NickChange);
  connect(EditCity, &QLineEdit::textChanged, this, &TFormServerInfo::CityChange);
  connect(ComboSex, &QComboBox::currentIndexChanged, this,
          [this](int index) { settings_.ServerSex.assign(1, index == 0 ? 'M' : 'W'); });
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    PlayClick();
    if (passport_valid_) accept();
  });
  ApplyDialogScheme(this);
}

void TFormServerInfo::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TFormServerInfo::FormShow() {
  DrawTitle();
  QImage earth = Image1->TiledCanvas();
  DrawPicture(earth, QStringLiteral("Earth48"), 0, 0, 48, 48);
  Image1->SetCanvas(earth);
  // Filling the fields runs their change events, which store only what is already stored.
  {
    // With signals blocked, loading the fields does not call NickChange or CityChange;
    // UpdateValidity then runs once, after both fields are filled, so the lamps and Ok reflect
    // both loaded values.
    const QSignalBlocker nick(EditNick), city(EditCity);
    EditNick->setText(ToQString(settings_.ServerNick));
    EditCity->setText(ToQString(settings_.ServerCity));
  }
  UpdateValidity();
  {
    const QSignalBlocker sex(ComboSex);
    // A stored "M" selects index 0; any other value, an empty one included, selects index 1.
    ComboSex->setCurrentIndex(settings_.ServerSex == "M" ? 0 : 1);
  }
  picker_->SetCode(settings_.ServerCountry);
}

void TFormServerInfo::DrawTitle() {
  QImage canvas = ImageTitle->TiledCanvas();
  QPainter painter(&canvas);
  painter.setFont(DialogFont(28));
  DrawShadowText(painter, Shown(texts::kPassport), 0, canvas.width(), 'c', kHeadingPurple, 10);
  painter.end();
  ImageTitle->SetCanvas(canvas);
  setWindowTitle(Shown(texts::kPassport));
}

void TFormServerInfo::DrawLamp(TImageBox* lamp, int check) {
  QImage canvas = lamp->TiledCanvas();
  DrawPicture(canvas, QString::fromLatin1(LampName(check)), 0, 0, kLampSize, kLampSize);
  lamp->SetCanvas(canvas);
}

void TFormServerInfo::UpdateValidity() {
  const int nick = club::CheckText(FromQString(EditNick->text()), club::kCheckNick);
  const int city = club::CheckText(FromQString(EditCity->text()), club::kCheckCity);
  DrawLamp(LampNick, nick);
  DrawLamp(LampCity, city);
  // A field passes when its result is anything other than kTextBad, for example kTextCyrillic or
  // kTextLatin.
  passport_valid_ = nick != club::kTextBad && city != club::kTextBad;
  ButtonOk->setEnabled(passport_valid_);
}

void TFormServerInfo::NickChange() {
  UpdateValidity();
  // The nick is stored, cut to kNickLength characters, only while both fields pass, so typing a
  // good nick while the city is bad leaves the old stored nick in place.
  if (passport_valid_) settings_.ServerNick = FromQString(EditNick->text()).substr(0, kNickLength);
}

void TFormServerInfo::CityChange() {
  UpdateValidity();
  if (passport_valid_) settings_.ServerCity = FromQString(EditCity->text()).substr(0, kCityLength);
}

void TFormServerInfo::FocusBadField() {
  // If the nick passes, the focus goes to the city, since only one of the two fields can then be
  // holding the window open.
  const bool nick_bad =
      club::CheckText(FromQString(EditNick->text()), club::kCheckNick) == club::kTextBad;
  (nick_bad ? EditNick : EditCity)->setFocus();
}

void TFormServerInfo::reject() {
  if (passport_valid_) {
    QDialog::reject();
  } else {
    FocusBadField();
  }
}

void TFormServerInfo::closeEvent(QCloseEvent* event) {
  if (passport_valid_) {
    QDialog::closeEvent(event);
  } else {
    // Ignoring the event keeps the window open while the passport is not valid.
    event->ignore();
    FocusBadField();
  }
}

bool TFormServerInfo::eventFilter(QObject* watched, QEvent* event) {
  // A typed character the check does not allow is refused; editing keys pass.
  if ((watched == EditNick || watched == EditCity) && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Only a single printable character is checked: text below a space, DEL, empty text (arrows,
    // Backspace) and longer texts all pass. Returning true swallows the key.
    if (text.size() == 1 && text[0] >= QChar(' ') && text[0] != QChar(0x7F) &&
        club::CheckText(FromQString(text), club::kCheckCharacter) == club::kTextBad) {
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormServerInfo::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  PaintDialogBackground(canvas, 0, 0, width(), height());
}

namespace zagadrix {

void OpenPassportWindow(QWidget* parent) {
  // The window edits the program's own Settings() in place; closing it does not undo any change
  // already stored.
  TFormServerInfo window(Settings(), parent);
  window.exec();
}

}  // namespace zagadrix
