// The protected text form of built-in addresses, the remembered password and word entries.
//
// A protected text is the plain bytes run through a small keyed stream cipher and then packed
// into the 64-character alphabet "A-Z a-z 0-9 + /" (three bytes to four characters, least
// significant bits first, no padding). The cipher's constants come from the build
// configuration; each protected value names the 16-bit key it belongs to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zagadrix {

// Turns a protected text back into plain code page 1251 bytes. Never fails: a character
// outside the alphabet counts as 0 and a lone last character yields nothing.
std::string DecodeProtected(std::string_view text, std::uint16_t key);

// Turns plain bytes into protected text of ceil(4n/3) characters (1, 2, 3 bytes give 2, 3, 4).
// DecodeProtected(EncodeProtected(p, k), k) == p for every p and k.
std::string EncodeProtected(std::string_view plain, std::uint16_t key);

}  // namespace zagadrix
