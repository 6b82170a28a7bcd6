// The window side of a round: what the round engine asks the main window to draw, play and
// switch. The engine decides what happens; the view only shows it.
#pragma once

#include <string>
#include <string_view>

namespace zagadrix {

// A pixel rectangle inside the letter frame, right and bottom exclusive.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const PixelRect&) const = default;
};

// The frame picture of a cell.
enum class CellFrame {
  kEmpty,     // "GFrame0"
  kLetter,    // "GFrame1"
  kCorrect,   // "GFrame2", green
  kSelected,  // "GFrame3"
};

// The picture name of a frame.
std::string_view FramePictureName(CellFrame frame);

// One cell (row 1..4, column 1..9) as drawn: the frame picture fills `cell`, the letter's tile
// fills `tile`.
struct CellDrawing {
  int row = 0, column = 0;
  CellFrame frame = CellFrame::kEmpty;
  char letter = '*';
  PixelRect cell;
  PixelRect tile;
  bool operator==(const CellDrawing&) const = default;
};

// A letter tile on its way during an exchange: its frame ("GFrame1") fills `cell`, the tile of
// `letter` fills `tile`.
struct MovingTile {
  char letter = '*';
  PixelRect cell;
  PixelRect tile;
  bool operator==(const MovingTile&) const = default;
};

// The sounds of a round.
inline constexpr std::string_view kSoundClick = "WClick";
inline constexpr std::string_view kSoundDeselect = "WG_Ai";
inline constexpr std::string_view kSoundSolved = "WGMil";

// The help topic of the game screen and of the menu.
inline constexpr int kGameHelpTopic = 5;
inline constexpr int kMenuHelpTopic = 1;

class RoundView {
 public:
  virtual ~RoundView() = default;

  // The letter frame's size in pixels; the cell grid is derived from it.
  virtual int FrameWidth() const = 0;
  virtual int FrameHeight() const = 0;

  // Builds the game screen at the start of a game.
  virtual void BuildGameScreen() = 0;
  // The round badge ("Star1", hint "Номер базы").
  virtual void ShowBadge() = 0;
  // Fills the letter frame with "GRamka1" and the help panel with "GRamka2" and the round's
  // help text (odd rounds: every correct letter is green; even: only first letters).
  virtual void ShowEmptyRound(bool odd_round) = 0;
  // Draws one cell of the letter frame: its frame picture and, unless the letter is "*", its
  // letter tile.
  virtual void DrawCell(const CellDrawing& drawing) = 0;
  // Writes the word number under the letters and shows the frame.
  virtual void ShowWordNumber(int word_number) = 0;
  // Redraws the two score panels: the score and "round / 20".
  virtual void ShowScorePanels(int score, int round) = 0;
  // Hides the round's controls, sets the game timer to 55 ms and the help topic to 1.
  virtual void HideRoundScreen() = 0;

  // Plays a sound; `always` plays it whatever the sound setting is.
  virtual void PlaySound(std::string_view name, bool always) = 0;
  // The frame's cursor: the hand over a letter, the default arrow elsewhere.
  virtual void SetHandCursor(bool hand) = 0;
  virtual void SetExitButtonEnabled(bool enabled) = 0;
  virtual void SetNextButtonEnabled(bool enabled) = 0;
  virtual void SetHelpTopic(int topic) = 0;
  // The general message window.
  virtual void ShowMessageWindow(const std::string& text) = 0;

  // The exchange animation. BeginExchange turns the smooth resize off; after the engine has
  // redrawn the cells, CaptureExchangeBackground copies the frame's picture; each
  // DrawExchangeFrame draws both moving tiles over that background, shows the result, waits
  // about 1 ms and lets the window handle pending events (which may call back into the
  // engine); EndExchange frees the pictures and restores the smooth resize.
  virtual void BeginExchange() = 0;
  virtual void CaptureExchangeBackground() = 0;
  virtual void DrawExchangeFrame(const MovingTile& a, const MovingTile& b) = 0;
  virtual void EndExchange() = 0;
};

}  // namespace zagadrix
