/*
 * Checks, reads and rewrites the club file, a fixed number of lines: save slots, champion lines, a
 * tag line and a seal line that holds an installation mark and three checksums. ExamineClubFile
 * accepts a file only when its line count, line lengths, checksums and tag all match, and
 * SealClubLines recomputes the checksums whenever lines are written back. ClubFile::CheckClubFile
 * is meant to run first: it records the installation mark and whether the file can be written.
 * Each change afterwards rereads the file, requires it to pass the examination again, edits the
 * lines in memory and replaces the file atomically.
 */
#include "game/ClubFile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>

#include "base/Files.h"
#include "game/GameTexts.h"
#include "game/WordBases.h"

namespace zagadrix {
namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// `value` right-aligned in `width` (cut on the left if it does not fit, which no score does).
std::string RightAligned(long long value, std::size_t width) {
  std::string digits = std::to_string(value);
  // Keeps the rightmost `width` digits, so 12345 in width 3 becomes "345".
  if (digits.size() > width) digits.erase(0, digits.size() - width);
  return std::string(width - digits.size(), ' ') + digits;
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::size_t LineLength(int line_number) {
  // Line numbers are 1-based; the save-slot lines come first and are longer than every later line.
  return line_number <= kSaveSlotCount ? kSlotLineLength : kShortLineLength;
}

// A file we cannot write: no write permission bit at all (a read-only file, even for a user
// the system would let through), not writable by this process, or in a folder where the
// atomic rewrite cannot create its temporary file.
bool CannotWrite(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::perms perms = fs::status(path, error).permissions();
  // A file whose status cannot be read, including a missing one, counts as not writable.
  if (error) return true;
  const fs::perms write_bits =
      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if ((perms & write_bits) == fs::perms::none) return true;
  if (!IsWritableFile(path)) return true;
  fs::path folder = fs::path(path).parent_path();
  // A bare file name has an empty parent, which stands for the current folder.
  if (folder.empty()) folder = ".";
  return !IsWritableFile(folder.string());
}

}  // namespace

std::string_view FieldOf(std::string_view line, ClubField field) {
  // Field positions are 1-based. A field that starts past the line's end gives an empty view, and
  // substr cuts one that runs past the end.
  if (field.position - 1 >= line.size()) return {};
  return line.substr(field.position - 1, field.width);
}

// Skips leading blanks, takes an optional sign, then reads digits until the first non-digit; text
// with no digits gives 0. Capping the running value at INT_MAX + 1 stops it from growing without
// bound and still lets "-2147483648" come out as INT_MIN, while larger values clamp. For example,
// " -12ab" gives -12.
int ReadClubNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL + INT_MAX);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::string EmptySlotLine() {
  // All '#' except one blank right after the mark position, so IsEmptySlot sees '#' at the mark.
  return std::string(kEmptySlotMarkPosition, '#') + " " +
         std::string(kSlotLineLength - kEmptySlotMarkPosition - 1, '#');
}

bool IsEmptySlot(std::string_view slot_line) {
  // A line too short to reach the mark position also counts as empty.
  return slot_line.size() < kEmptySlotMarkPosition || slot_line[kEmptySlotMarkPosition - 1] == '#';
}

std::string FormatRecordLine(std::string_view name, int score, int round,
                             std::string_view password_code) {
  return PadRight(name, kNameField.width) + "#" + RightAligned(score, kSlotScoreField.width) + "#" +
         RightAligned(round, kSlotRoundField.width) + " ######" +
         PadRight(password_code, kPasswordCodeField.width);
}

std::string FormatChampionLine(std::string_view name, int score) {
  return PadRight(name, kNameField.width) + RightAligned(score, kChampionScoreField.width);
}

std::string EncodePasswordCode(std::string_view password) {
  std::string code;
  for (char c : PadRight(password, kPlayerPasswordWidth)) {
    char group[4];
    // Each byte of the padded password, plus kPasswordCodeOffset, becomes one zero-padded decimal
    // group of three digits.
    std::snprintf(group, sizeof group, "%03d", static_cast<unsigned char>(c) + kPasswordCodeOffset);
    code += group;
  }
  return code;
}

std::optional<std::string> DecodePasswordCode(std::string_view code) {
  // Decoding needs exactly the field's width in digits only. Each three-digit group minus the
  // offset must be a byte from 0 to 255, or the whole code is rejected.
  if (code.size() != kPasswordCodeField.width || !std::all_of(code.begin(), code.end(), IsDigit)) {
    return std::nullopt;
  }
  std::string password;
  for (std::size_t i = 0; i < code.size(); i += 3) {
    const int byte = ReadClubNumber(code.substr(i, 3)) - kPasswordCodeOffset;
    if (byte < 0 || byte > 255) return std::nullopt;
    password += static_cast<char>(byte);
  }
  return password;
}

std::array<int, 3> ComputeClubChecksums(const std::vector<std::string>& lines) {
  std::string text;
  for (int i = 0; i < kTagLine && i < static_cast<int>(lines.size()); ++i) text += lines[i];
  std::array<int, 3> sums{};
  for (std::size_t k = 0; k < kChecksumSelections.size(); ++k) {
    const ChecksumSelection selection = kChecksumSelections[k];
    // Each selection adds the bytes at 1-based positions first, first + step, and so on, up to the
    // end of the text.
    for (std::size_t p = selection.first; p <= text.size(); p += selection.step) {
      sums[k] += static_cast<unsigned char>(text[p - 1]);
    }
  }
  return sums;
}

Status ExamineClubFile(std::string_view bytes, std::vector<std::string>* lines_out) {
  std::vector<std::string> lines = SplitLines(bytes);
  if (lines.size() != static_cast<std::size_t>(kClubLineCount)) {
    return Status::Error("club file has " + std::to_string(lines.size()) + " lines instead of " +
                         std::to_string(kClubLineCount));
  }
  for (int n = 1; n <= kClubLineCount; ++n) {
    if (lines[n - 1].size() != LineLength(n)) {
      return Status::Error("line " + std::to_string(n) + " has " +
                           std::to_string(lines[n - 1].size()) + " bytes instead of " +
                           std::to_string(LineLength(n)));
    }
  }
  // The three checksums sit side by side in the seal's checksum field, each kChecksumDigits wide.
  const std::string_view fields = FieldOf(lines[kSealLine - 1], kChecksumFields);
  const std::array<int, 3> sums = ComputeClubChecksums(lines);
  for (std::size_t k = 0; k < sums.size(); ++k) {
    const std::string_view field = fields.substr(k * kChecksumDigits, kChecksumDigits);
    if (!std::all_of(field.begin(), field.end(), IsDigit)) {
      return Status::Error("checksum " + std::to_string(k + 1) + " is not a number");
    }
    if (ReadClubNumber(field) != sums[k]) {
      return Status::Error("checksum " + std::to_string(k + 1) + " does not match");
    }
  }
  // The tag is checked only after the sizes and sums have passed.
  if (!lines[kTagLine - 1].starts_with(kClubTag)) return Status::Error("wrong tag");
  if (lines_out != nullptr) *lines_out = std::move(lines);
  return Status::Ok();
}

std::string SealClubLines(std::vector<std::string> lines) {
  const std::array<int, 3> sums = ComputeClubChecksums(lines);
  std::string& seal = lines[kSealLine - 1];
  // The sums are taken before the seal is touched. The seal is then cut, or blank-padded, to the
  // part before the checksum field, and the three sums are appended as six digits each.
  seal.resize(kChecksumFields.position - 1, ' ');
  for (int sum : sums) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06d", sum);
    seal += digits;
  }
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    // Every line, the last one included, ends with kClubLineEnd.
    bytes += kClubLineEnd;
  }
  return bytes;
}

std::string MakeTagLine() {
  std::string tag = std::string(kClubTag) + " Zagadrix club file ";
  // Pads with '#', or cuts, to the short line length.
  tag.resize(kShortLineLength, '#');
  return tag;
}

std::string MakeSealLine(std::string_view installation_mark) {
  std::string seal(kChecksumFields.position - 1, '#');
  seal.replace(kInstallationMarkField.position - 1, kInstallationMarkField.width,
               PadRight(installation_mark, kInstallationMarkField.width));
  // The checksum field is zero-filled here; SealClubLines replaces it with the real sums.
  return seal + std::string(kChecksumFields.width, '0');
}

std::string BuildClubFile(const std::vector<ChampionEntry>& champions,
                          std::string_view installation_mark) {
  std::vector<std::string> lines(kSaveSlotCount, EmptySlotLine());
  for (std::size_t i = 0; i < static_cast<std::size_t>(kChampionCount); ++i) {
    lines.push_back(i < champions.size() ? FormatChampionLine(champions[i].name, champions[i].score)
                                         : FormatChampionLine("", 0));
  }
  lines.push_back(MakeTagLine());
  lines.push_back(MakeSealLine(installation_mark));
  return SealClubLines(std::move(lines));
}

ClubFile::ClubFile(std::string path, GameWindows& windows)
    : path_(std::move(path)), windows_(windows) {}

bool ClubFile::CheckClubFile() {
  std::error_code error;
  // An error while checking existence is treated as a missing file.
  if (!std::filesystem::exists(path_, error)) {
    windows_.ShowErrorBox(Shown(kTextCannotFindFile) + " " + Quoted(path_) + "!");
    return false;
  }
  std::vector<std::string> lines;
  const std::optional<std::string> bytes = ReadWholeFile(path_);
  if (!bytes || !ExamineClubFile(*bytes, &lines).ok()) {
    windows_.ShowErrorBox(Shown(kTextWrongFile) + " " + Quoted(path_) + "!");
    return false;
  }
  installation_mark_ = std::string(FieldOf(lines[kSealLine - 1], kInstallationMarkField));
  // A file that cannot be written is still accepted, and the check still returns true. Rewrite
  // then skips every change without a message.
  can_write_ = !CannotWrite(path_);
  if (!can_write_) {
    windows_.ShowErrorBox(Shown(kTextFile) + " " + Quoted(path_) + Shown(kTextWrongAttributes) +
                          "\n" + Shown(kTextWillMisbehave));
  }
  return true;
}

std::vector<std::string> ClubFile::ReadLines() const {
  const std::optional<std::string> bytes = ReadWholeFile(path_);
  // Read without examination, so an unreadable file gives no lines and ReadSlot returns an empty
  // text.
  if (!bytes) return {};
  return SplitLines(*bytes);
}

std::string ClubFile::ReadSlot(int slot) const {
  if (slot < 1 || slot > kSaveSlotCount) return {};
  const std::vector<std::string> lines = ReadLines();
  if (lines.size() < static_cast<std::size_t>(slot)) return {};
  return lines[slot - 1];
}

std::optional<std::vector<std::string>> ClubFile::ReadSoundLines() const {
  std::vector<std::string> lines;
  const std::optional<std::string> bytes = ReadWholeFile(path_);
  if (!bytes || !ExamineClubFile(*bytes, &lines).ok()) return std::nullopt;
  return lines;
}

void ClubFile::Rewrite(std::vector<std::string> lines) {
  // When the file is not writable, the change is dropped silently.
  if (!can_write_) return;
  if (!WriteFileAtomic(path_, SealClubLines(std::move(lines))).ok()) {
    windows_.ShowErrorBox(Shown(kTextDiskWriteError));
  }
}

void ClubFile::SaveUnfinishedGame(const std::string& record_line) {
  // A file that no longer passes ExamineClubFile is reported as a write error and left untouched.
  std::optional<std::vector<std::string>> lines = ReadSoundLines();
  if (!lines) {
    windows_.ShowErrorBox(Shown(kTextDiskWriteError));
    return;
  }
  const std::string record = PadRight(record_line, kSlotLineLength);
  const int score = ReadClubNumber(FieldOf(record, kSlotScoreField));
  // Slot 5 counts as empty: the new game always gets one of the five places.
  int place = kSaveSlotCount;
  // Takes the first of slots 1–4 that is empty or scores no more than the new game. For example,
  // with scores 90, 70, 60, 50 and a new score of 80, the game goes to place 2; with none of them
  // qualifying, it goes to place 5.
  for (int slot = 1; slot < kSaveSlotCount; ++slot) {
    const std::string& line = (*lines)[slot - 1];
    if (IsEmptySlot(line) || score >= ReadClubNumber(FieldOf(line, kSlotScoreField))) {
      place = slot;
      break;
    }
  }
  auto first = lines->begin();
  // Shifts slots place..4 down by one, so the old slot 5 is dropped.
  std::move_backward(first + place - 1, first + kSaveSlotCount - 1, first + kSaveSlotCount);
  (*lines)[place - 1] = record;
  Rewrite(std::move(*lines));
}

ChampionPlace ClubFile::EnterChampion(const std::string& record_line) {
  const std::string record = PadRight(record_line, kSlotLineLength);
  ChampionPlace result;
  // The score is read first so that result.score is set even when the file is not sound.
  result.score = ReadClubNumber(FieldOf(record, kSlotScoreField));
  std::optional<std::vector<std::string>> lines = ReadSoundLines();
  if (!lines) {
    windows_.ShowErrorBox(Shown(kTextDiskWriteError));
    return result;
  }
  auto first = lines->begin() + (kFirstChampionLine - 1);
  for (int place = 1; place <= kChampionCount; ++place) {
    const std::string& line = *(first + place - 1);
    // The first champion scoring no more than the new score gives up its place, so a tie puts the
    // new entry above the older one. When no line qualifies, the loop leaves result.place
    // unchanged.
    if (ReadClubNumber(FieldOf(line, kChampionScoreField)) <= result.score) {
      result.place = place;
      break;
    }
  }
  if (result.place == 0) return result;
  // Shifts the champions from that place onward down by one, dropping the last one.
  std::move_backward(first + result.place - 1, first + kChampionCount - 1, first + kChampionCount);
  *(first + result.place - 1) =
      std::string(FieldOf(record, kNameField)) + std::string(FieldOf(record, kSlotScoreField));
  Rewrite(std::move(*lines));
  return result;
}

void ClubFile::TakeSavedGame(int slot) {
  if (slot < 1 || slot > kSaveSlotCount) return;
  std::optional<std::vector<std::string>> lines = ReadSoundLines();
  if (!lines) {
    windows_.ShowErrorBox(Shown(kTextDiskWriteError));
    return;
  }
  auto first = lines->begin();
  // Moves the slots after `slot` up by one, then empties the last slot.
  std::move(first + slot, first + kSaveSlotCount, first + slot - 1);
  (*lines)[kSaveSlotCount - 1] = EmptySlotLine();
  Rewrite(std::move(*lines));
}

}  // namespace zagadrix
