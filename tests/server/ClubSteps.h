// The game's requests as the tests send them: field lists in the game's order, plus a few
// steps (sign up, sign in, play a rated game) that many tests need.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ClubHarness.h"
#include "club/ReplyFormat.h"

namespace zagadrix::club::test {

inline const std::string P(GamePrefix);

inline Fields CreateFields(const std::string& nick, const std::string& pw,
                           const std::string& city = "Moscow") {
  return {{"nick", nick},        {"pw", pw},     {"city", city},     {"country1", "Russia"},
          {"country2", "1-001"}, {"sex", "M"},   {"email", "a@b.c"}, {"dater", "01.02.2024"},
          {"R01", "xxx"},        {"R02", "xxx"}, {"R03", "xxx"},     {"R04", "0"},
          {"R05", "0"},          {"R06", "0"}};
}

inline Fields LogInFields(const std::string& nick, const std::string& pw) {
  return {{"nick", nick}, {"pw", pw}, {"label0", "0"}};
}

inline Fields ReadTotalsFields(const std::string& nick, const std::string& pw) {
  return {{"nick", nick}, {"pw", pw}, {P + "best", "0"}};
}

struct TotalsValues {
  long long kon = 0, best = 0;
  double rating = 0;
  long long ses = 0, konl = 0, score = 0, r1 = 0;
  std::string r2 = "#";
};

inline Fields SaveTotalsFields(const std::string& nick, const std::string& pw,
                               const TotalsValues& t) {
  return {{"nick", nick},
          {"pw", pw},
          {P + "kon", std::to_string(t.kon)},
          {P + "best", std::to_string(t.best)},
          {P + "rating", FormatServiceReal(t.rating)},
          {P + "ses", std::to_string(t.ses)},
          {P + "konl", std::to_string(t.konl)},
          {P + "score", std::to_string(t.score)},
          {P + "R1", std::to_string(t.r1)},
          {P + "R2", t.r2}};
}

inline Fields KibsChangeFields(const std::string& nick, long long amount,
                               const std::string& pw = "") {
  Fields f{{"nick", nick}};
  if (!pw.empty()) f.push_back({"pw", pw});
  f.push_back({"labelkibsave", "0"});
  f.push_back({"R04", std::to_string(amount)});
  return f;
}

inline Fields ReadKibsFields(const std::string& nick) {
  return {{"nick", nick}, {"labelkibread", "0"}};
}

inline Fields WriteRecordFields(long long gid, const std::string& nick, const std::string& city,
                                const std::string& country, long long score,
                                const std::string& sex = "M", const std::string& r9 = "#",
                                const std::string& r10 = "#") {
  return {{"gid", std::to_string(gid)},
          {"nick", nick},
          {"city", city},
          {"country", country},
          {"score", std::to_string(score)},
          {"R7", sex},
          {"R8", "4.2"},
          {"R9", r9},
          {"R10", r10}};
}

// The records write as the game sends it: a raw body ending in "*".
inline std::string WriteRecord(Client& client, const Fields& fields) {
  const auto result = client.postBody("/records", Body(fields, BodyStyle::kRaw) + "*");
  return result.status == 200 ? result.body : "<HTTP " + std::to_string(result.status) + ">";
}

inline std::string Balance(Client& client, const std::string& nick) {
  return client.post("/acc", ReadKibsFields(nick), BodyStyle::kFieldList);
}

// Signs up and signs in; the client then holds the member's session.
inline void Join(Client& client, const std::string& nick, const std::string& pw,
                 const std::string& city = "Moscow") {
  ASSERT_EQ(client.post("/acc", CreateFields(nick, pw, city)), "ok") << nick;
  ASSERT_EQ(client.post("/acc", LogInFields(nick, pw), BodyStyle::kFieldList).substr(0, 3), "ok$")
      << nick;
}

// Plays one rated game from fresh totals to its end with `score`, as the game saves it:
// begin (kon 1, rating 1), then finish (one session, best and rating from the score).
inline void PlayFirstRatedGame(Client& client, const std::string& nick, const std::string& pw,
                               long long score) {
  TotalsValues t;
  t.kon = 1;
  t.rating = 1;
  ASSERT_EQ(client.post("/acc", SaveTotalsFields(nick, pw, t)), "ok");
  t.ses = 1;
  t.best = std::max(0LL, score);
  t.rating = score + 1.0;  // the rating after one game begun and finished: score / 1 + 1
  ASSERT_EQ(client.post("/acc", SaveTotalsFields(nick, pw, t)), "ok");
}

}  // namespace zagadrix::club::test
