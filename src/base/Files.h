// Whole-file reading and atomic whole-file writing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Status.h"

namespace zagadrix {

// Returns the bytes of the file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces the file with `data`: writes a temporary file in the same folder, flushes it to
// disk and renames it over the target. On failure the old file (if any) is untouched, no
// temporary file is left behind, and the Status says why. A new file gets mode 0644;
// an existing file keeps its mode.
Status WriteFileAtomic(const std::string& path, std::string_view data);

// True when the file exists and this process may write to it (the "read-only" test).
bool IsWritableFile(const std::string& path);

}  // namespace zagadrix
