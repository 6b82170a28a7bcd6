/*
 * Runs the rounds of a letter-swap puzzle on a grid with 1-based rows and columns. A round's entry
 * is laid into TargetGrid and scattered at random within the same block of PlayGrid. The player
 * selects one letter cell and then clicks another to swap them, with the two tiles animated along
 * a line. The round is solved when PlayGrid equals TargetGrid. Free functions compute placement,
 * pixel geometry and animation paths; RoundEngine holds the grids and the selection, drives
 * RoundView for all drawing and sound, and updates the GameState in GameContext. exchanging_
 * refuses clicks and buttons while an animation lets other events run.
 */
#include "game/Kib_UQuiz.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Numbers.h"
#include "game/GameTexts.h"
#include "game/WordContainer.h"

namespace zagadrix {
namespace {

// first_row and first_column are the 1-based top-left cell of the word block. With avoid_own_cells
// set, no letter may start the round on its own solution cell.
struct PlacementRow {
  int first_row;
  int first_column;
  bool avoid_own_cells;
};

// By base 01..10; words and letters per word come from the base's shape.
constexpr std::array<PlacementRow, kWordBaseCount> kPlacements = {{
    {2, 4, true},   // 01: 1 × 3
    {2, 3, true},   // 02: 1 × 5
    {2, 4, true},   // 03: 2 × 3
    {2, 2, true},   // 04: 1 × 7
    {2, 1, true},   // 05: 1 × 9
    {2, 3, false},  // 06: 2 × 5
    {2, 2, false},  // 07: 2 × 7
    {1, 3, false},  // 08: 3 × 5
    {2, 1, false},  // 09: 2 × 9
    {1, 3, false},  // 10: 4 × 5
}};

// Rounds half to even: 2.5 gives 2 and 3.5 gives 4.
int Round(long double value) { return static_cast<int>(RoundHalfEven(value)); }

// Returns −1, 0 or 1.
int Sign(int value) { return (value > 0) - (value < 0); }

struct PlacedLetter {
  char letter;
  GridCell own;
};

// Walks word by word and left to right within a word and skips empty cells; TryScramble places the
// letters in this order.
std::vector<PlacedLetter> LettersInOrder(const LetterGrid& target, const RoundPlacement& p) {
  std::vector<PlacedLetter> letters;
  for (int w = 0; w < p.words; ++w) {
    for (int k = 0; k < p.letters; ++k) {
      const GridCell own{p.first_row + w, p.first_column + k};
      // −1 turns the 1-based cell into string indexes.
      const char letter = target[own.row - 1][own.column - 1];
      if (letter != kEmptyCell) letters.push_back({letter, own});
    }
  }
  return letters;
}

// True when the letters can stand somewhere other than the solution: a word cell is left
// over, or not all letters are the same.
bool CanStartUnsolved(const std::vector<PlacedLetter>& letters, const RoundPlacement& p) {
  // With no letters a solved start is accepted, because there is nothing to scatter.
  if (letters.empty()) return false;
  // Fewer letters than block cells, for example 5 letters in a 2 × 3 block, means a cell stays
  // empty, so some other layout exists.
  if (static_cast<int>(letters.size()) < p.words * p.letters) return true;
  // A full block of one repeated letter equals the target in every layout, so retrying could never
  // give an unsolved start.
  return std::any_of(letters.begin(), letters.end(),
                     [&](const PlacedLetter& l) { return l.letter != letters.front().letter; });
}

// One scramble attempt; false when the draw counter ran out.
bool TryScramble(const std::vector<PlacedLetter>& letters, const RoundPlacement& p,
                 RandomSource& random, LetterGrid& play) {
  // counter counts every draw, accepted or not. It starts at 1, so at most kScrambleDrawLimit − 1
  // draws are made before the attempt gives up.
  int counter = 1;
  for (std::size_t i = 0; i < letters.size();) {
    // With a single word the row is fixed and no random number is drawn for it.
    const int row = p.first_row + (p.words > 1 ? random.Random(p.words) : 0);
    const int column = p.first_column + random.Random(p.letters);
    char& cell = play[row - 1][column - 1];
    const bool own = letters[i].own == GridCell{row, column};
    // A draw is accepted only on an empty cell and, when avoid_own_cells is set, not on the
    // letter's own cell; otherwise the same letter is drawn again.
    if (cell == kEmptyCell && !(p.avoid_own_cells && own)) {
      cell = letters[i].letter;
      ++i;
    }
    if (++counter >= kScrambleDrawLimit) return false;
  }
  return true;
}

}  // namespace

// Codes from kFirstLetterCode to kLastLetterCode index the table in order; any other code gets an
// empty name.
std::string_view LetterTileName(char letter) {
  static constexpr std::array<std::string_view, 32> kTiles = {
      "Bu01a", "Bu02b", "Bu03v", "Bu04g", "Bu05d", "Bu06e", "Bu07g", "Bu08z",
      "Bu09i", "Bu10i", "Bu11k", "Bu12l", "Bu13m", "Bu14n", "Bu15o", "Bu16p",
      "Bu17r", "Bu18s", "Bu19t", "Bu20u", "Bu21f", "Bu22h", "Bu23c", "Bu24c",
      "Bu25s", "Bu26s", "Bu27t", "Bu28i", "Bu29m", "Bu30e", "Bu31u", "Bu32y"};
  const auto code = static_cast<unsigned char>(letter);
  // The cast to unsigned char keeps codes above 127 from turning negative when compared.
  if (code < kFirstLetterCode || code > kLastLetterCode) return {};
  return kTiles[code - kFirstLetterCode];
}

std::string_view FramePictureName(CellFrame frame) {
  switch (frame) {
    case CellFrame::kEmpty:
      return "GFrame0";
    case CellFrame::kLetter:
      return "GFrame1";
    case CellFrame::kCorrect:
      return "GFrame2";
    case CellFrame::kSelected:
      return "GFrame3";
  }
  // Reached only for a value outside the four enumerators.
  return "GFrame0";
}

// Two rounds share a word base: (round + 1) / 2 gives rounds 1–2 base 1, rounds 3–4 base 2, and so
// on. For example, round 5 uses base 3 and starts at row 2, column 4, avoiding own cells. Rounds
// out of range are clamped first.
RoundPlacement PlacementForRound(int round) {
  const int base = (std::clamp(round, 1, RoundsPerGame) + 1) / 2;
  const PlacementRow& row = kPlacements[static_cast<std::size_t>(base - 1)];
  const WordBaseShape& shape = BaseShape(base);
  return {row.first_row, row.first_column, shape.words, shape.letters, row.avoid_own_cells};
}

LetterGrid EmptyGrid() {
  LetterGrid grid;
  grid.fill(std::string(kGridColumns, kEmptyCell));
  return grid;
}

// Words in the entry are separated by one character, so letter k of word w sits at w × (letters +
// 1) + k; with 3 letters, word 1 takes positions 0–2 and word 2 positions 4–6. A short entry stops
// the filling and leaves the remaining cells empty.
LetterGrid TargetGridFor(int round, std::string_view plain_entry) {
  const RoundPlacement p = PlacementForRound(round);
  LetterGrid grid = EmptyGrid();
  for (int w = 0; w < p.words; ++w) {
    for (int k = 0; k < p.letters; ++k) {
      const std::size_t position = static_cast<std::size_t>(w * (p.letters + 1) + k);
      if (position >= plain_entry.size()) return grid;
      grid[p.first_row + w - 1][p.first_column + k - 1] = plain_entry[position];
    }
  }
  return grid;
}

// Returns the leftmost letter column of the first row that holds any letter, scanning rows from
// the top; 0 for an empty grid.
int FirstLetterColumn(const LetterGrid& target) {
  for (const std::string& row : target) {
    const std::size_t column = row.find_first_not_of(kEmptyCell);
    if (column != std::string::npos) return static_cast<int>(column) + 1;
  }
  return 0;
}

// Odd rounds show every correct letter in green. Even rounds show green only in that first letter
// column; for example, in round 4 with first column 2, only cells in column 2 go green.
bool ShowsGreen(int round, int column, int first_letter_column) {
  return round % 2 == 1 || column == first_letter_column;
}

// Repeats whole attempts until one succeeds and returns their number. Both grids are reset and the
// source reseeded on every attempt, so a failed try leaves nothing behind.
int Scramble(int round, std::string_view plain_entry, RandomSource& random, LetterGrid& target,
             LetterGrid& play) {
  const RoundPlacement p = PlacementForRound(round);
  for (int attempts = 1;; ++attempts) {
    target = EmptyGrid();
    play = EmptyGrid();
    random.Randomize();
    target = TargetGridFor(round, plain_entry);
    const std::vector<PlacedLetter> letters = LettersInOrder(target, p);
    if (!TryScramble(letters, p, random, play)) continue;
    // Letters may start on their own cells in the bigger rounds; a round that starts solved
    // would be over before the first click.
    if (play == target && CanStartUnsolved(letters, p)) continue;
    return attempts;
  }
}

// Example: a 1096 × 790 frame gives X0 120, CW 95, Y0 135 and CH 130.
CellGeometry CellGeometry::ForFrame(int width, int height) {
  CellGeometry g;
  g.X0 = static_cast<long double>(width) * 119 / 1096 + 1;
  g.CW = static_cast<long double>(width) * 95 / 1096;
  g.Y0 = static_cast<long double>(height) * 134 / 790 + 1;
  g.CH = static_cast<long double>(height) * 130 / 790;
  return g;
}

std::optional<GridCell> CellGeometry::CellAt(int x, int y) const {
  // A zero or NaN cell size, as with an empty frame, is rejected before anything is divided by it.
  if (!(CW > 0) || !(CH > 0)) return std::nullopt;
  // With the 1096 × 790 geometry, x 300 gives (300 − 120) / 95 = 1.89, truncated to 1, so column
  // 2.
  const long double column = std::trunc((x - X0) / CW) + 1;
  const long double row = std::trunc((y - Y0) / CH) + 1;
  if (column < 1 || column > kGridColumns || row < 1 || row > kGridRows) return std::nullopt;
  return GridCell{static_cast<int>(row), static_cast<int>(column)};
}

// With CW 95 and X0 120, column 3 starts at 120 + 190 = 310.
int CellGeometry::CellLeft(int column) const { return Round(X0 + (column - 1) * CW); }
int CellGeometry::CellTop(int row) const { return Round(Y0 + (row - 1) * CH); }

PixelRect CellGeometry::CellRectAt(int left, int top) const {
  return {left, top, left + Round(CW), top + Round(CH)};
}

// The tile is the cell inset by the scaled 3 pixels on the left and right and 5 pixels at the top
// and bottom.
PixelRect CellGeometry::TileRectAt(int left, int top, const LayoutFactors& layout) const {
  const PixelRect cell = CellRectAt(left, top);
  const int side = ScaleSize(layout, 3);
  const int end = ScaleSize(layout, 5);
  return {cell.left + side, cell.top + end, cell.right - side, cell.bottom - end};
}

// Both tiles move toward each other one pixel a step along the axis with the greater distance,
// ties going horizontal, and the other coordinate is read off the straight line from a to b. Only
// every fifth step and the last one are returned. Example: dx 12, dy 0 gives frames at counts 4, 9
// and 11; at the last, a is at bx and b at ax. Identical points give no frames.
std::vector<ExchangeStep> ExchangePath(int ax, int ay, int bx, int by) {
  std::vector<ExchangeStep> frames;
  const int dx = bx - ax;
  const int dy = by - ay;
  const bool vertical = std::abs(dx) < std::abs(dy);
  const int steps = vertical ? std::abs(dy) : std::abs(dx);
  const int sign = vertical ? Sign(dy) : Sign(dx);
  // The other coordinate of a point on the line, from its leading coordinate.
  const auto across = [&](int lead) {
    // No division by zero: the vertical case has |dy| > |dx|, and the horizontal case is only
    // called when steps, which is |dx|, is above 0.
    if (vertical) return Round(ax + static_cast<long double>(lead - ay) * dx / dy);
    return Round(ay + static_cast<long double>(lead - ax) * dy / dx);
  };
  for (int count = 0; count < steps; ++count) {
    const bool arrived = count + 1 == steps;
    if (count % 5 != 4 && !arrived) continue;
    const int lead_a = (vertical ? ay : ax) + sign * (count + 1);
    // b runs the other way from its own end, so both follow the same line in opposite directions.
    const int lead_b = (vertical ? by : bx) - sign * (count + 1);
    if (vertical) {
      frames.push_back({count, across(lead_a), lead_a, across(lead_b), lead_b});
    } else {
      frames.push_back({count, lead_a, across(lead_a), lead_b, across(lead_b)});
    }
  }
  return frames;
}

// Only references are kept, so the game, the view and the layout must outlive the engine.
RoundEngine::RoundEngine(GameContext& game, RoundView& view, const LayoutFactors& layout)
    : game_(game), view_(view), layout_(layout) {}

// The geometry is recomputed from the current frame size on every call, so a resized frame is
// picked up at once.
CellGeometry RoundEngine::Geometry() const {
  return CellGeometry::ForFrame(view_.FrameWidth(), view_.FrameHeight());
}

CellDrawing RoundEngine::Drawing(GridCell cell, CellFrame frame, char letter) const {
  const CellGeometry g = Geometry();
  const int left = g.CellLeft(cell.column);
  const int top = g.CellTop(cell.row);
  return {cell.row,
          cell.column,
          frame,
          letter,
          g.CellRectAt(left, top),
          g.TileRectAt(left, top, layout_)};
}

// Green needs both the target letter and ShowsGreen's column rule for the current round.
void RoundEngine::DrawLetterCell(GridCell cell) {
  const char letter = PlayAt(cell);
  const bool correct = letter == TargetGrid[cell.row - 1][cell.column - 1] &&
                       ShowsGreen(game_.state.Round, cell.column, FirstLetterColumn(TargetGrid));
  view_.DrawCell(Drawing(cell, correct ? CellFrame::kCorrect : CellFrame::kLetter, letter));
}

// On the first round the screen is built and the game started before the round counter moves. Once
// the last round is reached, the call changes nothing more. The round's word is loaded before
// Scramble reads RoundEntry.
void RoundEngine::SetUpRound(bool first_round) {
  if (exchanging_) return;
  GameState& s = game_.state;
  if (first_round) {
    view_.BuildGameScreen();
    StartGame(game_);
  }
  if (s.Round >= RoundsPerGame) return;

  s.Round += 1;
  s.RoundsSinceStart += 1;
  s.GameCompleted = false;
  s.RoundSolved = false;
  s.InGame = true;
  view_.SetHelpTopic(kGameHelpTopic);
  // Row and column 0 mean no cell is selected.
  SelectedRow = SelectedColumn = 0;
  view_.SetExitButtonEnabled(false);
  view_.SetNextButtonEnabled(true);

  game_.words.LoadRoundWord(s.Round, game_.random);
  view_.ShowBadge();
  view_.ShowEmptyRound(s.Round % 2 == 1);
  // The number of scramble attempts is not used.
  Scramble(s.Round, game_.words.RoundEntry, game_.random, TargetGrid, PlayGrid);
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      if (PlayAt({row, column}) != kEmptyCell) DrawLetterCell({row, column});
    }
  }
  view_.ShowWordNumber(game_.words.WordNumber);
  ShowScorePanels(s.CurrentScore, s.Round);
}

// A first click selects a letter cell, a click on the same cell deselects it, and a click on
// another letter cell swaps the two. Clicks outside the grid, on empty cells or after the round is
// solved are ignored, so only two letters are ever swapped.
void RoundEngine::ClickCell(int x, int y) {
  if (exchanging_) return;
  const std::optional<GridCell> cell = Geometry().CellAt(x, y);
  if (!cell || game_.state.RoundSolved) return;
  if (PlayAt(*cell) == kEmptyCell) return;

  if (SelectedRow == 0) {
    view_.PlaySound(kSoundClick, true);
    view_.DrawCell(Drawing(*cell, CellFrame::kSelected, PlayAt(*cell)));
    SelectedRow = cell->row;
    SelectedColumn = cell->column;
  } else if (*cell == GridCell{SelectedRow, SelectedColumn}) {
    view_.PlaySound(kSoundDeselect, true);
    view_.DrawCell(Drawing(*cell, CellFrame::kLetter, PlayAt(*cell)));
    SelectedRow = SelectedColumn = 0;
  } else {
    Exchange({SelectedRow, SelectedColumn}, *cell);
  }
}

void RoundEngine::HoverCell(int x, int y) {
  const std::optional<GridCell> cell = Geometry().CellAt(x, y);
  if (!cell || game_.state.RoundSolved) return;
  // The hand shows only over letter cells; outside the grid or after solving, the cursor is left
  // as it was.
  view_.SetHandCursor(PlayAt(*cell) != kEmptyCell);
}

void RoundEngine::Exchange(GridCell selected, GridCell clicked) {
  GameState& s = game_.state;
  view_.PlaySound(kSoundClick, true);
  const char clicked_letter = PlayAt(clicked);
  const char selected_letter = PlayAt(selected);
  // Both cells are emptied before the animation, so AnimateExchange's redraw leaves them out. The
  // swap is charged before anything moves.
  PlayAt(clicked) = kEmptyCell;
  PlayAt(selected) = kEmptyCell;
  ChargeSwap(s);
  ShowScorePanels(s.CurrentScore, s.Round);

  // The animation lets the window handle events; until both letters are back, clicks and
  // buttons are refused.
  exchanging_ = true;
  // A failed animation only costs the pictures; the exchange itself goes on.
  try {
    AnimateExchange(clicked, selected, clicked_letter, selected_letter);
  } catch (...) {
  }
  try {
    view_.EndExchange();
  } catch (...) {
  }
  exchanging_ = false;

  // The letters go back swapped only after the animation, whether it succeeded or threw.
  PlayAt(clicked) = selected_letter;
  PlayAt(selected) = clicked_letter;
  DrawLetterCell(clicked);
  DrawLetterCell(selected);
  SelectedRow = SelectedColumn = 0;

  // Checked after every swap. The next button stays on only if rounds remain.
  if (PlayGrid == TargetGrid) {
    s.RoundSolved = true;
    view_.PlaySound(kSoundSolved, true);
    view_.SetExitButtonEnabled(true);
    view_.SetNextButtonEnabled(s.Round < RoundsPerGame);
  }
}

MovingTile RoundEngine::TileAt(char letter, int left, int top) const {
  const CellGeometry g = Geometry();
  return {letter, g.CellRectAt(left, top), g.TileRectAt(left, top, layout_)};
}

// Relies on Exchange having already emptied both cells in PlayGrid. It blanks them, redraws the
// other letters, captures that background and then draws each frame of the path over it.
void RoundEngine::AnimateExchange(GridCell from_a, GridCell from_b, char letter_a, char letter_b) {
  view_.BeginExchange();
  view_.DrawCell(Drawing(from_a, CellFrame::kEmpty, kEmptyCell));
  view_.DrawCell(Drawing(from_b, CellFrame::kEmpty, kEmptyCell));
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      if (PlayAt({row, column}) != kEmptyCell) DrawLetterCell({row, column});
    }
  }
  view_.CaptureExchangeBackground();
  const CellGeometry g = Geometry();
  const int ax = g.CellLeft(from_a.column), ay = g.CellTop(from_a.row);
  const int bx = g.CellLeft(from_b.column), by = g.CellTop(from_b.row);
  for (const ExchangeStep& step : ExchangePath(ax, ay, bx, by)) {
    view_.DrawExchangeFrame(TileAt(letter_a, step.ax, step.ay), TileAt(letter_b, step.bx, step.by));
  }
}

void RoundEngine::NextRound() {
  if (exchanging_) return;
  GameState& s = game_.state;
  // A solved round moves on only if rounds remain; on the last round the call does nothing.
  if (s.RoundSolved) {
    if (s.Round >= RoundsPerGame) return;
    view_.PlaySound(kSoundClick, false);
    SetUpRound(false);
    return;
  }
  view_.PlaySound(kSoundDeselect, false);
  // The message shows the current round's skip penalty before ChargeSkip takes it.
  view_.ShowMessageWindow(Shown(kTextSkipCostsBefore) + std::to_string(SkipPenalty(s.Round)) +
                          Shown(kTextSkipCostsAfter));
  ChargeSkip(s);
  if (s.Round < RoundsPerGame) {
    SetUpRound(false);
    return;
  }
  // A skipped last round is marked solved, so later clicks are ignored and a further NextRound
  // takes the first branch and returns.
  s.RoundSolved = true;
  view_.SetExitButtonEnabled(true);
  view_.SetNextButtonEnabled(false);
  ShowScorePanels(s.CurrentScore, s.Round);
}

void RoundEngine::ShowScorePanels(int score, int round) { view_.ShowScorePanels(score, round); }

// The selection is cleared with the screen, so a later click cannot complete a swap from a stale
// cell.
void RoundEngine::HideRoundScreen() {
  SelectedRow = SelectedColumn = 0;
  view_.HideRoundScreen();
}

}  // namespace zagadrix
