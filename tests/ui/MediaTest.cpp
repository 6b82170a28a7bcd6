// Window-layer tests of the quiz button, the picture and text helpers, sound and music.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <set>

#include "QtTestEnvironment.h"
#include "media/Audio.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/Resources.h"
#include "media/Sounds.h"

namespace zagadrix {
namespace {

bool HasColor(const QImage& image, const QColor& color) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb p = argb.pixel(x, y);
      if (qAlpha(p) == 255 && qRed(p) == color.red() && qGreen(p) == color.green() &&
          qBlue(p) == color.blue()) {
        return true;
      }
    }
  }
  return false;
}

// A piece pixel as the face shows it: body column in the middle of a 30-high button.
QRgb BodyPixel(TKibQuizButton& button, int y) {
  return button.RenderFace({}).convertToFormat(QImage::Format_ARGB32).pixel(button.width() / 2, y);
}

QRgb Opaque(QRgb p) { return qAlpha(p) == 0 ? 0 : p; }

// The default red scheme draws the body piece pixel for pixel, and the violet scheme keeps red and
// green but takes blue from the piece's red channel, so a piece pixel (200, 40, 40) would show as
// (200, 40, 200).
TEST(QuizButton, RedFaceIsTheUntouchedPieceAndSchemesTintIt) {
  TKibQuizButton button;
  button.resize(120, 30);
  const QImage body = ResourceImage("B29_Telo").convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(body.isNull());
  // Find an opaque row of the body piece (the face is stretched vertically 29 -> 29 rows).
  int row = body.height() / 2;
  const QRgb piece = body.pixel(0, row);
  // The sampled row must be fully opaque, or the comparison with the face would only test
  // transparency.
  ASSERT_EQ(qAlpha(piece), 255);
  EXPECT_EQ(Opaque(BodyPixel(button, row)), piece);

  button.setColorSB(DViolet);
  const QRgb violet = BodyPixel(button, row);
  EXPECT_EQ(qRed(violet), qRed(piece));
  EXPECT_EQ(qGreen(violet), qGreen(piece));
  EXPECT_EQ(qBlue(violet), qRed(piece));
}

// A large bold caption leaves solid interior pixels in the stroke, which HasColor can find because
// it only matches fully opaque pixels; anti-aliased edges alone could miss the exact colour.
TEST(QuizButton, DisabledCaptionIsSilverOnlyWithGrayDis) {
  TKibQuizButton button(QStringLiteral("ЖЖЖЖ"));
  button.resize(200, 45);
  QFont font = button.font();
  font.setPixelSize(28);
  font.setBold(true);
  button.setFont(font);
  button.setFontColor(QColor(0, 255, 0));
  button.setLightFont(true);
  button.setColorMouse(QColor(255, 255, 0));
  button.setEnabled(false);
  button.setGrayDis(true);
  TOwnerDrawState disabled;
  disabled.disabled = true;
  // With GrayDis on, a disabled face draws its caption in kSilver instead of the font colour; with
  // it off, the green font colour shows even while disabled.
  EXPECT_TRUE(HasColor(button.RenderFace(disabled), kSilver));
  EXPECT_FALSE(HasColor(button.RenderFace(disabled), QColor(0, 255, 0)));
  button.setGrayDis(false);
  EXPECT_TRUE(HasColor(button.RenderFace(disabled), QColor(0, 255, 0)));
}

TEST(QuizButton, FocusOutlineOnlyWithoutLightRect) {
  TKibQuizButton button(QStringLiteral("Ok"));
  button.resize(120, 30);
  button.setColorSB(DViolet);
  button.SetButtonStyle(true);
  TOwnerDrawState focused;
  focused.focus = true;
  // (255, 255, 200) is the focus outline; it appears only while LightRect is off.
  EXPECT_TRUE(HasColor(button.RenderFace(focused), QColor(255, 255, 200)));
  button.setLightRect(true);
  EXPECT_FALSE(HasColor(button.RenderFace(focused), QColor(255, 255, 200)));
  // The lit pieces take its place.
  button.setLightRect(false);
  const QImage plain = button.RenderFace({});
  button.setLightRect(true);
  EXPECT_NE(button.RenderFace(focused), plain);
}

// The double-click event must count as a press of its own, so the system's four-event sequence
// yields two clicked signals, not one.
TEST(QuizButton, DoubleClickCountsAsTwoPresses) {
  TKibQuizButton button(QStringLiteral("Дальше"));
  button.resize(120, 30);
  button.show();
  QSignalSpy clicks(&button, &QPushButton::clicked);
  // What the system sends for a double click: press, release, double-click, release.
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(60, 15));
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 15));
  QTest::mouseDClick(&button, Qt::LeftButton, {}, QPoint(60, 15));
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 15));
  EXPECT_EQ(clicks.count(), 2);
}

TEST(QuizButton, HeightSettingSetsNominalHeight) {
  TKibQuizButton button;
  // A fresh button starts 30 high, and each height setting resizes the widget to that nominal
  // height at once.
  EXPECT_EQ(button.height(), 30);
  button.setHeightSB(D60);
  EXPECT_EQ(button.height(), 60);
  button.setHeightSB(D45);
  EXPECT_EQ(button.height(), 45);
}

TEST(Painting, BilinearResizeMatchesHandValues) {
  // 3 × 1 source resized to 4 × 1: kx = 4/2 = 2, source x = 0, 0.5, 1, 1.5.
  QImage source(3, 2, QImage::Format_ARGB32);
  const QRgb row[3] = {qRgba(0, 0, 0, 255), qRgba(100, 200, 50, 255), qRgba(201, 0, 255, 0)};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) source.setPixel(x, y, row[x]);
  }
  const auto resized = ResizePngBilinear(source, 4, 1);
  ASSERT_TRUE(resized.has_value());
  // At x = 1 the sample sits at 0.5, halfway between black and (100, 200, 50), giving (50, 100,
  // 25). At x = 3 it sits at 1.5, so green is (200 + 0) / 2 = 100 and alpha about (255 + 0) / 2.
  // The last pixel's colour still counts although its alpha is 0, so channels are blended without
  // premultiplying.
  const QRgb expected[4] = {qRgba(0, 0, 0, 255), qRgba(50, 100, 25, 255),
                            qRgba(100, 200, 50, 255), qRgba(150, 100, 152, 128)};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(resized->pixel(x, 0), expected[x]) << x;
}

TEST(Painting, BilinearResizeRefusesOtherKindsAndSoftensSameSize) {
  QImage gray(4, 4, QImage::Format_Grayscale8);
  QString error;
  // A grayscale picture is refused with an error text rather than converted.
  EXPECT_FALSE(ResizePngBilinear(gray, 2, 2, &error).has_value());
  EXPECT_EQ(error, "Only COLOR_RGBALPHA and COLOR_RGB formats are supported");

  QImage sharp(48, 48, QImage::Format_ARGB32);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) sharp.setPixel(x, y, (x % 2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  }
  // Even at the same size, the sample points fall between source columns, so the one-pixel black
  // and white stripes blend and the output differs.
  const auto same = ResizePngBilinear(sharp, 48, 48);
  ASSERT_TRUE(same.has_value());
  EXPECT_NE(*same, sharp.convertToFormat(QImage::Format_ARGB32));  // factors are 48/47

  QImage one_column(1, 3, QImage::Format_RGB32);
  one_column.fill(qRgb(10, 20, 30));
  // Widening a single column takes every sample from that column, and the RGB32 input comes out
  // with alpha 255.
  const auto widened = ResizePngBilinear(one_column, 5, 3);
  ASSERT_TRUE(widened.has_value());
  EXPECT_EQ(widened->pixel(4, 2), qRgba(10, 20, 30, 255));
}

TEST(Painting, SplineResizeKeepsSameSizeAndFlatColours) {
  QImage picture(31, 17, QImage::Format_RGB32);
  picture.fill(qRgb(10, 200, 90));
  picture.setPixel(3, 4, qRgb(255, 0, 0));
  // Same-size spline resize returns the picture unchanged, even with a lone sharp red pixel in it.
  EXPECT_EQ(ResizeJpegSpline(picture, 31, 17), picture);
  QImage flat(64, 40, QImage::Format_RGB32);
  flat.fill(qRgb(10, 200, 90));
  const QImage smaller = ResizeJpegSpline(flat, 20, 13);
  ASSERT_EQ(smaller.size(), QSize(20, 13));
  // Shrinking a flat picture keeps the flat colour exactly, corners included, where edge handling
  // would otherwise show.
  EXPECT_EQ(smaller.pixel(0, 0), qRgb(10, 200, 90));
  EXPECT_EQ(smaller.pixel(19, 12), qRgb(10, 200, 90));
}

TEST(Painting, DialogTilesContinueIntoControls) {
  EXPECT_EQ(DialogTileColumns(0, 400), 6);
  EXPECT_EQ(DialogTileRows(300), 9);
  const QImage tile = LoadJpegResource("Fo").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(tile.size(), QSize(155, 110));

  QImage dialog(400, 300, QImage::Format_RGB32);
  QPainter whole(&dialog);
  // A control painted at its offset (20, 40) must show the same pixels the whole dialog shows
  // there, so the tiling follows dialog coordinates, not the control's own.
  PaintDialogBackground(whole, 0, 0, 400, 300);
  whole.end();
  QImage control(100, 60, QImage::Format_RGB32);
  QPainter own(&control);
  PaintDialogBackground(own, 20, 40, 100, 60);
  own.end();
  for (QPoint p : {QPoint(0, 0), QPoint(99, 59), QPoint(50, 30)}) {
    EXPECT_EQ(control.pixel(p), dialog.pixel(p + QPoint(20, 40))) << p.x() << "," << p.y();
  }
  // Dialog x = 160 is 155 + 5, so the second tile column starts at the tile's width of 155 and
  // shows tile pixel (5, 5).
  EXPECT_EQ(dialog.pixel(160, 5), tile.pixel(5, 5));
}

TEST(Painting, ShadowIsHalfTheColourAndUnknownAlignDrawsNothing) {
  // Each channel is halved and rounded: 255 gives 128, 128 gives 64, and 64 gives 32.
  EXPECT_EQ(ShadowColor(QColor(0, 255, 0)), QColor(0, 128, 0));
  EXPECT_EQ(ShadowColor(QColor(255, 128, 64)), QColor(128, 64, 32));
  QImage canvas(100, 30, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  const QImage blank = canvas;
  QPainter painter(&canvas);
  // An alignment letter DrawShadowText does not know draws neither text nor shadow, so the canvas
  // stays blank.
  DrawShadowText(painter, QStringLiteral("Текст"), 0, 100, 'x', Qt::black, 5);
  painter.end();
  EXPECT_EQ(canvas, blank);
}

// Records what the game asks of the sound output.
class RecordingAudio : public AudioOutput {
 public:
  bool PlayWave(std::string_view wave) override {
    waves.emplace_back(wave);
    return true;
  }
  bool OpenMusic(const std::string& path) override {
    opened = path;
    return true;
  }
  void CloseMusic() override { opened.clear(); }
  bool MusicOpen() const override { return !opened.empty(); }
  void PlayMusic() override { ++plays; }
  void StopMusic() override { ++stops; }
  // Music always reports stopped, so any restart check sees stopped music and depends only on its
  // other arguments.
  bool MusicStopped() const override { return true; }
  std::vector<std::string> waves;
  std::string opened;
  int plays = 0, stops = 0;
};

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    // TMPDIR points into the temporary directory so the music file is written there, as the test
    // checks through MusicFilePath.
    qputenv("TMPDIR", temp_.path().toUtf8());
    auto audio = std::make_unique<RecordingAudio>();
    audio_ = audio.get();
    // SetAudio takes ownership, and audio_ keeps a raw pointer to read what was recorded.
    SetAudio(std::move(audio));
  }
  void TearDown() override {
    // Resetting the global output keeps later tests off this fixture's recorder once it is
    // destroyed.
    SetAudio(nullptr);
    qunsetenv("TMPDIR");
  }
  QTemporaryDir temp_;
  RecordingAudio* audio_ = nullptr;
};

TEST_F(SoundTest, DisabledSoundsStaySilent) {
  // The second argument switches sounds on; when false, nothing reaches the output.
  PlaySoundResource("WClick", false);
  EXPECT_TRUE(audio_->waves.empty());
  PlaySoundResource("WClick", true);
  ASSERT_EQ(audio_->waves.size(), 1u);
  EXPECT_EQ(QByteArray::fromStdString(audio_->waves[0]), ResourceBytes("WClick"));
}

TEST_F(SoundTest, MusicFileIsWrittenOnceAndReused) {
  // Before PrepareMusic has written the file, MusicPlay starts nothing.
  MusicPlay(true);  // no file yet: nothing
  EXPECT_EQ(audio_->plays, 0);
  ASSERT_TRUE(MusicFilePath().startsWith(temp_.path()));
  EXPECT_TRUE(MusicFilePath().endsWith("/temp_73_16.mp3"));

  ASSERT_TRUE(PrepareMusic());
  QFile file(MusicFilePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), ResourceBytes("MMusic"));
  file.close();
  MusicPlay(true);
  MusicPlay(false);
  EXPECT_EQ(audio_->plays, 1);
  EXPECT_EQ(audio_->stops, 1);

  // A file left by an earlier run is kept as it is.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("left from before");
  file.close();
  audio_->CloseMusic();
  ASSERT_TRUE(PrepareMusic());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("left from before"));
  file.close();

  RestartMusicIfStopped(true, false);  // in a game: no restart
  EXPECT_EQ(audio_->plays, 1);
  // Because the recorder always reports stopped, a second play follows once the last argument
  // allows it.
  RestartMusicIfStopped(true, true);
  EXPECT_EQ(audio_->plays, 2);
  DeleteMusicFile();
  EXPECT_FALSE(QFile::exists(MusicFilePath()));
}

TEST(SdlAudio, PlaysEveryGameSoundWithoutADevice) {
  // The dummy driver lets SDL open audio with no sound device, so waves are decoded and accepted
  // without being heard.
  qputenv("SDL_AUDIODRIVER", "dummy");
  auto audio = MakeSdlAudio();
  for (const char* name : {"WClick", "WG_Ai", "WGMil", "WFGut", "WFBad"}) {
    const QByteArray wave = ResourceBytes(name);
    EXPECT_TRUE(audio->PlayWave({wave.constData(), static_cast<std::size_t>(wave.size())})) << name;
  }
  // Bytes that are no wave are refused with false.
  EXPECT_FALSE(audio->PlayWave("not a wave"));
  EXPECT_TRUE(audio->MusicStopped());
  audio->PlayMusic();  // nothing open: nothing happens
  EXPECT_TRUE(audio->MusicStopped());
}

}  // namespace
}  // namespace zagadrix
