// The shared reply format (club/ReplyFormat), the body decoding, the text checks and the
// judgement of game totals, without a server.
#include <gtest/gtest.h>

#include "club/ReplyFormat.h"
#include "http/FormBody.h"
#include "rules/Games.h"
#include "rules/TextChecks.h"
#include "rules/TotalsRules.h"

namespace zagadrix::club {
namespace {

using Tokens = std::vector<std::string>;

// The reply scanners as the game uses them: a marker only counts before the first "$", so
// "ok$Kazanovo" holds no "no". ReplyFirstItem gives the text between the first and second "$", and
// nothing when that text is empty or there is no "$".
TEST(ReplyFormat, ScansRepliesAsTheGameReadsThem) {
  EXPECT_TRUE(ReplyHasMarker("ok", "ok"));
  EXPECT_TRUE(ReplyHasMarker("token ok$", "ok"));
  EXPECT_FALSE(ReplyHasMarker("ok$Kazanovo", "no")) << "data after the first $ never counts";
  EXPECT_TRUE(ReplyHasMarker("no", "no"));

  EXPECT_EQ(ReplyFirstItem("x$a b c"), "a b c");
  EXPECT_EQ(ReplyFirstItem("x$a b$c"), "a b");
  EXPECT_EQ(ReplyFirstItem("abc$"), std::nullopt);
  EXPECT_EQ(ReplyFirstItem("abc"), std::nullopt);

  // Every separator splits, and the expected lists also start and end with an empty token even
  // though neither text starts or ends with the separator. So "a  b" gives five tokens.
  EXPECT_EQ(SplitTokens("a  b", ' '), (Tokens{"", "a", "", "b", ""}));
  EXPECT_EQ(SplitTokens("x~~y", '~'), (Tokens{"", "x", "", "y", ""}));

  // The last "$" item is read as a number. A non-number gives nothing, an empty last item falls
  // back to the one before it ("$12$" gives 12), and twenty nines, too large for the type, give
  // nothing.
  EXPECT_EQ(ReplyLastNumber("$12$345"), 345);
  EXPECT_EQ(ReplyLastNumber("$12$x"), std::nullopt);
  EXPECT_EQ(ReplyLastNumber("$12$"), 12);
  EXPECT_EQ(ReplyLastNumber("ok$99999999999999999999"), std::nullopt);

  // The second argument caps the number of rows. Each row ends at "*", and its blanks split it
  // with empty tokens at both ends, so the first row of "$r1 a*" is {"", "r1", "a", ""}.
  EXPECT_EQ(ReplyRows("$r1 a*$r2 b*", 10).size(), 2u);
  EXPECT_EQ(ReplyRows("$r1 a*$r2 b*", 1), (std::vector<Tokens>{{"", "r1", "a", ""}}));

  // Only "$ ok#" counts as done here: without the blank after "$", or with another item before
  // "ok", the reply is not done.
  EXPECT_TRUE(StatsReplyDone("$ ok#"));
  EXPECT_FALSE(StatsReplyDone("$ok#"));
  EXPECT_FALSE(StatsReplyDone("$ x ok#"));
  EXPECT_FALSE(StatsReplyDone("no"));
}

// Tiny values round to "0", large ones are written out without an exponent, and 452.3333333333333
// keeps 15 significant digits.
TEST(ReplyFormat, RealNumbersTravelShortAndPlain) {
  const std::pair<double, const char*> cases[] = {
      {0.000001, "0"},
      {1234.5, "1234.5"},
      {-3.25, "-3.25"},
      {901, "901"},
      {0.1, "0.1"},
      {1e20, "100000000000000000000"},
      {452.3333333333333, "452.333333333333"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatServiceReal(value), text) << value;

  // Both comma and dot work as the decimal mark, and an empty text gives the fallback in the
  // second argument. "nan", "inf" and misplaced signs or marks give nothing.
  EXPECT_EQ(ParseServiceReal("17,25", 0), 17.25);
  EXPECT_EQ(ParseServiceReal("17.25", 0), 17.25);
  EXPECT_EQ(ParseServiceReal("", 3), 3);
  EXPECT_EQ(ParseServiceReal("-2", 0), -2);
  for (const char* bad : {"x", "1.2.3", "nan", "inf", "1-2", "--1"}) {
    EXPECT_EQ(ParseServiceReal(bad, 0), std::nullopt) << bad;
  }
}

// The byte string holds every value from 1 to 255, and the second field is made of the form's own
// special characters. Both must come back unchanged after EncodeFormValue and FormFields::Parse.
TEST(ReplyFormat, EveryByteSurvivesTheRawBodyAndTheServiceDecoding) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const std::string body = "a=" + EncodeFormValue(all) + "&b=" + EncodeFormValue("x&y=z+1%");
  EXPECT_EQ(EncodeFormValue("Ann_1-2.(ok)!?@,#*$~"), "Ann_1-2.(ok)!?@,#*$~")
      << "plain values stay as written";
  const auto fields = FormFields::Parse(body);
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->get("a"), all);
  EXPECT_EQ(fields->get("b"), "x&y=z+1%");
  // A "+" decodes to a blank, so an intended plus must reach the service as a percent escape.
  EXPECT_EQ(FormFields::Parse("a=1+2")->get("a"), "1 2");
  // Refused bodies: no "=", an empty name, a cut escape, a non-hex escape and a repeated name.
  for (const char* bad : {"a", "=1", "a=%4", "a=%G0", "a=1&a=2"}) {
    EXPECT_FALSE(FormFields::Parse(bad)) << bad;
  }
}

// Each text gets one of three grades. A nick with a blank, a one-letter nick and a thirteen-letter
// nick are bad, and so are nicks holding "#" or "$", the separators of the reply format.
TEST(TextChecks, FollowTheGamesOwnChecks) {
  struct Case {
    std::string text;
    TextKind kind;
    TextGrade grade;
  };
  const Case cases[] = {
      {"Incognito", TextKind::kNick, TextGrade::kLatin},
      {"\xC0nna", TextKind::kNick, TextGrade::kCyrillic},
      {"two words", TextKind::kNick, TextGrade::kBad},
      {"A", TextKind::kNick, TextGrade::kBad},
      {"ThirteenChars", TextKind::kNick, TextGrade::kBad},
      {"Moscow", TextKind::kCity, TextGrade::kLatin},
      {"Fifteen-Letters", TextKind::kCity, TextGrade::kLatin},
      {"Sixteen-Letters!", TextKind::kCity, TextGrade::kBad},
      {"\xA8\xB8", TextKind::kCity, TextGrade::kCyrillic},  // Ё ё
      {"a#", TextKind::kNick, TextGrade::kBad},
      {"a$", TextKind::kNick, TextGrade::kBad},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckText(c.text, c.kind), c.grade) << c.text;

  EXPECT_TRUE(IsCountryCode("1-001"));
  EXPECT_TRUE(IsCountryCode("6-054"));
  EXPECT_TRUE(IsCountryCode("6-000"));
  // Besides a wrong shape (width, separator, doubled dash), some numbers are refused for one
  // region while 6-000 and 6-054 pass, so the check is more than a pattern.
  for (const char* bad : {"1-049", "2-052", "0-001", "7-001", "1-01", "1_001", "1--01", "1-0011"}) {
    EXPECT_FALSE(IsCountryCode(bad)) << bad;
  }
  // An email needs text on both sides of "@".
  EXPECT_TRUE(IsAccountEmail("a@b"));
  EXPECT_FALSE(IsAccountEmail("@ab"));
  EXPECT_FALSE(IsAccountEmail("ab@"));
}

// JudgeTotals takes the stored totals and the sent ones and yields the next state only for a step
// a real game makes. A begin sets playing, and a finish reports finishedScore and clears playing.
TEST(TotalsRules, AcceptOnlyTheStepsOfARealGame) {
  const GameRules& game = *GameByPrefix(GamePrefix);
  Totals fresh;
  Totals begun = fresh;
  begun.kon = 1, begun.rating = RatingOnStart(1, 0);
  const auto step = JudgeTotals(fresh, begun, game);
  ASSERT_TRUE(step);
  EXPECT_TRUE(step->next.playing);

  Totals playing = step->next;
  Totals finished = playing;
  finished.sessions = 1, finished.best = 870, finished.rating = RatingOnFinish(1, 870, 1);
  const auto end = JudgeTotals(playing, finished, game);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->finishedScore, 870);
  EXPECT_FALSE(end->next.playing);
  // Sending the same finished totals again is taken but reports no finished game, so a repeated
  // save cannot score twice.
  EXPECT_FALSE(JudgeTotals(end->next, finished, game)->finishedScore) << "no change, no game";
  Totals again = finished;
  again.sessions = 2, again.rating = RatingOnFinish(1, 870, finished.rating);
  // Raising the sessions again without a new begin is refused outright.
  EXPECT_FALSE(JudgeTotals(end->next, again, game)) << "a second finish needs a new begin";

  // A negative final score finishes too and leaves the best score alone.
  Totals low = playing;
  low.sessions = 1, low.rating = RatingOnFinish(1, -300, 1);
  EXPECT_EQ(JudgeTotals(playing, low, game)->finishedScore, -300);

  // Leaving and taking up again.
  Totals left = playing;
  // Leaving at konl 19 with a score of -1000 passes, but konl 20 is refused. Sending the playing
  // totals after leaving then sets playing again.
  left.konl = 19, left.score = -1000;
  EXPECT_TRUE(JudgeTotals(playing, left, game));
  Totals leftAt20 = left;
  leftAt20.konl = 20;
  EXPECT_FALSE(JudgeTotals(playing, leftAt20, game));
  Totals resumed = playing;
  EXPECT_TRUE(JudgeTotals(JudgeTotals(playing, left, game)->next, resumed, game)->next.playing);

  // The rating must be the one the game computes, to the last digits sent.
  Totals near = begun;
  // A rating off by 1e-6 is refused, while the same rating sent through FormatServiceReal and read
  // back passes. So only the rounding of the wire format is allowed.
  near.rating += 1e-6;
  EXPECT_FALSE(JudgeTotals(fresh, near, game));
  Totals sent = begun;
  sent.rating = *ParseServiceReal(FormatServiceReal(begun.rating), 0);
  EXPECT_TRUE(JudgeTotals(fresh, sent, game));
}

}  // namespace
}  // namespace zagadrix::club
