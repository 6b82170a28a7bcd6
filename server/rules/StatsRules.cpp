// The statistics service: starts, likes and games played, per game.
#include <array>
#include <functional>

#include "rules/ClubRules.h"
#include "rules/Games.h"
#include "rules/ReplyBuild.h"
#include "rules/TextChecks.h"

namespace zagadrix::club {

Reply ClubRules::stats(const FormFields& f, const RequestContext& c) {
  (void)c;
  const auto gid = ParseInteger(f.get("gid"), 0, 1000000);
  // The game is looked up here to refuse unknown numbers, and again below for its round count.
  if (!gid || !GameById(*gid)) return Refuse("stats: unknown game");
  const GameRules& game = *GameById(*gid);

  if (FieldsAre(f, {"gid"})) {
    GameStats s;
    const Status status = store_.read([&](StoreTx& tx) {
      s = tx.stats(*gid);
      return true;
    });
    if (!status.ok()) return Refuse("stats: " + status.reason());
    // A read answers with one row: stat1 to stat4, then each statX sum, statY and statZ.
    std::vector<std::string> tokens = {std::to_string(s.stat1), std::to_string(s.stat2),
                                       std::to_string(s.stat3), s.stat4};
    for (auto x : s.statX) tokens.push_back(std::to_string(x));
    tokens.push_back(std::to_string(s.statY));
    tokens.push_back(s.statZ);
    return Reply{std::string(kMarkerOk) + Row(tokens), "", ""};
  }

  std::function<bool(GameStats&)> change;
  if (FieldsAre(f, {"gid", "stat1", "stat2"})) {
    const auto unique = ParseInteger(f.get("stat2"), 0, 1);
    // stat1 must be sent as 1; stat2 must be 0 or 1 and is added as sent.
    if (f.get("stat1") != "1" || !unique) return Refuse("stats: malformed start");
    change = [unique](GameStats& s) {
      s.stat1 += 1;
      s.stat2 += *unique;
      return true;
    };
  } else if (FieldsAre(f, {"gid", "stat3", "stat4"})) {
    const auto& nick = f.get("stat4");
    if (f.get("stat3") != "1" || CheckText(nick, TextKind::kNick) == TextGrade::kBad) {
      return Refuse("stats: malformed like");
    }
    // A like adds one to stat3 and keeps the nick in stat4, replacing the previous one.
    change = [nick](GameStats& s) {
      s.stat3 += 1;
      s.stat4 = nick;
      return true;
    };
  } else if (FieldsAre(f, {"gid", "R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9", "R10",
                           "R11", "R12"})) {
    // Rounds begun in this run of the game, whether it reached its last round, then unused.
    std::array<std::int64_t, 12> values{};
    for (int i = 0; i < 12; ++i) {
      // R1 may be 0..rounds (0..20 for the game shown), R2 0 or 1, and R3 to R12 must be 0. A full
      // game, for example, sends R1=20, R2=1 and ten zeros.
      const std::int64_t high = i == 0 ? game.rounds : i == 1 ? 1 : 0;
      const auto value = ParseInteger(f.get("R" + std::to_string(i + 1)), 0, high);
      if (!value) return Refuse("stats: game report out of range");
      values[i] = *value;
    }
    change = [values](GameStats& s) {
      for (int i = 0; i < 12; ++i) s.statX[i] += values[i];
      return true;
    };
  } else {
    return Refuse("stats: request not recognised");
  }
  // Every change reads the game's stats, modifies them and saves them inside one write call, so it
  // applies to the values read in that same call.
  const Status status = store_.write([&](StoreTx& tx) {
    GameStats s = tx.stats(*gid);
    if (!change(s)) return false;
    tx.saveStats(*gid, s);
    return true;
  });
  if (!status.ok()) return Refuse("stats: " + status.reason());
  // Changes answer with kStatsDone, not the ok marker that reads use.
  return Reply{std::string(kStatsDone), "", ""};
}

}  // namespace zagadrix::club
