/*
 * Lays out the club's data folder and fills in missing defaults. prepare creates the root, photos
 * and adverts folders, then writes the default start-up document and the six advert pictures only
 * where no file exists yet. The start-up document is plain text with one key per line; service
 * addresses go through EncodeProtected, and advert entries point at pictures under
 * baseUrl/adverts/. Each advert picture is drawn pixel by pixel and packed by a small PNG encoder
 * built from a CRC-32 table, big-endian length fields, uncompressed deflate blocks and an Adler-32
 * trailer.
 */
#include "DataDir.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "CipherConstants.h"
#include "base/Files.h"
#include "settings/ProtectedText.h"

namespace zagadrix::club {

namespace {

// colour is the base RGB of the advert's placeholder picture.
struct Advert {
  const char* name;  // UTF-8, shown as the button caption
  std::array<std::uint8_t, 3> colour;
};

// The table has exactly kDefaultAdverts entries; AdvertPicture and DefaultStartupDocument index it
// with a 1-based advert number minus one.
constexpr Advert kAdverts[kDefaultAdverts] = {
    {"Буквоед", {200, 60, 60}},           {"Словесный бой", {60, 140, 200}},
    {"Кроссворд Велории", {70, 170, 80}}, {"Шарады", {210, 160, 40}},
    {"Ребусы", {150, 80, 190}},           {"Анаграммы на время", {40, 170, 170}},
};

// An existing entry counts as success, which makes prepare safe to run on every start.
Status MakeFolder(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) == 0 || errno == EEXIST) return Status::Ok();
  return Status::Error("cannot create folder " + path);
}

// Any path that stat can reach counts, whatever its type.
bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// --- a minimal PNG writer: one IDAT with stored (uncompressed) deflate blocks ---

std::uint32_t Crc32(const std::string& data) {
  // The 256-entry table is built on the first call; C++ initialises a function-local static only
  // once, even across threads.
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  // One table lookup per byte, with the usual all-ones start value and final inversion of CRC-32.
  for (unsigned char byte : data) c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  // Most significant byte first, so 13 becomes the bytes 00 00 00 0D, the byte order PNG lengths
  // and checksums use.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& png, const char* type, const std::string& data) {
  PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
  // The length field counts only the data, while the CRC covers the four type bytes plus the data.
  const std::string typed = std::string(type, 4) + data;
  png += typed;
  PutBigEndian(png, Crc32(typed));
}

// Stored deflate blocks hold at most 65535 bytes each: 70000 raw bytes become blocks of 65535 and
// 4465. Empty input still yields one empty final block, because the do-while body runs once.
std::string ZlibStored(const std::string& raw) {
  std::string out = "\x78\x01";
  std::size_t pos = 0;
  do {
    const std::size_t length = std::min<std::size_t>(raw.size() - pos, 65535);
    const bool last = pos + length == raw.size();
    // Each block header is a final-block flag, then LEN and its one's complement NLEN, both
    // little-endian, as deflate requires.
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xFF);
    out += static_cast<char>(length >> 8);
    out += static_cast<char>(~length & 0xFF);
    out += static_cast<char>((~length >> 8) & 0xFF);
    out.append(raw, pos, length);
    pos += length;
  } while (pos < raw.size());
  // The Adler-32 checksum of the uncompressed data closes the zlib stream, written big-endian.
  std::uint32_t a = 1, b = 0;
  for (unsigned char byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(out, (b << 16) | a);
  return out;
}

// An RGB picture given as rows of `width` * 3 bytes.
std::string EncodePng(int width, int height, const std::string& rgb) {
  // rgb must hold width * height * 3 bytes. Each row gets a leading filter byte of 0, so a 48 x 48
  // picture gives 48 * (1 + 144) = 6960 raw bytes.
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  PutChunk(png, "IHDR", header);
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // filter: none
    raw.append(rgb, static_cast<std::size_t>(y) * width * 3, static_cast<std::size_t>(width) * 3);
  }
  PutChunk(png, "IDAT", ZlibStored(raw));
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace

std::string AdvertFileName(int n) {
  char name[32];
  // A two-digit, zero-padded number: advert 3 becomes advert03.png.
  std::snprintf(name, sizeof name, "advert%02d.png", n);
  return name;
}

std::string AdvertPicture(int n) {
  constexpr int kSize = 48;
  // Numbers past six wrap around the colour table: advert 7 reuses the colour of advert 1.
  const auto colour = kAdverts[(n - 1) % kDefaultAdverts].colour;
  std::string rgb;
  rgb.reserve(kSize * kSize * 3);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // A rounded tile in the advert's colour with a lighter disc and a white rim; the disc
      // grows with the advert number so that the six pictures differ at a glance.
      const double dx = x - 23.5, dy = y - 23.5;
      const double r = std::sqrt(dx * dx + dy * dy);
      const bool rim = x < 2 || y < 2 || x >= kSize - 2 || y >= kSize - 2;
      // The disc radius is 8 + 2n pixels, so 10 for advert 1 and 20 for advert 6.
      const bool disc = r < 8 + 2 * n;
      for (int ch = 0; ch < 3; ++ch) {
        int v = colour[ch] - y;  // a slight vertical shade
        // Inside the disc a channel moves halfway toward white: 200 - 10 = 190 becomes (190 + 255)
        // / 2 = 222. The 2-pixel rim then overrides both to 255.
        if (disc) v = (v + 255) / 2;
        if (rim) v = 255;
        // The clamp catches negative shades: a channel of 40 on row 47 gives -7 and is stored as
        // 0.
        rgb += static_cast<char>(std::clamp(v, 0, 255));
      }
    }
  }
  return EncodePng(kSize, kSize, rgb);
}

std::string DefaultStartupDocument(const std::string& baseUrl) {
  using namespace zagadrix::config;
  std::string doc =
      "Zagadrix club start-up document: one key per line, each value ends at the first \"#\" "
      "(advert values at \"##\").\n";
  // Each service address is the public base plus its path, in protected form; the links and the
  // account address use different keys.
  doc += "WTGamesPatt=" + EncodeProtected(baseUrl + "/records", kKeyLinks) + "#\n";
  doc += "StatPath=" + EncodeProtected(baseUrl + "/stats", kKeyLinks) + "#\n";
  doc += "AccPath=" + EncodeProtected(baseUrl + "/acc", kKeyAccount) + "#\n";
  doc +=
      "NewsZagadrix4.1=N#Добро пожаловать в клуб «Велория»!#Турнир и чат открыты.#"
      "Удачной игры!#\n";
  char count[8];
  // The advert count goes out as three digits, "006" for six adverts, on the key SecAdv0000.
  std::snprintf(count, sizeof count, "%03d", kDefaultAdverts);
  doc += std::string("SecAdv0000=") + count + "##\n";
  for (int n = 1; n <= kDefaultAdverts; ++n) {
    char key[16];
    std::snprintf(key, sizeof key, "SecAdv%03d", n);
    // Each advert gets three keys sharing its number, such as SecAdv001I, SecAdv001N and
    // SecAdv001L, for its picture address, caption and link.
    doc += std::string(key) + "I=" + baseUrl + "/adverts/" + AdvertFileName(n) + "##\n";
    doc += std::string(key) + "N=" + kAdverts[n - 1].name + "##\n";
    doc += std::string(key) + "L=" + baseUrl + "/##\n";
  }
  return doc;
}

// Steps run in order and the first failure is returned. The root goes first with
// create_directories, then the subfolders with mode 0750, then the document and the pictures, so
// every file has its folder ready.
Status DataDir::prepare(const std::string& baseUrl) const {
  std::error_code error;
  std::filesystem::create_directories(root_, error);
  if (error) return Status::Error("cannot create folder " + root_ + ": " + error.message());
  for (const auto& folder : {photos(), adverts()}) {
    if (Status s = MakeFolder(folder, 0750); !s.ok()) return s;
  }
  if (!Exists(startupDocument())) {
    if (Status s = WriteFileAtomic(startupDocument(), DefaultStartupDocument(baseUrl)); !s.ok()) {
      return s;
    }
  }
  for (int n = 1; n <= kDefaultAdverts; ++n) {
    const std::string path = adverts() + "/" + AdvertFileName(n);
    if (Exists(path)) continue;
    if (Status s = WriteFileAtomic(path, AdvertPicture(n)); !s.ok()) return s;
  }
  return Status::Ok();
}

}  // namespace zagadrix::club
