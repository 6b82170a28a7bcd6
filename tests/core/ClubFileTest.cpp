/*
 * Tests the club file: the fixed layout of its save-slot, champion and seal lines, the number and
 * password-code readers, the check that refuses damaged files, and the ClubFile object that saves
 * and takes unfinished games and enters champions. Each ClubFile test writes a sealed file into a
 * temporary folder, runs one operation and reads the bytes back through ExamineClubFile.
 * RecordingWindows collects the error texts shown. Further cases cover a read-only file, a disk
 * that refuses the rewrite, and a file that became damaged after its check.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "GameFakes.h"
#include "base/Files.h"
#include "game/ClubFile.h"
#include "game/WordBases.h"

namespace zagadrix {
namespace {

using testing::Cp;
using testing::RecordingWindows;
using testing::TempFolder;

std::vector<ChampionEntry> TenChampions() {
  std::vector<ChampionEntry> champions;
  for (int i = 0; i < kChampionCount; ++i) {
    // Scores run 900, 850, ... 450, so the tenth champion holds 450 and the seventh 600.
    champions.push_back({Cp("Чемпион ") + std::to_string(i + 1), 900 - 50 * i});  // 900..450
  }
  return champions;
}

// A sealed club file whose slots hold the given (name, score, round) games in order.
struct SavedGame {
  std::string name;
  int score;
  int round;
};
std::string ClubFileWith(const std::vector<SavedGame>& games) {
  // Builds a file with ten champions and installation mark "abc", overwrites the first lines with
  // the games and seals again, so the checksum matches the edited lines.
  std::vector<std::string> lines = SplitLines(BuildClubFile(TenChampions(), "abc"));
  for (std::size_t i = 0; i < games.size(); ++i) {
    lines[i] =
        FormatRecordLine(games[i].name, games[i].score, games[i].round, EncodePasswordCode("pw"));
  }
  return SealClubLines(lines);
}

std::vector<std::string> Names(const std::vector<std::string>& lines, int first, int count) {
  std::vector<std::string> names;
  for (int i = first; i < first + count; ++i) {
    const std::string line = lines[static_cast<std::size_t>(i - 1)];
    names.push_back(IsEmptySlot(line) && i <= kSaveSlotCount
                        ? "-"
                        : std::string(FieldOf(line, kNameField).substr(0, line.find(' '))));
  }
  return names;
}

class ClubFileTest : public ::testing::Test {
 protected:
  void Write(const std::string& bytes) { ASSERT_TRUE(WriteFileAtomic(path_, bytes).ok()); }
  std::string Bytes() const { return ReadWholeFile(path_).value_or(""); }
  std::vector<std::string> Lines() const {
    const std::string bytes = Bytes();
    // Every read through Lines also fails the test when the file on disk no longer passes the
    // check, so each write is checked for a valid seal.
    EXPECT_TRUE(ExamineClubFile(bytes).ok()) << ExamineClubFile(bytes).reason();
    return SplitLines(bytes);
  }

  TempFolder folder_;
  std::string path_ = folder_.File(std::string(kClubFileName));
  RecordingWindows windows_;
  // Members initialise in declaration order, so path_ and windows_ exist before file_ is built
  // from them.
  ClubFile file_{path_, windows_};
};

TEST(ClubFileFormat, LinesHaveTheirFixedLayout) {
  EXPECT_EQ(EmptySlotLine(), "################################# #####################");
  EXPECT_EQ(FormatRecordLine(Cp("Вася"), 985, 7, EncodePasswordCode("ab")),
            Cp("Вася") + std::string(16, ' ') + "#     985#  7 ######" + "414415349349349");
  EXPECT_EQ(FormatRecordLine("N", -45, 20, "").substr(20, 14), "#     -45# 20 ");
  // The champion's score follows the 20-byte name right-aligned in eight places.
  EXPECT_EQ(FormatChampionLine(Cp("Аня"), 1450), Cp("Аня") + std::string(17, ' ') + "    1450");
  EXPECT_TRUE(IsEmptySlot(EmptySlotLine()));
  EXPECT_FALSE(IsEmptySlot(FormatRecordLine("N", 0, 0, "")));  // round 0 still holds a game
}

TEST(ClubFileFormat, NumbersAreReadFromLeadingDigits) {
  const std::pair<std::string, int> cases[] = {
      {"     985", 985}, {"     -45", -45}, {"+7", 7}, {"  12x4", 12}, {"########", 0},
      {"", 0},           {" - 5", 0},       {"-", 0},  {"  1 2", 1},   {"99999999999", 2147483647},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadClubNumber(text), value) << text;
}

TEST(ClubFileFormat, PasswordCodeComesBack) {
  for (const std::string& password :
       {std::string(""), std::string("ab"), Cp("Яя ё1"), std::string("\x01\xFF")}) {
    const std::string code = EncodePasswordCode(password);
    ASSERT_EQ(code.size(), 15u);
    // Five characters, three digits each, give the 15 digits; decoding returns the password padded
    // to five with blanks.
    EXPECT_EQ(DecodePasswordCode(code), PadRight(password, 5));
  }
  EXPECT_EQ(EncodePasswordCode(""), "349349349349349");  // five blanks
  for (const char* bad :
       {"34934934934934", "34934934934934x", "999349349349349", "000349349349349"}) {
    EXPECT_FALSE(DecodePasswordCode(bad).has_value()) << bad;
  }
}

TEST(ClubFileFormat, ShippedFileIsSoundWithEmptySlotsAndDescendingChampions) {
  const std::optional<std::string> bytes =
      ReadWholeFile(ZAGADRIX_SOURCE_DIR "/resources/Zagadrix.clb");
  ASSERT_TRUE(bytes.has_value());
  std::vector<std::string> lines;
  const Status status = ExamineClubFile(*bytes, &lines);
  ASSERT_TRUE(status.ok()) << status.reason();
  EXPECT_TRUE(bytes->ends_with("\r\n"));
  for (int slot = 1; slot <= kSaveSlotCount; ++slot) EXPECT_EQ(lines[slot - 1], EmptySlotLine());
  int previous = 1000;
  for (int i = 0; i < kChampionCount; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(kFirstChampionLine - 1 + i)];
    const int score = ReadClubNumber(FieldOf(line, kChampionScoreField));
    EXPECT_LT(score, previous) << line;
    EXPECT_GT(score, 0);
    EXPECT_NE(FieldOf(line, kNameField), std::string(20, ' '));
    previous = score;
  }
  // The shipped file must not carry the mark of a copy not yet counted.
  EXPECT_NE(FieldOf(lines[kSealLine - 1], kInstallationMarkField), kUncountedInstallationMark);
}

TEST(ClubFileFormat, DamagedFilesAreRefused) {
  const std::string good = ClubFileWith({{"A", 500, 3}});
  ASSERT_TRUE(ExamineClubFile(good).ok());
  // Searching from size - 3 skips the final CR LF, so seal points to the first byte of the last
  // line.
  const std::size_t seal = good.rfind("\r\n", good.size() - 3) + 2;  // start of line 17
  const std::size_t score_digit = good.find("500");
  std::string edited_digit = good, edited_checksum = good, blank_checksum = good, wrong_tag = good,
              short_slot = good, long_champion = good;
  edited_digit[score_digit] = '6';
  // Switching between '9' and '8' always changes the checksum digit at offset 27 of the seal line.
  edited_checksum[seal + 27] = edited_checksum[seal + 27] == '9' ? '8' : '9';
  blank_checksum[seal + 10] = ' ';
  wrong_tag[good.find("Zx")] = 'z';
  short_slot.erase(0, 1);
  long_champion.insert(5 * 57, "x");
  const std::pair<const char*, std::string> cases[] = {
      {"16 lines", good.substr(0, seal)},
      {"18 lines", good + EmptySlotLine().substr(0, 28) + "\r\n"},
      {"an empty 18th line", good + "\r\n"},
      {"a slot line of 54", short_slot},
      {"a champions line of 29", long_champion},
      {"one edited digit", edited_digit},
      {"an edited checksum", edited_checksum},
      {"a checksum that is not a number", blank_checksum},
      {"the wrong tag", wrong_tag},
      {"an empty file", ""},
  };
  for (const auto& [what, bytes] : cases) {
    EXPECT_FALSE(ExamineClubFile(bytes).ok()) << what;
  }
}

TEST_F(ClubFileTest, CheckRefusesMissingAndFaultyFilesWithTheirMessages) {
  EXPECT_FALSE(file_.CheckClubFile());
  ASSERT_EQ(windows_.errors.size(), 1u);
  EXPECT_EQ(windows_.errors[0], Cp("Не могу найти файл \"") + path_ + "\"!");

  std::string faulty = ClubFileWith({{"A", 500, 3}});
  faulty[faulty.find("500")] = '9';
  Write(faulty);
  EXPECT_FALSE(file_.CheckClubFile());
  ASSERT_EQ(windows_.errors.size(), 2u);
  EXPECT_EQ(windows_.errors[1], Cp("Неверный файл \"") + path_ + "\"!");
  // A file found to be wrong is reported but left byte for byte.
  EXPECT_EQ(Bytes(), faulty);
}

TEST_F(ClubFileTest, SoundFileHandsOverItsInstallationMark) {
  Write(ClubFileWith({}));
  EXPECT_TRUE(file_.CheckClubFile());
  EXPECT_TRUE(windows_.errors.empty());
  EXPECT_EQ(file_.InstallationMark(), "abc");
  EXPECT_TRUE(file_.CanWrite());
}

TEST_F(ClubFileTest, ReadOnlyFileWarnsOnceAndIsNeverWritten) {
  const std::string original = ClubFileWith({{"A", 500, 3}, {"B", 400, 2}});
  Write(original);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::group_read |
                                          std::filesystem::perms::others_read);
  EXPECT_TRUE(file_.CheckClubFile());
  ASSERT_EQ(windows_.errors.size(), 1u);
  EXPECT_EQ(windows_.errors[0], Cp("Файл \"") + path_ + Cp("\" имеет неверные атрибуты!\n") +
                                    Cp("Работа программы будет некорректной!"));
  EXPECT_FALSE(file_.CanWrite());

  file_.SaveUnfinishedGame(FormatRecordLine("C", 450, 5, ""));
  file_.TakeSavedGame(1);
  const ChampionPlace place = file_.EnterChampion(FormatRecordLine("D", 2000, 20, ""));
  EXPECT_EQ(place.place, 1);  // the place is still reported
  // None of the three writers touched the file and none showed another error.
  EXPECT_EQ(Bytes(), original);
  EXPECT_EQ(windows_.errors.size(), 1u);
}

struct SaveCase {
  const char* what;
  std::vector<SavedGame> before;
  int new_score;
  std::vector<std::string> slots_after;  // names, "-" for an empty slot
};

TEST_F(ClubFileTest, UnfinishedGameTakesItsPlaceByScore) {
  // A new game goes above every game with an equal or lower score; with all five slots full the
  // game in slot 5 is lost, or the new game takes slot 5 when it is the lowest.
  const SaveCase cases[] = {
      {"into an empty file", {}, 10, {"N", "-", "-", "-", "-"}},
      {"below two games", {{"A", 500, 3}, {"B", 400, 2}}, 300, {"A", "B", "N", "-", "-"}},
      {"between two games", {{"A", 500, 3}, {"B", 400, 2}}, 450, {"A", "N", "B", "-", "-"}},
      {"equal goes above", {{"A", 500, 3}, {"B", 400, 2}}, 400, {"A", "N", "B", "-", "-"}},
      {"negative below zero", {{"A", 0, 3}}, -45, {"A", "N", "-", "-", "-"}},
      {"sixth game, lowest of all, replaces the fifth",
       {{"A", 900, 1}, {"B", 800, 1}, {"C", 700, 1}, {"D", 600, 1}, {"E", 500, 1}},
       100,
       {"A", "B", "C", "D", "N"}},
      {"sixth game, highest of all, pushes the fifth out",
       {{"A", 900, 1}, {"B", 800, 1}, {"C", 700, 1}, {"D", 600, 1}, {"E", 500, 1}},
       950,
       {"N", "A", "B", "C", "D"}},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    Write(ClubFileWith(c.before));
    file_.SaveUnfinishedGame(FormatRecordLine("N", c.new_score, 4, EncodePasswordCode("x")));
    EXPECT_EQ(Names(Lines(), 1, kSaveSlotCount), c.slots_after);
  }
  EXPECT_TRUE(windows_.errors.empty());
}

TEST_F(ClubFileTest, TakingASavedGameFreesItsSlot) {
  Write(ClubFileWith({{"A", 500, 3}, {"B", 400, 2}, {"C", 300, 9}}));
  EXPECT_EQ(file_.ReadSlot(2), FormatRecordLine("B", 400, 2, EncodePasswordCode("pw")));
  file_.TakeSavedGame(2);
  EXPECT_EQ(Names(Lines(), 1, kSaveSlotCount), (std::vector<std::string>{"A", "C", "-", "-", "-"}));
  // The freed slot ends up last, after the later games have moved up.
  EXPECT_EQ(Lines()[4], EmptySlotLine());
  // A slot number past kSaveSlotCount reads as an empty string.
  EXPECT_EQ(file_.ReadSlot(6), "");
}

TEST_F(ClubFileTest, ChampionsTableKeepsTheTenBest) {
  struct Case {
    int score;
    int place;
    std::string at_place;  // the name now at that place (champion 10 before: 450)
  } const cases[] = {{2000, 1, "W"}, {700, 5, "W"}, {450, 10, "W"}, {449, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    Write(ClubFileWith({}));
    const ChampionPlace result = file_.EnterChampion(FormatRecordLine("W", c.score, 20, ""));
    EXPECT_EQ(result.score, c.score);
    EXPECT_EQ(result.place, c.place);
    const std::vector<std::string> lines = Lines();
    if (c.place == 0) {
      EXPECT_EQ(Bytes(), ClubFileWith({}));
      continue;
    }
    // Place p sits on line kFirstChampionLine - 1 + p, one less as an index.
    const std::string& entry = lines[static_cast<std::size_t>(kFirstChampionLine - 2 + c.place)];
    EXPECT_EQ(entry, FormatChampionLine("W", c.score));
    // The old tenth entry is gone unless the new one took its place.
    EXPECT_EQ(lines[kFirstChampionLine - 1 + 9].find(Cp("Чемпион 10")), std::string::npos);
  }
  // A score equal to the seventh (600) goes above it.
  Write(ClubFileWith({}));
  EXPECT_EQ(file_.EnterChampion(FormatRecordLine("W", 600, 20, "")).place, 7);
}

// A disk that refuses the rewrite: the process may not write files larger than a few bytes.
class FileSizeLimit {
 public:
  // Lowers only the soft file-size limit. Ignoring SIGXFSZ makes an oversized write fail with an
  // error instead of ending the process. The destructor restores both.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  sighandler_t old_handler_;
};

TEST_F(ClubFileTest, FailedRewriteShowsTheErrorAndKeepsTheOldFile) {
  const std::string original = ClubFileWith({{"A", 500, 3}});
  Write(original);
  {
    // 64 bytes is less than a whole club file, so each of the three rewrites fails.
    FileSizeLimit limit(64);
    file_.SaveUnfinishedGame(FormatRecordLine("N", 600, 4, ""));
    file_.TakeSavedGame(1);
    file_.EnterChampion(FormatRecordLine("W", 2000, 20, ""));
  }
  // One write error per operation: three in all.
  EXPECT_EQ(windows_.errors, std::vector<std::string>(3, Cp("Ошибка записи на диск!")));
  EXPECT_EQ(Bytes(), original);
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(std::filesystem::path(path_).parent_path()),
                    std::filesystem::directory_iterator()),
      1);  // no temporary file left behind
}

TEST_F(ClubFileTest, WritersLeaveAFileThatBecameFaultyAlone) {
  std::string faulty = ClubFileWith({{"A", 500, 3}});
  // The writers look at the file again before they rewrite it: a file that no longer passes gets
  // the write error and stays as it was.
  faulty.erase(faulty.size() - 30);  // the seal line is gone
  Write(faulty);
  file_.SaveUnfinishedGame(FormatRecordLine("N", 600, 4, ""));
  EXPECT_EQ(Bytes(), faulty);
  EXPECT_EQ(windows_.errors, std::vector<std::string>{Cp("Ошибка записи на диск!")});
}

}  // namespace
}  // namespace zagadrix
