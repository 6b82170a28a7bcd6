/*
 * Splits text at LF into owned strings and removes one trailing CR from each line. For example,
 * "a\r\n\nb" gives "a", "" and "b", and an empty text gives no lines.
 */
#include "base/Lines.h"

namespace zagadrix {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace zagadrix
