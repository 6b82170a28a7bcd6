// Speed of the picture helpers beside Qt's own smooth scaling of the same pictures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <memory>
#include <vector>

#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/Resources.h"

namespace {

// The picture is loaded once outside the loop, so only the scaling is timed; DoNotOptimize keeps
// each result from being discarded.
void ResizeOurs(benchmark::State& state, const char* name, int width, int height) {
  const QImage picture = zagadrix::ResourceImage(name);
  for (auto _ : state) benchmark::DoNotOptimize(zagadrix::ResizePngBilinear(picture, width, height));
}

// The same picture and size as ResizeOurs, scaled by Qt with smooth filtering and the aspect ratio
// ignored, so the two figures compare directly.
void ResizeQt(benchmark::State& state, const char* name, int width, int height) {
  const QImage picture = zagadrix::ResourceImage(name);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
}

void DialogBackground(benchmark::State& state) {
  // The canvas is allocated once, but each iteration opens a new QPainter on it, so painter setup
  // is part of the timed cost.
  QImage canvas(730, 610, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&canvas);
    zagadrix::PaintDialogBackground(painter, 0, 0, 730, 610);
  }
}

// A dialog or menu button as the menu shows it: violet, lime caption, 30 high.
void MakeMenuButton(TKibQuizButton& button, int width, zagadrix::TColorSB scheme) {
  // The common button scheme is applied first; the colour, font and size set after it are what the
  // menu uses.
  zagadrix::ApplyButtonScheme(&button);
  button.setColorSB(scheme);
  QFont font(QStringLiteral("Liberation Serif"));
  font.setPixelSize(18);
  font.setBold(true);
  button.setFont(font);
  button.resize(width, 30);
}

// One paint of one button, as a hover, press or focus change causes.
void ButtonPaint(benchmark::State& state) {
  TKibQuizButton button(QStringLiteral("Опции"));
  MakeMenuButton(button, 124, zagadrix::DViolet);
  // The canvas matches the button's size, so render draws the whole button and nothing else.
  QImage canvas(button.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    button.render(&canvas);
    // Reading the pixel buffer through DoNotOptimize stops the render from being treated as
    // unused.
    benchmark::DoNotOptimize(canvas.constBits());
  }
}

// The menu's buttons painted once: five save slots, the new-player button, three panels and
// three command buttons.
void MenuPaint(benchmark::State& state) {
  struct Item {
    const char* caption;
    int width;
    zagadrix::TColorSB scheme;
  };
  // Captions are UTF-8 and are converted with fromUtf8 below. Widths are each button's menu width
  // in pixels; all are 30 high.
  const Item items[] = {{"1. Игрок", 410, zagadrix::DOrang},  {"2. Игрок", 410, zagadrix::DOrang},
                        {"3. Игрок", 410, zagadrix::DOrang},  {"4. Игрок", 410, zagadrix::DOrang},
                        {"5. Игрок", 410, zagadrix::DOrang},  {"Новый игрок", 210, zagadrix::DViolet},
                        {"Члены клуба", 220, zagadrix::DViolet}, {"20", 70, zagadrix::DViolet},
                        {"1000", 120, zagadrix::DViolet},     {"Чемпионы", 124, zagadrix::DViolet},
                        {"Опции", 124, zagadrix::DViolet},    {"Выход", 124, zagadrix::DViolet}};
  std::vector<std::unique_ptr<TKibQuizButton>> buttons;
  for (const Item& item : items) {
    buttons.push_back(std::make_unique<TKibQuizButton>(QString::fromUtf8(item.caption)));
    MakeMenuButton(*buttons.back(), item.width, item.scheme);
  }
  // 410 x 30 fits the widest button. Every button renders at the canvas origin over the previous
  // one, so one iteration is twelve paints.
  QImage canvas(410, 30, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    for (auto& button : buttons) button->render(&canvas);
    benchmark::DoNotOptimize(canvas.constBits());
  }
}

// Each resize case pairs a named resource picture with a target size: a 38 x 52 tile and an 876 x
// 632 frame.
BENCHMARK_CAPTURE(ResizeOurs, tile_38x52, "Bu01a", 38, 52);
BENCHMARK_CAPTURE(ResizeQt, tile_38x52, "Bu01a", 38, 52);
BENCHMARK_CAPTURE(ResizeOurs, frame_876x632, "GRamka1", 876, 632);
BENCHMARK_CAPTURE(ResizeQt, frame_876x632, "GRamka1", 876, 632);
BENCHMARK(DialogBackground);
BENCHMARK(ButtonPaint);
BENCHMARK(MenuPaint);

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform is chosen before QApplication is built, so the benchmark needs no
  // display; widgets require the QApplication to exist.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
