/*
 * Reads and reports the world statistics of a game. Each report builds its form body with a *Body
 * function and sends it through Report, which counts it as done only when the reply passes
 * StatsReplyDone. ReadStats posts the game id, parses the first reply row through ReadStatsReply,
 * and falls back to defaults on any failure. CountStart combines SendStart with the caller's
 * stat1Mark flag, so that only the first confirmed start of a copy counts as unique.
 */
#include "club/UServer.h"

namespace zagadrix::club {

GameReport GameReportValues(int roundsSinceStart, bool completed) {
  // All twelve values start at 0; only R1 and R2 are set.
  GameReport r{};
  r[0] = roundsSinceStart;
  r[1] = completed ? 1 : 0;
  return r;
}

bool ReadStatsReply(std::string_view reply, TKibStat& stat) {
  if (ReplyHasMarker(reply, kMarkerNo)) return false;
  const auto rows = ReplyRows(reply, 1);
  if (rows.empty()) return true;
  // Tokens are read by position, token 0 being the empty one in front: tokens 1 to 3 are the
  // counts, 4 the last nick, 5 to 16 the twelve StatX totals, 17 StatY and 18 StatZ.
  const Tokens t(rows.front());
  // Reading into a copy leaves stat unchanged when a later number fails.
  TKibStat read = stat;
  if (!t.ReadInt(1, read.Stat1) || !t.ReadInt(2, read.Stat2) || !t.ReadInt(3, read.Stat3)) {
    return false;
  }
  t.ReadText(4, read.Stat4);
  for (std::size_t i = 0; i < read.StatX.size(); ++i) {
    if (!t.ReadInt(5 + i, read.StatX[i])) return false;
  }
  if (!t.ReadInt(17, read.StatY)) return false;
  t.ReadText(18, read.StatZ);
  stat = read;
  return true;
}

bool ReadStats(HttpTransport& http, const std::string& url, int gid, TKibStat& stat) {
  stat = TKibStat{};
  stat.GID = gid;
  // The defaults keep the gid, so a failed read still names the game.
  const TKibStat defaults = stat;
  const auto reply = PostFieldList(http, url, {{"gid", std::to_string(gid)}}, kReadTimeoutMs);
  if (reply && ReadStatsReply(*reply, stat)) return true;
  stat = defaults;
  return false;
}

std::string StartBody(int gid, bool unique) {
  return RawFormBody({{"gid", std::to_string(gid)}, {"stat1", "1"}, {"stat2", unique ? "1" : "0"}});
}

std::string LikeBody(int gid, const std::string& nick) {
  return RawFormBody({{"gid", std::to_string(gid)}, {"stat3", "1"}, {"stat4", nick}});
}

std::string GameStatsBody(int gid, const GameReport& r) {
  ClubFields fields{{"gid", std::to_string(gid)}};
  for (std::size_t i = 0; i < r.size(); ++i) {
    fields.emplace_back("R" + std::to_string(i + 1), std::to_string(r[i]));
  }
  return RawFormBody(fields);
}

namespace {

bool Report(HttpTransport& http, const std::string& url, const std::string& body) {
  const auto reply = PostRawForm(http, url, body, kGenerousTimeoutMs);
  return reply && StatsReplyDone(*reply);
}

}  // namespace

bool SendStart(HttpTransport& http, const std::string& url, int gid, bool unique) {
  return Report(http, url, StartBody(gid, unique));
}

bool SendLike(HttpTransport& http, const std::string& url, int gid, const std::string& nick) {
  return Report(http, url, LikeBody(gid, nick));
}

bool SendGameStats(HttpTransport& http, const std::string& url, int gid, const GameReport& r) {
  return Report(http, url, GameStatsBody(gid, r));
}

bool CountStart(HttpTransport& http, const std::string& url, int gid,
                std::string_view installationMark, bool& stat1Mark) {
  if (installationMark == kUncountedInstallation) return false;
  if (stat1Mark) {
    // Once a unique start has been confirmed, later starts are plain and their confirmation is not
    // kept.
    SendStart(http, url, gid, false);
  } else {
    // A failed unique report leaves the mark false, so the next start tries a unique report again.
    stat1Mark = SendStart(http, url, gid, true);
  }
  // True whether or not the report was confirmed, since the mark may have changed.
  return true;
}

}  // namespace zagadrix::club
