// The captions of the menu's five save-slot buttons and of the club account's entry, built from
// the club file's slot lines and shortened to fit their buttons.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zagadrix {

// A caption wider than this (in the fixed face at height 11) is shortened.
inline constexpr int kSlotCaptionMaxWidth = 360;
// Shortening deletes characters from this position backwards, but never below kSlotCaptionFloor.
inline constexpr int kSlotCaptionFirstCut = 20;
inline constexpr int kSlotCaptionFloor = 5;

// Name (positions 1–20) + four blanks + round (31–33) + four blanks + score (22–29) of a slot
// line (code page 1251). A short line gives the parts it has.
std::string SlotCaption(std::string_view slot_line);

// The caption of the signed-in account's entry: nick padded to 20, four blanks, the saved round
// right-aligned in 3, four blanks, the saved score right-aligned in 8.
std::string AccountCaption(std::string_view nick, int saved_round, int saved_score);

// Measures a caption in pixels.
using CaptionWidth = std::function<int(const std::string&)>;

// While the caption is wider than kSlotCaptionMaxWidth, deletes the character at position 20,
// then 19, and so on (not below 5). When any deleted character was something other than a blank
// or "#", the three characters before the place of deletion become "..." so the player sees the
// name was cut. A caption that fits comes back unchanged.
std::string ShortenSlotCaption(std::string caption, const CaptionWidth& width);

}  // namespace zagadrix
