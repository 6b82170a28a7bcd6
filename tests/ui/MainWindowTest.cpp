// Window tests of the main window: whole games played by clicking the letter frame, saving and
// resuming, the menu at larger sizes, closing, and a faulty club file. Every modal window the
// game opens is answered by a driver that watches for it, so no test waits on a dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "PlayRound.h"
#include "QtTestEnvironment.h"
#include "base/Cp1251.h"
#include "base/Files.h"
#include "game/ClubFile.h"
#include "game/GameState.h"
#include "game/ImageControl.h"
#include "game/Intro.h"
#include "game/Kib_FEndGame.h"
#include "game/Kib__Form1.h"
#include "game/SlotCaption.h"
#include "media/KibQuizButton.h"
#include "media/QtText.h"
#include "promo/FLink.h"
#include "settings/Kib_FOptions.h"
#include "settings/Kib_FPassword.h"
#include "settings/Settings.h"

namespace zagadrix {
namespace {

// Runs events until `done` holds or `ms` pass; true when it held.
bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTest::qWait(1);
  }
  return true;
}

// Answers modal windows as they open. `answer` gets each new modal window once and closes it
// (or leaves it to close itself); every window seen is recorded by its kind and text.
class ModalDriver {
 public:
  std::function<void(QWidget*)> answer;
  std::vector<QString> seen;

  ModalDriver() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

  int Count(const QString& prefix) const {
    return static_cast<int>(std::count_if(seen.begin(), seen.end(),
                                          [&](const QString& s) { return s.startsWith(prefix); }));
  }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // Each opening is answered once; a dialog shown again (or a new one at the address of one
    // that is gone) is a new opening.
    if (!modal || modal->property(kAnswered).toBool()) return;
    modal->setProperty(kAnswered, true);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      auto once = std::make_shared<QMetaObject::Connection>();
      *once = QObject::connect(dialog, &QDialog::finished, [dialog, once] {
        dialog->setProperty(kAnswered, false);
        QObject::disconnect(*once);
      });
    }
    seen.push_back(Describe(modal));
    if (answer) answer(modal);
  }

  static QString Describe(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) return "box:" + box->text();
    if (auto* link = qobject_cast<TFormLink*>(modal)) return "message:" + link->Label1->text();
    if (qobject_cast<TFormPassword*>(modal)) return "welcome";
    if (qobject_cast<TFormEndGame*>(modal)) return "endgame";
    return QString("window:") + modal->metaObject()->className();
  }

  static constexpr const char* kAnswered = "answeredByTheTest";
  QTimer timer_;
};

// The club requests of a game, recorded; no account is signed in.
class RecordingClub : public ClubGameService {
 public:
  std::vector<std::pair<int, bool>> stats;
  std::string AccountNick() override { return {}; }
  bool ReadGameTotals(TKibGame&) override { return false; }
  bool SaveGameTotals(const TKibGame&) override { return false; }
  void SendGameStats(int rounds, bool completed) override { stats.push_back({rounds, completed}); }
  std::optional<int> WriteTopTenRecord(int) override { return std::nullopt; }
  bool ChangeKibs(int) override { return false; }
  bool ReadKibs() override { return false; }
  void SetRatedGameRunning(bool) override {}
};

const std::string kPassword = "12";

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(dir_.isValid());
    folder_ = QDir(dir_.path()).absolutePath().toStdString() + "/";
    Game() = GameState{};
    Settings() = TKibSettings{};
    GameLayout() = FixedFactors(1.0);
    DesignSize() = TDesignSize{};
    WriteClubFile(BuildClubFile({}, kUncountedInstallationMark));
    TKibSettings quiet;
    quiet.ShowFontWindow = false;
    quiet.Music = false;
    quiet.Sound = false;
    ASSERT_TRUE(
        WriteFileAtomic(folder_ + std::string(kSettingsFileName), FormatSettingsFile(quiet)).ok());
    // The welcome dialog is answered as a player would: a name, the password (twice for a new
    // player); every message and the end-of-game dialog are closed.
    driver_.answer = [](QWidget* modal) {
      if (auto* welcome = qobject_cast<TFormPassword*>(modal)) {
        if (welcome->Edit1->isEnabled()) welcome->Edit1->setText(QStringLiteral("Тест"));
        welcome->Edit2->setText(QString::fromStdString(kPassword));
        welcome->Edit3->setText(QString::fromStdString(kPassword));
        welcome->Button1Click();
      } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        QTimer::singleShot(0, dialog, &QDialog::reject);
      }
    };
  }

  void WriteClubFile(const std::string& bytes) {
    ASSERT_TRUE(WriteFileAtomic(folder_ + std::string(kClubFileName), bytes).ok());
  }

  // A main window started and shown, its intro running.
  std::unique_ptr<TForm1> Start() {
    TForm1Setup setup;
    setup.ProgramFolder = folder_;
    setup.Club = &club_;
    setup.StartupDocument = [] { return std::optional<std::string>(); };
    setup.ContactClubAtStart = false;
    auto form = std::make_unique<TForm1>(setup);
    form->show();
    EXPECT_TRUE(WaitFor([&] { return form->IntroRunning || form->Terminated(); }));
    return form;
  }

  // Started and past the intro, at window size `size` on a large screen.
  std::unique_ptr<TForm1> StartToMenu(int size = 1) {
    auto form = Start();
    form->FormOptions->FillOptionsDialog(1920, 1080);
    Settings().WindowSize = size;
    QTest::mouseClick(form->Image1, Qt::LeftButton);
    EXPECT_TRUE(form->MenuShown);
    return form;
  }

  static void Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
    QCoreApplication::processEvents();
  }


  std::vector<std::string> ClubLines() {
    std::vector<std::string> lines;
    EXPECT_TRUE(
        ExamineClubFile(ReadWholeFile(folder_ + std::string(kClubFileName)).value_or(""), &lines)
            .ok());
    return lines;
  }

  QTemporaryDir dir_;
  std::string folder_;
  RecordingClub club_;
  ModalDriver driver_;
};

TEST_F(MainWindowTest, NewPlayerPlaysTwentyRoundsSkippingOneAndEntersTheChampions) {
  auto form = StartToMenu();
  std::optional<int> result_window_score;
  form->ClubWindows.ResultWindow = [&](int score) { result_window_score = score; };
  Click(form->Button6);
  ASSERT_TRUE(WaitFor([&] { return Game().InGame && Game().Round == 1; }));
  EXPECT_FALSE(form->MenuShown);
  EXPECT_EQ(form->HelpTopic(), 5);

  const int skipped = 5;
  int exchanges = 0;
  for (int round = 1; round <= RoundsPerGame; ++round) {
    ASSERT_EQ(Game().Round, round);
    EXPECT_FALSE(form->Button8->isEnabled()) << "an open round cannot be left";
    if (round == skipped) {
      Click(form->ButtonN);
      ASSERT_TRUE(WaitFor([&] { return Game().Round == round + 1; }));
      continue;
    }
    const int made = testing::SolveRound(*form);
    ASSERT_GE(made, 1) << "round " << round;
    exchanges += made;
    ASSERT_TRUE(Game().RoundSolved) << "round " << round;
    EXPECT_TRUE(form->Button8->isEnabled());
    EXPECT_EQ(form->ButtonN->isEnabled(), round < RoundsPerGame) << "round " << round;
    if (round < RoundsPerGame) Click(form->ButtonN);
  }
  // Rounds 5–6 cost 25 points to skip.
  EXPECT_EQ(driver_.Count("message:С Вашего счёта будет снято 25 очков!"), 1);
  const int final_score = StartScore - exchanges - 25;
  EXPECT_EQ(Game().CurrentScore, final_score);

  Click(form->Button8);
  ASSERT_TRUE(WaitFor([&] { return form->MenuShown; }));
  EXPECT_FALSE(Game().InGame);
  EXPECT_EQ(driver_.Count("endgame"), 1);
  EXPECT_EQ(Game().EndPlace, 1);
  EXPECT_EQ(result_window_score, std::optional<int>(final_score));
  ASSERT_EQ(club_.stats.size(), 1u);
  EXPECT_EQ(club_.stats[0], std::make_pair(20, true));
  const std::vector<std::string> lines = ClubLines();
  EXPECT_EQ(lines[kFirstChampionLine - 1], FormatChampionLine(Utf8ToCp1251("Тест"), final_score));
  // A finished game leaves no saved game behind.
  EXPECT_TRUE(IsEmptySlot(lines[0]));
}

TEST_F(MainWindowTest, GameLeftAtRoundSevenIsSavedInSlotOneAndResumesAtRoundEight) {
  auto form = StartToMenu();
  Click(form->Button6);
  ASSERT_TRUE(WaitFor([&] { return Game().Round == 1; }));
  for (int round = 1; round < 7; ++round) {
    Click(form->ButtonN);
    ASSERT_TRUE(WaitFor([&] { return Game().Round == round + 1; }));
  }
  ASSERT_GE(testing::SolveRound(*form), 1);
  const int score = Game().CurrentScore;
  Click(form->Button8);
  ASSERT_TRUE(WaitFor([&] { return form->MenuShown; }));

  const QString caption = form->SlotButtons[0]->text();
  EXPECT_TRUE(caption.startsWith(QStringLiteral("Тест"))) << caption.toStdString();
  EXPECT_TRUE(caption.contains(QStringLiteral("    7    "))) << caption.toStdString();
  EXPECT_TRUE(caption.endsWith(QString::number(score))) << caption.toStdString();

  Game() = GameState{};
  Click(form->SlotButtons[0]);
  ASSERT_TRUE(WaitFor([&] { return Game().InGame; }));
  EXPECT_EQ(Game().Round, 8);
  EXPECT_EQ(Game().CurrentScore, score);
  EXPECT_EQ(Game().InitialScore, score);
  // The slot was taken by the resumed game.
  EXPECT_TRUE(IsEmptySlot(ClubLines()[0]));
}

TEST_F(MainWindowTest, EmptySlotButtonDoesNothing) {
  auto form = StartToMenu();
  const auto seen_before = driver_.seen.size();
  Click(form->SlotButtons[2]);
  QTest::qWait(50);
  EXPECT_EQ(driver_.seen.size(), seen_before);
  EXPECT_TRUE(form->MenuShown);
  EXPECT_FALSE(Game().InGame);
}

TEST_F(MainWindowTest, ClosingDuringAGameAsksAndNoKeepsIt) {
  auto form = StartToMenu();
  Click(form->Button6);
  ASSERT_TRUE(WaitFor([&] { return Game().InGame; }));
  driver_.answer = [](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QTimer::singleShot(0, box->button(QMessageBox::No), &QAbstractButton::click);
    }
  };
  EXPECT_FALSE(form->close());
  EXPECT_EQ(driver_.Count("box:Вы хотите выйти из игры?"), 1);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(Game().InGame);
  EXPECT_FALSE(form->Closing);
}

TEST_F(MainWindowTest, LargerSizesScaleTheMenuButtonsAndTheLetterFrame) {
  const struct {
    int size;
    int button_height;
    QSize frame;
  } cases[] = {{1, 30, {438, 316}}, {3, 45, {569, 411}}, {4, 60, {745, 537}}};
  for (const auto& c : cases) {
    Game() = GameState{};
    auto form = StartToMenu(c.size);
    for (TKibQuizButton* button : form->SlotButtons) {
      EXPECT_EQ(button->height(), c.button_height) << "size " << c.size;
    }
    EXPECT_EQ(form->Button6->height(), c.button_height) << "size " << c.size;
    Click(form->Button6);
    ASSERT_TRUE(WaitFor([&] { return Game().InGame; }));
    EXPECT_EQ(form->ImageRamka->size(), c.frame) << "size " << c.size;
    form->Closing = true;  // leave without the question
    form->close();
  }
}

TEST_F(MainWindowTest, FaultyClubFileEndsTheProgramWithItsMessage) {
  std::string bytes = BuildClubFile({}, kUncountedInstallationMark);
  bytes[3] = bytes[3] == 'x' ? 'y' : 'x';
  WriteClubFile(bytes);
  auto form = Start();
  ASSERT_TRUE(WaitFor([&] { return form->Terminated(); }));
  ASSERT_EQ(driver_.seen.size(), 1u);
  const QString path = QString::fromStdString(folder_) + "Zagadrix.clb";
  EXPECT_EQ(driver_.seen[0], "box:Неверный файл \"" + path + "\"!");
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->MenuShown);
}

TEST(SlotCaption, LongCaptionsLoseNameCharactersFromPositionTwentyDown) {
  // Four blanks, the round in 3, four blanks, the score in 8.
  const std::string tail = "      7         990";
  const auto ten_per_char = [](const std::string& text) { return 10 * int(text.size()); };
  const auto always_wide = [](const std::string&) { return 1000; };
  const struct {
    const char* name;
    CaptionWidth width;
    std::string expected;
  } cases[] = {
      // 39 characters at 10 pixels: three must go; blanks go without a mark.
      {"Anna", ten_per_char, "Anna" + std::string(13, ' ') + tail},
      // Letters cut: the three characters before the cut become "...".
      {"ABCDEFGHIJKLMNOPQRST", ten_per_char, "ABCDEFGHIJKLMN..." + tail},
      // Never below position 5.
      {"ABCDEFGHIJKLMNOPQRST", always_wide, "A..." + tail},
      // A caption that fits is left alone.
      {"ABCDEFGHIJKLMNOPQRST", [](const std::string&) { return 360; },
       "ABCDEFGHIJKLMNOPQRST" + tail},
  };
  for (const auto& c : cases) {
    const std::string line = FormatRecordLine(c.name, 990, 7, EncodePasswordCode("1"));
    EXPECT_EQ(ShortenSlotCaption(SlotCaption(line), c.width), c.expected) << c.name;
  }
  EXPECT_EQ(SlotCaption(EmptySlotLine()).substr(20), "    ###    ########");
}

TEST(Intro, SpritesRunClockwiseRoundTheirRectangle) {
  const struct {
    QPoint at, next;
  } cases[] = {{{155, 68}, {156, 68}},   {{550, 68}, {550, 69}},  {{550, 362}, {549, 362}},
               {{155, 362}, {155, 361}}, {{300, 68}, {301, 68}},  {{550, 200}, {550, 201}},
               {{300, 362}, {299, 362}}, {{155, 200}, {155, 199}}};
  for (const auto& c : cases)
    EXPECT_EQ(NextSpritePosition(c.at), c.next) << c.at.x() << "," << c.at.y();
  // One lap is the rectangle's perimeter.
  QPoint at(155, 68);
  for (int i = 0; i < 2 * (395 + 294); ++i) at = NextSpritePosition(at);
  EXPECT_EQ(at, QPoint(155, 68));
  // Nine letters start at 381 − 13 × 9; a wide letter shifts the start and the letters after it.
  EXPECT_EQ(IntroLetterLefts(QStringLiteral("ЗАГАДРИКС"))[0], 264);
  const auto wide = IntroLetterLefts(QStringLiteral("МИР"));
  EXPECT_EQ(wide[0], 381 - 39 - 7);
  EXPECT_EQ(wide[1], 381 - 39 - 7 + 26 + 12);
}

}  // namespace
}  // namespace zagadrix
