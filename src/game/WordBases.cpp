/*
 * Loads the container's entry lines into memory and picks each round's entry. A round maps to a
 * base of 100 entries, a number inside that base is drawn, and the chosen line is decoded for
 * play. LoadWordBases must run before LoadRoundWord, which reads the list it filled.
 * PreviousWordNumber links an odd round to the even round after it, so that the two seldom get the
 * same entry.
 */
#include "game/WordBases.h"

#include <cctype>

#include "CipherConstants.h"
#include "settings/ProtectedText.h"

namespace zagadrix {
namespace {

// True when the two characters read as an integer: an optional sign and at least one digit.
bool ReadsAsInteger(std::string_view two) {
  // The sign is skipped; a sign with no digit after it is refused on the next line, so a line such
  // as "$-X" stays an entry.
  std::size_t i = (two[0] == '+' || two[0] == '-') ? 1 : 0;
  if (i == two.size()) return false;
  for (; i < two.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(two[i]))) return false;
  }
  return true;
}

bool IsNonEntryLine(const std::string& line) {
  // Lines shorter than three characters, or not starting with "$", are always kept as entries.
  if (line.size() < 3 || line[0] != '$') return false;
  const std::string_view code = std::string_view(line).substr(1, 2);
  return ReadsAsInteger(code) || code == "XX";
}

}  // namespace

Status WordBases::LoadWordBases(std::string_view container) {
  entries_ = SplitLines(container);
  std::erase_if(entries_, IsNonEntryLine);
  if (static_cast<int>(entries_.size()) != WordEntryCount) {
    return Status::Error("word container holds " + std::to_string(entries_.size()) +
                         " entries instead of " + std::to_string(WordEntryCount));
  }
  return Status::Ok();
}

int WordBases::PickWordNumber(int round, RandomSource& random) {
  random.Randomize();
  // Rounds 1 and 2 use base 1, rounds 3 and 4 use base 2, and so on; e.g. round 7 gives base 4, so
  // the entry is 301 plus the draw from Random(100).
  const int base = (round + 1) / 2;
  int entry = kEntriesPerBase * (base - 1) + random.Random(kEntriesPerBase) + 1;
  if (round % 2 == 1) {
    PreviousWordNumber = entry;
  } else if (entry == PreviousWordNumber) {
    entry = kEntriesPerBase * (base - 1) + random.Random(kEntriesPerBase) + 1;
  }
  return entry;
}

void WordBases::LoadRoundWord(int round, RandomSource& random) {
  WordNumber = PickWordNumber(round, random);
  if (WordNumber < 1 || WordNumber > WordEntryCount ||
      WordNumber > static_cast<int>(entries_.size())) {
    return;
  }
  RoundEntry = entries_[static_cast<std::size_t>(WordNumber - 1)];
  // A stored line starting with "$" is taken as it is; any other line goes through DecodeProtected
  // with the words key.
  if (RoundEntry.empty() || RoundEntry[0] != '$') {
    RoundEntry = DecodeProtected(RoundEntry, config::kKeyWords);
  }
}

}  // namespace zagadrix

namespace zagadrix {

WordBases& GameWordBases() {
  // Function-local static: it is created on the first call, and every caller shares that one
  // instance.
  static WordBases bases;
  return bases;
}

}  // namespace zagadrix
