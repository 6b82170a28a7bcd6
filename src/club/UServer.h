// World statistics: the counters the statistics service keeps for each game (starts, unique
// starts, likes, rounds and games played), the three reports this game sends (a start, a like,
// a game left) and the start count made once at start-up.
//
// Every request takes the plain statistics address and the shared HTTP client and never throws.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "club/ClubRequests.h"

namespace zagadrix::club {

// The counters of one game.
struct TKibStat {
  std::int32_t GID = 0;
  std::int32_t Stat1 = 0;                // starts
  std::int32_t Stat2 = 0;                // unique starts (first starts of a copy)
  std::int32_t Stat3 = 0;                // likes
  std::string Stat4;                     // the nick of the last like
  std::array<std::int32_t, 12> StatX{};  // totals of R1..R12: [0] rounds, [1] games played
  std::int32_t StatY = 0;
  std::string StatZ;
  bool operator==(const TKibStat&) const = default;
};

// The twelve values of a game report.
using GameReport = std::array<std::int32_t, 12>;

// The report of a game left: R1 the rounds begun since the game was started or resumed in this
// run, R2 1 when it was left at its last round, the rest 0.
GameReport GameReportValues(int roundsSinceStart, bool completed);

// The installation mark of the club file that keeps a copy out of the start count.
inline constexpr std::string_view kUncountedInstallation = "idd";

// Reads the counters of game `gid` into `stat` (GID `gid`, zeros and empty texts when the reply
// has no row, and on failure).
bool ReadStats(HttpTransport& http, const std::string& url, int gid, TKibStat& stat);
// Reports a start; `unique` for the first start of this copy. True when confirmed.
bool SendStart(HttpTransport& http, const std::string& url, int gid, bool unique);
// Reports a like from `nick`. True when confirmed.
bool SendLike(HttpTransport& http, const std::string& url, int gid, const std::string& nick);
// Reports a game left. True when confirmed.
bool SendGameStats(HttpTransport& http, const std::string& url, int gid, const GameReport& r);

// The start count of the first paint, for game `gid`. Nothing is sent for the installation mark
// "idd" (returns false: nothing to save). Otherwise a start is reported, unique while `stat1Mark`
// is false, and a unique start's confirmation becomes the new `stat1Mark`; returns true, and the
// caller saves the settings.
bool CountStart(HttpTransport& http, const std::string& url, int gid,
                std::string_view installationMark, bool& stat1Mark);

// ---- The pieces of the requests, for the requests above and their tests. ----

// Fills `stat` (already holding the defaults) from the first row of a reading reply; false for
// a refusal ("no") and when a number token is not a whole number.
bool ReadStatsReply(std::string_view reply, TKibStat& stat);
std::string StartBody(int gid, bool unique);
std::string LikeBody(int gid, const std::string& nick);
std::string GameStatsBody(int gid, const GameReport& r);

}  // namespace zagadrix::club
