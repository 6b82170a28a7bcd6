// The account window itself and its first page. Pages 2 to 6 are in Kib_FAcc1Pages.cpp.
#include "club/Kib_FAcc1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPainter>
#include <QResizeEvent>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include "CipherConstants.h"
#include "club/AccountPainting.h"
#include "club/AccountRules.h"
#include "club/AccountTexts.h"
#include "club/ClubAddresses.h"
#include "club/ClubPhotos.h"
#include "club/CountryPicker.h"
#include "club/HttpTransport.h"
#include "club/UUsers.h"
#include "game/GameState.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/QtText.h"
#include "media/Resources.h"
#include "promo/DialogKit.h"
#include "promo/FLink.h"
#include "promo/Help.h"
#include "settings/ProtectedText.h"
#include "settings/Settings.h"

using namespace zagadrix;
using namespace zagadrix::club;
namespace at = zagadrix::acctexts;

namespace {

// The edits and boxes of page 1: bold red text on pale yellow; the password shows "#".
const QString kFieldStyle = QStringLiteral(
    "QLineEdit, QComboBox { color: rgb(255, 0, 0); background: rgb(255, 255, 200); "
    "lineedit-password-character: 35; }"
    "QCheckBox { color: rgb(255, 0, 0); background: rgb(255, 255, 200); }");

// Adds the colon after a field label; the e-mail label is drawn without it.
QString Labelled(const TWindowText& text) { return Shown(text) + QLatin1Char(':'); }

// The texts of the club windows are code page 1251 in the club state.
QString Q(const std::string& text) { return ToQString(text); }

}  // namespace

// When the setup names no user file, the window falls back to the user file beside the executable.
TFAcc1::TFAcc1(TFAcc1Setup setup, QWidget* parent) : QDialog(parent), setup_(std::move(setup)) {
  user_file_ = setup_.UserFile.empty() ? UserFilePath(ExeDir()) : setup_.UserFile;
  SetDialogFrame(this, Shown(at::kClub), kWidth, kHeight);

  // The title strip and the icon sit above the tabs; DrawCaption and DrawIcon paint them by
  // copying the matching part of the window background.
  ImageCap = new QLabel(this);
  ImageCap->setGeometry(58, 5, 605, 48);
  ImageIco = new QLabel(this);
  ImageIco->setGeometry(5, 5, 48, 48);

  ButtonOk = new TKibQuizButton(Shown(texts::kOk), this);
  ButtonOk->setGeometry(5, 550, 710, 45);
  ButtonOk->setFont(AccountFont(20));
  ButtonOk->setAutoDefault(false);
  // OK only closes the dialog with accept(); the edit, list and picker handlers have already
  // written each change into Club().CurrentUser.
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    PlayClick();
    accept();
  });

  PageControl1 = new QTabWidget(this);
  PageControl1->setGeometry(5, 60, 710, 480);
  // Low tabs leave the pages room for their full 702 × 452 image.
  PageControl1->tabBar()->setStyleSheet(
      QStringLiteral("QTabBar::tab { height: 22px; padding: 0 8px; }"));
  // Six tabs (account, results, top ten, kibs, about me, chairman), captioned later in FormShow.
  for (int i = 0; i < 6; ++i) {
    // Each page holds a sheet of the image's size, centred on the page, that carries the image
    // and the page's controls, so that both use the image's coordinates.
    auto* page = new QWidget;
    Sheets[i] = new QWidget(page);
    Sheets[i]->setGeometry(0, 0, kPageWidth, kPageHeight);
    // The page, not the sheet, is filtered: its Resize event lets eventFilter centre the sheet on
    // it.
    page->installEventFilter(this);
    Images[i] = new TImageBox(Sheets[i], 0, 0, kPageWidth, kPageHeight);
    PageControl1->addTab(page, QString());
  }
  CreatePage1(Sheets[0]);
  CreatePages2To6();
  // Each tab switch redraws the newly shown page through DrawPage.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) { DrawPage(index); });

  // Opening, step 1: the edit flag is armed; the user file's buttons as the club state says.
  edit_armed_ = true;
  // Checking the box also switches the edit to Password echo through its toggled handler; the
  // explicit call hides the password even when the box was already checked.
  CheckBox1->setChecked(true);
  Edit2->setEchoMode(QLineEdit::Password);
  const TClubState& club = Club();
  // Save needs an account and no saved user file; Delete needs a saved file.
  Button3->setEnabled(Game().AccountState > kNoAccount && !club.UserFileSaved);
  Button4->setEnabled(club.UserFileSaved);
  // Step 2: a signed-out window starts from a fresh scratch record.
  if (Game().AccountState == kNoAccount) ResetSignedOutFields(Club().CurrentUser);

  InstallHelpKey(this, kHelpClub);
}

TFAcc1::~TFAcc1() = default;

// Builds page 1 on its sheet in the image's coordinates: four input edits, two read-only edits,
// two check boxes, the continent, country and sex lists, four action buttons and the star label.
void TFAcc1::CreatePage1(QWidget* page) {
  const auto edit = [&](int left, int top, int width, int max_length) {
    auto* e = new QLineEdit(page);
    e->setGeometry(left, top, width, 30);
    e->setFont(AccountFont(20));
    e->setMaxLength(max_length);
    e->setStyleSheet(kFieldStyle);
    return e;
  };
  // Each edit's maximum length is the club's limit for its field. Edit3 (the country's short name)
  // and Edit6 (the registration date) only display text.
  Edit1 = edit(10, 89, 165, static_cast<int>(kLongestAccountNick));
  Edit2 = edit(10, 163, 165, static_cast<int>(kLongestPassword));
  Edit4 = edit(240, 89, 165, static_cast<int>(kLongestAccountCity));
  Edit5 = edit(240, 163, 165, static_cast<int>(kLongestEMail));
  Edit3 = edit(10, 313, 215, 32);
  Edit6 = edit(240, 313, 165, 16);
  Edit3->setEnabled(false);
  Edit6->setEnabled(false);
  for (QLineEdit* e : {Edit1, Edit2, Edit4, Edit5}) {
    // The filter lets eventFilter refuse keys the field does not accept.
    e->installEventFilter(this);
    // Every change goes straight into Club().CurrentUser. The password edit also rebuilds the
    // protected copy PwC, so Pw and PwC always match.
    connect(e, &QLineEdit::textChanged, this, [this, e](const QString& text) {
      TKibUser& user = Club().CurrentUser;
      const std::string value = FromQString(text);
      if (e == Edit1) user.Nick = value;
      if (e == Edit4) user.City = value;
      if (e == Edit5) user.EMail = value;
      if (e == Edit2) {
        user.Pw = value;
        user.PwC = EncodeProtected(value, config::kKeyAccount);
      }
      // A nick or password change enables Save only after the edit flag is disarmed by the first
      // mouse move over page 1, and never while RefreshAccountPage is filling the edits.
      if ((e == Edit1 || e == Edit2) && !edit_armed_ && !filling_) Button3->setEnabled(true);
      FieldChanged();
    });
  }

  const auto check = [&](const TWindowText& caption, int left, int top, int width) {
    auto* box = new QCheckBox(Shown(caption), page);
    box->setGeometry(left, top, width, 24);
    box->setFont(AccountFont(20));
    box->setStyleSheet(kFieldStyle);
    return box;
  };
  CheckBox1 = check(at::kHidePassword, 10, 198, 215);
  CheckBox2 = check(at::kPlayRated, 255, 378, 400);
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool hide) {
    Edit2->setEchoMode(hide ? QLineEdit::Password : QLineEdit::Normal);
  });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });

  const auto combo = [&](int left, int top, int width) {
    auto* c = new QComboBox(page);
    c->setGeometry(left, top, width, 30);
    c->setFont(AccountFont(20));
    c->setStyleSheet(kFieldStyle);
    return c;
  };
  ComboBox1 = combo(10, 250, 215);
  ComboBox2 = combo(10, 283, 215);
  ComboBox3 = combo(240, 250, 165);
  ComboBox3->addItems({Shown(at::kMale), Shown(at::kFemale)});
  // activated fires only on a user's choice, not on setCurrentIndex, so RefreshAccountPage never
  // rewrites Sex by filling the list.
  connect(ComboBox3, &QComboBox::activated, this,
          [this](int index) { Club().CurrentUser.Sex = index == 0 ? 'M' : 'W'; });
  // The picker owns neither list: ComboBox1 is its continent list and ComboBox2 its country list.
  picker_ = std::make_unique<TCountryPicker>(ComboBox1, ComboBox2);
  picker_->CodeChanged = [this](const std::string& code) { CountryChanged(code); };

  // Each action button plays the click and then calls its handler through a member-function
  // pointer.
  const auto button = [&](const TWindowText& caption, int top, void (TFAcc1::*handler)()) {
    auto* b = new TKibQuizButton(Shown(caption), page);
    b->setGeometry(455, top, 237, 45);
    b->setFont(AccountFont(16));
    b->setGrayDis(true);  // a disabled button shows a grey caption
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, handler] {
      PlayClick();
      (this->*handler)();
    });
    return b;
  };
  Button1 = button(at::kCreate, 80, &TFAcc1::Button1Click);
  Button2 = button(at::kSignIn, 155, &TFAcc1::Button2Click);
  Button3 = button(at::kSave, 240, &TFAcc1::Button3Click);
  Button4 = button(at::kDelete, 305, &TFAcc1::Button4Click);

  RxGIFAn1 = new QLabel(page);
  RxGIFAn1->setGeometry(194, 365, 44, 44);
  RxGIFAn1->setAlignment(Qt::AlignCenter);
  RxGIFAn1->setAttribute(Qt::WA_TranslucentBackground);

  // The first mouse move over the page disarms the edit flag.
  Images[0]->setMouseTracking(true);
  // Mouse tracking is on, so this filter also receives moves made with no button pressed, which
  // disarm the edit flag.
  Images[0]->installEventFilter(this);
}

void TFAcc1::showEvent(QShowEvent* event) {
  // showEvent can come again after the window is hidden and shown again; the opening requests and
  // the first drawing run only on the first show.
  if (!shown_once_) {
    shown_once_ = true;
    FormShow();
  }
  QDialog::showEvent(event);
}

void TFAcc1::FormShow() {
  // The requests block until they are done and run before anything is drawn, so page 1 is first
  // drawn with the account data and member count already read.
  OpeningRequests();
  // Step 4: page 1, the icon with its lamp, the title strip, the country list, the captions.
  PageControl1->setCurrentIndex(0);
  const TWindowText captions[6] = {at::kPageAccount, at::kPageResults, at::kPageTopTen,
                                   at::kPageKibs,    at::kPageAboutMe, at::kPageChairman};
  for (int i = 0; i < 6; ++i) PageControl1->setTabText(i, Shown(captions[i]));
  setWindowTitle(Shown(at::kClub));
  DrawIcon();
  DrawCaption();
  RefreshAccountPage();
}

// Reads, in order, the top ten, the signed-in user's totals and place, the member count, the
// user's own photo and card, and the chairman's card. ReadChairman must follow ReadTopTen, since
// the chairman is the first nick of the top ten.
void TFAcc1::OpeningRequests() {
  TClubState& club = Club();
  HttpTransport& http = SharedHttpClient();
  const bool signed_in = Game().AccountState > kNoAccount;
  club.TopTenRead = ReadTopTen(http, Addresses().Account(), club.TopTen);
  if (signed_in) ReadTotalsAndPlace();
  const auto count = ReadMemberCount(http, Addresses().Account());
  // -1 marks a count that was not read; DrawPage1 shows the count only when MemberCountRead is
  // set.
  club.MemberCount = count.value_or(-1);
  club.MemberCountRead = count.has_value();
  if (signed_in) {
    club.OwnPhotoLoaded = FetchPhotoInto(club.CurrentUser.Nick, OwnPhotoPicture());
    ReadOwnCard();
  }
  ReadChairman();
}

void TFAcc1::ReadTotalsAndPlace() {
  TClubState& club = Club();
  const TKibUser& user = club.CurrentUser;
  // ReadGameTotals fills CurrentGame(), whose Rating ReadPlace then uses, so these two reads
  // cannot swap places.
  const bool totals = club::ReadGameTotals(SharedHttpClient(), Addresses().Account(), user.Nick,
                                           user.Pw, CurrentGame());
  const auto place = ReadPlace(SharedHttpClient(), Addresses().Account(), CurrentGame().Rating);
  CurrentGame().Place = place.value_or(-1);
  // The totals count as read only when both reads succeeded.
  club.TotalsRead = totals && place.has_value();
}

void TFAcc1::ReadOwnCard() {
  TKibUser& user = Club().CurrentUser;
  // The card is cleared first, so a failed read leaves an empty card rather than the previous
  // user's.
  user.Info = TInfo14{};
  ReadInfoCard(SharedHttpClient(), Addresses().Account(), user.Nick, user.Info);
}

void TFAcc1::ReadChairman() {
  TClubState& club = Club();
  // Cleared first for the same reason; with no nick at the top of the top ten, the card stays
  // empty.
  club.ChairmanCard = TInfo14{};
  const std::string& nick = club.TopTen[0].Nick;
  // An empty top ten has no chairman to ask about.
  if (nick.empty()) {
    club.ChairmanPhotoLoaded = false;
    return;
  }
  ReadInfoCard(SharedHttpClient(), Addresses().Account(), nick, club.ChairmanCard);
  club.ChairmanPhotoLoaded = FetchPhotoInto(nick, ChairmanPhotoPicture());
}

void TFAcc1::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The window background; DrawIcon and DrawCaption copy parts of the same image, so their labels
  // blend into it.
  painter.drawImage(0, 0, LoadJpegResource(QStringLiteral("BGAccount")));
}

void TFAcc1::DrawIcon() {
  QImage canvas(48, 48, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&canvas);
    // Copies the background area under ImageIco (5, 5, 48 × 48), so the icon matches the window
    // around it.
    painter.drawImage(QPoint(0, 0), LoadJpegResource(QStringLiteral("BGAccount")),
                      QRect(ImageIco->geometry()));
  }
  DrawPicture(canvas, QStringLiteral("Account48"), 0, 0, 48, 48);
  // The account-state lamp covers the icon's top-right quarter.
  DrawPicture(canvas, LampPicture(Game().AccountState), 24, 0, 24, 24);
  ImageIco->setPixmap(QPixmap::fromImage(canvas));
}

void TFAcc1::DrawCaption() {
  QImage canvas(605, 48, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&canvas);
  painter.drawImage(QPoint(0, 0), LoadJpegResource(QStringLiteral("BGAccount")),
                    QRect(ImageCap->geometry()));
  painter.setFont(AccountFont(40));
  const QString title = Shown(at::kClub);
  painter.save();
  // NarrowToFit runs between save and restore, so its change to the painter ends with the title.
  NarrowToFit(painter, painter.fontMetrics().horizontalAdvance(title), 0, 605, 0, 605);
  DrawShadowText(painter, title, 0, 605, 'c', Qt::yellow, 5);
  painter.restore();
  // The painter must end before the image is turned into a pixmap.
  painter.end();
  ImageCap->setPixmap(QPixmap::fromImage(canvas));
}

void TFAcc1::DrawStar() {
  static const char* const kStars[] = {"StarR0", "StarY0", "StarG0"};
  const int state = Game().AccountState;
  // Only the signed-in and rated states pick their star by state - 1; every other state shows the
  // first star.
  const char* name = kStars[(state == kAccountSignedIn || state == kRatedGame) ? state - 1 : 0];
  // Each call makes a new movie parented to the window; the previous one is scheduled for deletion
  // once the label has switched to the new one.
  auto* movie = new QMovie(ResourcePath(QString::fromLatin1(name)), QByteArray(), this);
  RxGIFAn1->setMovie(movie);
  movie->start();
  if (star_) star_->deleteLater();
  star_ = movie;
}

// ---- Page 1 ----

void TFAcc1::RefreshAccountPage() {
  // While filling_ is set, the edit handlers neither enable Save nor let FieldChanged redraw as
  // the controls are set from the record.
  filling_ = true;
  TKibUser& user = Club().CurrentUser;
  const bool signed_in = Game().AccountState > kNoAccount;
  const bool running = Club().RatedGameRunning;

  // Steps 2 to 4: which controls take input, and what they show.
  Edit3->setEnabled(false);
  Edit6->setEnabled(false);
  // The four texts are copied first, because each setText runs the textChanged handler, which
  // writes the edit's text (cut to its maximum length) back into the record and re-encodes the
  // password.
  const std::string nick = user.Nick, pw = user.Pw, city = user.City, email = user.EMail;
  Edit1->setText(Q(nick));
  Edit2->setText(Q(pw));
  Edit4->setText(Q(city));
  Edit5->setText(Q(email));
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Edit4, Edit5, ComboBox1,
                                                    ComboBox2, ComboBox3}) {
    // A signed-in account's fields are locked; a signed-out window takes input.
    w->setEnabled(!signed_in);
  }
  Edit6->setText(signed_in ? Q(user.DateR) : Q(std::string(kNoDate)));
  // The rated box needs a signed-in account and a window opened with rated play offered.
  CheckBox2->setEnabled(signed_in && setup_.RatedPlayOffered);
  Button1->setEnabled(!signed_in);
  Button2->setText(Shown(signed_in ? at::kSignOut : at::kSignIn));

  // Step 5: sex, continent and country, the rating box.
  ComboBox3->setCurrentIndex(user.Sex == 'M' ? 0 : 1);
  // SetCode does not report to CodeChanged, so Country1 keeps the record's own value.
  picker_->SetCode(user.Country2);
  Edit3->setText(Q(user.Country1));
  CheckBox2->setChecked(Game().AccountState == kRatedGame);

  // Steps 6 and 7: lamps and the create and sign-in buttons.
  filling_ = false;
  // ApplyButtonRules may change the enabled state of Button1 and Button2 set above; the
  // running-game step after it then overrides every enable.
  ApplyButtonRules();
  DrawPage1();

  // Step 8: read-only while a rated game runs.
  if (running) {
    // This runs last, so no rule above can leave a control enabled while a rated game runs.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Edit4, Edit5, ComboBox1,
                                                      ComboBox2, ComboBox3, CheckBox2, Button1,
                                                      Button2, Button3, Button4}) {
      w->setEnabled(false);
    }
  }
  DrawStar();
}

void TFAcc1::ApplyButtonRules() {
  const bool signed_in = Game().AccountState > kNoAccount;
  // The lamps judge the fields of the current record; CreateAllowed and SignInAllowed decide from
  // those lamps.
  const AccountLamps lamps = CheckAccountFields(Club().CurrentUser);
  Button1->setEnabled(!signed_in && CreateAllowed(lamps));
  // A signed-in window always keeps Button2 enabled, since it then signs out.
  Button2->setEnabled(signed_in || SignInAllowed(lamps));
  if (Club().RatedGameRunning) {
    Button1->setEnabled(false);
    Button2->setEnabled(false);
  }
}

void TFAcc1::FieldChanged() {
  // Changes made by RefreshAccountPage stop here; that method applies the rules and draws once at
  // its own end.
  if (filling_) return;
  ApplyButtonRules();
  DrawPage1();
}

void TFAcc1::CountryChanged(const std::string& code) {
  TKibUser& user = Club().CurrentUser;
  user.Country2 = code;
  const auto continent = CodeContinent(code);
  const auto row = CodeRow(code);
  // An unparsable code leaves Country1 as it was, while Country2 still takes the code.
  if (continent && row) user.Country1 = CountryNames(*continent, *row).Short;
  Edit3->setText(Q(user.Country1));
}

void TFAcc1::DrawLamps(QImage& canvas) {
  const AccountLamps lamps = CheckAccountFields(Club().CurrentUser);
  // Each lamp sits right of its edit (x 180 for the left column, 410 for the right), two pixels
  // below the edit's top.
  DrawPicture(canvas, LampPicture(lamps.Nick), 180, 91, 24, 24);
  DrawPicture(canvas, LampPicture(lamps.City), 410, 91, 24, 24);
  DrawPicture(canvas, LampPicture(lamps.Password), 180, 165, 24, 24);
  DrawPicture(canvas, LampPicture(lamps.EMail), 410, 165, 24, 24);
}

void TFAcc1::DrawPage1() {
  // The gradient, the frame and the edition icons never change, so they are drawn once and kept;
  // each call copies them and adds the texts and lamps on top.
  if (page1_background_.isNull()) {
    QImage canvas(kPageWidth, kPageHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    FillGradient(painter, canvas.rect(), kPageTop, kPageBottom);
    // Ended before DrawPicture paints the same image.
    painter.end();
    DrawPicture(canvas, QStringLiteral("RamkaAc"), 180, 360, 72, 54);
    DrawEditionIcons(canvas);
    page1_background_ = canvas;
  }
  QImage canvas = page1_background_;
  QPainter painter(&canvas);
  painter.setFont(AccountFont(36));
  const QString title = Shown(at::kAccountTitle);
  painter.save();
  NarrowToFit(painter, painter.fontMetrics().horizontalAdvance(title), 10, 692, 10, 692);
  DrawShadowText(painter, title, 10, 692, 'c', Qt::yellow, 10);
  painter.restore();
  painter.setFont(AccountFont(24));
  const struct {
    QString text;
    int x, y;
  } labels[] = {{Labelled(at::kNick), 10, 60},          {Labelled(at::kPassword), 10, 135},
                {Labelled(at::kCountry), 10, 222},      {Labelled(at::kCity), 240, 60},
                {Shown(at::kEMail), 240, 135},          {Labelled(at::kSex), 240, 222},
                {Labelled(at::kRegistration), 240, 285}};
  for (const auto& label : labels) {
    DrawShadowText(painter, label.text, label.x, 0, 'l', Qt::yellow, label.y);
  }
  // The member line is left out when the count was not read, as after a failed sign-in.
  if (Club().MemberCountRead) {
    DrawShadowText(painter, Shown(at::kMembers) + QString::number(Club().MemberCount), 10, 692, 'c',
                   Qt::red, 420);
  }
  painter.end();
  // The lamps come after painter.end(), because DrawPicture paints the same image.
  DrawLamps(canvas);
  Images[0]->SetCanvas(canvas);
}

bool TFAcc1::eventFilter(QObject* watched, QEvent* event) {
  // Centres each sheet in its page: a page 706 wide with an image 702 wide puts the sheet at x 2,
  // and a page smaller than the image keeps it at 0.
  if (event->type() == QEvent::Resize) {
    for (QWidget* sheet : Sheets) {
      if (sheet->parent() == watched) {
        const QSize page = static_cast<QResizeEvent*>(event)->size();
        sheet->move(std::max(0, (page.width() - kPageWidth) / 2),
                    std::max(0, (page.height() - kPageHeight) / 2));
      }
    }
  }
  if (watched == Images[0] && event->type() == QEvent::MouseMove) edit_armed_ = false;
  if (event->type() == QEvent::KeyPress) {
    int kind = 0;
    // Keys are judged only for these four edits; kind 0 leaves every other watched object alone.
    if (watched == Edit1) kind = kFieldNick;
    if (watched == Edit4) kind = kFieldCity;
    if (watched == Edit2) kind = kFieldPassword;
    if (watched == Edit5) kind = kFieldEMail;
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Control keys (Backspace among them) always pass; a typed character is judged in code
    // page 1251, and one the code page lacks is refused.
    if (kind != 0 && text.size() == 1 && text[0].isPrint()) {
      const std::string byte = FromQString(text);
      // A character belongs to the code page when it converts to a single byte that converts back
      // to the same character.
      const bool in_code_page = byte.size() == 1 && ToQString(byte) == text;
      // Returning true swallows the key, so the edit never sees it.
      if (!in_code_page || !AccountKeyAccepted(byte[0], kind)) return true;
    }
  }
  // Images[5] is page 6's image: the cursor shows a hand over the spots ChairmanCardHand reports,
  // and a mouse release goes to ChairmanMouseUp and is consumed.
  if (watched == Images[5]) {
    if (event->type() == QEvent::MouseMove) {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      Images[5]->setCursor(ChairmanCardHand(p.x(), p.y()) ? Qt::PointingHandCursor
                                                          : Qt::ArrowCursor);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      ChairmanMouseUp(p.x(), p.y());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFAcc1::CheckBox2Click() {
  int& state = Game().AccountState;
  // The box only moves the state between signed-in and rated; any other state is left as it is.
  if (CheckBox2->isChecked() && state == kAccountSignedIn) state = kRatedGame;
  if (!CheckBox2->isChecked() && state == kRatedGame) state = kAccountSignedIn;
  DrawIcon();
  DrawStar();
}

void TFAcc1::Button1Click() {
  TClubState& club = Club();
  TKibUser& user = club.CurrentUser;
  // The registration date is today, as day.month.year with a four-digit year, converted like every
  // other club text.
  PrepareNewAccount(user, FromQString(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
  HttpTransport& http = SharedHttpClient();
  const CreateResult result = CreateAccount(http, Addresses().Account(), user);
  if (result == CreateResult::kCreated) {
    ShowMessageWindow(Shown(at::kCreated));
    // A created account counts as signed in at once, and the member count is read again.
    Game().AccountState = kAccountSignedIn;
    const auto count = ReadMemberCount(http, Addresses().Account());
    club.MemberCount = count.value_or(-1);
    club.MemberCountRead = count.has_value();
    TKibUser signed_in;
    // The typed record stays when the sign-in after creation fails, rather than "#" texts.
    if (LogIn(http, Addresses().Account(), user.Nick, user.Pw, signed_in)) user = signed_in;
    // PwC is rebuilt from whichever password the record now holds.
    user.PwC = EncodeProtected(user.Pw, config::kKeyAccount);
    ReadTotalsAndPlace();
    club.OwnPhotoLoaded = false;
    ReadOwnCard();
  } else {
    ShowMessageWindow(
        Shown(result == CreateResult::kNickTaken ? at::kNickTaken : at::kCreateFailed));
    // A failed creation leaves the window signed out, with no registration date.
    Game().AccountState = kNoAccount;
    user.DateR = std::string(kNoDate);
  }
  DrawIcon();
  // RefreshAccountPage then locks or unlocks the fields for the new state.
  RefreshAccountPage();
}

void TFAcc1::Button2Click() {
  TClubState& club = Club();
  if (Game().AccountState > kNoAccount) {
    // Sign out.
    Game().AccountState = kNoAccount;
    RefreshAccountPage();
    DrawIcon();
    club.OwnPhotoLoaded = false;
    // Signing out keeps the rest of the record, so the fields show the last account for a new
    // sign-in.
    club.CurrentUser.R04 = club.CurrentUser.R05 = club.CurrentUser.R06 = 0;
    return;
  }
  HttpTransport& http = SharedHttpClient();
  TKibUser record;
  // The typed nick and password are sent; the record the service returns replaces the current user
  // only on success.
  if (!LogIn(http, Addresses().Account(), club.CurrentUser.Nick, club.CurrentUser.Pw, record)) {
    ShowMessageWindow(Shown(at::kSignInFailed));
    // A failed sign-in clears both read flags, so the redraw drops the member count.
    club.TotalsRead = false;
    club.MemberCountRead = false;
    DrawPage1();
    return;
  }
  // The returned record's protected password is rebuilt before the record becomes CurrentUser.
  record.PwC = EncodeProtected(record.Pw, config::kKeyAccount);
  Game().AccountState = kAccountSignedIn;
  club.CurrentUser = record;
  RefreshAccountPage();
  DrawIcon();
  // The reads after a sign-in repeat the signed-in part of OpeningRequests plus the member count
  // and the chairman; the last DrawPage1 shows the new count.
  ReadTotalsAndPlace();
  const auto count = ReadMemberCount(http, Addresses().Account());
  club.MemberCount = count.value_or(-1);
  club.MemberCountRead = count.has_value();
  club.OwnPhotoLoaded = FetchPhotoInto(club.CurrentUser.Nick, OwnPhotoPicture());
  ReadOwnCard();
  ReadChairman();
  DrawPage1();
}

void TFAcc1::Button3Click() {
  // Save stays enabled when writing fails, so the user can try again; Delete follows the club
  // state's UserFileSaved flag.
  if (WriteUserFile(user_file_, Club())) Button3->setEnabled(false);
  Button4->setEnabled(Club().UserFileSaved);
}

void TFAcc1::Button4Click() {
  // The buttons swap only when the deletion has cleared UserFileSaved.
  DeleteUserFile(user_file_, Club());
  if (!Club().UserFileSaved) {
    Button3->setEnabled(true);
    Button4->setEnabled(false);
  }
}

// Called on each tab change with the new tab's index; -1 (no tab) and any index past 5 draw
// nothing.
void TFAcc1::DrawPage(int index) {
  switch (index) {
    case 0:
      DrawPage1();
      break;
    case 1:
      DrawPage2();
      break;
    case 2:
      DrawPage3();
      break;
    case 3:
      DrawPage4();
      break;
    case 4:
      DrawPage5();
      break;
    case 5:
      DrawPage6();
      break;
    default:
      break;
  }
}

namespace zagadrix {

void OpenAccountWindow(QWidget* parent, bool rated_play_offered) {
  TFAcc1Setup setup;
  setup.RatedPlayOffered = rated_play_offered;
  // A modal dialog on the stack: exec() returns when the window closes, and the window is
  // destroyed when the function returns.
  TFAcc1 window(setup, parent);
  window.exec();
}

}  // namespace zagadrix
