/*
 * Converts between the readable UTF-8 word list and plain code page 1251 entries. Parsing checks
 * each line's base number against its position; formatting puts the base number first and joins
 * the words again with blanks.
 */
#include "game/WordList.h"

#include "base/Cp1251.h"
#include "game/WordBases.h"
#include "game/WordContainer.h"

namespace zagadrix {

Status ParseWordList(std::string_view text, std::vector<std::string>& plain_entries) {
  plain_entries.clear();
  const std::vector<std::string> lines = SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string where = "line " + std::to_string(i + 1);
    const auto tab = line.find('\t');
    // The tab must be the third character; a line with no tab (npos) also fails here, and this
    // check makes sure the two-character base number exists.
    if (tab != 2) return Status::Error(where + ": expected \"NN<TAB>WORDS\"");
    const int expected_base = BaseOfEntry(static_cast<int>(i) + 1);
    const std::string number = line.substr(0, 2);
    if (number[0] < '0' || number[0] > '9' || number[1] < '0' || number[1] > '9' ||
        (number[0] - '0') * 10 + (number[1] - '0') != expected_base) {
      return Status::Error(where + ": base " + number + " where base " +
                           std::to_string(expected_base) + " belongs");
    }
    // Everything after the tab is converted; word lengths and letters are not checked here but by
    // CheckPlainEntries.
    std::string entry = Utf8ToCp1251(std::string_view(line).substr(3));
    for (char& c : entry) {
      // Blanks become kWordSeparator, so the entry holds whatever separator byte the container
      // defines.
      if (c == ' ') c = kWordSeparator;
    }
    plain_entries.push_back(std::move(entry));
  }
  return Status::Ok();
}

std::string FormatWordListLine(int entry_number, std::string_view plain_entry) {
  const int base = BaseOfEntry(entry_number);
  // Base 1..10 is written as "01".."10", followed by the tab.
  std::string line = {static_cast<char>('0' + base / 10), static_cast<char>('0' + base % 10), '\t'};
  bool first = true;
  for (const std::string& word : SplitEntryWords(plain_entry, base)) {
    if (!first) line += ' ';
    line += Cp1251ToUtf8(word);
    first = false;
  }
  return line;
}

}  // namespace zagadrix
