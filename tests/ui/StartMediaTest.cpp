// Tests of the pictures and sound the start of the game prepares: the Spline36 resize of the
// main background, the background kept per window size, and the music opened only when played.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QtTestEnvironment.h"
#include "media/Audio.h"
#include "media/Painting.h"
#include "media/Sounds.h"

namespace zagadrix {
namespace {

// A picture whose grey level rises linearly from 0 to 255 down its rows (vertical) or along
// its columns.
QImage Ramp(int width, int height, bool vertical) {
  QImage ramp(width, height, QImage::Format_RGB32);
  const int steps = (vertical ? height : width) - 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int v = static_cast<int>(std::lround(255.0 * (vertical ? y : x) / steps));
      ramp.setPixel(x, y, qRgb(v, v, v));
    }
  }
  return ramp;
}

// The filter is symmetric and normalised, so away from the edges a linear ramp stays linear:
// each target row (or column) takes the ramp's value at its centre in the source. Pictures
// above 65536 pixels are resized in bands on several threads, each band keeping only the
// source rows it needs, so a band or row mix-up shows as a wrong level.
TEST(SplineResize, KeepsALinearRampAwayFromTheEdges) {
  const struct {
    int sw, sh, w, h;
    bool vertical;
  } cases[] = {
      {1680, 1050, 760, 500, true},   // the background at window size 1, in bands
      {1680, 1050, 760, 500, false},
      {420, 300, 1064, 700, true},    // enlarged, in bands
      {420, 300, 1064, 700, false},
      {90, 70, 40, 33, true},         // small: one band
      {90, 70, 133, 101, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sw << "x" << c.sh << " -> " << c.w << "x" << c.h
                                      << (c.vertical ? " vertical" : " horizontal"));
    const QImage result = ResizeJpegSpline(Ramp(c.sw, c.sh, c.vertical), c.w, c.h);
    ASSERT_EQ(result.size(), QSize(c.w, c.h));
    const int n = c.vertical ? c.sh : c.sw;  // source length along the ramp
    const int m = c.vertical ? c.h : c.w;    // target length along the ramp
    const double ratio = static_cast<double>(n) / m;
    const double support = 3 * std::max(1.0, ratio);
    int checked = 0;
    for (int t = 0; t < m; ++t) {
      const double centre = (t + 0.5) * ratio - 0.5;
      if (centre - support < 0 || centre + support > n - 1) continue;
      const double expected = 255.0 * centre / (n - 1);
      for (int across = 0; across < (c.vertical ? c.w : c.h); across += 7) {
        const QRgb p = c.vertical ? result.pixel(across, t) : result.pixel(t, across);
        ASSERT_NEAR(qRed(p), expected, 1.0) << "at " << t << ", " << across;
        ASSERT_EQ(qRed(p), qGreen(p));
        ASSERT_EQ(qRed(p), qBlue(p));
      }
      ++checked;
    }
    EXPECT_GT(checked, m / 2);
  }
}

TEST(SplineResize, FlattensAlphaOntoBlack) {
  QImage half(40, 30, QImage::Format_ARGB32);
  half.fill(qRgba(200, 100, 50, 128));
  const QImage result = ResizeJpegSpline(half, 20, 15);
  ASSERT_EQ(result.format(), QImage::Format_RGB32);
  // 50 % alpha over black halves every channel.
  EXPECT_NEAR(qRed(result.pixel(10, 7)), 100, 1);
  EXPECT_NEAR(qGreen(result.pixel(10, 7)), 50, 1);
  EXPECT_NEAR(qBlue(result.pixel(10, 7)), 25, 1);
  EXPECT_EQ(qAlpha(result.pixel(10, 7)), 255);
}

TEST(MainBackground, KeptPerSizeAndNeverChangedThroughTheWindowsCopy) {
  LoadMainBackground(760, 500);
  const QImage first = MainBackground().copy();
  ASSERT_EQ(first.size(), QSize(760, 500));
  // What the window does to its copy does not reach the kept picture.
  MainBackground().setPixel(10, 10, qRgb(1, 2, 3));
  LoadMainBackground(760, 500);
  EXPECT_EQ(MainBackground(), first);

  LoadMainBackground(1064, 700);
  EXPECT_EQ(MainBackground().size(), QSize(1064, 700));
  LoadMainBackground(760, 500);
  EXPECT_EQ(MainBackground(), first);
}

// Counts what the game asks of a sound output.
class CountingAudio : public AudioOutput {
 public:
  bool PlayWave(std::string_view) override { return true; }
  bool OpenMusic(const std::string& path) override {
    opened = path;
    ++opens;
    return true;
  }
  void CloseMusic() override { opened.clear(); }
  bool MusicOpen() const override { return !opened.empty(); }
  void PlayMusic() override { ++plays; }
  void StopMusic() override { ++stops; }
  bool MusicStopped() const override { return plays == stops; }
  std::string opened;
  int opens = 0, plays = 0, stops = 0;
};

class MusicStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    qputenv("TMPDIR", temp_.path().toUtf8());
    SetAudio(nullptr);
  }
  void TearDown() override {
    SetAudio(nullptr);
    qunsetenv("TMPDIR");
  }
  QTemporaryDir temp_;
};

TEST_F(MusicStartTest, MusicOffNeverOpensTheSoundDevice) {
  ASSERT_TRUE(PrepareMusic());
  EXPECT_TRUE(QFile::exists(MusicFilePath()));
  MusicPlay(false);
  WarmUpAudio(false);
  DeleteMusicFile();
  EXPECT_FALSE(QFile::exists(MusicFilePath()));
  EXPECT_FALSE(AudioStarted());
}

TEST_F(MusicStartTest, FirstPlayOpensTheFileOnceAndLoops) {
  ASSERT_TRUE(PrepareMusic());
  auto output = std::make_unique<CountingAudio>();
  CountingAudio& audio = *output;
  SetAudio(std::move(output));
  EXPECT_EQ(audio.opens, 0);
  MusicPlay(true);
  EXPECT_EQ(audio.opened, MusicFilePath().toStdString());
  MusicPlay(false);
  RestartMusicIfStopped(true, true);  // the one-second timer on the menu
  EXPECT_EQ(audio.opens, 1);
  EXPECT_EQ(audio.plays, 2);
  EXPECT_EQ(audio.stops, 1);
}

TEST_F(MusicStartTest, WarmUpOpensTheDeviceWhenSoundIsWanted) {
  qputenv("SDL_AUDIODRIVER", "dummy");
  WarmUpAudio(true);
  EXPECT_TRUE(AudioStarted());
  // The music still opens at its first play, on the device already open.
  ASSERT_TRUE(PrepareMusic());
  MusicPlay(true);
  EXPECT_TRUE(Audio().MusicOpen());
  EXPECT_FALSE(Audio().MusicStopped());
  DeleteMusicFile();
  EXPECT_FALSE(Audio().MusicOpen());
}

}  // namespace
}  // namespace zagadrix
