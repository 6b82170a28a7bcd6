// Window tests of the options, welcome, end-of-game, score and message windows and of help.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>

#include "QtTestEnvironment.h"
#include "base/Cp1251.h"
#include "game/ClubFile.h"
#include "game/Kib_FCount.h"
#include "game/Kib_FEndGame.h"
#include "media/GameFont.h"
#include "media/QtText.h"
#include "promo/DialogKit.h"
#include "promo/FLink.h"
#include "promo/Help.h"
#include "settings/Kib_FOptions.h"
#include "settings/Kib_FPassword.h"

namespace zagadrix {
namespace {

// Converts UTF-8 test text into the Cp1251 bytes the game compares against.
std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

// --- Options ---

TEST(OptionsDialog, SizeListKeepsTheSizesTheScreenCanShow) {
  // Larger screens offer more sizes, and the entries are always the first names of the list in the
  // same order: 1024 x 600 offers two, 1920 x 1080 all five.
  const struct {
    int width, height;
    int entries;
  } cases[] = {{1024, 600, 2}, {1366, 768, 3}, {1600, 900, 4}, {1920, 1080, 5}};
  const QString names[] = {"Маленькое окно", "На весь экран", "Среднее окно 1", "Среднее окно 2",
                           "Большое окно"};
  for (const auto& c : cases) {
    TKibSettings settings;
    TFormOptions options(settings);
    options.FillOptionsDialog(c.width, c.height);
    ASSERT_EQ(options.ComboBoxWSize->count(), c.entries) << c.width << " x " << c.height;
    for (int i = 0; i < c.entries; ++i) EXPECT_EQ(options.ComboBoxWSize->itemText(i), names[i]);
  }
}

TEST(OptionsDialog, StoredSizeTheScreenLacksFallsBackToTheLargestOffered) {
  TKibSettings settings;
  TFormOptions options(settings);
  options.FillOptionsDialog(1366, 768);
  // A 1366 x 768 screen offers only three sizes, so a stored 5 drops to 3. Its design size is 990
  // x 650, and the size factor is 650 / 500 = 1.3.
  options.SelectWindowSize(5);
  EXPECT_EQ(settings.WindowSize, 3);
  EXPECT_EQ(DesignSize().Width, 990);
  EXPECT_EQ(DesignSize().Height, 650);
  EXPECT_DOUBLE_EQ(GameLayout().FactorSize, 1.3);
  EXPECT_EQ(options.ComboBoxWSize->toolTip(), "990 x 650");
}

TEST(OptionsDialog, FullScreenTakesTheMainWindowsClientArea) {
  TKibSettings settings;
  TFormOptions options(settings);
  options.FillOptionsDialog(1366, 768);
  std::vector<bool> aligned;
  int applied = 0;
  // Records each fill flag and reports a 1366 x 705 client area. The full-screen design size is
  // then taken from that area.
  options.Hooks.AlignMainWindow = [&](bool fill) {
    aligned.push_back(fill);
    return QSize(1366, 705);
  };
  options.Hooks.WindowSizeApplied = [&] { ++applied; };
  options.SelectWindowSize(2);
  EXPECT_EQ(DesignSize().Width, 1366);
  EXPECT_EQ(DesignSize().Height, 705);
  // FactorX is 1366 / 760 ≈ 1.797 and FactorY is 705 / 500 = 1.41. FactorSize follows the smaller
  // of the two here.
  EXPECT_NEAR(GameLayout().FactorX, 1.797, 0.001);
  EXPECT_DOUBLE_EQ(GameLayout().FactorY, 1.41);
  EXPECT_DOUBLE_EQ(GameLayout().FactorSize, 1.41);
  EXPECT_TRUE(options.ComboBoxWSize->toolTip().isEmpty());
  // Back to a fixed size: the main window stops filling the screen.
  options.SelectWindowSize(1);
  // Full screen asks the main window to fill and the return to size 1 asks it to stop. The applied
  // hook fires once per selection.
  EXPECT_EQ(aligned, (std::vector<bool>{true, false}));
  EXPECT_EQ(applied, 2);
  EXPECT_EQ(DesignSize().Width, 760);
  EXPECT_DOUBLE_EQ(GameLayout().FactorX, 1.0);
}

TEST(OptionsDialog, CheckListSetsTheSwitchesAndReappliesFontsOnlyWhenTheFontChanges) {
  TKibSettings settings;
  settings.Music = false;  // no music starts in the test
  TFormOptions options(settings);
  options.FillOptionsDialog(1024, 600);
  int fonts_changed = 0;
  options.Hooks.FontsChanged = [&] { ++fonts_changed; };

  // Only the font entry should raise FontsChanged. The ask-at-start and sound entries change their
  // setting alone, which the counts after each step check.
  options.CheckListBox1->item(3)->setCheckState(Qt::Unchecked);  // ask at start
  EXPECT_FALSE(settings.ShowFontWindow);
  EXPECT_EQ(fonts_changed, 0);
  options.CheckListBox1->item(2)->setCheckState(Qt::Unchecked);  // own font
  EXPECT_FALSE(settings.Font);
  EXPECT_EQ(fonts_changed, 1);
  // Turning the own-font option off switches the interface face to Times New Roman.
  EXPECT_EQ(Faces().UiFace, "Times New Roman");
  options.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);  // sound
  EXPECT_FALSE(settings.Sound);
  EXPECT_EQ(fonts_changed, 1);
  // Restores the game's faces so later tests do not inherit Times New Roman.
  SelectFontFaces(true);
}

// --- Welcome dialog ---

struct WelcomeCase {
  const char* what;
  int slot;            // 6 new player, else the saved game's slot
  const char* stored;  // the slot's password (5 characters as stored)
  const char* name;    // typed into the name field (new player)
  const char* password;
  const char* confirmation;
  const char* error;  // nullptr: accepted
};

// Keys are typed with QTest into the password and confirmation fields, and Return in the password
// field submits. A rejected case keeps the dialog open with its message in Label4. An accepted
// case checks the blank-padded password, its code and the name written to the game.
TEST(WelcomeDialog, AcceptanceRules) {
  const WelcomeCase cases[] = {
      {"empty passwords are five blanks", 6, "", "Вася", "", "", nullptr},
      {"a blank name is a name", 6, "", " ", "a", "a", nullptr},
      {"empty name", 6, "", "", "a", "a", "Неверное имя!"},
      {"confirmation with a trailing blank", 6, "", "Вася", "ab", "ab ", "Пароли не совпадают!"},
      {"two-character password", 2, "ab   ", nullptr, "ab", nullptr, nullptr},
      {"typed with trailing blanks", 2, "ab   ", nullptr, "ab  ", nullptr, nullptr},
      {"a third character", 2, "ab   ", nullptr, "abc", nullptr, "Неверный пароль!"},
      {"empty stored password", 4, "     ", nullptr, "", nullptr, nullptr},
  };
  for (const WelcomeCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameState game;
    TKibSettings settings;
    TFormPassword dialog(game, settings);
    // The code is computed for every case but only serves the saved-game slots.
    const std::string code = EncodePasswordCode(Cp(c.stored));
    if (c.slot == kNewPlayerSlot) {
      dialog.PrepareNewPlayer();
      dialog.Edit1->setText(QString::fromUtf8(c.name));
    } else {
      ASSERT_TRUE(dialog.PrepareSavedGame(c.slot, FormatRecordLine(Cp("Петя"), 900, 7, code)));
      // For a saved game only the password can be typed, because the name and confirmation fields
      // are disabled.
      EXPECT_FALSE(dialog.Edit1->isEnabled());
      EXPECT_FALSE(dialog.Edit3->isEnabled());
    }
    dialog.show();
    QTest::keyClicks(dialog.Edit2, QString::fromUtf8(c.password));
    if (c.confirmation) QTest::keyClicks(dialog.Edit3, QString::fromUtf8(c.confirmation));
    QTest::keyClick(dialog.Edit2, Qt::Key_Return);

    if (c.error) {
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_FALSE(dialog.Label4->isHidden());
      EXPECT_EQ(dialog.Label4->text(), QString::fromUtf8(c.error));
      // A rejection leaves the player's name as all blanks, so nothing reaches the game state.
      EXPECT_EQ(game.PlayerName, std::string(kPlayerNameWidth, ' '));
      continue;
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Typed passwords are padded to the full width, so "ab" and "ab  " both match the stored "ab
    // ".
    const std::string password = PadRight(Cp(c.password), kPlayerPasswordWidth);
    EXPECT_EQ(game.PlayerPassword, password);
    EXPECT_EQ(game.PlayerPasswordCode,
              c.slot == kNewPlayerSlot ? EncodePasswordCode(password) : code);
    const char* name = c.slot == kNewPlayerSlot ? c.name : "Петя";
    EXPECT_EQ(game.PlayerName, PadRight(Cp(name), kPlayerNameWidth));
  }
}

TEST(WelcomeDialog, OpeningsSetSlotAndOfferedName) {
  GameState game;
  game.PlayerSlot = 3;
  TKibSettings settings;
  TFormPassword dialog(game, settings);

  // An empty slot is refused and leaves the current slot at 3.
  EXPECT_FALSE(dialog.PrepareSavedGame(2, EmptySlotLine()));
  EXPECT_EQ(game.PlayerSlot, 3);

  // A saved game's name becomes the name offered to the next new player, blanks trimmed.
  ASSERT_TRUE(
      dialog.PrepareSavedGame(1, FormatRecordLine(Cp("Оля"), 500, 3, EncodePasswordCode("     "))));
  EXPECT_EQ(game.PlayerSlot, 1);
  // The offered name is kept padded in the settings but shown trimmed in the name field.
  EXPECT_EQ(settings.NameOfPlayer, PadRight(Cp("Оля"), kPlayerNameWidth));
  dialog.PrepareNewPlayer();
  EXPECT_EQ(game.PlayerSlot, kNewPlayerSlot);
  EXPECT_EQ(dialog.Edit1->text(), "Оля");
  EXPECT_TRUE(dialog.Edit1->isEnabled());

  game.PlayerName = PadRight(Cp("Коля"), kPlayerNameWidth);
  game.PlayerSlot = 2;
  // A name change offers the current name with an empty password and treats the player as new.
  dialog.PrepareNameChange();
  EXPECT_EQ(game.PlayerSlot, kNewPlayerSlot);
  EXPECT_EQ(dialog.Edit1->text(), "Коля");
  EXPECT_TRUE(dialog.Edit2->text().isEmpty());
}

// --- End of game ---

TEST(EndGameDialog, LinesForPlacesWithinOutsideAndWithoutTheTen) {
  // Places within the ten congratulate with WFGut, and place 12 or no place regrets with WFBad.
  // Place 12 also uses a single space before "Место" and a narrower 20..280 score line, while
  // place 0 drops the place part altogether.
  const struct {
    int place;
    const char* sound;
    const char* heading;
    const char* score_line;
    int score_left, score_right;
  } cases[] = {
      {1, "WFGut", "ПОЗДРАВЛЯЕМ!!!", "Результат: 1450 ;  Место: 1", 0, 306},
      {7, "WFGut", "ПОЗДРАВЛЯЕМ!!!", "Результат: 1450 ;  Место: 7", 0, 306},
      {12, "WFBad", "Наши сожаления...", "Результат: 1450 ; Место: 12", 20, 280},
      {0, "WFBad", "Наши сожаления...", "Результат: 1450", 0, 306},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    const TEndGameMessage m = EndGameMessage(c.place, 1450, 0, kNoAccount);
    EXPECT_EQ(m.Sound, c.sound);
    ASSERT_EQ(m.Lines.size(), 4u);
    EXPECT_EQ(m.Lines[0].Text, QString::fromUtf8(c.heading));
    EXPECT_EQ(m.Lines[2].Text, QString::fromUtf8(c.score_line));
    EXPECT_EQ(m.Lines[2].Left, c.score_left);
    EXPECT_EQ(m.Lines[2].Right, c.score_right);
    EXPECT_TRUE(m.Pictures.empty());
  }
  // Only first place adds the club-chairman line.
  EXPECT_EQ(EndGameMessage(1, 1450, 0, kNoAccount).Lines[3].Text,
            "Вы становитесь председателем клуба!");
  EXPECT_EQ(EndGameMessage(0, 1450, 0, kNoAccount).Lines[1].Colour, QColor(Qt::blue));
}

TEST(EndGameDialog, BonusOfARatedGameMovesTheLinesUpAndAddsBothPictures) {
  // Collects the vertical position of each line, top to bottom.
  const auto heights = [](const TEndGameMessage& m) {
    std::vector<int> y;
    for (const TEndGameLine& line : m.Lines) y.push_back(line.Y);
    return y;
  };
  const auto names = [](const TEndGameMessage& m) {
    QStringList list;
    for (const TEndGamePicture& p : m.Pictures)
      list << QStringLiteral("%1@%2,%3").arg(p.Name).arg(p.Left).arg(p.Top);
    return list;
  };
  const TEndGameMessage bonus = EndGameMessage(3, 1200, 25, kRatedGame);
  // A bonus in a rated game adds a fifth line and moves the four others up from 50, 90, 120, 150.
  // It also places GKibs128 at 40,40 beside Account48 at 234,40.
  EXPECT_EQ(heights(bonus), (std::vector<int>{45, 80, 105, 130, 160}));
  EXPECT_EQ(bonus.Lines[4].Text, "Вы заработали 25 Кибов!!!");
  EXPECT_EQ(bonus.Lines[4].Left, 20);
  EXPECT_EQ(bonus.Lines[4].Right, 280);
  EXPECT_EQ(names(bonus), (QStringList{"GKibs128@40,40", "Account48@234,40"}));

  // A bonus of -1 or 0 gives the usual four lines and the account picture only.
  for (int failed_or_none : {-1, 0}) {
    const TEndGameMessage rated = EndGameMessage(3, 1200, failed_or_none, kRatedGame);
    EXPECT_EQ(heights(rated), (std::vector<int>{50, 90, 120, 150}));
    EXPECT_EQ(names(rated), QStringList{"Account48@234,40"});
  }
  // A bonus outside a rated game is not shown.
  EXPECT_EQ(heights(EndGameMessage(3, 1200, 25, kAccountSignedIn)),
            (std::vector<int>{50, 90, 120, 150}));
}

// --- Score dialog ---

TEST(ScoreDialog, ShowsTheRunningFiguresUnderThePlayersName) {
  GameState game;
  game.PlayerName = PadRight(Cp("Вася"), kPlayerNameWidth);
  game.Round = 1;
  game.InitialScore = 0;
  game.CurrentScore = 1000;
  TFormCount dialog(game);
  dialog.show();
  // The name keeps its padding blanks, 16 of them after the four letters, and they appear in the
  // title.
  EXPECT_EQ(dialog.windowTitle(), "Игрок:  Вася" + QString(16, ' '));
  EXPECT_EQ(dialog.Label2b->text(), "0");
  EXPECT_EQ(dialog.Label3b->text(), "1000");
  EXPECT_EQ(dialog.Label4b->text(), "1000");
  // The account state is left at its default, which shows the not-rated tooltip.
  EXPECT_EQ(dialog.ImAc->toolTip(), "Игра не на рейтинг!");
}

// --- Message window ---

TEST(MessageWindow, LongTextsWidenTheWindow) {
  // Fifty characters keep the 400-wide window and 51 widen it to 620. The button is always 10
  // pixels narrower and the height stays 90. Label2 shows only with a second line, Label3 only
  // with a link.
  const QString fifty_one(51, QChar(u'ж'));
  const struct {
    QString line1, line2, link;
    int width;
    bool label2, label3;
  } cases[] = {
      {"Нет связи", "", "", 400, false, false},
      {"Нет связи", fifty_one, "", 620, true, false},
      {"Нет связи", QString(50, 'x'), "http://127.0.0.1/", 400, true, true},
  };
  for (const auto& c : cases) {
    auto* window = new TFormLink(c.line1, c.line2, c.link);
    window->show();
    EXPECT_EQ(window->width(), c.width);
    EXPECT_EQ(window->Button1->width(), c.width - 10);
    EXPECT_EQ(window->height(), 90);
    EXPECT_TRUE(window->Label1->isVisible());
    EXPECT_EQ(window->Label2->isVisible(), c.label2);
    EXPECT_EQ(window->Label3->isVisible(), c.label3);
    window->close();  // frees the window
  }
}

// --- Help ---

TEST(Help, EveryContextOpensAnExistingTopic) {
  SetHelpFolder(QStringLiteral(ZAGADRIX_SOURCE_DIR "/help"));
  for (int context : {kHelpContents, kHelpMenu, kHelpGame, kHelpStatistics, kHelpOptions,
                      kHelpScore, kHelpAbout, kHelpClub}) {
    SCOPED_TRACE(context);
    THelpWindow window;
    ASSERT_TRUE(window.ShowTopic(context));
    EXPECT_FALSE(window.Browser->documentTitle().isEmpty());
    // The anchor is whatever follows '#' in the topic's file name, and the loaded HTML must
    // contain it.
    const QString anchor = HelpTopicFile(context).section('#', 1);
    if (!anchor.isEmpty()) {
      EXPECT_TRUE(window.Browser->toHtml().contains(anchor)) << anchor.toStdString();
    }
  }
  // An unknown context falls back to the contents topic.
  EXPECT_EQ(HelpTopicFile(999), HelpTopicFile(kHelpContents));
}

TEST(Help, F1InAModalDialogOpensItsTopicAboveTheDialog) {
  SetHelpFolder(QStringLiteral(ZAGADRIX_SOURCE_DIR "/help"));
  TKibSettings settings;
  TFormOptions options(settings);
  bool help_shown = false;
  QUrl source;
  Qt::WindowModality modality = Qt::NonModal;
  // exec() blocks, so the key press runs from a zero-delay timer inside the dialog's own event
  // loop. Closing both windows there lets exec() return, and the recorded values are checked
  // afterwards.
  QTimer::singleShot(0, &options, [&] {
    options.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&options));
    QTest::keyClick(&options, Qt::Key_F1);
    help_shown = HelpWindow().isVisible();
    source = HelpWindow().Browser->source();
    modality = HelpWindow().windowModality();
    HelpWindow().close();
    options.close();
  });
  options.exec();
  EXPECT_TRUE(help_shown);
  EXPECT_EQ(source.fileName(), "options.html");
  // The help window is application-modal, which keeps it usable above the modal options dialog.
  EXPECT_EQ(modality, Qt::ApplicationModal);
}

}  // namespace
}  // namespace zagadrix
