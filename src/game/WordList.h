// The readable word list: one line per entry, "NN<TAB>WORD WORD ..." in UTF-8, where NN is
// the base number 01..10 and the words are separated by one blank; 1000 lines in base order.
// zagadrix-words prints it from the container; zagadrix-wordpack reads it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Status.h"

namespace zagadrix {

// Parses the list into plain entries (code page 1251, words joined by kWordSeparator).
// Fails, naming the line, when a line is malformed or its base number is not the base of
// its position.
Status ParseWordList(std::string_view text, std::vector<std::string>& plain_entries);

// Formats one plain entry of entry number 1..1000 as a list line (without the line end).
std::string FormatWordListLine(int entry_number, std::string_view plain_entry);

}  // namespace zagadrix
