// Speed of the picture helpers beside Qt's own smooth scaling of the same pictures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

#include "media/Painting.h"
#include "media/Resources.h"

namespace {

void ResizeOurs(benchmark::State& state, const char* name, int width, int height) {
  const QImage picture = zagadrix::ResourceImage(name);
  for (auto _ : state) benchmark::DoNotOptimize(zagadrix::ResizePngBilinear(picture, width, height));
}

void ResizeQt(benchmark::State& state, const char* name, int width, int height) {
  const QImage picture = zagadrix::ResourceImage(name);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
}

void DialogBackground(benchmark::State& state) {
  QImage canvas(730, 610, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&canvas);
    zagadrix::PaintDialogBackground(painter, 0, 0, 730, 610);
  }
}

BENCHMARK_CAPTURE(ResizeOurs, tile_38x52, "Bu01a", 38, 52);
BENCHMARK_CAPTURE(ResizeQt, tile_38x52, "Bu01a", 38, 52);
BENCHMARK_CAPTURE(ResizeOurs, frame_876x632, "GRamka1", 876, 632);
BENCHMARK_CAPTURE(ResizeQt, frame_876x632, "GRamka1", 876, 632);
BENCHMARK(DialogBackground);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
