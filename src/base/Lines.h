// Splitting text into lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zagadrix {

// Splits text into lines at LF, dropping one CR before each LF; a final line end does not
// start another line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace zagadrix
