#include "rules/Games.h"

#include "club/ReplyFormat.h"

namespace zagadrix::club {

namespace {

// Zagadrix: 20 rounds from 1000 points; every exchange costs a point down to 0, and skipping
// round r costs 5, 15, .. 95 points (two rounds per step) without a floor: all twenty skips
// together cost 1000, so no game ends below -1000.
constexpr GameRules kGames[] = {
    {GamePrefix, 73, 1000, 600, 20, -1000},
};

// Per game: its Windows results (gameId), Android results (+100), club results (+300).
constexpr std::int64_t kAndroidOffset = 100;
constexpr std::int64_t kClubOffset = 300;

}  // namespace

const GameRules* GameByPrefix(std::string_view prefix) {
  for (const auto& game : kGames) {
    if (game.prefix == prefix) return &game;
  }
  return nullptr;
}

const GameRules* GameById(std::int64_t gameId) {
  for (const auto& game : kGames) {
    if (game.gameId == gameId) return &game;
  }
  return nullptr;
}

std::optional<TableRules> TableByNumber(std::int64_t number) {
  if (number == kChatTable) return TableRules{number, TableKind::kChat, nullptr};
  for (const auto& game : kGames) {
    if (number == game.gameId || number == game.gameId + kAndroidOffset) {
      return TableRules{number, TableKind::kResults, &game};
    }
    if (number == game.gameId + kClubOffset) {
      return TableRules{number, TableKind::kClubResults, &game};
    }
  }
  return std::nullopt;
}

}  // namespace zagadrix::club
