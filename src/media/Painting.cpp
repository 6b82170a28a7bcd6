#include "media/Painting.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <future>
#include <limits>
#include <thread>
#include <vector>

#include "base/Numbers.h"
#include "media/KibQuizButton.h"
#include "media/Resources.h"

namespace zagadrix {

bool SmoothPictures = true;

namespace {

constexpr int kTileWidth = 155;
constexpr int kTileHeight = 110;

int RoundInt(long double value) { return static_cast<int>(RoundHalfEven(value)); }

void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::Text, color);
  widget->setPalette(palette);
}

bool AcceptedKind(const QImage& picture, bool* has_alpha) {
  switch (picture.format()) {
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
      *has_alpha = true;
      return true;
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_RGBX8888:
      *has_alpha = false;
      return true;
    default:
      return false;
  }
}

// The Spline36 kernel, zero outside (-3, 3).
double Spline36(double x) {
  x = std::fabs(x);
  if (x < 1) return ((13.0 / 11 * x - 453.0 / 209) * x - 3.0 / 209) * x + 1;
  if (x < 2) {
    x -= 1;
    return ((-6.0 / 11 * x + 270.0 / 209) * x - 156.0 / 209) * x;
  }
  if (x < 3) {
    x -= 2;
    return ((1.0 / 11 * x - 45.0 / 209) * x + 26.0 / 209) * x;
  }
  return 0;
}

struct Tap {
  int first = 0;
  std::vector<float> weights;
};

// Normalised filter taps for every target position along one axis.
std::vector<Tap> SplineTaps(int source_size, int target_size) {
  const double ratio = static_cast<double>(source_size) / target_size;
  const double scale = std::max(1.0, ratio);
  const double support = 3 * scale;
  std::vector<Tap> taps(static_cast<std::size_t>(target_size));
  for (int i = 0; i < target_size; ++i) {
    const double center = (i + 0.5) * ratio - 0.5;
    const int first = static_cast<int>(std::floor(center - support)) + 1;
    const int last = static_cast<int>(std::ceil(center + support)) - 1;
    Tap& tap = taps[static_cast<std::size_t>(i)];
    tap.first = first;
    double sum = 0;
    for (int s = first; s <= last; ++s) {
      const double w = Spline36((s - center) / scale);
      tap.weights.push_back(static_cast<float>(w));
      sum += w;
    }
    if (sum != 0) {
      for (float& w : tap.weights) w = static_cast<float>(w / sum);
    }
  }
  return taps;
}

// The channel value nearest to a sum, halves away from zero, kept within 0..255. A float
// plus one half is exact in double, so truncating it rounds as std::lround does, without the
// library call.
std::uint8_t ClampByte(float value) {
  if (!(value > 0)) return 0;
  if (value >= 255) return 255;
  return static_cast<std::uint8_t>(static_cast<double>(value) + 0.5);
}

}  // namespace

void ApplyButtonScheme(TKibQuizButton* button) {
  button->setColorSB(DViolet);
  button->setFontColor(kCaptionLime);
  button->setColorMouse(kMouseYellow);
  button->setLightFont(true);
}

void ApplyDialogScheme(QWidget* dialog) {
  for (auto* button : dialog->findChildren<TKibQuizButton*>()) ApplyButtonScheme(button);
  const auto style_field = [](QWidget* field) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, kFieldPeach);
    palette.setColor(QPalette::Text, kFieldTextPurple);
    field->setPalette(palette);
  };
  for (auto* w : dialog->findChildren<QLineEdit*>()) style_field(w);
  for (auto* w : dialog->findChildren<QAbstractItemView*>()) style_field(w);
  for (auto* w : dialog->findChildren<QTextEdit*>()) style_field(w);
  for (auto* w : dialog->findChildren<QPlainTextEdit*>()) style_field(w);
  for (auto* w : dialog->findChildren<QAbstractSpinBox*>()) style_field(w);
}

void StyleHeading(QWidget* label) { SetTextColor(label, kHeadingPurple); }
void StyleValueName(QWidget* label) { SetTextColor(label, kLabelDarkRed); }
void StyleValue(QWidget* label) { SetTextColor(label, kValueYellow); }

QImage& MainBackground() {
  static QImage background;
  return background;
}

QImage LoadJpegResource(const QString& name) { return ResourceImage(name); }

namespace {

// Four channels of one pixel, in the pixel's byte order, worked on together. Each lane does the
// same single-precision operations the channel would get alone, so the results are the same
// to the bit; the compiler turns them into one vector instruction each where it can.
using Floats4 = float __attribute__((vector_size(16)));

#if defined(__SSE2__)

Floats4 PixelChannels(QRgb pixel) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(pixel));
  return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}

// Every channel sum rounded to the nearest integer, halves to even, and kept within 0..255:
// adding and removing 1.5 × 2^23 leaves the float's own rounding (nearest, ties to even) to
// do it, without a library call.
QRgb PackChannels(Floats4 sums) {
  const __m128 magic = _mm_set1_ps(12582912.0f);
  const __m128 rounded = _mm_sub_ps(_mm_add_ps(sums, magic), magic);
  const __m128 kept = _mm_min_ps(_mm_max_ps(rounded, _mm_setzero_ps()), _mm_set1_ps(255.0f));
  const __m128i words = _mm_packs_epi32(_mm_cvttps_epi32(kept), _mm_setzero_si128());
  return static_cast<QRgb>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}

#else

using Bytes4 = std::uint8_t __attribute__((vector_size(4)));

Floats4 PixelChannels(QRgb pixel) {
  Bytes4 bytes;
  std::memcpy(&bytes, &pixel, sizeof bytes);
  return __builtin_convertvector(bytes, Floats4);
}

// As above, lane by lane.
QRgb PackChannels(Floats4 sums) {
  const Floats4 magic = {12582912.0f, 12582912.0f, 12582912.0f, 12582912.0f};
  const Floats4 zero = {0, 0, 0, 0};
  const Floats4 top = {255, 255, 255, 255};
  Floats4 rounded = sums + magic;  // kept apart: the compiler may not fold IEEE sums
  rounded -= magic;
  rounded = rounded < zero ? zero : rounded;
  rounded = rounded > top ? top : rounded;
  const Bytes4 bytes = __builtin_convertvector(rounded, Bytes4);
  QRgb pixel;
  std::memcpy(&pixel, &bytes, sizeof pixel);
  return pixel;
}

#endif

// Where a target column or row samples the source: the first neighbour, the second (the same
// one for a one-pixel source) and the weights 1 − f and f of the two.
struct BilinearSample {
  int first, second;
  float near, far;
};

std::vector<BilinearSample> BilinearSamples(int count, int size, float scale) {
  std::vector<BilinearSample> table(static_cast<std::size_t>(count));
  for (int t = 0; t < count; ++t) {
    const float s = size > 1 ? static_cast<float>(t) / scale : 0.0f;
    const int i = static_cast<int>(s);
    const float f = s - static_cast<float>(i);
    table[static_cast<std::size_t>(t)] = {i, std::min(i + 1, size - 1), 1 - f, f};
  }
  return table;
}

}  // namespace

std::optional<QImage> ResizePngBilinear(const QImage& picture, int width, int height,
                                        QString* error) {
  bool has_alpha = false;
  if (!AcceptedKind(picture, &has_alpha)) {
    if (error) *error = QStringLiteral("Only COLOR_RGBALPHA and COLOR_RGB formats are supported");
    return std::nullopt;
  }
  if (width <= 0 || height <= 0 || picture.isNull()) return QImage();
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
  const int w = source.width();
  const int h = source.height();
  QImage target(width, height, QImage::Format_ARGB32);

  // A one-pixel-wide source has no second neighbour: it repeats its only column or row.
  const float kx = static_cast<float>(width) / static_cast<float>(w - 1);
  const float ky = static_cast<float>(height) / static_cast<float>(h - 1);
  const std::vector<BilinearSample> columns = BilinearSamples(width, w, kx);
  const std::vector<BilinearSample> rows = BilinearSamples(height, h, ky);
  // A source without alpha comes out opaque.
  const QRgb opaque = has_alpha ? 0 : 0xFF000000u;

  const auto resize_rows = [&, opaque, width](int first_row, int end_row) {
    const BilinearSample* const column_table = columns.data();
    for (int y = first_row; y < end_row; ++y) {
      const BilinearSample& row = rows[static_cast<std::size_t>(y)];
      const auto* row0 = reinterpret_cast<const QRgb*>(source.constScanLine(row.first));
      const auto* row1 = reinterpret_cast<const QRgb*>(source.constScanLine(row.second));
      auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
      for (int x = 0; x < width; ++x) {
        const BilinearSample& col = column_table[x];
        // The weights (1 − fx)(1 − fy), fx(1 − fy), (1 − fx)fy, fx·fy, summed in this order.
        const float w00 = col.near * row.near, w01 = col.far * row.near, w10 = col.near * row.far,
                    w11 = col.far * row.far;
        const Floats4 sums =
            PixelChannels(row0[col.first]) * w00 + PixelChannels(row0[col.second]) * w01 +
            PixelChannels(row1[col.first]) * w10 + PixelChannels(row1[col.second]) * w11;
        out[x] = PackChannels(sums) | opaque;
      }
    }
  };
  // Large pictures are shared out over the processor's cores in row bands; the calling thread
  // takes the first band itself.
  const int threads =
      static_cast<long>(width) * height < 65536
          ? 1
          : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t) {
    workers.emplace_back(resize_rows, height * t / threads, height * (t + 1) / threads);
  }
  resize_rows(0, height / threads);
  for (auto& worker : workers) worker.join();
  return target;
}

QImage ResizeJpegSpline(const QImage& source, int width, int height) {
  // Flattened onto black, 24 bits per pixel. An opaque 32-bit picture (every decoded JPEG) is
  // already that, so it is used as it is instead of being painted into a copy.
  QImage flat;
  if (source.format() == QImage::Format_RGB32) {
    flat = source;
  } else {
    flat = QImage(source.size(), QImage::Format_RGB32);
    flat.fill(Qt::black);
    QPainter painter(&flat);
    painter.drawImage(0, 0, source);
  }
  if (source.width() == width && source.height() == height) return flat;
  if (width <= 0 || height <= 0 || source.isNull()) return QImage();

  const int sw = flat.width();
  const int sh = flat.height();
  const std::vector<Tap> xtaps = SplineTaps(sw, width);
  const std::vector<Tap> ytaps = SplineTaps(sh, height);
  // Source columns of every horizontal tap, clamped to the picture once for all rows.
  std::vector<std::vector<int>> xcolumns(xtaps.size());
  for (std::size_t x = 0; x < xtaps.size(); ++x) {
    for (std::size_t k = 0; k < xtaps[x].weights.size(); ++k) {
      xcolumns[x].push_back(std::clamp(xtaps[x].first + static_cast<int>(k), 0, sw - 1));
    }
  }
  std::size_t span = 1;
  for (const Tap& tap : ytaps) span = std::max(span, tap.weights.size());

  QImage result(width, height, QImage::Format_RGB32);
  // Horizontal pass into floats, then vertical pass into the result. The horizontal rows a
  // target row needs are kept in a ring of `span` rows instead of a whole intermediate
  // picture, so the work stays in the cache; every sum is taken in the same order as a
  // two-picture pass would take it, so the result is the same to the bit.
  const auto resize_rows = [&](int first_row, int end_row) {
    std::vector<float> ring(span * static_cast<std::size_t>(width) * 3);
    std::vector<float> sums(static_cast<std::size_t>(width) * 3);
    long next = std::numeric_limits<long>::min();  // first horizontal row not yet in the ring
    // Row s of the horizontal pass (s may lie outside the picture: it holds the clamped row).
    const auto ring_row = [&](long s) {
      const long slot = (s % static_cast<long>(span) + static_cast<long>(span)) %
                        static_cast<long>(span);
      return &ring[static_cast<std::size_t>(slot) * static_cast<std::size_t>(width) * 3];
    };
    const auto horizontal = [&](long s) {
      const int sy = static_cast<int>(std::clamp<long>(s, 0, sh - 1));
      const auto* line = reinterpret_cast<const QRgb*>(flat.constScanLine(sy));
      float* m = ring_row(s);
      for (int x = 0; x < width; ++x, m += 3) {
        const std::vector<float>& weights = xtaps[static_cast<std::size_t>(x)].weights;
        const int* columns = xcolumns[static_cast<std::size_t>(x)].data();
        float r = 0, g = 0, b = 0;
        for (std::size_t k = 0; k < weights.size(); ++k) {
          const QRgb p = line[columns[k]];
          r += static_cast<float>(qRed(p)) * weights[k];
          g += static_cast<float>(qGreen(p)) * weights[k];
          b += static_cast<float>(qBlue(p)) * weights[k];
        }
        m[0] = r, m[1] = g, m[2] = b;
      }
    };
    for (int y = first_row; y < end_row; ++y) {
      const Tap& tap = ytaps[static_cast<std::size_t>(y)];
      const long first = tap.first;
      const long last = first + static_cast<long>(tap.weights.size()) - 1;
      for (long s = std::max(next, first); s <= last; ++s) horizontal(s);
      next = std::max(next, last + 1);
      // Tap by tap over the whole row: each channel still sums its taps in order.
      std::fill(sums.begin(), sums.end(), 0.0f);
      for (std::size_t k = 0; k < tap.weights.size(); ++k) {
        const float* m = ring_row(first + static_cast<long>(k));
        const float w = tap.weights[k];
        for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += m[i] * w;
      }
      auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
      for (int x = 0; x < width; ++x) {
        const float* m = &sums[static_cast<std::size_t>(x) * 3];
        out[x] = qRgb(ClampByte(m[0]), ClampByte(m[1]), ClampByte(m[2]));
      }
    }
  };
  // Large pictures are shared out over the processor's cores, row bands each.
  const int threads = static_cast<long>(width) * height < 65536
                          ? 1
                          : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  if (threads == 1) {
    resize_rows(0, height);
  } else {
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t) {
      workers.emplace_back(resize_rows, height * t / threads, height * (t + 1) / threads);
    }
    resize_rows(0, height / threads);
    for (auto& worker : workers) worker.join();
  }
  return result;
}

namespace {

// "BG" as decoded, once for the run: every window size is resampled from it.
std::shared_future<QImage>& DecodedBackground() {
  static std::shared_future<QImage> decoded;
  return decoded;
}

}  // namespace

void PrefetchMainBackground() {
  if (DecodedBackground().valid()) return;
  DecodedBackground() =
      std::async(std::launch::async, [] { return LoadJpegResource(QStringLiteral("BG")); }).share();
}

void LoadMainBackground(int design_width, int design_height) {
  // The last background made is kept: the window size is applied and the menu built one after
  // the other, and the same size must not be resampled twice.
  static QImage made;
  if (made.isNull() || made.width() != design_width || made.height() != design_height) {
    if (!DecodedBackground().valid()) {
      DecodedBackground() =
          std::async(std::launch::deferred, [] { return LoadJpegResource(QStringLiteral("BG")); })
              .share();
    }
    made = ResizeJpegSpline(DecodedBackground().get(), design_width, design_height);
  }
  MainBackground() = made;
}

void DrawPngResource(const QString& name, QImage& canvas, bool compose, int bottom, int right,
                     int top, int left, int control_left, int control_top) {
  const QImage picture = ResourceImage(name);
  const auto draw_into = [&](QPainter& painter, const QRect& area) {
    if (SmoothPictures) {
      if (auto resized = ResizePngBilinear(picture, area.width(), area.height())) {
        painter.drawImage(area.topLeft(), *resized);
      }
    } else {
      painter.drawImage(area, picture);
    }
  };
  if (compose) {
    QImage bitmap(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::black);
    QPainter painter(&bitmap);
    painter.drawImage(-control_left, -control_top, MainBackground());
    draw_into(painter, bitmap.rect());
    painter.end();
    canvas = bitmap.convertToFormat(canvas.isNull() ? QImage::Format_ARGB32_Premultiplied
                                                    : canvas.format());
  } else {
    QPainter painter(&canvas);
    draw_into(painter, QRect(left, top, right - left, bottom - top));
  }
}

int DialogTileColumns(int left, int width) {
  return RoundInt(static_cast<long double>(width) / kTileWidth) +
         RoundInt(static_cast<long double>(left) / kTileWidth) + 3;
}

int DialogTileRows(int height) {
  return 2 * RoundInt(static_cast<long double>(height) / kTileHeight) + 3;
}

void PaintDialogBackground(QPainter& canvas, int left, int top, int width, int height) {
  const QImage tile = LoadJpegResource(QStringLiteral("Fo"));
  const int columns = DialogTileColumns(left, width);
  const int rows = DialogTileRows(height);
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) canvas.drawImage(c * kTileWidth - left, r * kTileHeight - top, tile);
  }
}

void DrawTextCentered(QPainter& canvas, const QString& text, int left, int right, int y) {
  const int text_width = canvas.fontMetrics().horizontalAdvance(text);
  canvas.drawText(left + (right - left - text_width) / 2, y + canvas.fontMetrics().ascent(), text);
}

void DrawTextRight(QPainter& canvas, const QString& text, int right, int y) {
  const int text_width = canvas.fontMetrics().horizontalAdvance(text);
  canvas.drawText(right - text_width, y + canvas.fontMetrics().ascent(), text);
}

QColor ShadowColor(const QColor& color) {
  return QColor(RoundInt(color.red() / 2.0L), RoundInt(color.green() / 2.0L),
                RoundInt(color.blue() / 2.0L));
}

void DrawShadowText(QPainter& canvas, const QString& text, int left, int right, char align,
                    const QColor& color, int y) {
  const auto draw = [&](int dx, int dy) {
    switch (align) {
      case 'l':
        canvas.drawText(left + dx, y + dy + canvas.fontMetrics().ascent(), text);
        break;
      case 'c':
        DrawTextCentered(canvas, text, left + dx, right + dx, y + dy);
        break;
      case 'r':
        DrawTextRight(canvas, text, right + dx, y + dy);
        break;
      default:
        break;
    }
  };
  canvas.setPen(ShadowColor(color));
  draw(1, 1);
  canvas.setPen(color);
  draw(0, 0);
}

void DrawFramedBox(QPainter& canvas, int left, int top, int right, int bottom) {
  canvas.save();
  canvas.setRenderHint(QPainter::Antialiasing, false);
  canvas.fillRect(QRect(left, top, right - left, bottom - top), kSilver);
  // Outline inset by `inset`, top and left edges in one colour, bottom and right in another.
  const auto outline = [&](int inset, const QColor& top_left, const QColor& bottom_right) {
    const int l = left + inset, t = top + inset, r = right - 1 - inset, b = bottom - 1 - inset;
    canvas.setPen(top_left);
    canvas.drawLine(l, t, r, t);
    canvas.drawLine(l, t, l, b);
    canvas.setPen(bottom_right);
    canvas.drawLine(l, b, r, b);
    canvas.drawLine(r, t, r, b);
  };
  outline(0, Qt::white, Qt::black);
  outline(1, Qt::white, Qt::black);
  outline(5, Qt::black, Qt::white);
  outline(6, Qt::black, Qt::white);
  canvas.restore();
}

}  // namespace zagadrix
