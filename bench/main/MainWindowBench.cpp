// Figures of the main window on the offscreen platform:
//   StartToMenu/bare   a bare Qt window from process start to its first paint;
//   StartToMenu/game   the game from process start to the menu painted (intro clicked away at
//                      once, no club contact: network time is not ours to measure here);
//   SetUpRound/N       one round set up (scramble and full drawing) at window size N;
//   AnimationFrame     one frame of the exchange animation at size 5, its 1 ms pause included.
// Both start runs start this same program as a child process and time it to its exit.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <memory>

#include "base/Files.h"
#include "game/ClubFile.h"
#include "game/GameState.h"
#include "game/Kib__Form1.h"
#include "game/WordBases.h"
#include "settings/Kib_FOptions.h"
#include "settings/Settings.h"

namespace zagadrix {
namespace {

char* g_program = nullptr;

// A folder with a club file and settings that skip the font window and the music.
std::string PrepareFolder(const QTemporaryDir& dir) {
  const std::string folder = QDir(dir.path()).absolutePath().toStdString() + "/";
  WriteFileAtomic(folder + std::string(kClubFileName),
                  BuildClubFile({}, kUncountedInstallationMark));
  TKibSettings quiet;
  quiet.ShowFontWindow = false;
  quiet.Music = false;
  quiet.Sound = false;
  WriteFileAtomic(folder + std::string(kSettingsFileName), FormatSettingsFile(quiet));
  return folder;
}

TForm1Setup QuietSetup(const std::string& folder) {
  TForm1Setup setup;
  setup.ProgramFolder = folder;
  setup.StartupDocument = [] { return std::optional<std::string>(); };
  setup.ContactClubAtStart = false;
  return setup;
}

// A painted-once signal for the bare window.
class BareWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QTimer::singleShot(0, [] { QApplication::exit(0); });
  }
};

int RunChild(const char* mode, int argc, char** argv) {
  QApplication app(argc, argv);
  if (std::strcmp(mode, "bare") == 0) {
    BareWindow window;
    window.resize(760, 500);
    window.show();
    return QApplication::exec();
  }
  QTemporaryDir dir;
  TForm1 form(QuietSetup(PrepareFolder(dir)));
  form.show();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (form.IntroRunning) form.EndIntro();
    if (form.MenuShown) {
      form.repaint();
      QApplication::exit(0);
    }
  });
  poll.start(0);
  return QApplication::exec();
}

void StartToMenu(benchmark::State& state, const char* mode) {
  for (auto _ : state) {
    QProcess child;
    child.start(QString::fromLocal8Bit(g_program), {QStringLiteral("--child"), mode});
    child.waitForFinished(60000);
    if (child.exitCode() != 0) state.SkipWithError("child failed");
  }
}
BENCHMARK_CAPTURE(StartToMenu, bare, "bare")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
BENCHMARK_CAPTURE(StartToMenu, game, "game")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// A window on the game screen at window size `size`.
struct GameScreen {
  QTemporaryDir dir;
  std::unique_ptr<TForm1> form;

  explicit GameScreen(int size) {
    Settings() = TKibSettings{};
    form = std::make_unique<TForm1>(QuietSetup(PrepareFolder(dir)));
    form->show();
    while (!form->IntroRunning) QCoreApplication::processEvents();
    form->FormOptions->FillOptionsDialog(1920, 1080);
    Settings().WindowSize = size;
    form->EndIntro();
    Game().PlayerSlot = kNewPlayerSlot;
    Game().InGame = true;
    form->MenuShown = false;
    form->Engine().SetUpRound(true);
  }
  ~GameScreen() {
    form->Closing = true;
    form->close();
  }
};

void SetUpRound(benchmark::State& state) {
  GameScreen screen(static_cast<int>(state.range(0)));
  int round = 0;
  for (auto _ : state) {
    Game().Round = round;  // rounds 1..20 in turn
    round = (round + 1) % RoundsPerGame;
    screen.form->Engine().SetUpRound(false);
  }
}
BENCHMARK(SetUpRound)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void AnimationFrame(benchmark::State& state) {
  GameScreen screen(5);
  TForm1& form = *screen.form;
  const CellGeometry g = form.Engine().Geometry();
  form.BeginExchange();
  form.CaptureExchangeBackground();
  const std::vector<ExchangeStep> path =
      ExchangePath(g.CellLeft(1), g.CellTop(1), g.CellLeft(9), g.CellTop(4));
  const LayoutFactors& f = GameLayout();
  std::size_t i = 0;
  for (auto _ : state) {
    const ExchangeStep& step = path[i++ % path.size()];
    const MovingTile a{'\xC0', g.CellRectAt(step.ax, step.ay), g.TileRectAt(step.ax, step.ay, f)};
    const MovingTile b{'\xDF', g.CellRectAt(step.bx, step.by), g.TileRectAt(step.bx, step.by, f)};
    form.DrawExchangeFrame(a, b);
  }
  form.EndExchange();
}
BENCHMARK(AnimationFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zagadrix

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    return zagadrix::RunChild(argv[2], argc, argv);
  }
  zagadrix::g_program = argv[0];
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
