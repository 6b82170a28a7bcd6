// TFormOptions: the options dialog ("Опции") with the four switches and the window size, and
// ApplyWindowSize, which turns the chosen size into the main window's design size and layout
// factors.
#pragma once

#include <QDialog>
#include <QSize>
#include <functional>

#include "game/LayoutScale.h"
#include "settings/Settings.h"

class QComboBox;
class QListWidget;
class TKibQuizButton;

namespace zagadrix {

// The main window's client size at the chosen window size.
struct TDesignSize {
  int Width = kDesignWidth;
  int Height = kDesignHeight;
};
TDesignSize& DesignSize();

// Window size 1..5: its design size, factors and the size list's hint.
struct TWindowSizeLayout {
  int DesignWidth = kDesignWidth;
  int DesignHeight = kDesignHeight;
  LayoutFactors Factors;
  QString Hint;  // empty for the full-screen size
};

// The layout of `size`; size 2 takes `full_screen_client`, the client size of the main window
// when it fills its screen. A size outside 1..5 is taken as size 1.
TWindowSizeLayout WindowSizeLayout(int size, QSize full_screen_client);

// What the options dialog asks of the main window, which is built after it.
struct TMainWindowHooks {
  // fill_screen true (size 2): the main window fills its screen's available area and returns its
  // client size. false: it no longer fills the screen (the result is not used). Unset: size 2
  // takes the primary screen's available area.
  std::function<QSize(bool fill_screen)> AlignMainWindow;
  // After the layout changed: the main window loads the background at the design size, draws
  // and repaints itself, its buttons and panels, applies the fonts and rebuilds its screen.
  std::function<void()> WindowSizeApplied;
  // The own-font setting changed: the fonts of all windows are applied again.
  std::function<void()> FontsChanged;
};

}  // namespace zagadrix

class TFormOptions : public QDialog {
  Q_OBJECT

 public:
  explicit TFormOptions(zagadrix::TKibSettings& settings = zagadrix::Settings(),
                        QWidget* parent = nullptr);

  // Puts the switches into the check list and trims the size list to a screen of
  // screen_width × screen_height; the first form measures the primary screen.
  void FillOptionsDialog();
  void FillOptionsDialog(int screen_width, int screen_height);

  // Applies the selected entry of the size list (the size list's change handler).
  void ApplyWindowSize();

  // Selects the entry of window size `size` and applies it. A size the list no longer offers
  // falls back to the largest size it does offer.
  void SelectWindowSize(int size);

  // Copies the check list into the settings, with the immediate effects of each switch.
  void CheckListBox1Click();

  zagadrix::TMainWindowHooks Hooks;

  QListWidget* CheckListBox1;
  QComboBox* ComboBoxWSize;
  TKibQuizButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ApplyFonts();
  void FillSizeList(int entries);

  zagadrix::TKibSettings& settings_;
};
