// The club file "Zagadrix.clb": the five save slots of unfinished local games and the local
// champions table, sealed with three checksums. This header fixes the format; the game, the
// tool that makes the shipped file and the tests all use it.
//
// Code page 1251 text, CR LF line ends, exactly 17 lines (positions below are 1-based):
//   lines 1–5, 55 bytes each: save slots, best score first.
//     1–20 player name (blank-padded) | 21 "#" | 22–29 score, right-aligned |
//     30 "#" | 31–33 round left at, right-aligned | 34 blank | 35–40 "######" |
//     41–55 password code (five three-digit groups: byte code + kPasswordCodeOffset).
//     An empty slot has "#" at position 33.
//   lines 6–15, 28 bytes each: champions, best first: 1–20 name, 21–28 score, right-aligned.
//   line 16, 28 bytes: tag line; positions 1–2 are kClubTag.
//   line 17, 28 bytes: seal line; 7–9 installation mark, 11–28 three six-digit checksums.
// The checksums are sums of byte values over lines 1–16 joined without line ends (583 bytes),
// each over its own selection of positions (kChecksumSelections).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Status.h"
#include "game/GamePorts.h"

namespace zagadrix {

inline constexpr std::string_view kClubFileName = "Zagadrix.clb";
inline constexpr std::string_view kClubLineEnd = "\r\n";

inline constexpr int kClubLineCount = 17;
inline constexpr int kSaveSlotCount = 5;
inline constexpr int kChampionCount = 10;
inline constexpr int kFirstChampionLine = 6;  // 1-based line of champion 1
inline constexpr int kTagLine = 16;
inline constexpr int kSealLine = 17;

inline constexpr std::size_t kSlotLineLength = 55;
inline constexpr std::size_t kShortLineLength = 28;
inline constexpr std::size_t kChecksummedLength =
    kSaveSlotCount * kSlotLineLength + (kChampionCount + 1) * kShortLineLength;
static_assert(kChecksummedLength == 583);

// A field of a line: 1-based first position and width.
struct ClubField {
  std::size_t position;
  std::size_t width;
};
inline constexpr ClubField kNameField{1, 20};
inline constexpr ClubField kSlotScoreField{22, 8};
inline constexpr ClubField kSlotRoundField{31, 3};
inline constexpr ClubField kPasswordCodeField{41, 15};
inline constexpr ClubField kChampionScoreField{21, 8};
inline constexpr ClubField kInstallationMarkField{7, 3};
inline constexpr ClubField kChecksumFields{11, 18};
inline constexpr std::size_t kChecksumDigits = 6;
inline constexpr std::size_t kEmptySlotMarkPosition = 33;

// The two characters that open line 16 of this game's club file.
inline constexpr std::string_view kClubTag = "Zx";

// Added to each password byte so that every code has three digits (0..255 -> 317..572).
inline constexpr int kPasswordCodeOffset = 317;

// The positions each checksum adds up: every `step`-th byte from 1-based `first`.
struct ChecksumSelection {
  std::size_t first;
  std::size_t step;
};
inline constexpr std::array<ChecksumSelection, 3> kChecksumSelections = {{{1, 1}, {2, 2}, {3, 3}}};

// The installation mark of a copy that is not counted by world statistics.
inline constexpr std::string_view kUncountedInstallationMark = "idd";

// --- Lines and fields ---

// The text of `field` in `line` (shorter when the line is short).
std::string_view FieldOf(std::string_view line, ClubField field);

// Reads a number the way the club file is read: leading blanks skipped, an optional sign, then
// digits up to the first other character; no digits read as 0. Clamped to the int range.
int ReadClubNumber(std::string_view text);

// "#################################" + " " + "#####################": 55 bytes.
std::string EmptySlotLine();
// True when the slot line has "#" at position 33 (or is too short to hold a game).
bool IsEmptySlot(std::string_view slot_line);

// The 55-byte record of a game in the save slot layout. The name is padded or cut to 20, the
// score right-aligned in 8, the round in 3, the code padded or cut to 15.
std::string FormatRecordLine(std::string_view name, int score, int round,
                             std::string_view password_code);

// A 28-byte champions line: name padded or cut to 20, score right-aligned in 8.
std::string FormatChampionLine(std::string_view name, int score);

// The password's stored form: its five bytes (padded with blanks) as three-digit groups.
std::string EncodePasswordCode(std::string_view password);
// The five bytes back from the 15 digits; nothing when the text is not 15 digits or a group
// does not give a byte.
std::optional<std::string> DecodePasswordCode(std::string_view code);

// The three checksums of lines 1–16 (which must have their lengths).
std::array<int, 3> ComputeClubChecksums(const std::vector<std::string>& lines);

// Checks the bytes of a club file against every rule: 17 lines, the line lengths, three
// numeric checksum fields that match, the tag. On success `lines` (if given) gets the lines.
Status ExamineClubFile(std::string_view bytes, std::vector<std::string>* lines = nullptr);

// Writes the checksums of lines 1–16 into line 17 (keeping its positions 1–10) and joins the
// 17 lines with CR LF after each. REQUIRES: 17 lines of their lengths.
std::string SealClubLines(std::vector<std::string> lines);

// A tag line and a seal line (checksums zero until sealed) for a new club file.
std::string MakeTagLine();
std::string MakeSealLine(std::string_view installation_mark);

struct ChampionEntry {
  std::string name;  // code page 1251
  int score;
};
// A new, sealed club file: five empty slots, the champions (the first ten; missing ones are
// written with blank names and score 0), the tag line and the seal with the installation mark.
std::string BuildClubFile(const std::vector<ChampionEntry>& champions,
                          std::string_view installation_mark);

// --- The file beside the program ---

// Where EnterChampion put a finished game.
struct ChampionPlace {
  int score = 0;
  int place = 0;  // 1..10, or 0 when the score is below all ten entries
};

class ClubFile {
 public:
  // `path` is the club file beside the program; `windows` shows its error boxes.
  ClubFile(std::string path, GameWindows& windows);

  const std::string& path() const { return path_; }

  // The start-up check. Missing file: error box "Не могу найти файл "<path>"!", false.
  // Faulty file: "Неверный файл "<path>"!", false. Sound file: true, and InstallationMark()
  // holds positions 7–9 of line 17. A sound file that we cannot write (read-only, or its
  // folder is) gets the attributes warning, and from then on the writers leave it alone.
  bool CheckClubFile();

  const std::string& InstallationMark() const { return installation_mark_; }
  // False once the check found a file we cannot write.
  bool CanWrite() const { return can_write_; }

  // The lines as stored; empty when the file cannot be read.
  std::vector<std::string> ReadLines() const;
  // Line `slot` (1..5); empty when the file cannot be read or the slot is out of range.
  std::string ReadSlot(int slot) const;

  // The three writers. Each reads the whole file, changes it, seals it and replaces it
  // atomically; a file that is no longer sound is left alone. When the rewrite fails the
  // error box "Ошибка записи на диск!" is shown and the old file stays as it was.

  // Saves an unfinished game's record line into the slots by score (a new score equal to an
  // old one goes above it; empty slots count as free); slot 5 is always given up, so a sixth
  // game pushes out the lowest.
  void SaveUnfinishedGame(const std::string& record_line);
  // Enters a finished game (name 1–20 and score 22–29 of the record line) into the champions
  // table above the first entry whose score is not higher; the tenth drops out.
  ChampionPlace EnterChampion(const std::string& record_line);
  // Frees slot 1..5: the slots below move up and slot 5 becomes empty.
  void TakeSavedGame(int slot);

 private:
  std::optional<std::vector<std::string>> ReadSoundLines() const;
  void Rewrite(std::vector<std::string> lines);

  std::string path_;
  GameWindows& windows_;
  std::string installation_mark_;
  bool can_write_ = true;
};

}  // namespace zagadrix
