// zagadrix-main-gallery OUTDIR: pictures of the main window for looking at them, at window sizes
// 1 and 3: the intro, the menu, an odd and an even round, a solved round, the champions window
// and the end-of-game dialog, saved as OUTDIR/<size>-<name>.png.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cstdio>

#include "base/Cp1251.h"
#include "base/Files.h"
#include "game/ClubFile.h"
#include "game/GameState.h"
#include "game/ImageControl.h"
#include "game/Kib_FEndGame.h"
#include "game/Kib__Form1.h"
#include "media/KibQuizButton.h"
#include "settings/Kib_FOptions.h"
#include "settings/Kib_FTopTen.h"
#include "settings/Settings.h"

using namespace zagadrix;

namespace {

// Set in `main` before any picture is saved; every file goes into this folder.
QString out_dir;

// Runs events in 5 ms batches until `ms` have passed, so timers and repaints take place before a
// picture is taken.
void Settle(int ms = 60) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// For example, size 3 and "menu" give OUTDIR/3-menu.png.
void Save(QWidget* window, int size, const char* name) {
  Settle();
  window->grab().save(QStringLiteral("%1/%2-%3.png").arg(out_dir).arg(size).arg(name));
}

// Clicks the middle of a cell of the letter frame: the cell's left edge plus half the cell width,
// and its top plus half the cell height.
void ClickCell(TForm1& form, GridCell cell) {
  const CellGeometry g = form.Engine().Geometry();
  QTest::mouseClick(form.ImageRamka, Qt::LeftButton, {},
                    QPoint(g.CellLeft(cell.column) + static_cast<int>(g.CW / 2),
                           g.CellTop(cell.row) + static_cast<int>(g.CH / 2)));
}

// Exchanges letters into place until the round is solved.
void Solve(TForm1& form) {
  // For each cell whose target letter is neither empty nor already in place, the search finds the
  // first cell holding that letter that is itself out of place. It clicks that cell and then the
  // target cell. The grid indices are zero-based, but `ClickCell` is given r + 1 and c + 1.
  // Setting `r2` to `kGridRows` together with `break` ends both inner loops after one exchange.
  RoundEngine& engine = form.Engine();
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      const char wanted = engine.TargetGrid[r][c];
      if (wanted == kEmptyCell || engine.PlayGrid[r][c] == wanted) continue;
      for (int r2 = 0; r2 < kGridRows; ++r2) {
        for (int c2 = 0; c2 < kGridColumns; ++c2) {
          if (engine.PlayGrid[r2][c2] == wanted && engine.TargetGrid[r2][c2] != wanted) {
            ClickCell(form, {r2 + 1, c2 + 1});
            ClickCell(form, {r + 1, c + 1});
            r2 = kGridRows;
            break;
          }
        }
      }
    }
  }
}

// Builds a temporary program folder with a club file holding three champions and two saved games,
// and settings with the font window, music and sound off. It then drives the window from the intro
// through rounds to the dialogs, saving a picture at each step.
void Gallery(int size) {
  QTemporaryDir dir;
  const std::string folder = QDir(dir.path()).absolutePath().toStdString() + "/";
  const std::vector<ChampionEntry> champions = {
      {Utf8ToCp1251("Анна"), 1450}, {Utf8ToCp1251("Борис"), 1322}, {Utf8ToCp1251("Вера"), 990}};
  std::vector<std::string> lines;
  // The built club file is split into lines, slots 0 and 1 are replaced with saved-game records,
  // and the lines are sealed again before writing.
  ExamineClubFile(BuildClubFile(champions, std::string(kUncountedInstallationMark)), &lines);
  lines[0] = FormatRecordLine(Utf8ToCp1251("Оля"), 962, 7, EncodePasswordCode("1"));
  lines[1] =
      FormatRecordLine(Utf8ToCp1251("Пётр Петрович Длинное"), 640, 12, EncodePasswordCode("1"));
  WriteFileAtomic(folder + std::string(kClubFileName), SealClubLines(lines));
  TKibSettings quiet;
  quiet.ShowFontWindow = false;
  quiet.Music = false;
  quiet.Sound = false;
  WriteFileAtomic(folder + std::string(kSettingsFileName), FormatSettingsFile(quiet));

  Game() = GameState{};
  TForm1Setup setup;
  setup.ProgramFolder = folder;
  // No start-up document and no club contact at start, so the window runs without the service.
  setup.StartupDocument = [] { return std::optional<std::string>(); };
  setup.ContactClubAtStart = false;
  TForm1 form(setup);
  form.show();
  while (!form.IntroRunning) QCoreApplication::processEvents();
  Settle(1200);  // the letters change colour and the sprites move off their corners
  Save(&form, size, "intro");

  // The screen size is given first, then the window size, then the intro is ended; the menu
  // picture is taken at that size.
  form.FormOptions->FillOptionsDialog(1920, 1080);
  Settings().WindowSize = size;
  form.EndIntro();
  Save(&form, size, "menu");

  // The player and game state are set directly, with no welcome dialog.
  Game().PlayerSlot = kNewPlayerSlot;
  Game().PlayerName = PadRight(Utf8ToCp1251("Тест"), kPlayerNameWidth);
  form.MenuShown = false;
  Game().InGame = true;
  form.Engine().SetUpRound(true);
  Save(&form, size, "round-odd");
  Solve(form);
  Save(&form, size, "round-solved");
  form.ButtonN->click();
  Save(&form, size, "round-even");
  // A later round with four words, part of it in place.
  Game().Round = 18;
  form.Engine().SetUpRound(false);
  Save(&form, size, "round-19");

  form.FormTopTen->show();
  Save(form.FormTopTen, size, "champions");
  form.FormTopTen->hide();
  Game().EndScore = 1012;
  Game().EndPlace = 2;
  form.FormEndGame->show();
  Save(form.FormEndGame, size, "end-of-game");
  form.FormEndGame->hide();
  // `Closing` is set so closing the window does not ask the player.
  form.Closing = true;
  form.close();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: zagadrix-main-gallery OUTDIR\n");
    return 2;
  }
  // The offscreen platform and dummy audio are set before `QApplication` exists, so no display or
  // sound device is needed. Without OUTDIR the program exits with 2.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  out_dir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out_dir);
  Gallery(1);
  Gallery(3);
  return 0;
}
