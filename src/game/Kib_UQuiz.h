// The round engine: one round ("кон") on the 4 × 9 letter frame. The round's words are laid
// out in TargetGrid, their letters scrambled over the same cells in PlayGrid, and the player
// restores the words by exchanging two letters at a time. The engine holds the grids and the
// rules; the window draws through RoundView.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Random.h"
#include "game/GameFlow.h"
#include "game/LayoutScale.h"
#include "game/RoundView.h"

namespace zagadrix {

inline constexpr int kGridRows = 4;
inline constexpr int kGridColumns = 9;
inline constexpr char kEmptyCell = '*';
// A scramble attempt is abandoned when its draw counter (starting at 1) reaches this.
inline constexpr int kScrambleDrawLimit = 50;

// Four rows of nine single-byte characters; "*" is an empty cell.
using LetterGrid = std::array<std::string, kGridRows>;

// A cell of the grid, 1-based.
struct GridCell {
  int row = 0;
  int column = 0;
  bool operator==(const GridCell&) const = default;
};

// Where the words of a round lie: word w, letter k at (first_row + w − 1, first_column + k − 1).
struct RoundPlacement {
  int first_row;
  int first_column;
  int words;
  int letters;
  // Single-word rounds and base 03: no letter may start on its own cell.
  bool avoid_own_cells;
};

// The picture of a letter's tile: "Bu01a" for "А" (code 192) up to "Bu32y" for "Я" (223);
// empty for any other byte.
std::string_view LetterTileName(char letter);

// The placement of round 1..20 (a round outside is taken as the nearest of them).
RoundPlacement PlacementForRound(int round);

// All four rows "*********".
LetterGrid EmptyGrid();

// The round's words from the plain entry, read by position, at their places; a short entry
// leaves the missing cells empty.
LetterGrid TargetGridFor(int round, std::string_view plain_entry);

// The column of the first non-empty cell, scanning rows 1..4 and in each columns 1..9: where
// every word of the round begins. 0 for an empty grid.
int FirstLetterColumn(const LetterGrid& target);

// The round rule for a letter on its own cell: green on odd rounds; on even rounds only in the
// first-letter column.
bool ShowsGreen(int round, int column, int first_letter_column);

// Lays out and scrambles the round's words: `target` gets the words, `play` the same letters
// over the word rows and columns. Each attempt re-seeds `random`; every draw picks a row among
// the word rows (only drawn when there are several) and then a column among the word columns;
// a letter goes to a free cell it may take (not its own on the rounds that avoid it) and the
// next letter follows. The attempt is abandoned when the draw counter reaches
// kScrambleDrawLimit, even on the draw that placed the last letter. An arrangement that comes
// out already solved is scrambled again, unless the letters allow no other arrangement.
// Returns the number of attempts made.
int Scramble(int round, std::string_view plain_entry, RandomSource& random, LetterGrid& target,
             LetterGrid& play);

// The cell grid inside a letter frame of W × H pixels (design 438 × 316):
// X0 = W × 119 / 1096 + 1, CW = W × 95 / 1096, Y0 = H × 134 / 790 + 1, CH = H × 130 / 790.
struct CellGeometry {
  long double X0 = 0, CW = 0, Y0 = 0, CH = 0;

  static CellGeometry ForFrame(int width, int height);

  // The cell under pixel (x, y): column trunc((x − X0) / CW) + 1, row likewise, truncated
  // toward zero, so a point less than a cell left of or above the grid still counts as column
  // or row 1. Nothing outside rows 1..4 and columns 1..9 (or in a frame without size).
  std::optional<GridCell> CellAt(int x, int y) const;
  // Top-left of a cell: Round(X0 + (c − 1) × CW), Round(Y0 + (r − 1) × CH).
  int CellLeft(int column) const;
  int CellTop(int row) const;
  // The frame picture's rectangle of a cell whose top-left is (left, top): Round(CW) × Round(CH).
  PixelRect CellRectAt(int left, int top) const;
  // The tile inside it: inset by ScaleSize(3) left and right and ScaleSize(5) top and bottom.
  PixelRect TileRectAt(int left, int top, const LayoutFactors& layout) const;
};

// One drawn frame of the exchange animation: the top-left corners of both moving tiles.
struct ExchangeStep {
  int count;   // the step count, from 0
  int ax, ay;  // tile A, on its way from A's cell to B's
  int bx, by;  // tile B, the other way
  bool operator==(const ExchangeStep&) const = default;
};

// The drawn frames of the exchange of the tiles at (ax, ay) and (bx, by). The axis with the
// longer way leads (horizontal on a tie); each step moves both tiles one pixel along it and puts
// the other coordinate on the line through both corners, rounded halves to even. Frames are
// drawn on step counts 4, 9, 14, … and on the step at which tile A arrives.
std::vector<ExchangeStep> ExchangePath(int ax, int ay, int bx, int by);

class RoundEngine {
 public:
  RoundEngine(GameContext& game, RoundView& view, const LayoutFactors& layout);

  // Sets up the next round: with `first_round` the game screen is built and StartGame runs
  // first. Then the round counters, the word, the scramble and the drawing. Refused while an
  // exchange is under way, and after round 20.
  void SetUpRound(bool first_round);

  // The mouse button was released at (x, y) of the letter frame: selects a letter, deselects
  // it, or exchanges it with the selected one (which costs SwapCost and may solve the round).
  // Refused while an exchange is under way.
  void ClickCell(int x, int y);

  // The mouse moved to (x, y): in an unsolved round, the hand cursor over a letter and the
  // default cursor over an empty cell; outside the grid the cursor stays.
  void HoverCell(int x, int y);

  // The next-round button: a solved round moves on for free; an unsolved one costs its
  // SkipPenalty (announced in the message window) and moves on, or on round 20 finishes the
  // game's last round. Refused while an exchange is under way.
  void NextRound();

  // Redraws the score panels.
  void ShowScorePanels(int score, int round);

  // Hides the round's controls on the way back to the menu.
  void HideRoundScreen();

  // True while the two letters of an exchange are on their way (both cells empty); the window
  // must not leave the game screen then.
  bool ExchangeUnderWay() const { return exchanging_; }

  // The cell grid of the frame as it is now.
  CellGeometry Geometry() const;

  LetterGrid TargetGrid = EmptyGrid();
  LetterGrid PlayGrid = EmptyGrid();
  int SelectedRow = 0;
  int SelectedColumn = 0;

 private:
  char& PlayAt(GridCell cell) { return PlayGrid[cell.row - 1][cell.column - 1]; }
  CellDrawing Drawing(GridCell cell, CellFrame frame, char letter) const;
  // Draws a cell that holds a letter with the frame the round rule gives it.
  void DrawLetterCell(GridCell cell);
  void Exchange(GridCell selected, GridCell clicked);
  void AnimateExchange(GridCell from_a, GridCell from_b, char letter_a, char letter_b);
  MovingTile TileAt(char letter, int left, int top) const;

  GameContext& game_;
  RoundView& view_;
  const LayoutFactors& layout_;
  bool exchanging_ = false;
};

}  // namespace zagadrix
