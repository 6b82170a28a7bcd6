// The bilinear resize on whole pictures, large enough to be shared out over the cores, against
// the sampling rule worked channel by channel: single-precision weights and sums, rounded with
// std::nearbyint (halves to even).
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <string>

#include "QtTestEnvironment.h"
#include "media/Painting.h"
#include "media/Resources.h"

namespace zagadrix {
namespace {

// One target pixel as the rule gives it.
QRgb RulePixel(const QImage& source, int width, int height, int x, int y, bool has_alpha) {
  // The target coordinate t maps to the source coordinate s = t / (target size / (source size −
  // 1)), split into a whole part and a fraction. For example, source width 3, target width 4 and x
  // = 3 give k = 2 and s = 1.5, so ix = 1, fx = 0.5 and ix1 = 2.
  const int w = source.width(), h = source.height();
  const auto position = [](int t, int size, float k, int* i, float* f) {
    const float s = size > 1 ? static_cast<float>(t) / k : 0.0f;
    *i = static_cast<int>(s);
    *f = s - static_cast<float>(*i);
  };
  int ix, iy;
  float fx, fy;
  // For a one-pixel dimension, k divides by zero, but `position` ignores k and uses s = 0.
  position(x, w, static_cast<float>(width) / static_cast<float>(w - 1), &ix, &fx);
  position(y, h, static_cast<float>(height) / static_cast<float>(h - 1), &iy, &fy);
  // The right and lower neighbours are clamped to the last column and row, so they never leave the
  // picture.
  const int ix1 = std::min(ix + 1, w - 1), iy1 = std::min(iy + 1, h - 1);
  const QRgb p00 = source.pixel(ix, iy), p01 = source.pixel(ix1, iy), p10 = source.pixel(ix, iy1),
             p11 = source.pixel(ix1, iy1);
  // Each channel sums the four neighbours with single-precision weights. `std::nearbyint` rounds
  // with the current rounding mode (halves to even by default), and the result is clamped to
  // 0..255.
  const auto channel = [&](int (*of)(QRgb)) {
    const float sum = static_cast<float>(of(p00)) * ((1 - fx) * (1 - fy)) +
                      static_cast<float>(of(p01)) * (fx * (1 - fy)) +
                      static_cast<float>(of(p10)) * ((1 - fx) * fy) +
                      static_cast<float>(of(p11)) * (fx * fy);
    return std::clamp(static_cast<int>(std::nearbyint(sum)), 0, 255);
  };
  // A source without alpha gives opaque pixels.
  return qRgba(channel(qRed), channel(qGreen), channel(qBlue), has_alpha ? channel(qAlpha) : 255);
}

// A fixed seed makes the same random 32-bit pixels on every run.
QImage Noise(int width, int height, QImage::Format format, quint32 seed) {
  QRandomGenerator random(seed);
  QImage picture(width, height, format);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.setPixel(x, y, random.generate());
  }
  return picture;
}

TEST(BilinearResize, WholePicturesFollowTheSamplingRuleToTheBit) {
  struct Case {
    std::string what;
    QImage source;
    int width, height;
    bool has_alpha;
  };
  const QImage frame = ResourceImage(QStringLiteral("GRamka1"));
  ASSERT_FALSE(frame.isNull());
  // The cases cover a resource picture, enlarging and shrinking in each direction, and one-pixel
  // columns and rows.
  const Case cases[] = {
      {"the letter frame at the game size", frame, 876, 632, true},
      {"noise with alpha, wider and lower", Noise(301, 257, QImage::Format_ARGB32, 1), 1000, 130,
       true},
      {"noise without alpha comes out opaque", Noise(97, 389, QImage::Format_RGB32, 2), 411, 500,
       false},
      {"a one-pixel column widened", Noise(1, 300, QImage::Format_ARGB32, 3), 257, 301, true},
      {"a one-pixel row deepened", Noise(300, 1, QImage::Format_ARGB32, 4), 301, 257, true},
  };
  for (const Case& c : cases) {
    const auto resized = ResizePngBilinear(c.source, c.width, c.height);
    ASSERT_TRUE(resized.has_value()) << c.what;
    ASSERT_EQ(resized->size(), QSize(c.width, c.height)) << c.what;
    // Both formats are read through ARGB32, the format the rule samples.
    const QImage source = c.source.convertToFormat(QImage::Format_ARGB32);
    int wrong = 0;
    // Checking stops after five wrong pixels, so a broken resize does not flood the output.
    for (int y = 0; y < c.height && wrong < 5; ++y) {
      for (int x = 0; x < c.width && wrong < 5; ++x) {
        const QRgb expected = RulePixel(source, c.width, c.height, x, y, c.has_alpha);
        if (resized->pixel(x, y) != expected) {
          ++wrong;
          ADD_FAILURE() << c.what << " at (" << x << ", " << y << "): " << std::hex
                        << resized->pixel(x, y) << " instead of " << expected;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zagadrix
