// TForm1: the main window. It shows the intro, the main menu with the five save slots and the
// game screen in turn, draws the rounds the round engine runs, and opens every other window.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "game/ClubFile.h"
#include "game/GameFlow.h"
#include "game/GamePorts.h"
#include "game/Intro.h"
#include "game/Kib_UQuiz.h"
#include "game/RoundView.h"
#include "media/Kib_FFont.h"
#include "settings/StartupDocument.h"

class QAction;
class QLabel;
class QMenu;
class QMovie;
class TKibQuizButton;
class TFormAbout;
class TFormAdv;
class TFormCount;
class TFormEndGame;
class TFormOptions;
class TFormPassword;
class TFormTopTen;

namespace zagadrix {

class TImageControl;

// What the main window reaches outside itself. The program uses the defaults; tests give a
// folder of their own, a recording club service and no network.
struct TForm1Setup {
  // The folder of the club file and the settings file, with a trailing "/"; empty: ExeDir().
  std::string ProgramFolder;
  // The club requests of a game; null: the program's club client.
  ClubGameService* Club = nullptr;
  // The start-up document; unset: fetched from the club's web server.
  DocumentFetcher StartupDocument;
  // Whether the first paint reports the start to world statistics and signs in a remembered
  // club account.
  bool ContactClubAtStart = true;
};

// The club windows the menu opens. Until a window is wired, its icon only plays the click
// sound (the chat and the World Top Ten say they are unavailable).
struct TClubWindowHooks {
  // The account window; `game_mode` when it is opened to start a rated game.
  std::function<void(bool game_mode)> AccountWindow;
  std::function<void()> StatisticsWindow;
  std::function<void()> ChatWindow;
  std::function<void()> WorldTopTenWindow;
  // The World Top Ten result window of a finished local game.
  std::function<void(int score)> ResultWindow;
};

}  // namespace zagadrix

class TForm1 : public QWidget, public zagadrix::RoundView, public zagadrix::GameWindows {
  Q_OBJECT

 public:
  explicit TForm1(zagadrix::TForm1Setup setup = {}, QWidget* parent = nullptr);
  ~TForm1() override;

  // False when the window could not start (the word bases are damaged); the reason has
  // already been shown to the player.
  bool Ready() const { return ready_; }
  // True once a missing or faulty club file has ended the program.
  bool Terminated() const { return terminated_; }

  // Ends the intro (what a click or a key does while it runs).
  void EndIntro();
  // The round engine of the game on screen.
  zagadrix::RoundEngine& Engine() { return *engine_; }
  zagadrix::ClubFile& ClubFileBeside() { return club_file_; }
  // The help topic of the screen on show.
  int HelpTopic() const { return help_topic_; }

  zagadrix::TClubWindowHooks ClubWindows;

  // Screen state.
  bool IntroRunning = false;
  bool MenuShown = false;
  bool Closing = false;

  // Intro.
  zagadrix::TImageControl* Image1;
  // Menu.
  zagadrix::TImageControl* ImageCa;
  TKibQuizButton* Panel1;
  TKibQuizButton* Panel2;
  TKibQuizButton* Panel3;
  std::array<TKibQuizButton*, zagadrix::kSaveSlotCount> SlotButtons;  // Button1 … Button5
  TKibQuizButton* Button6;
  TKibQuizButton* Button9;
  TKibQuizButton* Button10;
  TKibQuizButton* Button11;
  QLabel* RxGIFAnSvLeft;
  QLabel* RxGIFAnSvRight;
  QLabel* RxGIFAnMan;
  QLabel* RxGIFAnClock;
  zagadrix::TImageControl* ImOnLineL;
  zagadrix::TImageControl* ImageAn;
  zagadrix::TImageControl* ImAc;
  zagadrix::TImageControl* ImOnLineR;
  zagadrix::TImageControl* ImHp;
  zagadrix::TImageControl* ImSt;
  zagadrix::TImageControl* ImCh;
  zagadrix::TImageControl* ImWT;
  // Game screen.
  zagadrix::TImageControl* ImageBase;
  zagadrix::TImageControl* ImageRamka;
  zagadrix::TImageControl* ImageHelp;
  zagadrix::TImageControl* ImGeld;
  zagadrix::TImageControl* ImTick;
  TKibQuizButton* Button8;
  TKibQuizButton* ButtonN;
  // Popup menu.
  QMenu* PopupMenu1;
  QAction* ItemScore;
  QAction* ItemToMenu;
  QAction* ItemName;
  QAction* ItemHelp;
  QAction* ItemAbout;
  QAction* ItemChat;
  // Timer1 draws the intro; Timer2 restarts the menu music.
  QTimer Timer1;
  QTimer Timer2;

  // The resident dialogs.
  TFormPassword* FormPassword;
  TFormAbout* FormAbout;
  TFormOptions* FormOptions;
  TFormTopTen* FormTopTen;
  TFormEndGame* FormEndGame;
  TFormCount* FormCount;
  TFormFont* FormFont;
  TFormAdv* FormAdv;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Start-up.
  void CreateControls();
  void CreatePopupMenu();
  void FirstPaint();
  void Terminate();
  void SetCaptions();
  // Screens.
  void Timer1Timer();
  void Timer2Timer();
  void BuildMenu();
  void PlaceMenuControls();
  void DrawIcons();
  void DrawAccountIcon();
  void FillSlotCaptions();
  void ShowMenuControls(bool shown);
  void ShowGameControls(bool shown);
  void PlaceGameControls();
  void RedrawRound();
  void ApplyFonts();
  void WindowSizeApplied();
  QSize AlignMainWindow(bool fill_screen);
  void CentreOnScreen();
  void SetGameItemsEnabled(bool enabled);
  void BackToMenu();
  // The game screen's pictures. Resized pictures and pictures composed over the background
  // are kept until the window size changes, so a round or an animation frame only copies them.
  QImage Picture(const QString& name, int width, int height, bool smooth);
  void DrawPicture(QImage& canvas, const QString& name, const zagadrix::PixelRect& r);
  void ComposePicture(zagadrix::TImageControl* control, const QString& name);
  // Handlers.
  void OpenSaveSlot(int slot);
  void SlotButtonClick(int slot);
  void Button6Click();
  void Button8Click();
  void ClubGameClick();
  void StartAcceptedGame();
  void ImAcClick();
  void ImageAnClick();
  void ImOnLineRClick();
  void ImHpClick();
  void ChatClick(bool with_sound);
  void ImWTClick();
  void ItemToMenuClick();
  void ItemNameClick();

 public:
  // zagadrix::RoundView: the game screen as the round engine draws it.
  int FrameWidth() const override;
  int FrameHeight() const override;
  void BuildGameScreen() override;
  void ShowBadge() override;
  void ShowEmptyRound(bool odd_round) override;
  void DrawCell(const zagadrix::CellDrawing& drawing) override;
  void ShowWordNumber(int word_number) override;
  void ShowScorePanels(int score, int round) override;
  void HideRoundScreen() override;
  void PlaySound(std::string_view name, bool always) override;
  void SetHandCursor(bool hand) override;
  void SetExitButtonEnabled(bool enabled) override;
  void SetNextButtonEnabled(bool enabled) override;
  void SetHelpTopic(int topic) override;
  void ShowMessageWindow(const std::string& text) override;
  void BeginExchange() override;
  void CaptureExchangeBackground() override;
  void DrawExchangeFrame(const zagadrix::MovingTile& a, const zagadrix::MovingTile& b) override;
  void EndExchange() override;

  // zagadrix::GameWindows: the windows the game rules open.
  void ShowErrorBox(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  void ShowEndOfGameDialog() override;
  void OpenResultWindow(int score) override;

 private:
  zagadrix::TForm1Setup setup_;
  std::string folder_;
  zagadrix::ClubGameService& club_;
  zagadrix::ClubFile club_file_;
  zagadrix::GameContext context_;
  std::unique_ptr<zagadrix::RoundEngine> engine_;
  zagadrix::TIntro intro_;
  TFontWindowChoice font_choice_;
  std::array<QMovie*, 4> movies_{};
  std::array<std::string, zagadrix::kSaveSlotCount> slot_lines_;
  QImage exchange_background_;
  using PictureKey = std::tuple<QString, int, int>;
  std::map<PictureKey, QImage> pictures_;
  bool saved_smooth_ = true;
  bool ready_ = false;
  bool first_paint_done_ = false;
  bool terminated_ = false;
  bool rated_play_offered_ = false;
  int help_topic_ = 1;
};
