/*
 * Decides whether a nick, city or typed character is acceptable, taking one byte as one character
 * of code page 1251. CheckText checks the length for the kind, then that every byte passes
 * IsAllowedTextCharacter, then reports Cyrillic or Latin by whether any byte passes
 * IsCyrillicLetter.
 */
#include "club/TextCheck.h"

#include <algorithm>

namespace zagadrix::club {

namespace {

constexpr unsigned char kCapitalYo = 0xA8;      // "Ё"
constexpr unsigned char kSmallYo = 0xB8;        // "ё"
// Bytes 0xC0 to 0xFF are "А" to "я" in code page 1251.
constexpr unsigned char kFirstCyrillic = 0xC0;  // "А"; every byte from here to 0xFF is a letter
constexpr std::string_view kSigns = "!(),-.?@_";

}  // namespace

bool IsCyrillicLetter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= kFirstCyrillic || byte == kCapitalYo || byte == kSmallYo;
}

bool IsAllowedTextCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         kSigns.find(c) != std::string_view::npos || IsCyrillicLetter(c);
}

// Example: the nick "Ivan" gives 3 and a one-letter city gives 1. Any kind other than nick or
// city, such as kCheckCharacter, has no length bound beyond being non-empty.
int CheckText(std::string_view text, int kind) {
  if (text.empty()) return kTextBad;
  if (kind == kCheckNick && text.size() > kLongestNick) return kTextBad;
  if (kind == kCheckCity && text.size() > kLongestCity) return kTextBad;
  if ((kind == kCheckNick || kind == kCheckCity) && text.size() == 1) return kTextBad;
  if (!std::all_of(text.begin(), text.end(), IsAllowedTextCharacter)) return kTextBad;
  return std::any_of(text.begin(), text.end(), IsCyrillicLetter) ? kTextCyrillic : kTextLatin;
}

}  // namespace zagadrix::club
