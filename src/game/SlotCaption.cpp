/*
 * Builds the text of the save-slot and account captions by joining fields with four-blank gaps,
 * and shortens a caption that measures too wide with the caller's width function, marking a cut
 * name with "...".
 */
#include "game/SlotCaption.h"

#include "game/ClubFile.h"
#include "game/GameState.h"

namespace zagadrix {
namespace {

constexpr std::string_view kGap = "    ";

std::string RightAligned(int value, std::size_t width) {
  std::string text = std::to_string(value);
  // Pads on the left only; a number already as wide as `width` or wider is kept whole, e.g. 12345
  // in width 3 stays "12345".
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

std::string SlotCaption(std::string_view slot_line) {
  std::string caption(FieldOf(slot_line, kNameField));
  caption += kGap;
  caption += FieldOf(slot_line, kSlotRoundField);
  caption += kGap;
  caption += FieldOf(slot_line, kSlotScoreField);
  return caption;
}

std::string AccountCaption(std::string_view nick, int saved_round, int saved_score) {
  return PadRight(nick, kPlayerNameWidth) + std::string(kGap) + RightAligned(saved_round, 3) +
         std::string(kGap) + RightAligned(saved_score, 8);
}

std::string ShortenSlotCaption(std::string caption, const CaptionWidth& width) {
  bool cut_text = false;
  int position = kSlotCaptionFirstCut;
  int deleted_at = 0;
  // The loop stops once the caption fits, once position drops below the floor, or when the caption
  // is shorter than position; e.g. a 15-character caption is never cut.
  while (width(caption) > kSlotCaptionMaxWidth && position >= kSlotCaptionFloor &&
         position <= static_cast<int>(caption.size())) {
    const char gone = caption[position - 1];
    if (gone != ' ' && gone != '#') cut_text = true;
    caption.erase(position - 1, 1);
    // deleted_at keeps the 1-based position of the last deletion; after deleting at 20, 19 and 18
    // it is 18, so "..." later covers positions 15..17.
    deleted_at = position;
    --position;
  }
  // deleted_at >= 5, so the three characters before it exist.
  if (cut_text && deleted_at > 0) caption.replace(deleted_at - 4, 3, "...");
  return caption;
}

}  // namespace zagadrix
