// The games the club service knows: each game's field prefix, its number, its records tables
// and the limits a real game of it respects. Another game of the club joins by adding a row.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zagadrix::club {

struct GameRules {
  std::string_view prefix;     // put in front of game-result field names
  std::int64_t gameId;         // number used by statistics and the records tables
  std::int64_t startScore;     // a game begins with this score; no result is higher
  std::int64_t recordMinimum;  // smallest final score that may enter a records table
  std::int64_t rounds;         // rounds of a complete game
  std::int64_t lowestScore;    // lowest score a game can reach (skip penalties have no floor)
};

enum class TableKind { kResults, kClubResults, kChat };

struct TableRules {
  std::int64_t number;
  TableKind kind;
  const GameRules* game;  // null for the chat, shared by every game
};

// Nothing for an unknown prefix or number.
const GameRules* GameByPrefix(std::string_view prefix);
const GameRules* GameById(std::int64_t gameId);
std::optional<TableRules> TableByNumber(std::int64_t number);

// The chat's table number, shared by all games.
inline constexpr std::int64_t kChatTable = 100;

}  // namespace zagadrix::club
