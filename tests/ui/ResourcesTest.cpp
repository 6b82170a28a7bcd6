// Every resource named in resources/MANIFEST.md is compiled in, has the kind, size and encoding
// the manifest gives, and is fetched by each of its names; plus the properties the windows rely
// on (flags without pure red, a correct frame that differs from the ordinary one without colour,
// a seamless dialog tile, red button pieces).

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QMovie>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "media/Resources.h"

using zagadrix::FindResourceBytes;
using zagadrix::FlagResourceName;
using zagadrix::ResourceBytes;
using zagadrix::ResourceImage;
using zagadrix::ResourceNames;
using zagadrix::ResourcePath;

namespace {

// One table row of the manifest; names holds every backticked spelling in its first cell.
struct ManifestRow {
  QStringList names;
  QString kind;
  QString size;  // "W × H", the encoding of a sound, or the family of the font
};

// Only lines starting "| `" count as resource rows. Splitting on " | " leaves the leading "| " in
// the first cell, which the backtick match ignores. Rows with fewer than three cells are skipped,
// and a missing file fails the calling test but yields no rows.
std::vector<ManifestRow> ReadManifest() {
  QFile file(QStringLiteral(ZAGADRIX_SOURCE_DIR "/resources/MANIFEST.md"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "resources/MANIFEST.md";
  std::vector<ManifestRow> rows;
  static const QRegularExpression name_re(QStringLiteral("`([^`]+)`"));
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    if (!line.startsWith(QStringLiteral("| `"))) continue;
    const QStringList cells = line.split(QStringLiteral(" | "));
    if (cells.size() < 3) continue;
    ManifestRow row;
    for (const auto& m : name_re.globalMatch(cells[0])) row.names << m.captured(1);
    row.kind = cells[1].trimmed();
    row.size = cells[2].trimmed();
    rows.push_back(row);
  }
  return rows;
}

const std::vector<ManifestRow>& Manifest() {
  // The manifest is read once per process, and every test shares the rows.
  static const std::vector<ManifestRow> rows = ReadManifest();
  return rows;
}

QSize ParseSize(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^(\\d+) × (\\d+)$"));
  const auto m = re.match(text);
  // Only the exact "W × H" form with the multiplication sign parses, for example "14 × 12" gives
  // QSize(14, 12); any other text gives an invalid size, which no decoded picture equals.
  return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

// Bytes are cast to quint8 so char sign extension cannot spoil them, and the top byte is widened
// to quint32 before the 24-bit shift; bytes 44 AC 00 00 give 0xAC44 = 44100.
quint32 Le32(const QByteArray& b, int at) {
  return quint8(b[at]) | quint8(b[at + 1]) << 8 | quint8(b[at + 2]) << 16 |
         quint32(quint8(b[at + 3])) << 24;
}
quint16 Le16(const QByteArray& b, int at) { return quint8(b[at]) | quint8(b[at + 1]) << 8; }

struct WaveFormat {
  int tag = 0, channels = 0, rate = 0, bits = 0;
  qint64 data_bytes = 0;
};

// The fmt and data chunks of a RIFF WAVE file; tag 0 when the bytes are no wave.
WaveFormat ReadWaveFormat(const QByteArray& b) {
  WaveFormat f;
  if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return f;
  // Chunks follow the 12-byte RIFF header, each one an id and a 32-bit size; a fmt chunk shorter
  // than 16 bytes is skipped.
  for (int at = 12; at + 8 <= b.size();) {
    const QByteArray id = b.mid(at, 4);
    const qint64 size = Le32(b, at + 4);
    if (id == "fmt " && size >= 16) {
      f.tag = Le16(b, at + 8);
      f.channels = Le16(b, at + 10);
      f.rate = int(Le32(b, at + 12));
      f.bits = Le16(b, at + 22);
    } else if (id == "data") {
      f.data_bytes = size;
    }
    // RIFF pads odd chunk sizes to an even length, hence the extra size & 1.
    at += 8 + int(size) + int(size & 1);
  }
  return f;
}

// Playing time of an MPEG-1 Layer III stream, counted frame by frame; -1 when a frame header
// is broken before the end.
double Mp3Seconds(const QByteArray& b) {
  static const int kBitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static const int kRates[] = {44100, 48000, 32000};
  int at = 0;
  // An ID3v2 tag is skipped by its syncsafe size, seven bits per byte, plus its 10-byte header.
  if (b.startsWith("ID3") && b.size() > 10) {
    at = 10 + ((quint8(b[6]) & 0x7f) << 21 | (quint8(b[7]) & 0x7f) << 14 |
               (quint8(b[8]) & 0x7f) << 7 | (quint8(b[9]) & 0x7f));
  }
  double seconds = 0;
  while (at + 4 <= b.size()) {
    const quint8 h1 = b[at + 1], h2 = b[at + 2];
    // The mask 0xfe ignores the protection bit, so 0xFA and 0xFB both pass as MPEG-1 Layer III.
    if (quint8(b[at]) != 0xff || (h1 & 0xfe) != 0xfa) return -1;  // MPEG-1 Layer III sync
    const int bitrate_index = h2 >> 4, rate_index = (h2 >> 2) & 3;
    if (bitrate_index == 0 || bitrate_index == 15 || rate_index == 3) return -1;
    const int rate = kRates[rate_index];
    // Frame length in bytes is 144 × bitrate / sample rate plus the padding bit: 128 kbit/s at
    // 44100 Hz gives 417 bytes, or 418 with padding. Each frame holds 1152 samples, about 26.1 ms
    // at 44100 Hz.
    at += 144 * kBitrates[bitrate_index] * 1000 / rate + ((h2 >> 1) & 1);
    seconds += 1152.0 / rate;
  }
  // Fewer than four trailing bytes are ignored, but any trailing block that is not a frame, such
  // as a tag, makes the result -1.
  return seconds;
}

// Decoded picture of resource bytes and the format the reader recognised.
QImage Decode(const QByteArray& bytes, QByteArray* format, int* frames = nullptr) {
  // QBuffer needs a non-const array, hence the copy; the format and frame count are asked of the
  // reader before the picture is read.
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  *format = reader.format();
  if (frames) *frames = reader.imageCount();
  return reader.read();
}

QList<QPair<QtMsgType, QString>>* g_messages = nullptr;

// Messages are kept only while g_messages points at a list; otherwise they are dropped.
void Collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (g_messages) g_messages->append({type, message});
}

}  // namespace

TEST(ResourcesTest, ManifestListsEveryRegisteredResourceOnce) {
  ASSERT_GT(Manifest().size(), 300u);
  QSet<QString> listed;
  for (const ManifestRow& row : Manifest()) {
    ASSERT_FALSE(row.names.isEmpty());
    // the spellings of one row may differ only in case; no name may appear in two rows
    QSet<QString> own;
    for (const QString& name : row.names) own.insert(name.toLower());
    for (const QString& name : own) {
      EXPECT_FALSE(listed.contains(name)) << qPrintable(name) << " is listed twice";
    }
    listed.unite(own);
  }
  // The check runs the other way too: every name the program registers must appear in some row.
  for (const QString& name : ResourceNames()) {
    EXPECT_TRUE(listed.contains(name.toLower())) << qPrintable(name) << " is not in the manifest";
  }
}

TEST(ResourcesTest, EveryNameOfARowReachesTheSameBytes) {
  for (const ManifestRow& row : Manifest()) {
    const std::optional<QByteArray> first = FindResourceBytes(row.names[0]);
    ASSERT_TRUE(first.has_value()) << qPrintable(row.names[0]) << " is missing";
    EXPECT_FALSE(first->isEmpty()) << qPrintable(row.names[0]);
    for (const QString& other : row.names) {
      EXPECT_EQ(FindResourceBytes(other), first) << qPrintable(other);
    }
  }
}

TEST(ResourcesTest, PicturesDecodeAtTheirSizeAndKind) {
  const std::map<QString, QByteArray> format_of_kind = {
      {"PNG", "png"}, {"JPEG", "jpeg"}, {"GIF", "gif"}};
  int pictures = 0;
  for (const ManifestRow& row : Manifest()) {
    const auto kind = format_of_kind.find(row.kind);
    if (kind == format_of_kind.end()) continue;
    ++pictures;
    const QString& name = row.names[0];
    QByteArray format;
    int frames = 0;
    const QByteArray bytes = ResourceBytes(name);
    const QImage image = Decode(bytes, &format, &frames);
    ASSERT_FALSE(image.isNull()) << qPrintable(name);
    EXPECT_EQ(format, kind->second) << qPrintable(name);
    EXPECT_EQ(image.size(), ParseSize(row.size)) << qPrintable(name) << " " << qPrintable(row.size);
    if (row.kind == "PNG") {
      // 8 bits per channel, colour type 6 (RGB with alpha): what the bilinear resize accepts
      EXPECT_EQ(quint8(bytes[24]), 8) << qPrintable(name);
      EXPECT_EQ(quint8(bytes[25]), 6) << qPrintable(name);
    }
    if (row.kind == "GIF") {
      EXPECT_GT(frames, 1) << qPrintable(name) << " does not move";
      QMovie movie(ResourcePath(name));
      EXPECT_TRUE(movie.isValid()) << qPrintable(name);
      // A loop count of -1 means the movie repeats for ever.
      EXPECT_EQ(movie.loopCount(), -1) << qPrintable(name) << " must loop for ever";
    }
  }
  EXPECT_GT(pictures, 300);
}

TEST(ResourcesTest, SoundsHaveTheirEncoding) {
  // WAVE format tags: 1 = PCM, 0x11 = IMA ADPCM
  struct Expect {
    const char* words;
    int tag, bits;
  };
  const Expect kinds[] = {{"8-bit PCM", 1, 8}, {"16-bit PCM", 1, 16}, {"IMA ADPCM 4-bit", 0x11, 4}};
  int sounds = 0;
  for (const ManifestRow& row : Manifest()) {
    if (row.kind != "WAV") continue;
    ++sounds;
    const QString& name = row.names[0];
    const WaveFormat f = ReadWaveFormat(ResourceBytes(name));
    const Expect* want = nullptr;
    for (const Expect& k : kinds) {
      // The manifest's encoding text is matched by prefix; if several prefixes match, the last one
      // wins.
      if (row.size.startsWith(QLatin1String(k.words))) want = &k;
    }
    ASSERT_NE(want, nullptr) << qPrintable(name) << ": unknown encoding " << qPrintable(row.size);
    EXPECT_EQ(f.tag, want->tag) << qPrintable(name);
    EXPECT_EQ(f.bits, want->bits) << qPrintable(name);
    EXPECT_EQ(f.channels, 1) << qPrintable(name);
    EXPECT_EQ(f.rate, 22050) << qPrintable(name);
    // short, but long enough to hear: a click of at least 20 ms, nothing over 3 s
    const double bytes_per_second = 22050.0 * f.bits / 8;
    EXPECT_GT(f.data_bytes / bytes_per_second, 0.02) << qPrintable(name);
    EXPECT_LT(f.data_bytes / bytes_per_second, 3.0) << qPrintable(name);
  }
  EXPECT_EQ(sounds, 5);
}

TEST(ResourcesTest, MusicIsAnMp3OfOneToTwoMinutes) {
  const QByteArray music = ResourceBytes("MMusic");
  const double seconds = Mp3Seconds(music);
  EXPECT_GE(seconds, 60.0);
  EXPECT_LE(seconds, 120.0);
}

TEST(ResourcesTest, GameFontInstallsWithItsRealFamilyAndCyrillic) {
  for (const ManifestRow& row : Manifest()) {
    if (row.kind != "TTF") continue;
    static const QRegularExpression family_re(QStringLiteral("family \"([^\"]+)\""));
    // The family is quoted in the size cell as family "Name".
    const QString family = family_re.match(row.size).captured(1);
    ASSERT_FALSE(family.isEmpty());
    const int id = QFontDatabase::addApplicationFontFromData(ResourceBytes(row.names[0]));
    ASSERT_GE(id, 0);
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{family});
    EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic));
    // The font is removed again so it does not stay registered for the rest of the run.
    QFontDatabase::removeApplicationFont(id);
  }
}

TEST(ResourcesTest, MissingNameIsReportedNotBlank) {
  QList<QPair<QtMsgType, QString>> messages;
  g_messages = &messages;
  const QtMessageHandler previous = qInstallMessageHandler(Collect);
  EXPECT_FALSE(FindResourceBytes("NoSuchPicture").has_value());
  EXPECT_TRUE(ResourcePath("NoSuchPicture").isEmpty());
  EXPECT_TRUE(ResourceBytes("NoSuchPicture").isEmpty());
  EXPECT_TRUE(ResourceImage("NoSuchPicture").isNull());
  // The previous handler is restored before any assertion can return early from the test.
  qInstallMessageHandler(previous);
  g_messages = nullptr;
  // Only two messages are expected, so FindResourceBytes and ResourcePath must stay silent about a
  // missing name.
  ASSERT_EQ(messages.size(), 2);  // once from ResourceBytes, once from ResourceImage
  for (const auto& [type, text] : messages) {
    EXPECT_EQ(type, QtCriticalMsg);
    EXPECT_TRUE(text.contains("NoSuchPicture")) << qPrintable(text);
  }
}

TEST(ResourcesTest, NamesMatchWithoutRegardToCase) {
  const QByteArray adv = ResourceBytes("AdvR");
  ASSERT_FALSE(adv.isEmpty());
  for (const char* spelling : {"ADVR", "advr", "AdvR"}) EXPECT_EQ(ResourceBytes(spelling), adv);
}

TEST(ResourcesTest, EveryCountryRowHasAFlagWithoutPureRed) {
  // Country pickers copy flags with pure red as the transparent colour.
  const int rows[] = {49, 52, 36, 15, 24, 55};
  int flags = 0;
  for (int continent = 1; continent <= 6; ++continent) {
    for (int row = 0; row < rows[continent - 1]; ++row) {
      const QString name = FlagResourceName(continent, row);
      const QImage flag = ResourceImage(name).convertToFormat(QImage::Format_ARGB32);
      ASSERT_EQ(flag.size(), QSize(14, 12)) << qPrintable(name);
      ++flags;
      for (int y = 0; y < flag.height(); ++y) {
        for (int x = 0; x < flag.width(); ++x) {
          const QRgb p = flag.pixel(x, y);
          EXPECT_FALSE(qRed(p) == 255 && qGreen(p) == 0 && qBlue(p) == 0 && qAlpha(p) > 0)
              << qPrintable(name) << " at " << x << "," << y;
        }
      }
    }
    // One row past the last has no resource, so the counts are exact.
    EXPECT_TRUE(ResourcePath(FlagResourceName(continent, rows[continent - 1])).isEmpty());
  }
  EXPECT_EQ(flags, 231);
  // The name is built from the continent and the row as three digits.
  EXPECT_EQ(FlagResourceName(6, 54), "Flag6-054");
}

TEST(ResourcesTest, CorrectFrameDiffersFromTheOthersInGreyAlone) {
  // Only a band of the frame shows around a tile (3 of 38 pixels at the sides, 5 of 52 at top
  // and bottom): compare the frames there, in grey, as a colour-blind player sees them.
  auto band_grey = [](const char* name) {
    const QImage grey = ResourceImage(name).convertToFormat(QImage::Format_Grayscale8);
    std::vector<int> values;
    for (int y = 0; y < grey.height(); ++y) {
      for (int x = 0; x < grey.width(); ++x) {
        if (x < 7 || x >= grey.width() - 7 || y < 12 || y >= grey.height() - 12) {
          values.push_back(grey.pixelColor(x, y).value());
        }
      }
    }
    return values;
  };
  // Indexes b by a's size, so both frames must have the same size for their bands to line up.
  auto mean_difference = [](const std::vector<int>& a, const std::vector<int>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum / a.size();
  };
  const auto ordinary = band_grey("GFrame1");
  const auto correct = band_grey("GFrame2");
  const auto selected = band_grey("GFrame3");
  EXPECT_GT(mean_difference(ordinary, correct), 25.0);
  EXPECT_GT(mean_difference(correct, selected), 25.0);
}

TEST(ResourcesTest, DialogTileHasNoSeamWhenTiled) {
  const QImage tile = ResourceImage("Fo").convertToFormat(QImage::Format_RGB32);
  auto step = [&](QPoint a, QPoint b) {
    const QColor p = tile.pixelColor(a), q = tile.pixelColor(b);
    return std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
           std::abs(p.blue() - q.blue());
  };
  double inner = 0, seam_x = 0, seam_y = 0;
  const int w = tile.width(), h = tile.height();
  for (int y = 0; y < h; ++y) {
    // Compares the last column with the first, the two columns that meet when tiles lie side by
    // side, against the step between the two middle columns.
    seam_x += step({w - 1, y}, {0, y});
    inner += step({w / 2 - 1, y}, {w / 2, y});
  }
  for (int x = 0; x < w; ++x) seam_y += step({x, h - 1}, {x, 0});
  inner /= h;
  seam_x /= h;
  seam_y /= w;
  // a seam is a jump far above the picture's ordinary neighbour-to-neighbour change
  EXPECT_LT(seam_x, 2.0 * inner + 6.0);
  EXPECT_LT(seam_y, 2.0 * inner + 6.0);
}

TEST(ResourcesTest, ButtonPiecesAreRedSoChannelSwapsGiveTheOtherSchemes) {
  int pieces = 0;
  for (const ManifestRow& row : Manifest()) {
    // Only the button piece sets, named with prefix B29_, B44_ or B59_, are checked.
    if (!QRegularExpression(QStringLiteral("^B(29|44|59)_")).match(row.names[0]).hasMatch()) {
      continue;
    }
    ++pieces;
    const QImage piece = ResourceImage(row.names[0]).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < piece.height(); ++y) {
      for (int x = 0; x < piece.width(); ++x) {
        const QRgb p = piece.pixel(x, y);
        // Nearly transparent pixels are skipped, since their colour hardly shows.
        if (qAlpha(p) < 32) continue;
        // red leads; green and blue stay close, so no swap turns a pixel into a third hue
        EXPECT_GE(qRed(p) + 2, std::max(qGreen(p), qBlue(p))) << qPrintable(row.names[0]);
        EXPECT_LE(std::abs(qGreen(p) - qBlue(p)), 40) << qPrintable(row.names[0]);
      }
    }
  }
  EXPECT_EQ(pieces, 18);
}

TEST(ResourcesTest, AllResourcesStayUnderTwelveMegabytes) {
  qint64 total = 0;
  for (const QString& name : ResourceNames()) total += ResourceBytes(name).size();
  EXPECT_LT(total, 12'000'000);
}

// This program makes its own QGuiApplication, on the offscreen platform set beforehand, because
// decoding pictures and loading fonts need one.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
