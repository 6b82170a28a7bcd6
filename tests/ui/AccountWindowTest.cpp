// The account window and the profile card window against the real club service and the real
// FTP photo store on loopback: creating an account, signing out and in, the local user file,
// a transfer of Kibs between two members, the profile card and the photo upload. Every modal
// window they open is answered by a driver that watches for it, so no test waits on a dialog.
//
// With ZAGADRIX_ACCOUNT_PICTURES set to a folder, the tests also save pictures of every page
// signed out and signed in and of the profile card window there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "CipherConstants.h"
#include "ClubHarness.h"
#include "PlayRound.h"
#include "QtTestEnvironment.h"
#include "base/Cp1251.h"
#include "base/Files.h"
#include "club/ClubAddresses.h"
#include "club/ClubPhotos.h"
#include "club/Countries.h"
#include "club/HttpTransport.h"
#include "club/Kib_FAcc1.h"
#include "club/Kib_FAcc2.h"
#include "club/Kib_UServer.h"
#include "club/PhotoUpload.h"
#include "club/UUsers.h"
#include "game/ClubFile.h"
#include "game/GameState.h"
#include "game/ImageControl.h"
#include "game/Kib_FEndGame.h"
#include "game/Kib__Form1.h"
#include "media/KibQuizButton.h"
#include "media/QtText.h"
#include "promo/DialogKit.h"
#include "promo/FLink.h"
#include "settings/Kib_FOptions.h"
#include "settings/ProtectedText.h"
#include "settings/Settings.h"

namespace zagadrix {
namespace {

using club::test::ClubServer;
using club::test::PhotoStore;
using club::test::RunClub;
using club::test::TempDir;

// Answers modal windows as they open: message windows are closed, Yes/No questions get
// `yes`, any other dialog is handed to `other` (or closed). Every message and question is
// recorded by its first line.
class ModalAnswers {
 public:
  bool yes = true;
  std::function<void(QDialog*)> other;
  QStringList seen;

  ModalAnswers() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // A window is answered once; a later one may reuse the address of one that is gone, so
    // the mark goes on the window itself.
    if (!modal || !modal->isVisible() || modal->property("answered").toBool()) return;
    modal->setProperty("answered", true);
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen << "question:" + box->text();
      QTimer::singleShot(0, box->button(yes ? QMessageBox::Yes : QMessageBox::No),
                         &QAbstractButton::click);
    } else if (auto* link = qobject_cast<TFormLink*>(modal)) {
      seen << link->Label1->text();
      QTimer::singleShot(0, link, &QDialog::close);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      if (other) {
        other(dialog);
      } else {
        QTimer::singleShot(0, dialog, &QDialog::reject);
      }
    }
  }

  QTimer timer_;
};

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class AccountWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("SDL_AUDIODRIVER", "dummy");
    Settings() = TKibSettings{};
    Settings().Sound = false;
    Game() = GameState{};
    CurrentGame() = TKibGame{};
    club::Club() = club::TClubState{};
    OwnPhotoPicture() = QImage();
    ChairmanPhotoPicture() = QImage();

    data_ = dir_.path() + "/club";
    // The photo store asks the service to check sign-ins, naming the FTP client's address.
    server_ = std::make_unique<ClubServer>(
        data_, std::vector<std::string>{"--trusted-proxy", "127.0.0.1"});
    ASSERT_TRUE(server_->start()) << server_->log();
    store_ = std::make_unique<PhotoStore>(*server_);
    ASSERT_TRUE(store_->start());

    const std::string acc = server_->url("/acc"), photos = server_->url("/photos/");
    club::Addresses().Account = [acc] { return acc; };
    club::Addresses().Photos = [photos] { return photos; };
    club::PhotoStore() = {"127.0.0.1:" + std::to_string(store_->port()), "/"};
    user_file_ = dir_.path() + "/KibUser.kib";
    opened_.clear();
    ShellOpener() = [this](const QUrl& url) {
      opened_ << url.toString();
      return true;
    };
  }
  void TearDown() override {
    if (server_) server_->stop();
  }

  std::string acc() const { return server_->url("/acc"); }

  // A member created and signed in through a client of its own (not the game's).
  club::TKibUser Join(const std::string& nick, const std::string& pw) {
    club::TKibUser user;
    user.Nick = nick;
    user.Pw = pw;
    user.City = "Minsk";
    user.Country1 = "Belarus";
    user.Country2 = "1-002";
    user.EMail = nick + "@mail.ru";
    user.R01 = user.R02 = user.R03 = "xxx";
    user.DateR = "01.02.2024";
    EXPECT_EQ(club::CreateAccount(other_, acc(), user), club::CreateResult::kCreated);
    club::TKibUser read;
    EXPECT_TRUE(club::LogIn(other_, acc(), nick, pw, read));
    return read;
  }

  void Refill(const std::string& nick, int kibs) {
    const auto [code, output] =
        RunClub({"refill", "--data", data_, "--nick", nick, "--kibs", std::to_string(kibs)});
    ASSERT_EQ(code, 0) << output;
  }

  std::unique_ptr<TFAcc1> Open(bool rated_play_offered = false) {
    TFAcc1Setup setup;
    setup.RatedPlayOffered = rated_play_offered;
    setup.UserFile = user_file_;
    auto window = std::make_unique<TFAcc1>(setup);
    window->show();
    QCoreApplication::processEvents();
    return window;
  }

  // Types into an edit key by key, as a player would (the edit judges every key).
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
      QApplication::sendEvent(edit, &release);
    }
  }

  static void Click(QAbstractButton* button) {
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
  }

  // Signs `nick` in through page 1.
  static void SignIn(TFAcc1& window, const QString& nick, const QString& pw) {
    window.Edit1->setText(nick);
    window.Edit2->setText(pw);
    Click(window.Button2);
  }

  void SavePicture(QWidget* widget, const QString& name) {
    const QByteArray folder = qgetenv("ZAGADRIX_ACCOUNT_PICTURES");
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    widget->grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
  }

  void SaveEveryPage(TFAcc1& window, const QString& prefix) {
    for (int i = 0; i < 6; ++i) {
      window.PageControl1->setCurrentIndex(i);
      QCoreApplication::processEvents();
      SavePicture(&window, prefix + QString::number(i + 1));
    }
    window.PageControl1->setCurrentIndex(0);
  }

  std::string PhotoPath(const std::string& nick) const {
    return data_ + "/photos/" + nick + ".jpg";
  }

  TempDir dir_;
  std::string data_;
  std::unique_ptr<ClubServer> server_;
  std::unique_ptr<PhotoStore> store_;
  std::string user_file_;
  club::CurlTransport other_;  // another member's game
  QStringList opened_;
  ModalAnswers answers_;
};

TEST_F(AccountWindowTest, CreateWithCyrillicCitySignOutAndIn) {
  auto window = Open();
  EXPECT_FALSE(window->Button1->isEnabled());
  EXPECT_FALSE(window->Button2->isEnabled());
  EXPECT_FALSE(window->CheckBox2->isEnabled());
  SaveEveryPage(*window, "signed-out-page");

  Type(window->Edit1, "Ann");
  // A Cyrillic letter reaches the nick but turns its lamp red; the password refuses it.
  Type(window->Edit1, U("Я"));
  EXPECT_EQ(window->Edit1->text(), U("AnnЯ"));
  Type(window->Edit2, U("annЯpw1"));
  EXPECT_EQ(window->Edit2->text(), "annpw1");
  Type(window->Edit4, U("Москва"));
  Type(window->Edit5, "ann@mail.ru");
  EXPECT_FALSE(window->Button1->isEnabled());
  EXPECT_FALSE(window->Button2->isEnabled());
  window->Edit1->backspace();
  EXPECT_TRUE(window->Button1->isEnabled());
  EXPECT_TRUE(window->Button2->isEnabled());

  Click(window->Button1);
  EXPECT_EQ(answers_.seen.value(0), U("Ваш аккаунт успешно создан!"));
  EXPECT_EQ(Game().AccountState, kAccountSignedIn);
  EXPECT_EQ(window->Button2->text(), U("Выйти из аккаунта"));
  EXPECT_FALSE(window->Edit1->isEnabled());
  EXPECT_FALSE(window->Button1->isEnabled());
  EXPECT_TRUE(club::Club().TotalsRead);
  EXPECT_EQ(club::Club().MemberCount, 1);
  EXPECT_EQ(window->Edit6->text(), QDate::currentDate().toString("dd.MM.yyyy"));

  club::TKibUser stored;
  ASSERT_TRUE(club::LogIn(other_, acc(), "Ann", "annpw1", stored));
  EXPECT_EQ(stored.City, Utf8ToCp1251("Москва"));
  EXPECT_EQ(stored.Country2, "1-001");

  Click(window->Button2);
  EXPECT_EQ(Game().AccountState, kNoAccount);
  EXPECT_EQ(window->Button2->text(), U("Войти в аккаунт"));
  EXPECT_TRUE(window->Edit1->isEnabled());

  // A wrong password is refused and changes nothing.
  SignIn(*window, "Ann", "wrongpw");
  EXPECT_EQ(answers_.seen.last(), U("Не удалось войти в аккаунт!"));
  EXPECT_EQ(Game().AccountState, kNoAccount);

  SignIn(*window, "Ann", "annpw1");
  EXPECT_EQ(Game().AccountState, kAccountSignedIn);
  EXPECT_EQ(club::Club().CurrentUser.City, Utf8ToCp1251("Москва"));
  EXPECT_EQ(window->Edit4->text(), U("Москва"));
  EXPECT_EQ(window->Edit3->text(), "Russia");
  SaveEveryPage(*window, "signed-in-page");

  // The same nick again is taken.
  auto second = Open();
  Click(second->Button2);  // sign out
  second->Edit1->setText("Ann");
  second->Edit2->setText("otherpw");
  second->Edit5->setText("x@y.z");
  Click(second->Button1);
  EXPECT_EQ(answers_.seen.last(), U("В клубе уже есть игрок с таким же Ником!"));
  EXPECT_EQ(Game().AccountState, kNoAccount);
  EXPECT_EQ(club::Club().CurrentUser.DateR, "00.00.0000");
}

TEST_F(AccountWindowTest, ContinentChoiceResetsTheCountry) {
  auto window = Open();
  EXPECT_EQ(club::Club().CurrentUser.Country2, "1-001");
  EXPECT_EQ(window->Edit3->text(), "Russia");
  window->ComboBox1->setCurrentIndex(2);
  emit window->ComboBox1->activated(2);
  QCoreApplication::processEvents();
  EXPECT_EQ(club::Club().CurrentUser.Country2, "3-000");
  EXPECT_EQ(club::Club().CurrentUser.Country1, club::CountryNames(3, 0).Short);
  EXPECT_EQ(window->Edit3->text().toStdString(), club::CountryNames(3, 0).Short);
  window->ComboBox2->setCurrentIndex(4);
  emit window->ComboBox2->activated(4);
  EXPECT_EQ(club::Club().CurrentUser.Country2, "3-004");
  EXPECT_EQ(window->Edit3->text().toStdString(), club::CountryNames(3, 4).Short);
}

TEST_F(AccountWindowTest, UserFileSavedDeletedAndSignedInFromAtStart) {
  Join("Bob", "bobpw1");
  {
    auto window = Open();
    // Before the mouse has crossed the page, typing the nick leaves the save button alone.
    SignIn(*window, "Bob", "bobpw1");
    EXPECT_FALSE(window->Button3->isEnabled());
  }
  auto window = Open();  // signed in, no file yet
  EXPECT_TRUE(window->Button3->isEnabled());
  EXPECT_FALSE(window->Button4->isEnabled());
  Click(window->Button3);
  EXPECT_FALSE(window->Button3->isEnabled());
  EXPECT_TRUE(window->Button4->isEnabled());
  const auto saved = club::ReadUserFile(user_file_);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Nick, "Bob");
  // The password is kept only in its protected form.
  EXPECT_EQ(saved->PwC.find("bobpw1"), std::string::npos);
  EXPECT_EQ(DecodeProtected(saved->PwC, config::kKeyAccount), "bobpw1");

  // The next start signs in from the file.
  club::Club() = club::TClubState{};
  Game().AccountState = kNoAccount;
  club::SignInFromUserFile(club::SharedHttpClient(), acc(), user_file_, club::Club(),
                           Game().AccountState);
  EXPECT_EQ(Game().AccountState, kAccountSignedIn);
  EXPECT_EQ(club::Club().CurrentUser.City, "Minsk");
  EXPECT_TRUE(club::Club().UserFileSaved);

  auto again = Open();
  EXPECT_FALSE(again->Button3->isEnabled());
  Click(again->Button4);
  EXPECT_FALSE(std::filesystem::exists(user_file_));
  EXPECT_TRUE(again->Button3->isEnabled());
  EXPECT_FALSE(again->Button4->isEnabled());

  // Signed out, a nick typed after the mouse crossed the page enables the save button.
  Click(again->Button2);
  auto signed_out = Open();
  EXPECT_FALSE(signed_out->Button3->isEnabled());
  EXPECT_TRUE(signed_out->EditArmed());
  QMouseEvent move(QEvent::MouseMove, QPointF(300, 20), QPointF(300, 20), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(signed_out->Images[0], &move);
  EXPECT_FALSE(signed_out->EditArmed());
  EXPECT_FALSE(signed_out->Button3->isEnabled());
  signed_out->Edit1->setText("Bobby");
  EXPECT_TRUE(signed_out->Button3->isEnabled());
}

TEST_F(AccountWindowTest, RatingBoxOnlyWhenOfferedAndPageReadOnlyInARatedGame) {
  Join("Cy", "cypw12");
  auto first = Open();
  SignIn(*first, "Cy", "cypw12");
  EXPECT_FALSE(first->CheckBox2->isEnabled()) << "opened from the account icon";

  auto offered = Open(true);
  ASSERT_TRUE(offered->CheckBox2->isEnabled());
  offered->CheckBox2->click();
  EXPECT_EQ(Game().AccountState, kRatedGame);
  offered->CheckBox2->click();
  EXPECT_EQ(Game().AccountState, kAccountSignedIn);

  club::Club().RatedGameRunning = true;
  Game().AccountState = kRatedGame;
  auto running = Open(true);
  EXPECT_TRUE(running->CheckBox2->isChecked());
  for (QWidget* control : std::initializer_list<QWidget*>{
           running->Edit1, running->Edit2, running->Edit4, running->Edit5, running->ComboBox1,
           running->ComboBox2, running->ComboBox3, running->CheckBox2, running->Button1,
           running->Button2, running->Button3, running->Button4}) {
    EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
  }
}

TEST_F(AccountWindowTest, TransferBetweenTwoMembers) {
  Join("Bob", "bobpw1");
  Join("Ann", "annpw1");
  Refill("Ann", 100);
  auto window = Open();
  SignIn(*window, "Ann", "annpw1");
  window->PageControl1->setCurrentIndex(3);
  Click(window->ButtonRef4);
  EXPECT_EQ(club::Club().CurrentUser.R04, 100);
  EXPECT_EQ(window->SpinKibsAddUs->maximum(), 100);
  EXPECT_FALSE(window->ButtonKibsAddUs->isEnabled());

  window->SpinKibsAddUs->setValue(30);
  window->EditKibsAddUs->setText("Ann");
  EXPECT_FALSE(window->ButtonKibsAddUs->isEnabled()) << "not to oneself";
  window->EditKibsAddUs->setText("Bob");
  Click(window->ButtonKibsAddUs);
  EXPECT_EQ(answers_.seen.value(0),
            U("question:Вы действительно хотите перевести члену клуба \"Bob\" 30 Кибов?"));
  EXPECT_EQ(answers_.seen.value(1), U("Перевод успешен!"));
  EXPECT_EQ(club::Club().CurrentUser.R04, 70);
  EXPECT_EQ(club::ReadKibs(other_, acc(), "Bob"), 30);
  EXPECT_EQ(club::ReadKibs(other_, acc(), "Ann"), 70);

  // Answering No sends nothing.
  answers_.yes = false;
  window->SpinKibsAddUs->setValue(10);
  Click(window->ButtonKibsAddUs);
  EXPECT_EQ(club::ReadKibs(other_, acc(), "Bob"), 30);
  answers_.yes = true;

  // An unknown nick: the credit is refused and the own balance stays.
  window->EditKibsAddUs->setText("Nobody");
  Click(window->ButtonKibsAddUs);
  EXPECT_EQ(answers_.seen.last(), U("Не существует члена клуба с таким ником!"));
  EXPECT_EQ(club::ReadKibs(other_, acc(), "Ann"), 70);

  // The balance shown is stale: the service holds 7, so 50 is refused before anything is sent.
  ASSERT_TRUE(club::ChangeKibs(club::SharedHttpClient(), acc(), "Bob", 63, std::nullopt));
  ASSERT_TRUE(club::ChangeKibs(club::SharedHttpClient(), acc(), "Ann", -63, std::string("annpw1")));
  window->EditKibsAddUs->setText("Bob");
  window->SpinKibsAddUs->setValue(50);
  Click(window->ButtonKibsAddUs);
  EXPECT_EQ(answers_.seen.last(), U("У Вас недостаточно Кибов для перевода!"));
  EXPECT_EQ(club::Club().CurrentUser.R04, 7);
  EXPECT_EQ(club::ReadKibs(other_, acc(), "Bob"), 93);
  EXPECT_EQ(window->SpinKibsAddUs->maximum(), 7);
}

TEST_F(AccountWindowTest, RefillPutsTheCommentOnTheClipboardAndOpensThePage) {
  Join("Dan", "danpw1");
  auto window = Open();
  SignIn(*window, "Dan", "danpw1");
  window->PageControl1->setCurrentIndex(3);
  Click(window->ButtonKibsAddMe);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), U("Dan#Пополнение счёта"));
  EXPECT_EQ(answers_.seen.last(),
            U("Добавьте при оплате комментарий, просто вставив его из буфера обмена!"));
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_TRUE(opened_[0].endsWith("/refill100")) << opened_[0].toStdString();
}

TEST_F(AccountWindowTest, ProfileCardRoundTripAndChairmanPage) {
  Join("Eve", "evepw1");
  auto window = Open();
  SignIn(*window, "Eve", "evepw1");
  {
    TFAcc2 card(window.get());
    card.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(card.ButtonOkI->isEnabled());
    EXPECT_FALSE(card.ButtonOKF->isEnabled());
    card.Edits[2]->setText("a$b~c");
    card.Edits[5]->setText("eve.example.org");
    card.Edits[7]->setText("javascript:alert(1)");
    card.Edits[6]->setText("eve.skype");
    ASSERT_TRUE(card.ButtonOkI->isEnabled());
    Click(card.ButtonOkI);
    EXPECT_FALSE(card.ButtonOkI->isEnabled());
  }
  EXPECT_EQ(club::Club().CurrentUser.Info.About, "a b c");
  club::TInfo14 stored;
  ASSERT_TRUE(club::ReadInfoCard(other_, acc(), "Eve", stored));
  EXPECT_EQ(stored.About, "a b c");
  EXPECT_EQ(stored.WebSite, "eve.example.org");

  // Eve heads the top ten after a rated game; the chairman page reads her card after the
  // profile card window closes.
  TKibGame totals;
  ASSERT_TRUE(club::ReadGameTotals(other_, acc(), "Eve", "evepw1", totals));
  totals.Kon = 1;
  totals.Rating = RatingOnStart(1, 0);
  ASSERT_TRUE(club::SaveGameTotals(other_, acc(), "Eve", "evepw1", totals));
  window->PageControl1->setCurrentIndex(2);
  Click(window->ButtonRef3);
  ASSERT_EQ(club::Club().TopTen[0].Nick, "Eve");
  window->PageControl1->setCurrentIndex(4);
  Click(window->ButtonAva1);  // the card window opens and is closed by the driver
  EXPECT_EQ(club::Club().ChairmanCard.About, "a b c");

  // Page 6: a click copies or opens by row; a text that is no web address is not opened.
  window->PageControl1->setCurrentIndex(5);
  QCoreApplication::processEvents();
  window->ChairmanMouseUp(300, 50);  // About
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "a b c");
  EXPECT_EQ(answers_.seen.last(), U("Скопировано в буфер обмена!"));
  window->ChairmanMouseUp(300, 71);   // between two rows
  window->ChairmanMouseUp(300, 140);  // WebSite
  window->ChairmanMouseUp(300, 200);  // OK: not a web address
  EXPECT_EQ(opened_, QStringList{"http://eve.example.org"});
  SaveEveryPage(*window, "chairman-page");
}

class PhotoUploadTest : public AccountWindowTest {
 protected:
  std::string WritePicture(const char* name, int width, int height, const char* format) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(30, 120, 200));
    const std::string path = dir_.path() + "/" + name;
    EXPECT_TRUE(picture.save(QString::fromStdString(path), format));
    return path;
  }

  std::unique_ptr<TFAcc2> OpenCard(const std::string& chosen) {
    auto card = std::make_unique<TFAcc2>();
    card->ChoosePhotoFile = [chosen](QWidget*) { return QString::fromStdString(chosen); };
    card->show();
    QCoreApplication::processEvents();
    return card;
  }
};

TEST_F(PhotoUploadTest, PhotoUploadedAndShownFromTheClub) {
  Join("Fay", "faypw1");
  auto window = Open();
  SignIn(*window, "Fay", "faypw1");
  EXPECT_FALSE(club::Club().OwnPhotoLoaded);

  auto card = OpenCard(WritePicture("fay.jpg", 200, 250, "JPEG"));
  QTest::mouseClick(card->Image1, Qt::LeftButton);
  ASSERT_TRUE(card->ButtonOKF->isEnabled());
  Click(card->ButtonOKF);
  EXPECT_TRUE(answers_.seen.isEmpty()) << answers_.seen.join("|").toStdString();
  EXPECT_TRUE(std::filesystem::exists(PhotoPath("Fay")));
  EXPECT_TRUE(club::Club().OwnPhotoLoaded);
  EXPECT_EQ(OwnPhotoPicture().size(), QSize(200, 250));
  EXPECT_FALSE(card->ButtonOKF->isEnabled());
  SavePicture(card.get(), "profile-card");
}

TEST_F(PhotoUploadTest, PicturesThatAreNotA200By250JpegAreRefused) {
  Join("Gus", "guspw1");
  auto window = Open();
  SignIn(*window, "Gus", "guspw1");
  for (const std::string& file :
       {WritePicture("png.jpg", 200, 250, "PNG"), WritePicture("wide.jpg", 250, 200, "JPEG"),
        dir_.path() + "/missing.jpg"}) {
    auto card = OpenCard(file);
    answers_.seen.clear();
    card->Image1Click();
    EXPECT_EQ(answers_.seen, QStringList{U("Фотография должна быть в формате jpg размером "
                                           "200x250 пикселей!")})
        << file;
    EXPECT_FALSE(card->ButtonOKF->isEnabled()) << file;
  }
  EXPECT_FALSE(std::filesystem::exists(PhotoPath("Gus")));
}

TEST_F(PhotoUploadTest, UnreachableStoreKeepsTheOldPhotoAndTheButton) {
  Join("Hal", "halpw1");
  auto window = Open();
  SignIn(*window, "Hal", "halpw1");
  club::PhotoStore().Host = "127.0.0.1:" + std::to_string(club::test::FreePort());
  auto card = OpenCard(WritePicture("hal.jpg", 200, 250, "JPEG"));
  card->Image1Click();
  Click(card->ButtonOKF);
  EXPECT_EQ(answers_.seen.last(), U("Не удалось загрузить фото на сервер!"));
  EXPECT_TRUE(card->ButtonOKF->isEnabled());
  EXPECT_FALSE(club::Club().OwnPhotoLoaded);
  EXPECT_FALSE(std::filesystem::exists(PhotoPath("Hal")));

  // The store signs the member in with the club password the game holds; one the club no
  // longer takes is refused the same way.
  club::PhotoStore().Host = "127.0.0.1:" + std::to_string(store_->port());
  club::Club().CurrentUser.Pw = "halpw2";
  Click(card->ButtonOKF);
  EXPECT_EQ(answers_.seen.last(), U("Не удалось загрузить фото на сервер!"));
  EXPECT_FALSE(std::filesystem::exists(PhotoPath("Hal")));
}

// A whole rated game: Button5 of the menu opens the account window in game mode, the member
// ticks the rating box and closes it, plays twenty rounds and leaves; the totals, the club
// table's place and the bonus are on the service afterwards.
class RatedGameTest : public AccountWindowTest {
 protected:
  void SetUp() override {
    AccountWindowTest::SetUp();
    const std::string records = server_->url("/records"), stats = server_->url("/stats");
    club::Addresses().Records = [records] { return records; };
    club::Addresses().Stats = [stats] { return stats; };
    folder_ = dir_.path() + "/game/";
    std::filesystem::create_directories(folder_);
    ASSERT_TRUE(WriteFileAtomic(folder_ + std::string(kClubFileName),
                                BuildClubFile({}, kUncountedInstallationMark))
                    .ok());
    TKibSettings quiet;
    quiet.ShowFontWindow = false;
    quiet.Music = false;
    quiet.Sound = false;
    ASSERT_TRUE(
        WriteFileAtomic(folder_ + std::string(kSettingsFileName), FormatSettingsFile(quiet)).ok());
  }

  static bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > 10000) return false;
      QTest::qWait(2);
    }
    return true;
  }

  std::string folder_;
};

TEST_F(RatedGameTest, StartedFromButton5AndFinishedAtRoundTwenty) {
  const club::TKibUser ann = Join("Ann", "annpw1");
  // Signed in, as the start-up sign-in leaves it.
  club::Club().CurrentUser = ann;
  ASSERT_TRUE(
      club::LogIn(club::SharedHttpClient(), acc(), "Ann", "annpw1", club::Club().CurrentUser));
  Game().AccountState = kAccountSignedIn;

  TForm1Setup setup;
  setup.ProgramFolder = folder_;
  setup.StartupDocument = [] { return std::optional<std::string>(); };
  setup.ContactClubAtStart = false;
  TForm1 form(setup);
  form.show();
  ASSERT_TRUE(WaitFor([&] { return form.IntroRunning; }));
  form.FormOptions->FillOptionsDialog(1920, 1080);
  Settings().WindowSize = 1;
  QTest::mouseClick(form.Image1, Qt::LeftButton);
  ASSERT_TRUE(form.MenuShown);
  EXPECT_TRUE(form.SlotButtons[4]->text().startsWith("Ann"));

  // The account window opens in game mode: the member ticks the rating box and closes it.
  bool account_window_seen = false;
  answers_.other = [&](QDialog* dialog) {
    if (auto* account = qobject_cast<TFAcc1*>(dialog)) {
      account_window_seen = true;
      EXPECT_TRUE(account->CheckBox2->isEnabled());
      account->CheckBox2->click();
      QTimer::singleShot(0, account->ButtonOk, &QAbstractButton::click);
    } else {
      QTimer::singleShot(0, dialog, &QDialog::reject);  // the end-of-game dialog
    }
  };
  QTest::mouseClick(form.SlotButtons[4], Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return Game().InGame && Game().Round == 1; }));
  EXPECT_TRUE(account_window_seen);
  EXPECT_EQ(Game().AccountState, kRatedGame);
  EXPECT_TRUE(club::Club().RatedGameRunning);

  int exchanges = 0;
  for (int round = 1; round <= RoundsPerGame; ++round) {
    ASSERT_EQ(Game().Round, round);
    const int made = testing::SolveRound(form);
    ASSERT_GE(made, 1) << "round " << round;
    exchanges += made;
    ASSERT_TRUE(Game().RoundSolved) << "round " << round;
    if (round < RoundsPerGame) QTest::mouseClick(form.ButtonN, Qt::LeftButton);
  }
  const int score = StartScore - exchanges;
  ASSERT_EQ(Game().CurrentScore, score);
  QTest::mouseClick(form.Button8, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return form.MenuShown; }));

  EXPECT_EQ(Game().AccountState, kAccountSignedIn);
  EXPECT_FALSE(club::Club().RatedGameRunning);
  EXPECT_EQ(Game().EndScore, score);
  EXPECT_EQ(Game().EndPlace, 1);
  EXPECT_EQ(Game().EndBonus, 25);

  // On the service: one game begun and finished, its score the best, the rating of both rules.
  TKibGame totals;
  ASSERT_TRUE(club::ReadGameTotals(other_, acc(), "Ann", "annpw1", totals));
  EXPECT_EQ(totals.Kon, 1);
  EXPECT_EQ(totals.Sessions, 1);
  EXPECT_EQ(totals.Best, score);
  EXPECT_EQ(totals.KonL, 0);
  EXPECT_DOUBLE_EQ(totals.Rating, RatingOnFinish(1, score, RatingOnStart(1, 0.0)));
  EXPECT_EQ(club::ReadKibs(other_, acc(), "Ann"), 25);
  EXPECT_EQ(club::Club().CurrentUser.R04, 25);
  club::RecordList table;
  ASSERT_TRUE(club::ReadRecordTable(other_, server_->url("/records"), club::kClubTable, table));
  EXPECT_EQ(table[0].Nick, "Ann");
  EXPECT_EQ(table[0].Score, score);
  EXPECT_EQ(table[0].Place, 1);
}

}  // namespace
}  // namespace zagadrix
