/*
 * Tests for the round engine through a GameWorld fake that records every view call: where each
 * round's words lie, letter tile names, the green-frame rule, and Scramble, whose attempts and
 * reseeds are counted with scripted draws. It also covers mapping clicks to cells, exchange
 * animation paths, and how ClickAt, HoverCell, NextRound and SetUpRound change the score, the
 * round and the buttons. Tests address cells as 1-based row and column, while grid rows are
 * indexed from zero.
 */
#include <gtest/gtest.h>

#include <set>

#include "GameFakes.h"
#include "game/Kib_UQuiz.h"

namespace zagadrix {
namespace {

using testing::ClickAt;
using testing::Cp;
using testing::FixtureEntry;
using testing::GameWorld;
using testing::ScriptedRandom;

// The cells a grid fills, as "row:column" strings.
std::set<std::string> FilledCells(const LetterGrid& grid) {
  std::set<std::string> cells;
  // Loops 1-based so the strings match Block's; the grid access subtracts one.
  for (int r = 1; r <= kGridRows; ++r) {
    for (int c = 1; c <= kGridColumns; ++c) {
      if (grid[r - 1][c - 1] != kEmptyCell)
        cells.insert(std::to_string(r) + ":" + std::to_string(c));
    }
  }
  return cells;
}

// Block returns an inclusive rectangle of cells in the same "row:column" form, so the two sets
// compare directly.
std::set<std::string> Block(int first_row, int last_row, int first_column, int last_column) {
  std::set<std::string> cells;
  for (int r = first_row; r <= last_row; ++r) {
    for (int c = first_column; c <= last_column; ++c) {
      cells.insert(std::to_string(r) + ":" + std::to_string(c));
    }
  }
  return cells;
}

TEST(RoundLayout, WordsLieWhereTheirBasePutsThem) {
  struct Case {
    int round;
    int first_row, last_row, first_column, last_column;
  } const cases[] = {
      {1, 2, 2, 4, 6},  {4, 2, 2, 3, 7},  {5, 2, 3, 4, 6},  {8, 2, 2, 2, 8},  {9, 2, 2, 1, 9},
      {12, 2, 3, 3, 7}, {13, 2, 3, 2, 8}, {15, 1, 3, 3, 7}, {18, 2, 3, 1, 9}, {19, 1, 4, 3, 7},
  };
  for (const Case& c : cases) {
    // The base number is (round + 1) / 2, so rounds 1 and 2 use base 1 and round 19 uses base 10.
    const std::string entry = FixtureEntry((c.round + 1) / 2, 5);
    const LetterGrid target = TargetGridFor(c.round, entry);
    EXPECT_EQ(FilledCells(target), Block(c.first_row, c.last_row, c.first_column, c.last_column))
        << "round " << c.round;
    EXPECT_EQ(FirstLetterColumn(target), c.first_column);
  }
  // Words are read by position: word 2 of "АБВ ГДЕ" starts after the separator.
  EXPECT_EQ(TargetGridFor(5, Cp("АБВ ГДЕ"))[2], Cp("***ГДЕ***"));
  EXPECT_EQ(FirstLetterColumn(EmptyGrid()), 0);
}

TEST(RoundLayout, LetterTilesCoverTheThirtyTwoCapitals) {
  const std::pair<std::string, std::string_view> cases[] = {
      {Cp("А"), "Bu01a"}, {Cp("Ж"), "Bu07g"}, {Cp("Й"), "Bu10i"}, {Cp("Щ"), "Bu26s"},
      {Cp("Я"), "Bu32y"}, {Cp("а"), ""},      {Cp("Ё"), ""},      {"*", ""},
  };
  // Only the 32 capitals map to tile names; the lowercase letter, the extra capital and the
  // empty-cell mark give an empty name.
  for (const auto& [letter, name] : cases) EXPECT_EQ(LetterTileName(letter[0]), name);
}

TEST(RoundLayout, OddRoundsShowEveryCorrectLetterGreenEvenRoundsOnlyFirstLetters) {
  // Read as (round, column, first-letter column): odd rounds show any correct column green, even
  // rounds only the first-letter column.
  EXPECT_TRUE(ShowsGreen(1, 6, 4));
  EXPECT_TRUE(ShowsGreen(2, 4, 4));
  EXPECT_FALSE(ShowsGreen(2, 6, 4));
  EXPECT_FALSE(ShowsGreen(20, 7, 3));
}

TEST(Scramble, RoundOneOnlyEverGivesTheTwoCyclicShifts) {
  const std::string word = Cp("КОТ");
  const std::set<std::string> shifts = {Cp("***ОТК***"), Cp("***ТКО***")};
  std::set<std::string> seen;
  // A three-letter word with no letter on its own cell has just two arrangements, its cyclic
  // shifts; over 200 seeds both must appear and nothing else.
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    RandomSource random;
    random.FixSeed(seed);
    LetterGrid target, play;
    Scramble(1, word, random, target, play);
    EXPECT_EQ(target[1], Cp("***КОТ***"));
    EXPECT_TRUE(shifts.contains(play[1])) << Cp1251ToUtf8(play[1]);
    seen.insert(play[1]);
  }
  EXPECT_EQ(seen, shifts);
}

// Row by row, how many letters start on their own cell and whether one crossed to another row.
struct ScrambleSummary {
  // Counts over the whole grid, not per row.
  int in_place = 0;
  bool crossed_rows = false;
};
ScrambleSummary Summarise(const LetterGrid& target, const LetterGrid& play) {
  ScrambleSummary s;
  std::multiset<char> row_target, row_play;
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      if (target[r][c] != kEmptyCell && play[r][c] == target[r][c]) ++s.in_place;
    }
    // Comparing multisets ignores order, so letters shuffled within their own row do not count as
    // crossing.
    if (std::multiset<char>(target[r].begin(), target[r].end()) !=
        std::multiset<char>(play[r].begin(), play[r].end())) {
      s.crossed_rows = true;
    }
  }
  return s;
}

TEST(Scramble, OwnCellRuleHoldsForSmallRoundsOnlyAndNoRoundStartsSolved) {
  for (int round = 1; round <= RoundsPerGame; ++round) {
    const RoundPlacement p = PlacementForRound(round);
    const std::string entry = FixtureEntry((round + 1) / 2, round);
    bool some_in_place = false, some_crossed = false;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
      RandomSource random;
      // Mixing in the round gives each round its own 60 seeds.
      random.FixSeed(seed * 7919 + round);
      LetterGrid target, play;
      Scramble(round, entry, random, target, play);
      EXPECT_EQ(FilledCells(play), FilledCells(target)) << "round " << round;
      // No seed may leave the round already solved.
      EXPECT_NE(play, target) << "round " << round << " seed " << seed;
      const ScrambleSummary s = Summarise(target, play);
      if (p.avoid_own_cells) {
        EXPECT_EQ(s.in_place, 0) << "round " << round;
      }
      some_in_place |= s.in_place > 0;
      some_crossed |= s.crossed_rows;
    }
    // Over 60 seeds, letters on their own cells must occur exactly when the rule is off, and rows
    // must mix exactly when there is more than one word.
    EXPECT_EQ(some_in_place, !p.avoid_own_cells) << "round " << round;
    EXPECT_EQ(some_crossed, p.words > 1) << "round " << round;
  }
}

// Round 1 "АБВ" in columns 4–6: letter 1 belongs to column 4, letter 2 to 5, letter 3 to 6.
// Random(3) picks the column offset.
TEST(Scramble, AnAttemptIsAbandonedWhenTheCounterReachesFifty) {
  const std::string word = Cp("АБВ");
  {
    // Letters 1 and 2 take columns 5 and 4; letter 3 finds only its own column free.
    std::deque<int> draws = {1, 0};
    // 2 + 47 = 49 draws, so the counter reaches 50 and the engine starts a second attempt.
    draws.insert(draws.end(), 47, 2);  // draws 3..49 refused; the counter reaches 50
    // Second attempt: letter 1 goes to column 5, letter 2 to 6 and letter 3 to 4, giving the shown
    // row.
    draws.insert(draws.end(), {1, 2, 0});
    ScriptedRandom random(draws);
    LetterGrid target, play;
    EXPECT_EQ(Scramble(1, word, random, target, play), 2);
    // One reseed per attempt in this script.
    EXPECT_EQ(random.reseeds, 2);
    EXPECT_EQ(play[1], Cp("***ВАБ***"));
    // An empty queue shows that every scripted draw was consumed and none was left over.
    EXPECT_TRUE(random.values.empty());
  }
  // The last letter placed on draw 48 completes the attempt; on draw 49 it does not.
  for (const auto& [refused, attempts] : {std::pair{45, 1}, std::pair{46, 2}}) {
    // Refused draws repeat offset 1 while column 5 is occupied.
    std::deque<int> draws = {1};            // letter 1 -> column 5
    draws.insert(draws.end(), refused, 1);  // column 5 is taken
    draws.insert(draws.end(), {2, 0});      // letters 2 and 3
    // With 46 refusals the last letter lands on draw 49, so the attempt is abandoned and a second
    // script is needed.
    if (attempts == 2) draws.insert(draws.end(), {1, 2, 0});
    ScriptedRandom random(draws);
    LetterGrid target, play;
    EXPECT_EQ(Scramble(1, word, random, target, play), attempts) << refused;
    EXPECT_EQ(play[1], Cp("***ВАБ***"));
    EXPECT_TRUE(random.values.empty());
  }
}

TEST(Scramble, MultiWordScrambleThatComesOutSolvedIsDoneAgain) {
  // Round 11, two words of five in rows 2–3, columns 3–7: Random(2) picks the row, Random(5)
  // the column. The first attempt puts every letter on its own cell.
  std::deque<int> draws;
  for (int w = 0; w < 2; ++w) {
    // Each letter takes a row draw, then a column draw; the first attempt puts every letter of
    // word w in row w at offset k, which is the solution.
    for (int k = 0; k < 5; ++k) draws.insert(draws.end(), {w, k});
  }
  for (int w = 1; w >= 0; --w) {
    // The second attempt swaps the rows, so word 2 ends in grid row 2 and word 1 in row 3.
    for (int k = 0; k < 5; ++k) draws.insert(draws.end(), {w, k});  // words swapped
  }
  ScriptedRandom random(draws);
  LetterGrid target, play;
  EXPECT_EQ(Scramble(11, Cp("АБВГД ЕЖЗИК"), random, target, play), 2);
  EXPECT_EQ(play[1], Cp("**ЕЖЗИК**"));
  EXPECT_EQ(play[2], Cp("**АБВГД**"));
}

TEST(Scramble, EntriesThatCannotBeScrambledStillEnd) {
  // Each case must end with at least one attempt and fill as many play cells as target cells.
  const std::pair<int, std::string> cases[] = {
      {11, Cp("ААААА ААААА")},  // every arrangement is the solution
      {1, ""},                  // no word at all
      {19, Cp("АБ")},           // a cut entry
      {9, Cp("А")},
  };
  for (const auto& [round, entry] : cases) {
    RandomSource random;
    random.FixSeed(5);
    LetterGrid target, play;
    EXPECT_GE(Scramble(round, entry, random, target, play), 1);
    EXPECT_EQ(FilledCells(play).size(), FilledCells(target).size());
  }
}

TEST(CellGeometry, ClicksMapToCellsWithTruncationTowardZero) {
  const CellGeometry g = CellGeometry::ForFrame(438, 316);
  // X0 ≈ 48.56, CW ≈ 37.96, Y0 = 54.6, CH = 52.
  const int row2 = 110;
  struct Case {
    int x, y;
    std::optional<GridCell> cell;
  } const cases[] = {
      {49, row2, GridCell{2, 1}},  {40, row2, GridCell{2, 1}},  // a few pixels left of column 1
      {11, row2, GridCell{2, 1}},  // still less than one cell to the left
      {10, row2, std::nullopt},    // more than a cell to the left
      {390, row2, GridCell{2, 9}}, {391, row2, std::nullopt},  // right of column 9
      {200, 10, GridCell{1, 4}},                               // above row 1, within a cell
      {200, 262, GridCell{4, 4}},  {200, 263, std::nullopt},   {-5000, -5000, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(g.CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
  // A zero-sized frame yields no cell even at the origin.
  EXPECT_EQ(CellGeometry::ForFrame(0, 0).CellAt(0, 0), std::nullopt);
}

TEST(CellGeometry, CellAndTileRectangles) {
  const CellGeometry one = CellGeometry::ForFrame(438, 316);
  // The cell's left 48.56 rounds to 49 and its top 54.6 to 55. At size 1 the tile is inset by 3
  // horizontally and 5 vertically: 49 + 3 = 52, 55 + 5 = 60, 87 − 3 = 84 and 107 − 5 = 102.
  EXPECT_EQ(one.CellRectAt(one.CellLeft(1), one.CellTop(1)), (PixelRect{49, 55, 87, 107}));
  EXPECT_EQ(one.TileRectAt(one.CellLeft(1), one.CellTop(1), FixedFactors(1.0)),
            (PixelRect{52, 60, 84, 102}));
  // Size 1.3: frame 569 × 411, insets ScaleSize(3) = 4 and ScaleSize(5) = 7.
  const CellGeometry big = CellGeometry::ForFrame(569, 411);
  EXPECT_EQ(big.CellLeft(3), 161);
  EXPECT_EQ(big.CellTop(2), 138);
  // 161 + 4 = 165 and 138 + 7 = 145, with the scaled insets from the comment above.
  EXPECT_EQ(big.TileRectAt(161, 138, FixedFactors(1.3)), (PixelRect{165, 145, 206, 199}));
}

TEST(ExchangePath, LeadingAxisLineAndDrawnSteps) {
  struct Case {
    const char* what;
    int ax, ay, bx, by;
    std::vector<ExchangeStep> frames;
  } const cases[] = {
      {"horizontal lead", 0, 0, 12, 3, {{4, 5, 1, 7, 2}, {9, 10, 2, 2, 0}, {11, 12, 3, 0, 0}}},
      {"vertical lead, leftwards", 10, 0, 7, 10, {{4, 8, 5, 8, 5}, {9, 7, 10, 10, 0}}},
      {"a tie leads horizontally", 0, 0, -5, 5, {{4, -5, 5, 0, 0}}},
      {"arrival before the fifth step", 0, 0, 0, -4, {{3, 0, -4, 0, 0}}},
  };
  for (const Case& c : cases) {
    // The axis with the larger distance leads, and a tie leads horizontally. Steps are recorded
    // every five, from step 4, plus the arrival step, with both tiles moving in opposite
    // directions.
    EXPECT_EQ(ExchangePath(c.ax, c.ay, c.bx, c.by), c.frames) << c.what;
  }
  // Neighbours in one row of the design frame: 38 pixels, frames on 4, 9, … 34 and 37.
  const std::vector<ExchangeStep> path = ExchangePath(49, 107, 87, 107);
  // Steps 4, 9, 14, 19, 24, 29 and 34 plus the arrival at 37 make eight frames.
  ASSERT_EQ(path.size(), 8u);
  // On the last frame the two tiles have traded places.
  EXPECT_EQ(path.back(), (ExchangeStep{37, 87, 107, 49, 107}));
}

// A round set up by hand: round `round`, the given target and play rows in row 2.
void SetRow(GameWorld& w, int round, const std::string& target, const std::string& play,
            int score = 500) {
  // Fills only grid row 2 and clears recorded view calls; the selection is left as the world has
  // it.
  w.state.Round = round;
  w.state.CurrentScore = score;
  w.state.RoundSolved = false;
  w.engine.TargetGrid = EmptyGrid();
  w.engine.PlayGrid = EmptyGrid();
  w.engine.TargetGrid[1] = target;
  w.engine.PlayGrid[1] = play;
  w.view.Clear();
}

TEST(ClickCell, SelectDeselectAndEmptyCells) {
  GameWorld w;
  SetRow(w, 3, Cp("**ЛУКОШ**"), Cp("**КУЛОШ**"));
  ClickAt(w.engine, 2, 3);
  EXPECT_EQ(w.engine.SelectedRow, 2);
  EXPECT_EQ(w.engine.SelectedColumn, 3);
  ASSERT_EQ(w.view.cells.size(), 1u);
  EXPECT_EQ(w.view.cells[0].frame, CellFrame::kSelected);
  EXPECT_EQ(w.view.sounds.back(), (std::pair<std::string, bool>{"WClick", true}));

  // Clicking an empty cell neither selects nor exchanges.
  ClickAt(w.engine, 2, 1);  // empty cell: the selection stays
  EXPECT_EQ(w.engine.SelectedColumn, 3);

  ClickAt(w.engine, 2, 3);  // the selected letter again: deselected
  EXPECT_EQ(w.engine.SelectedRow, 0);
  EXPECT_EQ(w.engine.SelectedColumn, 0);
  EXPECT_EQ(w.state.CurrentScore, 500);
  ClickAt(w.engine, 2, 3);
  ClickAt(w.engine, 2, 4);  // now an exchange of columns 3 and 4
  // The exchange costs one point and clears the selection.
  EXPECT_EQ(w.state.CurrentScore, 499);
  EXPECT_EQ(w.engine.PlayGrid[1], Cp("**УКЛОШ**"));
  EXPECT_EQ(w.engine.SelectedRow, 0);
}

TEST(ClickCell, DeselectingCostsNothingAndIgnoresTheGreenRule) {
  GameWorld w;
  SetRow(w, 1, Cp("***КОТ***"), Cp("***КТО***"));
  ClickAt(w.engine, 2, 4);
  ClickAt(w.engine, 2, 4);
  EXPECT_EQ(w.state.CurrentScore, 500);
  EXPECT_EQ(w.engine.SelectedRow, 0);
  ASSERT_EQ(w.view.cells.size(), 2u);
  EXPECT_EQ(w.view.cells[1].frame, CellFrame::kLetter);
  EXPECT_EQ(w.view.sounds.back(), (std::pair<std::string, bool>{"WG_Ai", true}));
}

TEST(ClickCell, EveryExchangeCostsOnePointUntilZero) {
  // An exchange takes one point only from a positive score; zero and negative scores stay as they
  // are.
  const std::pair<int, int> cases[] = {{500, 499}, {1, 0}, {0, 0}, {-45, -45}};
  for (const auto& [before, after] : cases) {
    GameWorld w;
    // Both letters land on wrong cells: it still costs.
    SetRow(w, 5, Cp("**АБВГД**"), Cp("**ВГДАБ**"), before);
    ClickAt(w.engine, 2, 3);
    ClickAt(w.engine, 2, 4);
    // Columns 3 and 4 swap, even though neither letter lands on its target.
    EXPECT_EQ(w.engine.PlayGrid[1], Cp("**ГВДАБ**"));
    EXPECT_EQ(w.state.CurrentScore, after);
    // The panel is redrawn with the new score and the round.
    EXPECT_EQ(w.view.panels.back(), (std::pair<int, int>{after, 5}));
  }
}

TEST(ClickCell, ExchangeAnimatesBothTilesAndRedrawsWithTheRoundRule) {
  for (const int round : {1, 2}) {
    GameWorld w;
    // Exchanging columns 4 and 6 puts К and Т in place; О was in place all along.
    SetRow(w, round, Cp("***КОТ***"), Cp("***ТОК***"));
    ClickAt(w.engine, 2, 6);
    w.view.Clear();
    ClickAt(w.engine, 2, 4);
    const CellGeometry g = w.engine.Geometry();
    // Before the frames: both cells empty, the other letter redrawn.
    ASSERT_GE(w.view.cells.size(), 3u);
    EXPECT_EQ(w.view.cells[0].frame, CellFrame::kEmpty);
    EXPECT_EQ(w.view.cells[1].frame, CellFrame::kEmpty);
    // The letter between the two exchanged cells, in column 5, is redrawn before the animation.
    EXPECT_EQ(w.view.cells[2].column, 5);
    ASSERT_FALSE(w.view.frames.empty());
    // Tile A (the clicked Т) ends on the selected cell; tile B (К) on the clicked one.
    const auto& [a, b] = w.view.frames.back();
    EXPECT_EQ(a.letter, Cp("Т")[0]);
    EXPECT_EQ(b.letter, Cp("К")[0]);
    EXPECT_EQ(a.cell.left, g.CellLeft(6));
    EXPECT_EQ(b.cell.left, g.CellLeft(4));
    // One animation frame per path step between columns 4 and 6.
    EXPECT_EQ(w.view.frames.size(), ExchangePath(g.CellLeft(4), 0, g.CellLeft(6), 0).size());
    EXPECT_EQ(w.view.exchanges_begun, 1);
    EXPECT_EQ(w.view.exchanges_ended, 1);
    // After: column 4 (first letter) and 6 (last letter) are correct.
    const CellDrawing& clicked = w.view.cells[w.view.cells.size() - 2];
    const CellDrawing& selected = w.view.cells.back();
    EXPECT_EQ(clicked.column, 4);
    EXPECT_EQ(clicked.frame, CellFrame::kCorrect);
    EXPECT_EQ(selected.column, 6);
    // Column 6 is correct but not the first letter, so only odd round 1 frames it green.
    EXPECT_EQ(selected.frame, round == 1 ? CellFrame::kCorrect : CellFrame::kLetter);
  }
}

TEST(ClickCell, SolvingEnablesExitAndNextBeforeRoundTwenty) {
  for (const int round : {19, 20}) {
    GameWorld w;
    // Exchanging columns 4 and 5 solves the row.
    SetRow(w, round, Cp("***КОТ***"), Cp("***ОКТ***"));
    w.view.exit_enabled = false;
    ClickAt(w.engine, 2, 4);
    ClickAt(w.engine, 2, 5);
    EXPECT_TRUE(w.state.RoundSolved);
    EXPECT_EQ(w.view.sounds.back(), (std::pair<std::string, bool>{"WGMil", true}));
    EXPECT_EQ(w.view.exit_enabled, true);
    // Round 20 is the last, so Next stays disabled there.
    EXPECT_EQ(w.view.next_enabled, round < 20);
    // A finished round ignores the frame.
    ClickAt(w.engine, 2, 4);
    EXPECT_EQ(w.engine.SelectedRow, 0);
  }
}

TEST(ClickCell, ClicksAndButtonsDuringAnExchangeAreRefused) {
  GameWorld w;
  SetRow(w, 5, Cp("**АБВГД**"), Cp("**БВГДА**"));
  bool checked = false;
  // Runs while an exchange frame is being drawn; every input made here must be ignored.
  w.view.during_frame = [&] {
    EXPECT_TRUE(w.engine.ExchangeUnderWay());
    ClickAt(w.engine, 2, 5);  // would select
    ClickAt(w.engine, 2, 6);  // and exchange
    w.engine.NextRound();     // would skip the round
    w.engine.SetUpRound(false);
    checked = true;
  };
  ClickAt(w.engine, 2, 3);
  ClickAt(w.engine, 2, 4);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(w.engine.ExchangeUnderWay());
  EXPECT_EQ(w.state.CurrentScore, 499);
  EXPECT_EQ(w.state.Round, 5);
  // Only the first exchange applied: columns 3 and 4 swapped once, and the score dropped once.
  EXPECT_EQ(w.engine.PlayGrid[1], Cp("**ВБГДА**"));
  EXPECT_TRUE(w.view.messages.empty());
}

TEST(HoverCell, HandOverLettersOnlyInAnOpenRound) {
  GameWorld w;
  SetRow(w, 1, Cp("***КОТ***"), Cp("***ТКО***"));
  const CellGeometry g = w.engine.Geometry();
  // A filled cell shows the hand and an empty cell the arrow. A point outside the grid or a solved
  // round leaves the cursor untouched.
  w.engine.HoverCell(g.CellLeft(4) + 5, g.CellTop(2) + 5);
  EXPECT_EQ(w.view.cursor_hand, true);
  w.engine.HoverCell(g.CellLeft(1) + 5, g.CellTop(2) + 5);
  EXPECT_EQ(w.view.cursor_hand, false);
  w.view.cursor_hand.reset();
  w.engine.HoverCell(1000, 1000);
  EXPECT_FALSE(w.view.cursor_hand.has_value());
  w.state.RoundSolved = true;
  w.engine.HoverCell(g.CellLeft(4) + 5, g.CellTop(2) + 5);
  EXPECT_FALSE(w.view.cursor_hand.has_value());
}

TEST(NextRound, SolvedRoundMovesOnForFreeUnsolvedRoundCostsItsPenalty) {
  GameWorld w;
  w.state.PlayerSlot = kNewPlayerSlot;
  // A new player's first setup starts round 1 with 1000 points.
  w.engine.SetUpRound(true);
  EXPECT_EQ(w.state.Round, 1);
  EXPECT_EQ(w.state.CurrentScore, 1000);
  w.state.RoundSolved = true;
  w.view.Clear();
  w.engine.NextRound();
  EXPECT_EQ(w.state.Round, 2);
  EXPECT_EQ(w.state.CurrentScore, 1000);
  // A solved round moves on with a plain click sound and no penalty message.
  EXPECT_EQ(w.view.sounds.front(), (std::pair<std::string, bool>{"WClick", false}));

  w.view.Clear();
  w.engine.NextRound();  // round 2 unsolved
  EXPECT_EQ(w.view.sounds.front(), (std::pair<std::string, bool>{"WG_Ai", false}));
  EXPECT_EQ(w.view.messages, std::vector<std::string>{Cp("С Вашего счёта будет снято 5 очков!")});
  EXPECT_EQ(w.state.Round, 3);
  // The unsolved round 2 cost 5 points: 1000 − 5 = 995.
  EXPECT_EQ(w.state.CurrentScore, 995);
  EXPECT_EQ(w.state.RoundsSinceStart, 3);
}

TEST(NextRound, SkippingNeverStopsAtZeroAndRoundTwentyEndsTheGame) {
  GameWorld w;
  w.state.Round = 18;
  w.engine.SetUpRound(false);  // round 19
  w.state.CurrentScore = 50;
  w.engine.NextRound();
  // The round 19 penalty of 95 takes 50 to −45; nothing clamps at zero.
  EXPECT_EQ(w.state.CurrentScore, -45);
  EXPECT_EQ(w.state.Round, 20);
  w.view.Clear();
  w.engine.NextRound();
  EXPECT_EQ(w.view.messages, std::vector<std::string>{Cp("С Вашего счёта будет снято 95 очков!")});
  // Skipping round 20 also costs 95, ending the game at −140 with the round marked solved.
  EXPECT_EQ(w.state.CurrentScore, -140);
  EXPECT_EQ(w.state.Round, 20);
  EXPECT_TRUE(w.state.RoundSolved);
  EXPECT_EQ(w.view.exit_enabled, true);
  EXPECT_EQ(w.view.next_enabled, false);
  EXPECT_EQ(w.view.panels.back(), (std::pair<int, int>{-140, 20}));
  // Once round 20 is solved, Next changes neither round nor score.
  w.engine.NextRound();  // nothing after the last round
  EXPECT_EQ(w.state.Round, 20);
  EXPECT_EQ(w.state.CurrentScore, -140);
}

TEST(SetUpRound, StateStepsAndDrawing) {
  GameWorld w;
  w.state.Round = 5;
  w.state.RoundSolved = true;
  w.state.GameCompleted = true;
  w.engine.SelectedRow = 2;
  w.engine.SelectedColumn = 4;
  // SetUpRound(false) advances from round 5 to 6, clears the solved, completed and selection
  // state, and marks the game as in progress.
  w.engine.SetUpRound(false);
  EXPECT_EQ(w.state.Round, 6);
  EXPECT_EQ(w.state.RoundsSinceStart, 1);
  EXPECT_FALSE(w.state.RoundSolved);
  EXPECT_FALSE(w.state.GameCompleted);
  EXPECT_TRUE(w.state.InGame);
  EXPECT_EQ(w.engine.SelectedRow, 0);
  EXPECT_EQ(w.view.help_topic, kGameHelpTopic);
  EXPECT_EQ(w.view.exit_enabled, false);
  EXPECT_EQ(w.view.next_enabled, true);
  EXPECT_EQ(w.view.help_for_odd, std::vector<bool>{false});
  EXPECT_EQ(w.view.word_numbers, std::vector<int>{w.words.WordNumber});
  // Round 6 uses base 3, whose word numbers lie in 201–300.
  EXPECT_GE(w.words.WordNumber, 201);  // base 03
  EXPECT_LE(w.words.WordNumber, 300);
  EXPECT_EQ(w.engine.TargetGrid, TargetGridFor(6, w.words.RoundEntry));
  // Every letter drawn once, green only where a first letter already stands in place.
  EXPECT_EQ(w.view.cells.size(), 6u);
  for (const CellDrawing& cell : w.view.cells) {
    const bool correct = w.engine.PlayGrid[cell.row - 1][cell.column - 1] ==
                         w.engine.TargetGrid[cell.row - 1][cell.column - 1];
    // Round 6 is even, so a correct letter is framed green only in the first-letter column, column
    // 4.
    EXPECT_EQ(cell.frame == CellFrame::kCorrect, correct && cell.column == 4);
  }
  EXPECT_EQ(w.view.panels.back(), (std::pair<int, int>{w.state.CurrentScore, 6}));
}

}  // namespace
}  // namespace zagadrix
