// Code page 1251 <-> UTF-8. Every text of the game is held as code page 1251 bytes; UTF-8
// appears only at the edges (windows, files written for people, the start-up document).
#pragma once

#include <string>
#include <string_view>

namespace zagadrix {

// Converts every one of the 256 byte values. The one byte that code page 1251 leaves
// unassigned (0x98) maps to U+0098 so that the conversion is reversible for all bytes.
std::string Cp1251ToUtf8(std::string_view text);

// Converts UTF-8 to code page 1251. Characters the code page lacks, and malformed UTF-8
// sequences, become "?". Cp1251ToUtf8 followed by this gives back the original bytes.
std::string Utf8ToCp1251(std::string_view text);

// The Unicode code point of one code page 1251 byte.
char32_t Cp1251ToCodePoint(unsigned char byte);

}  // namespace zagadrix
