// The check of nicks, cities and chat texts (code page 1251): which characters they may hold
// and how long they may be. The passport window, the result window, the statistics window and
// the chat all use it.
#pragma once

#include <string>
#include <string_view>

namespace zagadrix::club {

// Kinds of text CheckText knows.
inline constexpr int kCheckCharacter = 0;  // one typed character
inline constexpr int kCheckNick = 1;       // 2 to 12 characters
inline constexpr int kCheckCity = 2;       // 2 to 15 characters

// Results of CheckText.
inline constexpr int kTextBad = 1;
inline constexpr int kTextCyrillic = 2;  // good, with at least one Cyrillic letter
inline constexpr int kTextLatin = 3;     // good, without a Cyrillic letter

inline constexpr std::size_t kLongestNick = 12;
inline constexpr std::size_t kLongestCity = 15;

// True for a Cyrillic letter of code page 1251: "А" to "я", "Ё" and "ё".
bool IsCyrillicLetter(char c);
// True for every character CheckText allows: Latin and Cyrillic letters, the digits and
// "!", "(", ")", ",", "-", ".", "?", "@", "_". The blank is not one of them.
bool IsAllowedTextCharacter(char c);

// 1, 2 or 3 for `text` of `kind`: 1 for an empty text, a nick longer than 12 or a city longer
// than 15 characters, a nick or city of one character, or any character that is not allowed;
// otherwise 2 when a Cyrillic letter occurs, else 3.
int CheckText(std::string_view text, int kind);

}  // namespace zagadrix::club
