/*
 * Checks the word container. Its text is split into lines; header lines of the form "$NN ...$" and
 * the "$XX$" terminator are dropped, and the remaining lines are encoded entries, one thousand in
 * ten bases of one hundred. Loading checks only this layout, while CheckPlainEntries checks the
 * decoded words against the spelling rules. PickWordNumber draws an entry number from the round's
 * base through a RandomSource. ScriptedRandom replaces that source with fixed values so each draw
 * can be traced, and LoadRoundWord stores the drawn number and its entry.
 */
#include "game/WordBases.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "CipherConstants.h"
#include "base/Cp1251.h"
#include "base/Files.h"
#include "game/WordContainer.h"
#include "game/WordList.h"
#include "settings/ProtectedText.h"

namespace zagadrix {
namespace {

// Hands out scripted values of Random(n); fails the test when it runs dry.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::deque<int> values) : values_(std::move(values)) {}
  // Counted so a test can check that a re-seed happens before every pick.
  void Randomize() override { ++randomized_; }
  // The bound n is ignored; an empty script fails the test and yields 0 so the pick still
  // finishes.
  int Random(int) override {
    EXPECT_FALSE(values_.empty());
    if (values_.empty()) return 0;
    const int v = values_.front();
    values_.pop_front();
    return v;
  }
  int randomized_ = 0;
  std::deque<int> values_;
};

std::vector<std::string> DecodedEntries(const WordBases& bases) {
  std::vector<std::string> plain;
  for (const auto& stored : bases.entries()) plain.push_back(DecodeProtected(stored, config::kKeyWords));
  return plain;
}

TEST(WordBases, LoadingDropsHeadersAndTerminatorOnly) {
  // Lines whose two characters after '$' read as a number, "-1" included, are headers and are
  // dropped along with "$XX$"; "$ab not a header$" and "$1x$" stay as entries.
  const std::string container =
      "$01 first header$\r\n$01 second header$\r\nAAAA\r\n$ab not a header$\r\n"
      "$02 next$\r\nBBBB\r\n$-1 signed number$\r\n$1x$\r\n$XX$\r\n";
  WordBases bases;
  // Loading reports failure because the count is not 1000, but the entries it read stay in place.
  EXPECT_FALSE(bases.LoadWordBases(container).ok());  // not 1000 entries
  EXPECT_EQ(bases.entries(), (std::vector<std::string>{"AAAA", "$ab not a header$", "BBBB", "$1x$"}));
}

TEST(WordBases, ShippedContainerHoldsThousandEntriesThatKeepEveryRule) {
  WordBases bases;
  ASSERT_TRUE(bases.LoadWordBases(WordContainerResource()).ok());
  ASSERT_EQ(bases.entries().size(), 1000u);
  const std::vector<std::string> plain = DecodedEntries(bases);
  const Status rules = CheckPlainEntries(plain);
  EXPECT_TRUE(rules.ok()) << rules.reason();

  // Header lines of the container are exactly what the format fixes, base 01 with two.
  const std::vector<std::string> lines = SplitLines(WordContainerResource());
  // The 1012 lines are two header lines for base 01, one for each of the nine other bases, 1000
  // entries and the terminator.
  ASSERT_EQ(lines.size(), 1012u);
  EXPECT_EQ(lines[0], BaseHeaderLines(1)[0]);
  EXPECT_EQ(lines[1], "$01 " + Utf8ToCp1251("Не должны повторяться буквы типа \"ДЕД\", \"КОК\"") + "$");
  EXPECT_EQ(lines[2], bases.entries()[0]);     // entry 1: first of base 01
  // Index 102 follows the two headers and the hundred entries of base 01.
  EXPECT_EQ(lines[102], BaseHeaderLines(2)[0]);
  EXPECT_EQ(lines[103], bases.entries()[100]);  // entry 101: first of base 02
  EXPECT_EQ(lines[1010], bases.entries()[999]);
  EXPECT_EQ(lines[1011], "$XX$");
  EXPECT_TRUE(WordContainerResource().ends_with("$XX$\r\n"));
}

TEST(WordBases, ShippedContainerIsThePackedReviewedList) {
  const auto list = ReadWholeFile(ZAGADRIX_SOURCE_DIR "/tools/words/entries.txt");
  ASSERT_TRUE(list.has_value());
  std::vector<std::string> entries;
  ASSERT_TRUE(ParseWordList(*list, entries).ok());
  // The shipped container must equal, byte for byte, what BuildWordContainer makes from the source
  // list, so packing must give the same output every time.
  EXPECT_EQ(BuildWordContainer(entries), WordContainerResource())
      << "run `cmake --build build --target wordpack` after changing the list or the key";
}

TEST(WordBases, DamagedContainerIsRefused) {
  const std::string good(WordContainerResource());
  WordBases bases;
  // One entry line cut out.
  const auto cut_at = good.find("\r\n", 200) + 2;
  const auto cut_end = good.find("\r\n", cut_at) + 2;
  EXPECT_FALSE(bases.LoadWordBases(good.substr(0, cut_at) + good.substr(cut_end)).ok());
  // One symbol of an entry changed: the entry no longer decodes to letters.
  std::string flipped = good;
  // The first character of base 02's first entry is changed. Loading still succeeds because the
  // layout is intact, and only the decoded check catches it.
  const auto entry_start = good.find("\r\n", good.find("$02")) + 2;
  flipped[entry_start] = flipped[entry_start] == 'z' ? 'y' : 'z';
  ASSERT_TRUE(bases.LoadWordBases(flipped).ok());
  EXPECT_FALSE(CheckPlainEntries(DecodedEntries(bases)).ok());
}

TEST(WordBases, RoundDrawsFromItsOwnBase) {
  WordBases bases;
  RandomSource random;
  random.FixSeed(2024);
  for (int round = 1; round <= 20; ++round) {
    // Two rounds share a base: rounds 1 and 2 use base 1, and round 7 uses base 4, so its numbers
    // lie in 301..400.
    const int base = (round + 1) / 2;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(bases.PickWordNumber(round, random));
    EXPECT_GE(*seen.begin(), 100 * (base - 1) + 1) << round;
    EXPECT_LE(*seen.rbegin(), 100 * base) << round;
    // Even rounds almost never repeat the odd round's entry; every other entry turns up.
    EXPECT_GE(seen.size(), 99u) << round;
  }
}

TEST(WordBases, EvenRoundRedrawsTheOddRoundsEntryOnce) {
  WordBases bases;
  // A draw r gives number 100*(base-1) + r + 1. Round 1 draws 41 for entry 42; round 2 draws 41
  // again, matches PreviousWordNumber and redraws 7 for entry 8.
  ScriptedRandom r1({41, 41, 7});  // same entry drawn: one redraw
  EXPECT_EQ(bases.PickWordNumber(1, r1), 42);
  EXPECT_EQ(bases.PreviousWordNumber, 42);
  EXPECT_EQ(bases.PickWordNumber(2, r1), 8);
  // Only one redraw is made, so a second hit on 41 keeps entry 42.
  ScriptedRandom r2({41, 41, 41});  // the redraw hits it again: kept
  EXPECT_EQ(bases.PickWordNumber(1, r2), 42);
  EXPECT_EQ(bases.PickWordNumber(2, r2), 42);
  ScriptedRandom r3({5, 6});  // different entry: no redraw
  EXPECT_EQ(bases.PickWordNumber(3, r3), 106);
  EXPECT_EQ(bases.PickWordNumber(4, r3), 107);
  EXPECT_EQ(r3.randomized_, 2);  // re-seeded before every pick

  // A new game avoids nothing on its first round, and its round 2 compares with round 1 only.
  bases.ResetForNewGame();
  EXPECT_EQ(bases.PreviousWordNumber, 0);
  ScriptedRandom r4({99, 99, 0});
  // Base 10 starts at 901: a draw of 99 gives 1000, and round 20 hits 1000 again, redraws 0 and
  // takes 901.
  EXPECT_EQ(bases.PickWordNumber(19, r4), 1000);
  EXPECT_EQ(bases.PickWordNumber(20, r4), 901);
}

TEST(WordBases, RoundWordIsDecodedUnlessItStartsWithDollar) {
  const std::string cat = Utf8ToCp1251("КОТ");
  std::string container = "$01 header$\r\n$plain entry$\r\n" +
                          EncodeProtected(cat, config::kKeyWords) + "\r\n$XX$\r\n";
  WordBases bases;
  // The container has only two entries, so the count check fails; the result is ignored because
  // the entries are still loaded.
  bases.LoadWordBases(container);
  ScriptedRandom first({0});
  bases.LoadRoundWord(1, first);
  EXPECT_EQ(bases.WordNumber, 1);
  // An entry starting with '$' is taken as it stands; other entries are decoded with the words
  // key.
  EXPECT_EQ(bases.RoundEntry, "$plain entry$");
  ScriptedRandom second({1});
  bases.LoadRoundWord(1, second);
  EXPECT_EQ(bases.WordNumber, 2);
  EXPECT_EQ(bases.RoundEntry, cat);
  // A number beyond the loaded list leaves the entry as it was.
  ScriptedRandom beyond({50});
  // A draw of 50 gives number 51, beyond the two entries: WordNumber changes but RoundEntry keeps
  // the previous word.
  bases.LoadRoundWord(1, beyond);
  EXPECT_EQ(bases.WordNumber, 51);
  EXPECT_EQ(bases.RoundEntry, cat);
}

TEST(WordContainer, RulesNameTheEntryAndTheFault) {
  WordBases bases;
  ASSERT_TRUE(bases.LoadWordBases(WordContainerResource()).ok());
  const std::vector<std::string> good = DecodedEntries(bases);
  const struct {
    int entry;  // 1..1000
    const char* replacement;
    const char* reason_part;
  } cases[] = {
      {1, "ДЕД", "repeats a letter"},
      {2, "ЛЕС", "starts outside"},
      {3, "ДОм", "outside А..Я"},
      {101, "ЕЛКА", "length"},
      {201, "КОТ КОТ", "appears twice"},
      {202, "КОТ ТОК", "anagrams"},
      {203, "ДОМxЛЕС", "not separated"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> entries = good;
    // Entry numbers run from 1 across all bases, so 101 is the first entry of base 02 and 201 the
    // first of base 03.
    entries[static_cast<std::size_t>(c.entry - 1)] = Utf8ToCp1251(c.replacement);
    const Status status = CheckPlainEntries(entries);
    EXPECT_FALSE(status.ok()) << c.replacement;
    EXPECT_NE(status.reason().find(c.reason_part), std::string::npos) << status.reason();
  }
  std::vector<std::string> duplicate = good;
  duplicate[1] = duplicate[0];
  // The reason names the base and the entry number within it, here the second entry of base 01.
  EXPECT_NE(CheckPlainEntries(duplicate).reason().find("base 01 entry 2"), std::string::npos);
  duplicate.pop_back();
  // With one entry removed, the list is still refused.
  EXPECT_FALSE(CheckPlainEntries(duplicate).ok());
}

}  // namespace
}  // namespace zagadrix
