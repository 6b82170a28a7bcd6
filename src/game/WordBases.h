// The word bases in memory and the choice of each round's entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Lines.h"
#include "base/Random.h"
#include "base/Status.h"
#include "game/WordContainer.h"

namespace zagadrix {

class WordBases {
 public:
  // Reads a container (see WordContainer.h) into the entry list: every line that starts with
  // "$" and whose 2nd and 3rd characters are a number or "XX" is dropped (the headers and the
  // terminator); every other line is an entry. Fails, naming the reason, unless exactly
  // WordEntryCount entries remain; the list is loaded either way.
  Status LoadWordBases(std::string_view container);

  // Draws the entry number (1..1000) of a round (1..20) from the round's base, after
  // re-seeding `random` from the clock. An odd round remembers its number in
  // PreviousWordNumber; an even round that draws that number draws once more, and keeps
  // the second draw whatever it is.
  int PickWordNumber(int round, RandomSource& random);

  // WordNumber := PickWordNumber(round); RoundEntry := that entry, decoded to its plain form
  // unless it begins with "$" (then it is used as stored). A number outside the list leaves
  // RoundEntry unchanged.
  void LoadRoundWord(int round, RandomSource& random);

  // Called when a game starts: the first round of a game avoids nothing.
  void ResetForNewGame() { PreviousWordNumber = 0; }

  // The stored (protected) entry lines, entry number e at index e - 1.
  const std::vector<std::string>& entries() const { return entries_; }

  int WordNumber = 0;
  int PreviousWordNumber = 0;
  std::string RoundEntry;

 private:
  std::vector<std::string> entries_;
};

}  // namespace zagadrix

namespace zagadrix {

// The word bases of the running program, loaded once by the main window.
WordBases& GameWordBases();

}  // namespace zagadrix
