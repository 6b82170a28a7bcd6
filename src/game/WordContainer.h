// The word container "DATA01": ten word bases of 100 entries each, as code page 1251 text.
//
// Layout, line by line, every line ended by CR LF:
//   for each base 01..10: its header line(s) "$NN description$", then 100 entry lines;
//   after base 10 the terminator "$XX$".
// Base 01 has a second header line with its authoring rule. An entry line is the protected
// form (key kKeyWords) of the plain entry: the entry's words, all of one length, in capital
// letters А..Я, with one kWordSeparator between two words.
//
// This header is the one place that fixes the format; the loader, the packing tool and the
// tests all use it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Status.h"

namespace zagadrix {

inline constexpr int kWordBaseCount = 10;
inline constexpr int kEntriesPerBase = 100;
inline constexpr int WordEntryCount = kWordBaseCount * kEntriesPerBase;

// The character between two words of a plain entry. The reader skips it by position and
// never looks at it.
inline constexpr char kWordSeparator = ' ';
inline constexpr std::string_view kContainerLineEnd = "\r\n";
inline constexpr std::string_view kContainerTerminator = "$XX$";

// The first and last code page 1251 letter codes a word may hold: "А" and "Я".
inline constexpr unsigned char kFirstLetterCode = 192;
inline constexpr unsigned char kLastLetterCode = 223;

struct WordBaseShape {
  int words;    // words in every entry
  int letters;  // letters in every word
  // Allowed first letters of the (single) word, as code ranges; empty means any letter.
  std::vector<std::pair<unsigned char, unsigned char>> first_letters;
  // No letter may appear twice in a word.
  bool distinct_letters;
};

// Shape of base 1..10.
const WordBaseShape& BaseShape(int base);

// The base (1..10) an entry number (1..1000) belongs to.
inline int BaseOfEntry(int entry_number) { return (entry_number - 1) / kEntriesPerBase + 1; }

// Length of a plain entry of the base: words × letters + separators.
int PlainEntryLength(int base);

// The header lines of a base, in code page 1251, without line ends.
std::vector<std::string> BaseHeaderLines(int base);

// The words of a plain entry of the base, read by position.
std::vector<std::string> SplitEntryWords(std::string_view plain_entry, int base);

// Checks 1000 plain entries (code page 1251) against every rule of the container: shapes,
// letters, first-letter ranges, base 01's distinct letters, no word twice in an entry, no
// entry twice in a base, no two words of one entry spelling each other's letters.
// The reason names the entry ("base 03 entry 17") and the rule.
Status CheckPlainEntries(const std::vector<std::string>& plain_entries);

// Builds the container bytes from 1000 plain entries (which must pass CheckPlainEntries).
std::string BuildWordContainer(const std::vector<std::string>& plain_entries);

// The container compiled into the program.
std::string_view WordContainerResource();

}  // namespace zagadrix
