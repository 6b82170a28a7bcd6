/*
 * Builds the options dialog and turns a window size number into the main window's design size and
 * layout factors. The check list mirrors four TKibSettings switches. FillOptionsDialog copies the
 * settings into it with signals blocked. Each user toggle then runs CheckListBox1Click, which
 * writes the switches back and triggers the sound, music and font effects. The size combo holds
 * sizes 1 upward in kSizes order, trimmed to what the screen allows. Choosing a size runs
 * ApplyWindowSize, which asks the main window through Hooks, stores the result in the shared
 * DesignSize and GameLayout objects, and reports back through WindowSizeApplied.
 */
#include "settings/Kib_FOptions.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include "media/GameFont.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/Sounds.h"
#include "promo/DialogKit.h"
#include "promo/Help.h"
#include "promo/WindowTexts.h"

namespace zagadrix {
namespace {

// Row height of each check-list entry: four rows need 68 pixels of the list's 78-pixel height, so
// with both scroll bars off every switch stays in view.
constexpr int kItemHeight = 17;

// One fixed window size: its list text, its design width and height, and the scale passed to
// FixedFactors.
struct FixedSize {
  const TWindowText* entry;
  int width, height;
  double factor;
};
// Sizes 1..5 in list order; size 2 takes its numbers from the screen.
const FixedSize kSizes[kWindowSizes] = {
    {&texts::kSmallWindow, 760, 500, 1.0},   {&texts::kFullScreen, 0, 0, 0.0},
    {&texts::kMediumWindow1, 990, 650, 1.3}, {&texts::kMediumWindow2, 1290, 850, 1.7},
    {&texts::kLargeWindow, 1520, 1000, 2.0},
};
// Size number of the full-screen entry; ApplyWindowSize tests the same number as a literal 2.
constexpr int kFullScreenSize = 2;

// The primary screen's available area, which Qt gives without reserved areas such as task bars;
// with no screen it falls back to the design size.
QSize AvailableScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().size() : QSize(kDesignWidth, kDesignHeight);
}

}  // namespace

// Shared client size, created on first call and overwritten by ApplyWindowSize each time a size is
// applied.
TDesignSize& DesignSize() {
  static TDesignSize size;
  return size;
}

TWindowSizeLayout WindowSizeLayout(int size, QSize full_screen_client) {
  TWindowSizeLayout layout;
  // Out-of-range numbers become size 1, so 0 or 6 both give the 760 x 500 layout.
  if (size < 1 || size > kWindowSizes) size = 1;
  if (size == kFullScreenSize) {
    // An invalid or empty client size falls back to the design size before the factors are
    // computed, so FullScreenFactors never sees zero.
    const QSize client = full_screen_client.isValid() && !full_screen_client.isEmpty()
                             ? full_screen_client
                             : QSize(kDesignWidth, kDesignHeight);
    layout.DesignWidth = client.width();
    layout.DesignHeight = client.height();
    layout.Factors = FullScreenFactors(client.width(), client.height());
    return layout;
  }
  // Size n lives at kSizes[n - 1]; size 3, for example, gives 990 x 650, factor 1.3 and the hint
  // "990 x 650".
  const FixedSize& fixed = kSizes[size - 1];
  layout.DesignWidth = fixed.width;
  layout.DesignHeight = fixed.height;
  layout.Factors = FixedFactors(fixed.factor);
  layout.Hint = QStringLiteral("%1 x %2").arg(fixed.width).arg(fixed.height);
  return layout;
}

}  // namespace zagadrix

using namespace zagadrix;

// The switches start checked until FillOptionsDialog copies the settings in; every widget must
// exist before the closing ApplyFonts measures them.
TFormOptions::TFormOptions(TKibSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  SetDialogFrame(this, Shown(texts::kOptions), 232, 166);

  CheckListBox1 = new QListWidget(this);
  CheckListBox1->setGeometry(16, 8, 200, 78);
  CheckListBox1->setUniformItemSizes(true);
  CheckListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CheckListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CheckListBox1->setTextElideMode(Qt::ElideNone);
  for (const TWindowText* entry :
       {&texts::kSound, &texts::kMusic, &texts::kOwnFont, &texts::kAskAtStart}) {
    // The order of these four entries fixes indexes 0..3, which FillOptionsDialog and
    // CheckListBox1Click rely on.
    auto* item = new QListWidgetItem(Shown(*entry), CheckListBox1);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    item->setSizeHint(QSize(0, kItemHeight));
  }
  // itemChanged fires on every toggle, so each click writes all four switches back at once.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { CheckListBox1Click(); });

  ComboBoxWSize = new QComboBox(this);
  ComboBoxWSize->setGeometry(16, 97, 200, 19);
  ComboBoxWSize->setMaxVisibleItems(22);
  // All five sizes are listed until FillOptionsDialog trims the list to the screen.
  FillSizeList(kWindowSizes);
  QPalette list = ComboBoxWSize->palette();
  for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window}) {
    list.setColor(role, kFieldPeach);
  }
  for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText}) {
    list.setColor(role, kFieldTextPurple);
  }
  ComboBoxWSize->setPalette(list);
  // activated fires only on a user choice, not on programmatic index changes, which is why
  // SelectWindowSize calls ApplyWindowSize itself.
  connect(ComboBoxWSize, &QComboBox::activated, this, [this] { ApplyWindowSize(); });

  Button1 = new TKibQuizButton(Shown(texts::kOk), this);
  Button1->setGeometry(15, 128, 200, 30);
  Button1->setAutoDefault(false);
  // Closes without accept, because each control has already written its setting as it changed.
  connect(Button1, &QPushButton::clicked, this, [this] {
    PlayClick();
    close();
  });

  ApplyDialogScheme(this);
  InstallHelpKey(this, kHelpOptions);
  ApplyFonts();
}

void TFormOptions::ApplyFonts() {
  setFont(DialogFont(kDialogFonts.options_window));
  const QString times = QString::fromLatin1(kTimesNewRoman.data(), kTimesNewRoman.size());
  // The longest entry must fit beside its check box: where the face is wider than the list
  // allows, the height goes down a pixel at a time (not below 12).
  const int room = CheckListBox1->width() - 2 * CheckListBox1->frameWidth() -
                   CheckListBox1->style()->pixelMetric(QStyle::PM_IndicatorWidth) - 10;
  // The search starts at the configured height and ends at 12; if 13 is still too wide, the loop
  // stops at 12 and uses it without measuring.
  int height = kDialogFonts.options_check_list;
  for (; height > 12; --height) {
    const QFontMetrics metrics(DialogFont(height, false, times));
    int widest = 0;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
      widest = std::max(widest, metrics.horizontalAdvance(CheckListBox1->item(i)->text()));
    }
    if (widest <= room) break;
  }
  CheckListBox1->setFont(DialogFont(height, false, times));
  // The combo box always keeps the configured height, whatever the check list ends up with.
  ComboBoxWSize->setFont(DialogFont(kDialogFonts.options_check_list, false, times));
  Button1->setFont(DialogFont(kDialogFonts.options_button));
}

void TFormOptions::FillSizeList(int entries) {
  // The old selection is kept when it still lies within the new count; otherwise entry 0 (size 1)
  // is selected.
  const int selected = ComboBoxWSize->currentIndex();
  // With signals blocked, the clear and refill below emit nothing to listeners.
  QSignalBlocker quiet(ComboBoxWSize);
  ComboBoxWSize->clear();
  for (int i = 0; i < entries; ++i) ComboBoxWSize->addItem(Shown(*kSizes[i].entry));
  ComboBoxWSize->setCurrentIndex(selected >= 0 && selected < entries ? selected : 0);
}

void TFormOptions::FillOptionsDialog() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // This is the whole screen size, not the available area that size 2 later uses.
  const QSize size = screen ? screen->size() : QSize(kDesignWidth, kDesignHeight);
  FillOptionsDialog(size.width(), size.height());
}

void TFormOptions::FillOptionsDialog(int screen_width, int screen_height) {
  {
    QSignalBlocker quiet(CheckListBox1);
    // The same order as the list entries: sound, music, font, font window.
    const bool switches[] = {settings_.Sound, settings_.Music, settings_.Font,
                             settings_.ShowFontWindow};
    for (int i = 0; i < 4; ++i) {
      CheckListBox1->item(i)->setCheckState(switches[i] ? Qt::Checked : Qt::Unchecked);
    }
  }
  // Entries are only ever cut from the end, so entry i keeps meaning size i + 1.
  FillSizeList(LargestWindowSize(screen_width, screen_height));
}

void TFormOptions::SelectWindowSize(int size) {
  const int offered = ComboBoxWSize->count();
  // Clamps to 1..offered: size 5 with three entries offered selects index 2 (size 3), and size 0
  // selects size 1.
  const int fitting = size < 1 ? 1 : size > offered ? offered : size;
  {
    // Blocked so the index change emits no signals; the size is applied once, below.
    QSignalBlocker quiet(ComboBoxWSize);
    ComboBoxWSize->setCurrentIndex(fitting - 1);
  }
  ApplyWindowSize();
}

void TFormOptions::ApplyWindowSize() {
  const int entry = ComboBoxWSize->currentIndex();
  // An empty list (index -1) gives size 1.
  settings_.WindowSize = entry < 0 ? 1 : entry + 1;
  QSize full_screen;
  if (settings_.WindowSize == 2) {
    // For full screen, the main window fills its screen and its client size becomes the design
    // size; without the hook, the primary screen's available area is used.
    full_screen = Hooks.AlignMainWindow ? Hooks.AlignMainWindow(true) : AvailableScreenArea();
  } else if (Hooks.AlignMainWindow) {
    // Any other size first tells the main window to stop filling the screen; the returned size is
    // ignored.
    Hooks.AlignMainWindow(false);
  }
  const TWindowSizeLayout layout = WindowSizeLayout(settings_.WindowSize, full_screen);
  // The design size and factors are stored before WindowSizeApplied runs, so the main window
  // rebuilds with the new values.
  DesignSize() = {layout.DesignWidth, layout.DesignHeight};
  GameLayout() = layout.Factors;
  // The empty full-screen hint clears the tool tip.
  ComboBoxWSize->setToolTip(layout.Hint);
  if (Hooks.WindowSizeApplied) Hooks.WindowSizeApplied();
}

void TFormOptions::CheckListBox1Click() {
  const auto checked = [this](int entry) {
    return CheckListBox1->item(entry)->checkState() == Qt::Checked;
  };
  settings_.Sound = checked(0);
  // The click sound plays on every toggle and is passed the new sound switch.
  PlaySoundResource(QStringLiteral("WClick"), settings_.Sound);
  // Music and fonts react only when their own switch changed, so toggling another switch neither
  // restarts the music nor reloads fonts.
  if (checked(1) != settings_.Music) {
    settings_.Music = checked(1);
    MusicPlay(settings_.Music);
  }
  if (checked(2) != settings_.Font) {
    settings_.Font = checked(2);
    SelectFontFaces(settings_.Font);
    // This dialog's fonts are refreshed before the other windows are told through the hook.
    ApplyFonts();
    if (Hooks.FontsChanged) Hooks.FontsChanged();
  }
  settings_.ShowFontWindow = checked(3);
}

void TFormOptions::showEvent(QShowEvent* event) {
  // Fonts are reapplied at each show, so a face change made since construction is measured again.
  ApplyFonts();
  QDialog::showEvent(event);
}

void TFormOptions::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  PaintDialogBackground(canvas, 0, 0, width(), height());
}
