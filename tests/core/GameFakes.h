// Recorders and scripted stand-ins for the windows, the club service, the round view and the
// random source, plus small fixtures: a word container of our own and a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CipherConstants.h"
#include "base/Cp1251.h"
#include "base/Random.h"
#include "game/ClubFile.h"
#include "game/GameFlow.h"
#include "game/GamePorts.h"
#include "game/Kib_UQuiz.h"
#include "game/RoundView.h"
#include "game/WordContainer.h"
#include "settings/ProtectedText.h"

namespace zagadrix::testing {

// Code page 1251 from UTF-8, for readable test texts.
inline std::string Cp(std::string_view utf8) { return Utf8ToCp1251(utf8); }

class RecordingWindows : public GameWindows {
 public:
  void ShowErrorBox(const std::string& text) override { errors.push_back(text); }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowMessageWindow(const std::string& text) override { messages.push_back(text); }
  void ShowEndOfGameDialog() override { ++end_dialogs; }
  void OpenResultWindow(int score) override { result_windows.push_back(score); }

  std::vector<std::string> errors, questions, messages;
  std::deque<bool> answers;  // Yes/No answers in order; No when none is left
  int end_dialogs = 0;
  std::vector<int> result_windows;
};

// The account service with one account whose totals live in `stored`. Requests fail while
// the matching counter is above zero (each failure counts it down).
class ScriptedClub : public ClubGameService {
 public:
  std::string AccountNick() override { return nick; }
  bool ReadGameTotals(TKibGame& totals) override {
    ++reads;
    if (failing_reads > 0 && failing_reads-- > 0) return false;
    totals = stored;
    return true;
  }
  bool SaveGameTotals(const TKibGame& totals) override {
    ++saves;
    if (failing_saves > 0 && failing_saves-- > 0) return false;
    stored = totals;
    return true;
  }
  void SendGameStats(int rounds_since_start, bool completed) override {
    stats.push_back({rounds_since_start, completed});
  }
  std::optional<int> WriteTopTenRecord(int score) override {
    top_ten_scores.push_back(score);
    if (failing_top_ten > 0 && failing_top_ten-- > 0) return std::nullopt;
    return top_ten_place;
  }
  bool ChangeKibs(int kibs) override {
    credited.push_back(kibs);
    return kibs_ok;
  }
  bool ReadKibs() override {
    ++balance_reads;
    return true;
  }
  void SetRatedGameRunning(bool running) override { rated_running = running; }

  std::string nick = "Tester";
  TKibGame stored;
  int failing_reads = 0, failing_saves = 0, failing_top_ten = 0;
  int reads = 0, saves = 0, balance_reads = 0;
  int top_ten_place = 1;
  bool kibs_ok = true;
  std::optional<bool> rated_running;
  std::vector<std::pair<int, bool>> stats;
  std::vector<int> top_ten_scores, credited;
};

class RecordingView : public RoundView {
 public:
  int FrameWidth() const override { return width; }
  int FrameHeight() const override { return height; }
  void BuildGameScreen() override { ++screens_built; }
  void ShowBadge() override {}
  void ShowEmptyRound(bool odd_round) override { help_for_odd.push_back(odd_round); }
  void DrawCell(const CellDrawing& drawing) override { cells.push_back(drawing); }
  void ShowWordNumber(int word_number) override { word_numbers.push_back(word_number); }
  void ShowScorePanels(int score, int round) override { panels.push_back({score, round}); }
  void HideRoundScreen() override { ++hidden; }
  void PlaySound(std::string_view name, bool always) override {
    sounds.push_back({std::string(name), always});
  }
  void SetHandCursor(bool hand) override { cursor_hand = hand; }
  void SetExitButtonEnabled(bool enabled) override { exit_enabled = enabled; }
  void SetNextButtonEnabled(bool enabled) override { next_enabled = enabled; }
  void SetHelpTopic(int topic) override { help_topic = topic; }
  void ShowMessageWindow(const std::string& text) override { messages.push_back(text); }
  void BeginExchange() override { ++exchanges_begun; }
  void CaptureExchangeBackground() override {}
  void DrawExchangeFrame(const MovingTile& a, const MovingTile& b) override {
    frames.push_back({a, b});
    if (during_frame) during_frame();
  }
  void EndExchange() override { ++exchanges_ended; }

  void Clear() {
    cells.clear();
    sounds.clear();
    frames.clear();
    messages.clear();
    panels.clear();
  }

  int width = 438, height = 316;
  int screens_built = 0, hidden = 0, exchanges_begun = 0, exchanges_ended = 0;
  int help_topic = 0;
  std::optional<bool> cursor_hand, exit_enabled, next_enabled;
  std::vector<bool> help_for_odd;
  std::vector<CellDrawing> cells;
  std::vector<int> word_numbers;
  std::vector<std::pair<int, int>> panels;
  std::vector<std::pair<std::string, bool>> sounds;
  std::vector<std::string> messages;
  std::vector<std::pair<MovingTile, MovingTile>> frames;
  std::function<void()> during_frame;  // runs inside each animation frame
};

// Hands out scripted values of Random(n) and counts the re-seeds. Running dry fails the test
// and then cycles through 0..n-1, so that a faulty engine still ends instead of looping.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::deque<int> values) : values(std::move(values)) {}
  void Randomize() override { ++reseeds; }
  int Random(int n) override {
    if (values.empty()) {
      if (dry_draws++ == 0) ADD_FAILURE() << "scripted random ran dry";
      return dry_draws % n;
    }
    const int v = values.front();
    values.pop_front();
    EXPECT_LT(v, n);
    return v;
  }
  std::deque<int> values;
  int reseeds = 0;
  int dry_draws = 0;
};

// A plain entry of base 1..10 for entry number n: each word of distinct consecutive letters.
inline std::string FixtureEntry(int base, int n) {
  const WordBaseShape& shape = BaseShape(base);
  std::string entry;
  for (int w = 0; w < shape.words; ++w) {
    if (w > 0) entry += kWordSeparator;
    for (int k = 0; k < shape.letters; ++k) {
      entry += static_cast<char>(kFirstLetterCode + (n * 3 + w * 7 + k) % 32);
    }
  }
  return entry;
}

// A full container of fixture entries, stored in protected form like the shipped one.
inline std::string FixtureContainer() {
  std::string text;
  for (int base = 1; base <= kWordBaseCount; ++base) {
    text += "$" + std::string(base < 10 ? "0" : "") + std::to_string(base) + " fixture$\r\n";
    for (int n = 1; n <= kEntriesPerBase; ++n) {
      text += EncodeProtected(FixtureEntry(base, n), config::kKeyWords) + "\r\n";
    }
  }
  return text + "$XX$\r\n";
}

// A fresh folder under the system's temporary folder, removed at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("zagadrix-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A whole game's surroundings: a club file in a temporary folder, fixture word bases, a seeded
// random source, the recorders, and a round engine on a 438 × 316 frame at size 1.
struct GameWorld {
  explicit GameWorld(std::uint64_t seed = 1) {
    EXPECT_TRUE(words.LoadWordBases(FixtureContainer()).ok());
    random.FixSeed(seed);
  }

  TempFolder folder;
  RecordingWindows windows;
  ScriptedClub club;
  RecordingView view;
  GameState state;
  TKibGame account;
  ClubFile club_file{folder.File(std::string(kClubFileName)), windows};
  WordBases words;
  RandomSource random;
  LayoutFactors layout;
  GameContext context{state, account, club_file, words, random, club, windows};
  RoundEngine engine{context, view, layout};
};

// Clicks the middle of a cell of the engine's frame.
inline void ClickAt(RoundEngine& engine, int row, int column) {
  const CellGeometry g = engine.Geometry();
  engine.ClickCell(g.CellLeft(column) + 10, g.CellTop(row) + 10);
}

// Solves the round on screen by exchanges read off TargetGrid: each wrong cell, in order,
// receives its letter from the first later cell that holds it and is itself wrong.
// Returns the number of exchanges.
inline int SolveRound(RoundEngine& engine) {
  int exchanges = 0;
  for (int r = 1; r <= kGridRows; ++r) {
    for (int c = 1; c <= kGridColumns; ++c) {
      const char wanted = engine.TargetGrid[r - 1][c - 1];
      if (engine.PlayGrid[r - 1][c - 1] == wanted) continue;
      bool found = false;
      for (int r2 = 1; r2 <= kGridRows && !found; ++r2) {
        for (int c2 = 1; c2 <= kGridColumns && !found; ++c2) {
          if ((r2 - 1) * kGridColumns + c2 <= (r - 1) * kGridColumns + c) continue;
          if (engine.PlayGrid[r2 - 1][c2 - 1] == wanted &&
              engine.TargetGrid[r2 - 1][c2 - 1] != wanted) {
            ClickAt(engine, r, c);
            ClickAt(engine, r2, c2);
            ++exchanges;
            found = true;
          }
        }
      }
      EXPECT_TRUE(found) << "no letter for row " << r << " column " << c;
    }
  }
  return exchanges;
}

}  // namespace zagadrix::testing
