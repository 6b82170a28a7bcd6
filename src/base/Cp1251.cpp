/*
 * Converts between code page 1251 bytes and UTF-8. Each byte is decoded through Cp1251ToCodePoint,
 * which uses a 64-entry table for 0x80..0xBF and arithmetic for the letters, and is then encoded
 * by AppendUtf8. The reverse direction decodes UTF-8 one code point at a time. It looks each
 * non-ASCII code point up in a map built once from the forward conversion of every high byte, so
 * both directions come from the same table.
 */
#include "base/Cp1251.h"

#include <array>
#include <unordered_map>

namespace zagadrix {
namespace {

// Code points of bytes 0x80..0xBF; 0xC0..0xFF are the contiguous letters U+0410..U+044F.
constexpr std::array<char32_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
  // Built on the first call by running Cp1251ToCodePoint over 0x80..0xFF, so each high byte is
  // found again from its own code point. The map is allocated once and never freed, so the
  // returned reference stays valid until the program ends.
  static const auto* table = [] {
    auto* map = new std::unordered_map<char32_t, unsigned char>();
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
      (*map)[Cp1251ToCodePoint(static_cast<unsigned char>(byte))] =
          static_cast<unsigned char>(byte);
    }
    return map;
  }();
  return *table;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Reads one UTF-8 sequence at text[i]; advances i. Returns U+FFFD for a malformed sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra;
  char32_t cp;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    // A stray continuation byte or a lead of 0xF8 or above is malformed; only that one byte is
    // consumed, so decoding resumes at the next byte.
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    // A sequence cut short by the end of the text also yields U+FFFD, leaving i at the end.
    if (i >= text.size()) return 0xFFFD;
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (next & 0x3F);
    ++i;
  }
  return cp;
}

}  // namespace

char32_t Cp1251ToCodePoint(unsigned char byte) {
  if (byte < 0x80) return byte;
  // The 64 letters А..я lie in order, so 0xC0 gives U+0410 and 0xFF gives U+044F.
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kHighHalf[byte - 0x80];
}

std::string Cp1251ToUtf8(std::string_view text) {
  std::string out;
  // Each high byte becomes two or three UTF-8 bytes, so doubling is only an estimate; the string
  // grows further when needed.
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, Cp1251ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1251(std::string_view text) {
  std::string out;
  // Each decoded code point consumes at least one input byte and yields exactly one output byte,
  // so the output is never longer than the input.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = NextCodePoint(text, i);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    const auto& table = ReverseTable();
    const auto found = table.find(cp);
    // Four-byte sequences, U+FFFD and any character outside the code page miss the map and become
    // "?"; e.g. U+0401 (Ё) becomes 0xA8.
    out += found == table.end() ? '?' : static_cast<char>(found->second);
  }
  return out;
}

}  // namespace zagadrix
