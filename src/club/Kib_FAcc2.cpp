/*
 * The member's own card editor, opened from the account window's page 5: fourteen line edits in
 * two columns of seven, a framed photo box on the right and three buttons. The edits are filled
 * from Club().CurrentUser.Info on the first show, and any later edit enables the update button,
 * which sends the whole card to the server and reads it back. Clicking the photo asks for a file
 * through the replaceable ChoosePhotoFile, checks it, shows it and enables the photo button. That
 * button checks the file again, uploads it and fetches the stored photo into the shared own-photo
 * picture that page 5 draws.
 */
#include "club/Kib_FAcc2.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "club/AccountPainting.h"
#include "club/AccountTexts.h"
#include "club/ClubAddresses.h"
#include "club/ClubPhotos.h"
#include "club/HttpTransport.h"
#include "club/PhotoUpload.h"
#include "club/UUsers.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/QtText.h"
#include "promo/DialogKit.h"
#include "promo/FLink.h"
#include "promo/Help.h"

using namespace zagadrix;
using namespace zagadrix::club;
namespace at = zagadrix::acctexts;

namespace {

// One card field: the picture resource drawn beside its edit and the edit's maximum length.
struct CardField {
  const char* icon;
  int max_length;
};

// The fields in the order of the two columns: left top to bottom, then right.
constexpr CardField kCardFields[TFAcc2::kFields] = {
    {"GAcName1", 20},      {"GAcName2", 20},    {"GAcAbout", 50},    {"GAcTelephone", 20},
    {"GAcEMail", 50},      {"GAcWebSite", 50},  {"GAcSkype", 50},    {"GAcOK", 50},
    {"GAcVK", 50},         {"GAcTelegram", 50}, {"GAcFaceBook", 60}, {"GAcTwitter", 50},
    {"GAcInstagramm", 50}, {"GAcYouTube", 50}};

// The card's texts in the same order.
std::array<std::string*, TFAcc2::kFields> CardTexts(TInfo14& c) {
  // The pointers point into `c`, so they are valid only while that card lives; the order matches
  // kCardFields and the edits.
  return {&c.Name1, &c.Name2, &c.About,    &c.Telephone, &c.EMailO,  &c.WebSite,    &c.Skype,
          &c.OK,    &c.VK,    &c.Telegram, &c.FaceBook,  &c.Twitter, &c.Instagramm, &c.YouTube};
}

// The default chooser; the filter offers JPEG files first, or any file. A cancelled dialog returns
// an empty string.
QString PickPhotoFile(QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                      QStringLiteral("JPEG (*.jpg *.jpeg);;* (*)"));
}

}  // namespace

// ChoosePhotoFile is a member set to PickPhotoFile, so Image1Click calls whatever chooser it holds
// at click time.
TFAcc2::TFAcc2(QWidget* parent) : QDialog(parent), ChoosePhotoFile(PickPhotoFile) {
  SetDialogFrame(this, Shown(at::kPageAccount), kWidth, kHeight);

  Image1 = new TImageBox(this, 500, 5, 240, 290);
  Image1->setCursor(Qt::PointingHandCursor);
  // The dialog filters the photo box's events, so a left-button release on it reaches Image1Click
  // through eventFilter.
  Image1->installEventFilter(this);

  for (int i = 0; i < kFields; ++i) {
    // Fields 0 to 6 go in the left column at x 5, and fields 7 to 13 go in the right column at x
    // 255. The rows are 35 apart, so field 9 sits at x 255 and y 5 + 35·2 = 75.
    const int left = i < 7 ? 5 : 255;
    const int top = 5 + 35 * (i % 7);
    Icons[i] = new QLabel(this);
    Icons[i]->setGeometry(left, top, 32, 32);
    Edits[i] = new QLineEdit(this);
    Edits[i]->setGeometry(left + 35, top, 200, 31);
    Edits[i]->setFont(AccountFont(16, true, true));
    Edits[i]->setMaxLength(kCardFields[i].max_length);
  }

  Label1 = new QLabel(this);
  Label1->setGeometry(5, 255, 485, 40);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  Label1->setFont(AccountFont(14, true, true));

  // Every button gets the same full-width geometry and plays the click sound before its handler
  // runs; captions are set later, in FirstPaint.
  const auto button = [&](int top, std::function<void()> handler) {
    auto* b = new TKibQuizButton(QString(), this);
    b->setGeometry(5, top, 735, 45);
    b->setGrayDis(true);  // a disabled button shows a grey caption
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [handler] {
      PlayClick();
      handler();
    });
    return b;
  };
  ButtonOkI = button(305, [this] { ButtonOkIClick(); });
  ButtonOKF = button(350, [this] { ButtonOKFClick(); });
  ButtonCancel = button(395, [this] { reject(); });
  ApplyDialogScheme(this);
  InstallHelpKey(this, kHelpClub);
}

void TFAcc2::showEvent(QShowEvent* event) {
  // The card is filled only on the first show, so showing the dialog again does not overwrite what
  // the member has typed.
  if (!painted_) {
    painted_ = true;
    FirstPaint();
  }
  QDialog::showEvent(event);
}

void TFAcc2::FirstPaint() {
  setWindowTitle(Shown(at::kPageAccount));
  Label1->setText(Shown(at::kCardVisible));
  ButtonOkI->setText(Shown(at::kUpdateInfo));
  ButtonOKF->setText(Shown(at::kRefreshPhoto));
  ButtonCancel->setText(Shown(at::kClose));

  const auto texts = CardTexts(Club().CurrentUser.Info);
  for (int i = 0; i < kFields; ++i) {
    QImage icon(32, 32, QImage::Format_ARGB32_Premultiplied);
    // Filling with the button colour first gives the icon's transparent parts the dialog's colour
    // instead of undefined pixels.
    icon.fill(palette().color(QPalette::Button));
    DrawPicture(icon, QString::fromLatin1(kCardFields[i].icon), 0, 0, 32, 32);
    Icons[i]->setPixmap(QPixmap::fromImage(icon));
    Edits[i]->setToolTip(Shown(at::kCardHints[i]));
    Edits[i]->setText(ToQString(*texts[i]));
    // Each edit is connected only after its text is set, so filling the card does not enable the
    // update button. It is still disabled explicitly below.
    connect(Edits[i], &QLineEdit::textChanged, this, [this] { ButtonOkI->setEnabled(true); });
  }
  // A null photo makes DrawPhoto draw the sex-based no-photo picture instead.
  DrawPhoto(Club().OwnPhotoLoaded ? &OwnPhotoPicture() : nullptr);
  ButtonOkI->setEnabled(false);
  ButtonOKF->setEnabled(false);
}

void TFAcc2::DrawPhoto(const QImage* photo) {
  QImage canvas = Image1->TiledCanvas();
  if (photo) {
    DrawImageAt(canvas, *photo, 20, 20, kPhotoWidth, kPhotoHeight);
  } else {
    DrawPicture(canvas,
                Club().CurrentUser.Sex == 'M' ? QStringLiteral("GAcNoM") : QStringLiteral("GAcNoF"),
                20, 20, kPhotoWidth, kPhotoHeight);
  }
  DrawPicture(canvas, QStringLiteral("GAcFrame"), 0, 0, 240, 290);
  Image1->SetCanvas(canvas);
}

void TFAcc2::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  PaintDialogBackground(canvas, 0, 0, width(), height());
}

bool TFAcc2::eventFilter(QObject* watched, QEvent* event) {
  // Only a left-button release on the photo box is consumed. Every other event goes on to
  // QDialog's filter.
  if (watched == Image1 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Image1Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFAcc2::Image1Click() {
  // A null chooser and a cancelled dialog both give an empty path, and nothing changes.
  const QString file = ChoosePhotoFile ? ChoosePhotoFile(this) : QString();
  if (file.isEmpty()) return;
  const auto photo = LoadMemberPhoto(file);
  // A rejected file leaves the earlier choice in photo_file_ and the photo button's state as they
  // were.
  if (!photo) {
    ShowMessageWindow(Shown(at::kPhotoShape));
    return;
  }
  photo_file_ = file;
  DrawPhoto(&*photo);
  ButtonOKF->setEnabled(true);
}

void TFAcc2::ButtonOkIClick() {
  TKibUser& user = Club().CurrentUser;
  // The card is built from the edits alone. If saving fails, the update button stays enabled so
  // the member can send it again.
  TInfo14 card;
  const auto texts = CardTexts(card);
  for (int i = 0; i < kFields; ++i) *texts[i] = FromQString(Edits[i]->text());
  if (!SaveInfoCard(SharedHttpClient(), Addresses().Account(), user.Nick, user.Pw, card)) return;
  ButtonOkI->setEnabled(false);
  // The user's card is cleared before the read, so afterwards it holds only what ReadInfoCard
  // writes into it.
  user.Info = TInfo14{};
  ReadInfoCard(SharedHttpClient(), Addresses().Account(), user.Nick, user.Info);
}

void TFAcc2::ButtonOKFClick() {
  // The file is checked again: it may have changed since it was chosen.
  if (photo_file_.isEmpty() || !LoadMemberPhoto(photo_file_)) {
    ShowMessageWindow(Shown(at::kUploadFailed));
    return;
  }
  // The nick is copied, and the password is only referenced from the club state.
  const std::string nick = Club().CurrentUser.Nick;
  const std::string& pw = Club().CurrentUser.Pw;
  // The path is converted to the local 8-bit file-name encoding before it is passed to the upload.
  if (!UploadPhoto(QFile::encodeName(photo_file_).toStdString(), nick, pw, PhotoStore()).ok()) {
    ShowMessageWindow(Shown(at::kUploadFailed));
    return;
  }
  // The flag follows the fetch result. Page 5 reads it when it is redrawn after this dialog
  // closes.
  Club().OwnPhotoLoaded = FetchPhotoInto(nick, OwnPhotoPicture());
  DrawPhoto(Club().OwnPhotoLoaded ? &OwnPhotoPicture() : nullptr);
  ButtonOKF->setEnabled(false);
}
