/*
 * The main window: it builds the menu and the game screen, owns the resident dialogs, and passes
 * the letter frame's mouse events to RoundEngine. The engine and the club code call back into it
 * through the RoundView and GameWindows methods at the end of the file. Start-up runs in three
 * stages. The constructor builds hidden controls and loads the word bases, the first paint
 * schedules FirstPaint, and a click or key release during the intro calls EndIntro, which builds
 * the menu. The flags MenuShown, IntroRunning, Closing and Game().InGame decide what paintEvent
 * draws and which handlers act. The picture cache pictures_ is emptied whenever the window size
 * changes.
 */
#include "game/Kib__Form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMovie>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QUrl>

#include "SiteLinks.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Random.h"
#include "club/ClubAddresses.h"
#include "club/ClubPorts.h"
#include "club/HttpTransport.h"
#include "club/Kib_FAcc1.h"
#include "club/Kib_FChat.h"
#include "club/Kib_FServerRead.h"
#include "club/Kib_FServerWrite.h"
#include "club/Kib_FStat.h"
#include "club/UServer.h"
#include "game/GameTexts.h"
#include "game/ImageControl.h"
#include "game/Kib_FCount.h"
#include "game/Kib_FEndGame.h"
#include "game/LayoutScale.h"
#include "game/SlotCaption.h"
#include "game/WordBases.h"
#include "media/GameFont.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/QtText.h"
#include "media/Resources.h"
#include "media/Sounds.h"
#include "promo/DialogKit.h"
#include "promo/FLink.h"
#include "promo/Help.h"
#include "promo/Kib_FAbout.h"
#include "promo/Kib_FAdv.h"
#include "promo/UrlFetch.h"
#include "settings/Kib_FOptions.h"
#include "settings/Kib_FPassword.h"
#include "settings/Kib_FTopTen.h"
#include "settings/Settings.h"

using namespace zagadrix;

namespace {

// Product names for captions and hints.
const QString kProductLatin = QStringLiteral("Zagadrix");
const QString kProductName = QStringLiteral("Загадрикс");

// The menu's background colour under the main background picture.
const QColor kMenuColour(100, 0, 100);
// The orange of the word number and the help panel.
const QColor kOrange(255, 128, 64);

// The main window's texts (the Russian column of its message table).
const QString kTextNewPlayer = QStringLiteral("Новый Игрок");
const QString kTextChampions = QStringLiteral("Чемпионы");
const QString kTextOptions = QStringLiteral("Опции");
const QString kTextExit = QStringLiteral("Выход");
const QString kTextNext = QStringLiteral("Дальше");
const QString kTextClubMembers = QStringLiteral("Члены клуба");
const QString kTextRounds = QStringLiteral("Коны");
const QString kTextScore = QStringLiteral("Счет");
const QString kTextItemScore = QStringLiteral("Общий счёт");
const QString kTextItemToMenu = QStringLiteral("Выход в меню");
const QString kTextItemName = QStringLiteral("Изменить имя");
const QString kTextItemHelp = QStringLiteral("Помощь");
const QString kTextItemAbout = QStringLiteral("О Программе");
const QString kTextItemChat = QStringLiteral("Чат");
const QString kTextAskToMenu =
    QStringLiteral("Вы хотите выйти в главное меню?\nВсе данные при этом будут утеряны!");
const QString kTextAskClose =
    QStringLiteral("Вы хотите выйти из игры? Все данные при этом будут утеряны!");
const QString kTextNameChanged = QStringLiteral("Ваше имя и/или пароль были успешно изменены!");
const QString kTextNewName = QStringLiteral("Новое имя: ");
const QString kTextChatOff = QStringLiteral("Чат временно недоступен!");
const QString kTextTournamentOff = QStringLiteral("Турнир World Top Ten временно недоступен!");
const QString kTextCannotSaveOptions = QStringLiteral("Не могу сохранить опции!");
const QString kTextIncognito = QStringLiteral("Инкогнито");

// Icon bar: 48 × 48 icons, 5 pixels apart.
constexpr int kIconSize = 48;

// The start-up document's keys of this game's links.
constexpr std::string_view kStorePageKey = "Google_Play_Link_Zagadrix";

// The two mirrors of the game's page on the maker's site.
const char* const kGamePagePaths[] = {"doruv/idez.php#Label_Zagadrix",
                                      "doruv/idez.html#Label_Zagadrix"};

// Converts a single-byte game string (settings, game texts, engine messages) for Qt through
// ToQString; every such string shown in a widget goes through here.
QString Text(const std::string& cp1251) { return ToQString(cp1251); }

// Picks the button's height class from its pixel height: 60 and more gives D60, 45..59 gives D45,
// anything lower D30. For example, 50 gives D45.
THeightSB HeightFor(int height) { return height >= 60 ? D60 : height >= 45 ? D45 : D30; }

QFont UiFont(int pixel_height, bool bold) {
  QFont font(Faces().UiFace);
  // Clamped to 1 because a scaled height can round down to 0, which is not a valid pixel size for
  // QFont.
  font.setPixelSize(std::max(1, pixel_height));
  font.setBold(bold);
  return font;
}

QFont DrawFont(int pixel_height) {
  QFont font(Faces().DrawFace);
  font.setPixelSize(std::max(1, pixel_height));
  return font;
}

// The font the slot captions are measured in: the fixed face at height 11.
QFont MeasureFont() {
  // Slot captions are always measured in this face at height 11, whatever font ApplyFonts later
  // gives the slot buttons.
  QFont font(Faces().FixedFace);
  font.setPixelSize(11);
  font.setFixedPitch(true);
  font.setStyleHint(QFont::Monospace);
  return font;
}

}  // namespace

// Members are built in declaration order. club_file_ uses folder_, and context_ refers to
// club_file_ and club_, so all of these must be declared before context_. With no program folder
// in the setup, the executable's folder is used, and with no club the default ClubGame().
TForm1::TForm1(TForm1Setup setup, QWidget* parent)
    : QWidget(parent),
      setup_(std::move(setup)),
      folder_(setup_.ProgramFolder.empty() ? ExeDir() : setup_.ProgramFolder),
      club_(setup_.Club ? *setup_.Club : club::ClubGame()),
      club_file_(folder_ + std::string(kClubFileName), static_cast<GameWindows&>(*this)),
      context_{Game(),
               CurrentGame(),
               club_file_,
               GameWordBases(),
               GameRandom(),
               club_,
               static_cast<GameWindows&>(*this)} {
  // Both ApplyStartupLinks here and LoadSettings in FirstPaint read the start-up document, so a
  // default fetcher is filled in when the setup brings none.
  if (!setup_.StartupDocument) setup_.StartupDocument = StartupDocumentFetcher();
  // The menu's background is decoded on the second core while the window is made.
  PrefetchMainBackground();
  // The engine keeps references to context_, to this window as its RoundView and to the layout
  // factors, so it must not be used after the window is gone.
  engine_ = std::make_unique<RoundEngine>(context_, static_cast<RoundView&>(*this), GameLayout());

  // 1–2: the window, its names and constants.
  setWindowTitle(kProductName);
  // There is no maximise button; together with setFixedSize this leaves the size to the options
  // dialog, through WindowSizeApplied.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  // 3: pictures are resized smoothly.
  SmoothPictures = true;
  // 4: the game font.
  InstallGameFont();
  // 5: the links and the news of the start-up document.
  ApplyStartupLinks(Settings(), setup_.StartupDocument);
  // 6: the controls, all hidden, on silver.
  setFixedSize(kDesignWidth, kDesignHeight);
  // Silver stays the window colour until BuildMenu switches to kMenuColour.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kSilver);
  setPalette(palette);
  // CreateControls comes before CreatePopupMenu and before the dialogs, and leaves every control
  // hidden.
  CreateControls();
  CreatePopupMenu();
  // paintEvent draws nothing while Closing is true, so the flag is cleared before the first paint.
  Closing = false;

  // The resident dialogs, in the order the program makes them.
  FormPassword = new TFormPassword(Game(), Settings(), this);
  FormAbout = new TFormAbout(this);
  FormOptions = new TFormOptions(Settings(), this);
  FormTopTen = new TFormTopTen(this);
  FormEndGame = new TFormEndGame(Game(), this);
  FormCount = new TFormCount(Game(), this);
  FormFont = new TFormFont(font_choice_, this);
  FormAdv = new TFormAdv(this);
  // These hooks let the dialogs call back into the window. The options dialog asks for the
  // fill-screen size, reports an applied size and asks for fonts to be reapplied.
  FormTopTen->ReadLines = [this] { return club_file_.ReadLines(); };
  FormOptions->Hooks.AlignMainWindow = [this](bool fill) { return AlignMainWindow(fill); };
  FormOptions->Hooks.WindowSizeApplied = [this] { WindowSizeApplied(); };
  FormOptions->Hooks.FontsChanged = [this] { ApplyFonts(); };
  // The club window slots are set only here, but every caller checks that a slot is set before
  // calling it.
  ClubWindows.AccountWindow = [this](bool game_mode) { OpenAccountWindow(this, game_mode); };
  ClubWindows.StatisticsWindow = [this] { zagadrix::OpenStatisticsWindow(this, folder_); };
  ClubWindows.ChatWindow = [this] { zagadrix::OpenChatWindow(this); };
  ClubWindows.WorldTopTenWindow = [this] { zagadrix::OpenWorldTopTenWindow(this); };
  ClubWindows.ResultWindow = [this](int score) { zagadrix::OpenResultWindow(this, score); };

  // Timer1 at 20 ms moves the intro on a frame at a time. Timer2 checks once a second whether the
  // music needs restarting.
  connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  connect(&Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
  Timer1.setInterval(20);
  Timer2.setInterval(1000);

  // 7: the word bases.
  const Status loaded = GameWordBases().LoadWordBases(WordContainerResource());
  // On a damaged word container the error is shown and the constructor returns with ready_ still
  // false. FirstPaint then does nothing, so neither the intro nor the menu ever appears.
  if (!loaded.ok()) {
    QMessageBox::critical(
        this, windowTitle(),
        QStringLiteral("Словари игры повреждены: ") + QString::fromStdString(loaded.reason()));
    return;
  }
  // 8: GamePrefix, the prefix of the club's result fields, is fixed in the request frame.
  ready_ = true;
}

TForm1::~TForm1() {
  // Timers and movies are stopped first so that no timeout or frame update reaches a window that
  // is being torn down.
  Timer1.stop();
  Timer2.stop();
  for (QMovie* movie : movies_) {
    if (movie) movie->stop();
  }
}

// ---------------------------------------------------------------------------------------------
// Controls

void TForm1::CreateControls() {
  // Image1 covers the whole design area and carries the intro picture; releasing the mouse on it
  // ends the intro early.
  Image1 = new TImageControl(this);
  Image1->Place(0, 0, kDesignWidth, kDesignHeight);
  Image1->OnMouseUp = [this](int, int) {
    if (IntroRunning) EndIntro();
  };

  ImageCa = new TImageControl(this);
  // Buttons never take focus and are never auto-default, so key presses and releases reach the
  // window itself. F1 help and ending the intro with a key rely on this.
  const auto make_button = [this](const QString& caption) {
    auto* button = new TKibQuizButton(caption, this);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    ApplyButtonScheme(button);
    return button;
  };
  Panel1 = make_button(kTextClubMembers);
  Panel2 = make_button(kTextRounds);
  Panel3 = make_button(kTextScore);
  // The three panels are captions over the slot list and are disabled so that clicks on them do
  // nothing.
  for (TKibQuizButton* panel : {Panel1, Panel2, Panel3}) panel->setEnabled(false);
  // Slot numbers run from 1 and are captured by value for each button; the button is stored at
  // index slot − 1, the same index slot_lines_ uses.
  for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
    TKibQuizButton* button = make_button(QString());
    button->setColorSB(DOrang);
    connect(button, &QPushButton::clicked, this, [this, slot] { SlotButtonClick(slot); });
    SlotButtons[slot - 1] = button;
  }
  Button6 = make_button(kTextNewPlayer);
  Button9 = make_button(kTextChampions);
  Button10 = make_button(kTextOptions);
  Button11 = make_button(kTextExit);
  connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
  connect(Button9, &QPushButton::clicked, this, [this] {
    PlayClick();
    FormTopTen->exec();
  });
  connect(Button10, &QPushButton::clicked, this, [this] {
    PlayClick();
    FormOptions->exec();
  });
  connect(Button11, &QPushButton::clicked, this, [this] {
    PlayClick();
    close();
  });

  // The names and the label pointers line up by index. Both upper labels use the same movie
  // resource, but each gets its own QMovie.
  const char* const movie_names[] = {"GSv", "GSv", "GLeft", "GRight"};
  QLabel** animations[] = {&RxGIFAnSvLeft, &RxGIFAnSvRight, &RxGIFAnMan, &RxGIFAnClock};
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(this);
    label->setAttribute(Qt::WA_TranslucentBackground);
    movies_[i] = new QMovie(ResourcePath(QString::fromLatin1(movie_names[i])), QByteArray(), this);
    movies_[i]->setCacheMode(QMovie::CacheAll);
    label->setMovie(movies_[i]);
    *animations[i] = label;
  }

  // Icons act on mouse release through OnMouseUp; the click function is moved into the handler.
  const auto make_icon = [this](const QString& hint, std::function<void()> click) {
    auto* icon = new TImageControl(this);
    icon->setCursor(Qt::PointingHandCursor);
    icon->setToolTip(hint);
    icon->OnMouseUp = [click = std::move(click)](int, int) { click(); };
    return icon;
  };
  ImOnLineL = make_icon(QStringLiteral("Больше игр!"), [this] {
    PlayClick();
    FormAdv->exec();
  });
  ImageAn = make_icon(QStringLiteral("Скачать ") + kProductLatin + QStringLiteral(".apk"),
                      [this] { ImageAnClick(); });
  ImAc = make_icon(QString(), [this] { ImAcClick(); });
  ImOnLineR = make_icon(QStringLiteral("\"") + kProductLatin + QStringLiteral("\" на Google Play"),
                        [this] { ImOnLineRClick(); });
  ImHp = make_icon(kTextItemHelp, [this] { ImHpClick(); });
  ImSt = make_icon(QStringLiteral("Статистика"), [this] {
    PlayClick();
    if (ClubWindows.StatisticsWindow) ClubWindows.StatisticsWindow();
  });
  ImCh = make_icon(QStringLiteral("Kib-Чат"), [this] { ChatClick(true); });
  ImWT = make_icon(QStringLiteral("World Top Ten"), [this] { ImWTClick(); });

  ImageBase = new TImageControl(this);
  ImageBase->setToolTip(Text(Shown(kTextBadgeHint)));
  ImageRamka = new TImageControl(this);
  // Letter-frame clicks and moves reach the engine only while a game runs; the engine itself also
  // refuses clicks during an exchange.
  ImageRamka->OnMouseUp = [this](int x, int y) {
    if (Game().InGame) engine_->ClickCell(x, y);
  };
  ImageRamka->OnMouseMove = [this](int x, int y) {
    if (Game().InGame) engine_->HoverCell(x, y);
  };
  ImageHelp = new TImageControl(this);
  ImGeld = new TImageControl(this);
  ImTick = new TImageControl(this);
  Button8 = make_button(kTextExit);
  ButtonN = make_button(kTextNext);
  // Both game-screen buttons are red and use the tallest height class.
  for (TKibQuizButton* button : {Button8, ButtonN}) {
    button->setColorSB(DRed);
    button->setHeightSB(D60);
  }
  connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
  connect(ButtonN, &QPushButton::clicked, this, [this] { engine_->NextRound(); });

  // Everything starts hidden: the intro shows Image1 later, and BuildMenu or BuildGameScreen show
  // their own controls.
  Image1->hide();
  ShowMenuControls(false);
  ShowGameControls(false);
}

void TForm1::CreatePopupMenu() {
  PopupMenu1 = new QMenu(this);
  // Each popup item gets a 24-pixel icon from the resources next to its text.
  const auto add = [this](const QString& text, const char* icon) {
    QAction* item = PopupMenu1->addAction(
        QIcon(QPixmap::fromImage(ResourceImage(QString::fromLatin1(icon)))), text);
    return item;
  };
  ItemScore = add(kTextItemScore, "PopupScore24");
  ItemToMenu = add(kTextItemToMenu, "PopupMenu24");
  ItemName = add(kTextItemName, "PopupName24");
  PopupMenu1->addSeparator();
  ItemHelp = add(kTextItemHelp, "PopupHelp24");
  ItemAbout = add(kTextItemAbout, "PopupAbout24");
  PopupMenu1->addSeparator();
  ItemChat = add(kTextItemChat, "PopupChat24");
  connect(ItemScore, &QAction::triggered, this, [this] {
    PlayClick();
    FormCount->exec();
  });
  connect(ItemToMenu, &QAction::triggered, this, &TForm1::ItemToMenuClick);
  connect(ItemName, &QAction::triggered, this, &TForm1::ItemNameClick);
  connect(ItemHelp, &QAction::triggered, this, [] {
    PlayClick();
    ShowHelpTopic(kHelpContents);
  });
  connect(ItemAbout, &QAction::triggered, this, [this] {
    PlayClick();
    FormAbout->exec();
  });
  connect(ItemChat, &QAction::triggered, this, [this] { ChatClick(false); });
  // The game items start disabled; contextMenuEvent sets them again each time the menu opens.
  SetGameItemsEnabled(false);
}

// Changing the name is allowed only in a game whose account state is below kRatedGame, so a rated
// game keeps its name.
void TForm1::SetGameItemsEnabled(bool enabled) {
  ItemScore->setEnabled(enabled);
  ItemToMenu->setEnabled(enabled);
  ItemName->setEnabled(enabled && Game().AccountState < kRatedGame);
}

// Besides the captions, an empty player name is replaced by the incognito text, stored back in the
// settings' single-byte form.
void TForm1::SetCaptions() {
  setWindowTitle(kProductName);
  Button6->setText(kTextNewPlayer);
  Button9->setText(kTextChampions);
  Button10->setText(kTextOptions);
  Button11->setText(kTextExit);
  FormOptions->setWindowTitle(kTextOptions);
  if (Settings().NameOfPlayer.empty()) Settings().NameOfPlayer = FromQString(kTextIncognito);
}

// ---------------------------------------------------------------------------------------------
// Start-up

void TForm1::paintEvent(QPaintEvent*) {
  // The rest of start-up opens modal windows of its own, so it is queued by a zero timer to run
  // after this paint; first_paint_done_ makes sure it is queued once.
  if (!first_paint_done_) {
    first_paint_done_ = true;
    // The rest of the start opens windows of its own, so it runs just after this paint.
    QTimer::singleShot(0, this, &TForm1::FirstPaint);
  }
  if (Closing) return;
  QPainter painter(this);
  // The background picture is drawn only in the menu or a game; at every other time the window is
  // black like the intro.
  if (MenuShown || Game().InGame) {
    painter.drawImage(0, 0, MainBackground());
  } else {
    // Before the intro (under the font window, say) and around it: the intro's own black.
    painter.fillRect(rect(), Qt::black);
  }
}

void TForm1::FirstPaint() {
  // Nothing starts after a failed word-base load in the constructor.
  if (!ready_) return;
  // 1: the settings and the club switches.
  LoadSettings(Settings(), folder_ + std::string(kSettingsFileName), setup_.StartupDocument);
  // 2: the font window.
  if (Settings().ShowFontWindow) {
    // The choice is copied in before the modal font window and copied back after it closes; its
    // "show" switch can turn the window off for later starts.
    font_choice_ = {Settings().Font, Settings().ShowFontWindow};
    FormFont->exec();
    Settings().Font = font_choice_.Font;
    Settings().ShowFontWindow = font_choice_.ShowFontWindow;
  }
  // 3: fonts and the intro.
  IntroRunning = true;
  // Font faces are selected before the intro is built, since the intro is built with the chosen
  // font.
  SelectFontFaces(Settings().Font);
  ApplyFonts();
  intro_.Build(kDesignWidth, kDesignHeight, Settings().Font);
  Image1->SetCanvas(intro_.Picture());
  Image1->show();
  Image1->raise();
  setFocus();
  Timer1.setInterval(20);
  Timer1.start();
  Timer2.start();
  // 4: the club file; the program ends when it is missing or faulty.
  if (!club_file_.CheckClubFile()) {
    Terminate();
    return;
  }
  // 5: the options and the captions.
  FormOptions->FillOptionsDialog();
  SetCaptions();
  // 6: the start-up news.
  const TStartupNews& news = Settings().StartupNews;
  if (news.Show) zagadrix::ShowMessageWindow(news.Text1, news.Text2, news.Text3);
  // 7–8: the start count and the remembered club account.
  if (setup_.ContactClubAtStart) {
    // Contact with the club happens only when the setup asks for it. When CountStart returns true
    // the settings are saved at once, and a failed save is reported but does not stop start-up.
    if (club::CountStart(club::SharedHttpClient(), club::Addresses().Stats(), GameId,
                         club_file_.InstallationMark(), Settings().Stat1)) {
      if (!SaveSettings(Settings(), folder_ + std::string(kSettingsFileName)).ok()) {
        QMessageBox::critical(this, windowTitle(), kTextCannotSaveOptions);
      }
    }
    club::SignInAtStart();
  }
  // 9: the music. Opening the sound device and the music file waits until the intro is on
  // screen; with sound and music off the device is opened by the first sound that plays.
  QTimer::singleShot(0, this, [this] {
    // This second deferred step can run after the window has already started closing, hence the
    // Closing check. The device is warmed up at once only when sound or music is on.
    if (Closing) return;
    WarmUpAudio(Settings().Sound || Settings().Music);
    if (PrepareMusic() && Settings().Music) MusicPlay(true);
  });
}

void TForm1::Terminate() {
  // Setting Closing and clearing IntroRunning stops paintEvent and Timer1Timer. exit(1) leaves the
  // event loop with status 1.
  terminated_ = true;
  Timer1.stop();
  Timer2.stop();
  IntroRunning = false;
  Closing = true;
  hide();
  QCoreApplication::exit(1);
}

// ---------------------------------------------------------------------------------------------
// Timers and the intro

void TForm1::Timer1Timer() {
  // Timer1 keeps running after the intro, because EndIntro and the menu start it again, but once
  // the intro is over each tick returns here at once.
  if (!IntroRunning) return;
  intro_.Tick();
  Image1->SetCanvas(intro_.Picture());
}

// Music is restarted only while the intro or the menu is shown, never during a game.
void TForm1::Timer2Timer() { RestartMusicIfStopped(Settings().Music, IntroRunning || MenuShown); }

void TForm1::EndIntro() {
  // A mouse release on Image1 and a key release can both arrive; the guard makes the second call
  // do nothing.
  if (!IntroRunning) return;
  Timer1.stop();
  intro_.Free();
  IntroRunning = false;
  Image1->hide();
  Image1->SetCanvas(QImage());
  // Leaving the intro applies the saved window size first, so the background and the menu are
  // built at the final design size.
  FormOptions->SelectWindowSize(Settings().WindowSize);
  LoadMainBackground(DesignSize().Width, DesignSize().Height);
  BuildMenu();
  Timer1.start();
  MenuShown = true;
  update();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // F1 opens the current help topic, which moves between the menu topic and whatever the engine
  // sets through SetHelpTopic.
  if (event->key() == Qt::Key_F1) {
    ShowHelpTopic(help_topic_);
    return;
  }
  QWidget::keyPressEvent(event);
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
  // Any key release during the intro ends it and is consumed; otherwise Qt handles it as usual.
  if (IntroRunning) {
    EndIntro();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Sizes and fonts

QSize TForm1::AlignMainWindow(bool fill_screen) {
  // Without fill, the current client size is returned unchanged. With fill, the window moves to
  // the top-left of the available area and the client size is the area minus the window
  // decoration. For example, an area of 1920 × 1040 with a frame adding 16 × 39 gives 1904 × 1001.
  // With no screen at all, 1024 × 768 is assumed.
  if (!fill_screen) return size();
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const int frame_width = frameGeometry().width() - width();
  const int frame_height = frameGeometry().height() - height();
  move(area.topLeft());
  return QSize(area.width() - frame_width, area.height() - frame_height);
}

void TForm1::CentreOnScreen() {
  if (Settings().WindowSize == 2) return;  // full screen keeps its place
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize outer = frameGeometry().size();
  // The window is centred on the whole screen with halves rounded to even. For example, a screen
  // 1920 wide and a window 803 wide give 558.5, which becomes 558.
  move(area.left() + static_cast<int>(RoundHalfEven((area.width() - outer.width()) / 2.0L)),
       area.top() + static_cast<int>(RoundHalfEven((area.height() - outer.height()) / 2.0L)));
}

void TForm1::WindowSizeApplied() {
  // Cached pictures are keyed by pixel size or control position, which both change with the window
  // size, so the cache is emptied before anything is drawn again.
  pictures_.clear();
  setFixedSize(DesignSize().Width, DesignSize().Height);
  LoadMainBackground(DesignSize().Width, DesignSize().Height);
  ApplyFonts();
  if (MenuShown) BuildMenu();
  // A game in progress gets its controls placed again and the round redrawn in its present state.
  if (Game().InGame) {
    PlaceGameControls();
    RedrawRound();
  }
  update();
}

void TForm1::ApplyFonts() {
  const LayoutFactors& f = GameLayout();
  const int size = Settings().WindowSize;
  // All command buttons and panels share one bold font; the next-round button and the slot buttons
  // get their own heights from the layout.
  const QFont command = UiFont(CommandButtonFontHeight(f, size, Settings().Font), true);
  for (TKibQuizButton* button :
       {Button6, Button9, Button10, Button11, Panel1, Panel2, Panel3, Button8}) {
    button->setFont(command);
  }
  ButtonN->setFont(UiFont(NextButtonFontHeight(f, size), true));
  const SlotButtonFont slot = SlotButtonFontFor(f, size);
  // SlotButtonFontFor decides between the game's fixed face and Courier New; either way the font
  // is marked fixed-pitch.
  QFont slot_font(slot.face == SlotButtonFont::Face::kFixedFace
                      ? Faces().FixedFace
                      : QString::fromLatin1(kCourierNew.data(), kCourierNew.size()));
  slot_font.setPixelSize(slot.height);
  slot_font.setBold(slot.bold);
  slot_font.setFixedPitch(true);
  slot_font.setStyleHint(QFont::Monospace);
  for (TKibQuizButton* button : SlotButtons) button->setFont(slot_font);
}

// ---------------------------------------------------------------------------------------------
// The menu

void TForm1::BuildMenu() {
  // 1: size, place, colour.
  setFixedSize(DesignSize().Width, DesignSize().Height);
  // Centring needs the final fixed size, so it follows setFixedSize.
  CentreOnScreen();
  SetGameItemsEnabled(false);
  Image1->hide();
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kMenuColour);
  setPalette(palette);
  ApplyFonts();
  // Controls are placed before DrawIcons, because the icon pictures are drawn using each icon's
  // position.
  PlaceMenuControls();
  DrawIcons();
  // Slot captions are read again from the club file every time the menu is built.
  FillSlotCaptions();
  ShowGameControls(false);
  ShowMenuControls(true);
  update();
}

void TForm1::PlaceMenuControls() {
  const LayoutFactors& f = GameLayout();
  // 2: the title picture, a little lower in the small window.
  const int title_size_w = ScaleSize(400), title_size_h = ScaleSize(100);
  const int title_left = ScaleX(180, 400);
  // A FactorSize of exactly 1.0 puts the title 12 pixels lower.
  const int title_top = ScaleY(10, 100) + (f.FactorSize == 1.0 ? 12 : 0);
  ImageCa->Place(title_left, title_top, title_size_w, title_size_h);
  DrawPngResource(QStringLiteral("Caption"), ImageCa->Canvas, true, 0, 0, 0, 0, title_left,
                  title_top);
  ImageCa->update();

  // 3: buttons and panels by the axes.
  const int height = MenuButtonHeight(f);
  // The height class follows the pixel height, so the button picture matches the scaled button.
  const auto place = [&](TKibQuizButton* button, int x, int y, int w) {
    button->setHeightSB(HeightFor(height));
    button->setGeometry(AxisX(f, x), AxisY(f, y), AxisWidth(f, w), height);
  };
  // Slot buttons lie 36 design pixels apart, starting at design y 180.
  for (int i = 0; i < kSaveSlotCount; ++i) place(SlotButtons[i], 175, 180 + 36 * i, 410);
  place(Button6, 275, 380, 210);
  place(Panel1, 175, 140, 220);
  place(Panel2, 395, 140, 70);
  // Panel3 runs from its own axis position to the right edge of the slot buttons, so the panel row
  // ends flush with the slot list.
  const int slot_right = AxisX(f, 175) + AxisWidth(f, 410);
  Panel3->setHeightSB(HeightFor(height));
  Panel3->setGeometry(AxisX(f, 465), AxisY(f, 140), EvenWidth(slot_right - AxisX(f, 465)), height);
  place(Button9, 25, 200, 124);
  place(Button10, 610, 200, 124);
  place(Button11, 318, 435, 124);

  // 4: the animations at their own size, their centres following the axes.
  const struct {
    QLabel* label;
    int x, y, w, h;
  } animations[] = {{RxGIFAnSvLeft, 18, 65, 139, 108},
                    {RxGIFAnSvRight, 603, 65, 139, 108},
                    {RxGIFAnMan, 12, 240, 150, 250},
                    {RxGIFAnClock, 598, 240, 150, 250}};
  for (const auto& a : animations) {
    // Animations keep their native pixel size; only their positions follow the layout.
    a.label->setGeometry(NativeX(f, a.x, a.w), NativeY(f, a.y, a.h), a.w, a.h);
  }
  for (QMovie* movie : movies_) movie->start();

  // 5: the icon bar, unscaled.
  const int client_width = width();
  ImOnLineL->Place(5, 5, kIconSize, kIconSize);
  ImageAn->Place(58, 5, kIconSize, kIconSize);
  ImAc->Place(111, 5, kIconSize, kIconSize);
  ImOnLineR->Place(164, 5, kIconSize, kIconSize);
  ImHp->Place(client_width - 212, 5, kIconSize, kIconSize);
  ImSt->Place(client_width - 159, 8, kIconSize, kIconSize);
  ImCh->Place(client_width - 106, 8, kIconSize, kIconSize);
  ImWT->Place(client_width - 53, 5, kIconSize, kIconSize);
}

void TForm1::DrawIcons() {
  const auto draw = [](TImageControl* icon, const char* picture) {
    DrawPngResource(QString::fromLatin1(picture), icon->Canvas, true, 0, 0, 0, 0, icon->x(),
                    icon->y());
    icon->update();
  };
  draw(ImOnLineL, "AdvR");
  draw(ImageAn, "Android");
  draw(ImOnLineR, "AdvEr");
  draw(ImCh, "GChat048");
  draw(ImWT, "Earth48");
  // The help and statistics icons keep their own pictures, drawn transparently.
  const auto keep = [](TImageControl* icon, const char* picture) {
    icon->Canvas.fill(Qt::transparent);
    QPainter painter(&icon->Canvas);
    painter.drawImage(QRect(0, 0, kIconSize, kIconSize),
                      ResourceImage(QString::fromLatin1(picture)));
    icon->update();
  };
  keep(ImHp, "GHelp48");
  keep(ImSt, "GStat48");
  DrawAccountIcon();
}

void TForm1::DrawAccountIcon() {
  DrawPngResource(QStringLiteral("Account48"), ImAc->Canvas, true, 0, 0, 0, 0, ImAc->x(),
                  ImAc->y());
  // The lamp and the hint follow the account state: yellow when signed in, green in a rated game,
  // and red for every other state.
  const int state = Game().AccountState;
  const char* lamp = "LampR24";
  QString hint = QStringLiteral("Вы не вошли в свой аккаунт!");
  if (state == kAccountSignedIn) {
    lamp = "LampY24";
    hint = QStringLiteral("Вы вошли в свой аккаунт!");
  } else if (state == kRatedGame) {
    lamp = "LampG24";
    hint = QStringLiteral("Идет игра на рейтинг!");
  }
  DrawPngResource(QString::fromLatin1(lamp), ImAc->Canvas, false, 24, 48, 0, 24);
  ImAc->setToolTip(hint);
  ImAc->update();
}

void TForm1::FillSlotCaptions() {
  const QFontMetrics metrics(MeasureFont());
  // Each caption is shortened to fit, using widths measured in MeasureFont.
  const CaptionWidth width = [&metrics](const std::string& caption) {
    return metrics.horizontalAdvance(ToQString(caption));
  };
  for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
    // The raw slot line is kept in slot_lines_; OpenSaveSlot reads it there instead of reading the
    // club file again.
    slot_lines_[slot - 1] = club_file_.ReadSlot(slot);
    TKibQuizButton* button = SlotButtons[slot - 1];
    button->setColorSB(DOrang);
    button->setText(Text(ShortenSlotCaption(SlotCaption(slot_lines_[slot - 1]), width)));
  }
  // 7: the club account's entry.
  if (Game().AccountState > kNoAccount) {
    TKibGame totals;
    if (club_.ReadGameTotals(totals)) {
      CurrentGame() = totals;
      TKibQuizButton* button = SlotButtons[kSaveSlotCount - 1];
      button->setColorSB(DRed);
      button->setText(Text(AccountCaption(club_.AccountNick(), totals.KonL, totals.Score)));
    }
  }
}

void TForm1::ShowMenuControls(bool shown) {
  QWidget* controls[] = {ImageCa,    Panel1,       Panel2,    Panel3,        Button6,
                         Button9,    Button10,     Button11,  RxGIFAnSvLeft, RxGIFAnSvRight,
                         RxGIFAnMan, RxGIFAnClock, ImOnLineL, ImageAn,       ImAc,
                         ImHp,       ImSt,         ImCh,      ImWT};
  for (QWidget* control : controls) control->setVisible(shown);
  for (TKibQuizButton* button : SlotButtons) button->setVisible(shown);
  // The store icon appears only when the start-up document supplied a store link.
  ImOnLineR->setVisible(shown && !Settings().StorePageLink.empty());
  // Movies run only while the menu is visible.
  for (QMovie* movie : movies_) {
    if (shown) {
      movie->start();
    } else {
      movie->stop();
    }
  }
}

void TForm1::ShowGameControls(bool shown) {
  for (QWidget* control : std::initializer_list<QWidget*>{ImageBase, ImageRamka, ImageHelp, ImGeld,
                                                          ImTick, Button8, ButtonN}) {
    control->setVisible(shown);
  }
}

// ---------------------------------------------------------------------------------------------
// Menu handlers

void TForm1::SlotButtonClick(int slot) {
  // With a club account the last slot is the account's entry and opens the club game instead of a
  // saved game.
  if (slot == kSaveSlotCount && Game().AccountState > kNoAccount) {
    ClubGameClick();
    return;
  }
  OpenSaveSlot(slot);
}

void TForm1::OpenSaveSlot(int slot) {
  const std::string& line = slot_lines_[slot - 1];
  // An empty slot does nothing, not even the click.
  if (IsEmptySlot(line)) return;
  // StartAcceptedGame runs only when the password dialog accepts the saved game.
  if (FormPassword->OpenSavedGame(slot, line)) StartAcceptedGame();
}

void TForm1::Button6Click() {
  if (FormPassword->OpenNewPlayer()) StartAcceptedGame();
}

void TForm1::StartAcceptedGame() {
  // The flags change before SetUpRound(true), which builds the game screen, so paintEvent and the
  // frame's mouse handlers already see a game in progress.
  MenuShown = false;
  Game().InGame = true;
  engine_->SetUpRound(true);
}

void TForm1::ClubGameClick() {
  // The state and nick are remembered so the menu is rebuilt only when the account window changed
  // one of them.
  const int state_before = Game().AccountState;
  const std::string nick_before = club_.AccountNick();
  rated_play_offered_ = true;
  // The rated-game flag is cleared before the account window opens in game mode.
  club::Club().RatedGameRunning = false;
  if (ClubWindows.AccountWindow) ClubWindows.AccountWindow(true);
  // Leaving the account window in the rated state starts a club game only if BeginClubGame
  // succeeds. On failure the icon and menu are redrawn, and nothing else happens.
  if (Game().AccountState == kRatedGame) {
    if (BeginClubGame(context_)) {
      club_.SetRatedGameRunning(true);
      Game().PlayerSlot = kClubAccountSlot;
      StartAcceptedGame();
    } else {
      DrawAccountIcon();
      BuildMenu();
    }
    return;
  }
  if (Game().AccountState != state_before || club_.AccountNick() != nick_before) {
    DrawAccountIcon();
    BuildMenu();
  }
}

void TForm1::ImAcClick() {
  PlayClick();
  const int state_before = Game().AccountState;
  const std::string nick_before = club_.AccountNick();
  rated_play_offered_ = false;
  if (ClubWindows.AccountWindow) ClubWindows.AccountWindow(false);
  DrawAccountIcon();
  // The icon is always redrawn, since the lamp can change even when neither state nor nick does;
  // the menu is rebuilt only on a change.
  if (Game().AccountState != state_before || club_.AccountNick() != nick_before) BuildMenu();
}

void TForm1::ImageAnClick() {
  PlaySoundResource(QStringLiteral("WClick"), true);
  const std::string& link = Settings().DownloadLink;
  if (link.empty()) {
    zagadrix::ShowMessageWindow(QStringLiteral("\"Загадрикс\" в формате Apk временно недоступен!"));
    return;
  }
  const QString url = Text(link);
  // The file name is the text after the last "/", and the extension is the text after its last
  // ".". For example, a link ending in "/game.apk" suggests "game.apk" in the program folder with
  // the filter "apk (*.apk)".
  const QString file = url.mid(url.lastIndexOf('/') + 1);
  const QString extension = file.mid(file.lastIndexOf('.') + 1);
  const QString target = QFileDialog::getSaveFileName(
      this, QString(), QString::fromStdString(folder_) + file,
      extension + QStringLiteral(" (*.") + extension + QStringLiteral(")"));
  // A cancelled save dialog returns before anything is downloaded.
  if (target.isEmpty()) return;
  // No body means no connection; a failed write is reported as a disk error. The file is written
  // atomically, so a failed write does not replace an existing file with a partial one.
  if (const auto body = FetchUrl(link)) {
    if (!WriteFileAtomic(target.toStdString(), *body).ok()) {
      QMessageBox::critical(this, windowTitle(), Text(Shown(kTextDiskWriteError)));
    }
  } else {
    ShowMessageWindow(Shown(kTextNoConnection));
  }
}

void TForm1::ImOnLineRClick() {
  PlaySoundResource(QStringLiteral("WClick"), true);
  const std::string& link = Settings().StorePageLink;
  if (link.empty()) {
    zagadrix::ShowMessageWindow(
        QStringLiteral("\"Загадрикс\" на Google Play временно недоступен!"));
    return;
  }
  ShellOpen(QUrl(Text(link)));
}

void TForm1::ImHpClick() {
  PlayClick();
  // One of the two mirror paths is chosen by GameRandom and appended to the site address.
  const int mirror = GameRandom().Random(2);
  ShellOpen(
      QUrl(QString::fromUtf8(config::kSiteUrl) + QString::fromLatin1(kGamePagePaths[mirror])));
}

void TForm1::ChatClick(bool with_sound) {
  // The icon plays the click sound itself; the popup item calls this without sound.
  if (with_sound) PlayClick();
  if (Settings().ChatOn && ClubWindows.ChatWindow) {
    ClubWindows.ChatWindow();
    return;
  }
  zagadrix::ShowMessageWindow(kTextChatOff);
}

void TForm1::ImWTClick() {
  PlayClick();
  if (Settings().TournamentOn && ClubWindows.WorldTopTenWindow) {
    ClubWindows.WorldTopTenWindow();
    return;
  }
  zagadrix::ShowMessageWindow(kTextTournamentOff);
}

// ---------------------------------------------------------------------------------------------
// The game screen

void TForm1::BuildGameScreen() {
  // The menu music stops for the game screen.
  if (Settings().Music) MusicPlay(false);
  SetGameItemsEnabled(true);
  ShowMenuControls(false);
  PlaceGameControls();
  ShowGameControls(true);
  update();
}

void TForm1::PlaceGameControls() {
  const LayoutFactors& f = GameLayout();
  const int client_width = width();
  // The 438 × 316 design frame is centred horizontally, the 330 × 95 help panel below it. The
  // score and round panels sit left and right of the frame, and both game buttons sit at design y
  // 250 with a fixed height of 60.
  const int frame_left = CentredLeft(f, client_width, 438);
  const int frame_top = ScaleY(48, 316);
  ImageRamka->Place(frame_left, frame_top, ScaleSize(438), ScaleSize(316));
  ImageHelp->Place(CentredLeft(f, client_width, 330), ScaleY(380, 95), ScaleSize(330),
                   ScaleSize(95));
  const int frame_right = frame_left + ImageRamka->width();
  ImGeld->Place(LeftOfFrame(f, frame_left, 150), ScaleY(100, 50), ScaleSize(150), ScaleSize(50));
  ImTick->Place(RightOfFrame(f, frame_right, client_width, 150), ScaleY(100, 50), ScaleSize(150),
                ScaleSize(50));
  const int button_width = EvenWidth(ScaleSize(90));
  Button8->setGeometry(LeftOfFrame(f, frame_left, 90), ScaleY(250, 60), button_width, 60);
  ButtonN->setGeometry(RightOfFrame(f, frame_right, client_width, 90), ScaleY(250, 60),
                       button_width, 60);
  // The badge sits near the top-right corner of the design area.
  ImageBase->Place(ScaleX(695, 50), ScaleY(10, 50), ScaleSize(50), ScaleSize(50));
}

// Draws the round on screen again in its present state (after a change of window size).
void TForm1::RedrawRound() {
  const GameState& s = Game();
  // Before the first round there is nothing to redraw.
  if (s.Round < 1) return;
  RoundEngine& engine = *engine_;
  ShowBadge();
  // Odd and even rounds show different help texts.
  ShowEmptyRound(s.Round % 2 == 1);
  const CellGeometry g = engine.Geometry();
  const int first = FirstLetterColumn(engine.TargetGrid);
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      const char letter = engine.PlayGrid[row - 1][column - 1];
      if (letter == kEmptyCell) continue;
      // The selected cell is drawn selected even when its letter is right. Otherwise a right
      // letter is green only where ShowsGreen allows it. For example, on an even round whose words
      // begin in column 3, a right letter in column 5 keeps the plain frame, while one in column 3
      // turns green.
      CellFrame frame = CellFrame::kLetter;
      if (row == engine.SelectedRow && column == engine.SelectedColumn) {
        frame = CellFrame::kSelected;
      } else if (letter == engine.TargetGrid[row - 1][column - 1] &&
                 ShowsGreen(s.Round, column, first)) {
        frame = CellFrame::kCorrect;
      }
      const int left = g.CellLeft(column), top = g.CellTop(row);
      DrawCell({row, column, frame, letter, g.CellRectAt(left, top),
                g.TileRectAt(left, top, GameLayout())});
    }
  }
  // The word number and score panels are drawn last, over the freshly composed pictures.
  ShowWordNumber(GameWordBases().WordNumber);
  ShowScorePanels(s.CurrentScore, s.Round);
}

QImage TForm1::Picture(const QString& name, int width, int height, bool smooth) {
  // Smooth pictures are cached per size. Unsmoothed ones share one entry with size 0 × 0 and are
  // scaled by the painter when drawn.
  const PictureKey key{name, smooth ? width : 0, smooth ? height : 0};
  auto found = pictures_.find(key);
  if (found != pictures_.end()) return found->second;
  QImage picture = ResourceImage(name);
  if (smooth) {
    // When the bilinear resize fails, the unresized picture is cached under the sized key.
    if (auto resized = ResizePngBilinear(picture, width, height)) picture = *resized;
  }
  return pictures_.emplace(key, picture).first->second;
}

void TForm1::DrawPicture(QImage& canvas, const QString& name, const PixelRect& r) {
  const int width = r.right - r.left, height = r.bottom - r.top;
  // Empty or inverted rectangles draw nothing.
  if (width <= 0 || height <= 0) return;
  QPainter painter(&canvas);
  if (SmoothPictures) {
    painter.drawImage(r.left, r.top, Picture(name, width, height, true));
  } else {
    painter.drawImage(QRect(r.left, r.top, width, height), Picture(name, 0, 0, false));
  }
}

void TForm1::ComposePicture(TImageControl* control, const QString& name) {
  // The key includes the control's position and size, because DrawPngResource draws using the
  // control's position.
  const PictureKey key{name + QStringLiteral("@%1,%2").arg(control->x()).arg(control->y()),
                       control->width(), control->height()};
  auto found = pictures_.find(key);
  if (found == pictures_.end()) {
    // The composed canvas is cached the first time it is drawn.
    DrawPngResource(name, control->Canvas, true, 0, 0, 0, 0, control->x(), control->y());
    found = pictures_.emplace(key, control->Canvas).first;
  }
  // Each use works on a copy of the cached image, so text drawn afterwards never changes the
  // cached picture.
  control->Canvas = found->second.copy();
}

int TForm1::FrameWidth() const { return ImageRamka->width(); }
int TForm1::FrameHeight() const { return ImageRamka->height(); }

void TForm1::ShowBadge() {
  ComposePicture(ImageBase, QStringLiteral("Star1"));
  ImageBase->show();
  ImageBase->update();
}

void TForm1::ShowEmptyRound(bool odd_round) {
  // Both the frame and the help panel start again from their plain pictures, which clears every
  // letter and the previous round's help text.
  ComposePicture(ImageRamka, QStringLiteral("GRamka1"));
  ComposePicture(ImageHelp, QStringLiteral("GRamka2"));
  QPainter canvas(&ImageHelp->Canvas);
  canvas.setFont(DrawFont(ScaleSize(20)));
  const int right = ImageHelp->width();
  const int margin = ScaleSize(24);  // the panel's border and a little air
  const auto line = [&](const GameText& text, int y) {
    const QString shown = Text(Shown(text));
    // A face wider than the game's own would run into the panel's border: narrow it to fit.
    canvas.save();
    NarrowToFit(canvas, canvas.fontMetrics().horizontalAdvance(shown), 0, right, margin,
                right - margin);
    DrawShadowText(canvas, shown, 0, right, 'c', kOrange, ScaleSize(y));
    canvas.restore();
  };
  // Odd rounds get two help lines, at design y 20 and 50; even rounds get three, at 15, 35 and 55.
  if (odd_round) {
    line(kTextOddRoundHelp1, 20);
    line(kTextOddRoundHelp2, 50);
  } else {
    line(kTextEvenRoundHelp1, 15);
    line(kTextEvenRoundHelp2, 35);
    line(kTextEvenRoundHelp3, 55);
  }
  // The painter is ended before update, so the canvas is complete when the control repaints.
  canvas.end();
  ImageHelp->update();
}

void TForm1::DrawCell(const CellDrawing& d) {
  QImage& canvas = ImageRamka->Canvas;
  // The frame picture fills the whole cell; a tile is drawn inside it only when the cell holds a
  // letter.
  DrawPicture(canvas, Text(std::string(FramePictureName(d.frame))), d.cell);
  if (d.letter != kEmptyCell) {
    DrawPicture(canvas, Text(std::string(LetterTileName(d.letter))), d.tile);
  }
  ImageRamka->update();
}

void TForm1::ShowWordNumber(int word_number) {
  QPainter canvas(&ImageRamka->Canvas);
  canvas.setFont(DrawFont(ScaleSize(16)));
  canvas.setPen(kOrange);
  // The word number is centred across the frame at design y 275.
  DrawTextCentered(canvas, QString::number(word_number), 0, ImageRamka->width(), ScaleSize(275));
  canvas.end();
  ImageRamka->show();
  ImageRamka->update();
}

void TForm1::ShowScorePanels(int score, int round) {
  const auto panel = [this](TImageControl* control, const QString& text) {
    ComposePicture(control, QStringLiteral("GRamka2"));
    QPainter canvas(&control->Canvas);
    canvas.setFont(DrawFont(ScaleSize(30)));
    DrawShadowText(canvas, text, 0, control->width(), 'c', Qt::red, ScaleSize(10));
    canvas.end();
    // repaint draws at once rather than queuing an update.
    control->repaint();
  };
  panel(ImGeld, QString::number(score));
  // The round panel shows the round and RoundsPerGame separated by " / ".
  panel(ImTick, QStringLiteral("%1 / %2").arg(round).arg(RoundsPerGame));
}

void TForm1::HideRoundScreen() {
  // In the menu Timer1 runs at 55 ms instead of the intro's 20.
  Timer1.setInterval(55);
  ShowGameControls(false);
  help_topic_ = kMenuHelpTopic;
}

void TForm1::PlaySound(std::string_view name, bool always) {
  // always plays the sound whatever the sound setting is; otherwise the setting decides.
  PlaySoundResource(QString::fromLatin1(name.data(), static_cast<int>(name.size())),
                    always || Settings().Sound);
}

void TForm1::SetHandCursor(bool hand) {
  // The hand cursor marks a cell that can be clicked; the arrow marks an empty cell.
  ImageRamka->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TForm1::SetExitButtonEnabled(bool enabled) { Button8->setEnabled(enabled); }
void TForm1::SetNextButtonEnabled(bool enabled) { ButtonN->setEnabled(enabled); }
void TForm1::SetHelpTopic(int topic) { help_topic_ = topic; }

void TForm1::ShowMessageWindow(const std::string& text) { zagadrix::ShowMessageWindow(Text(text)); }

void TForm1::BeginExchange() {
  // Smoothing is off for the whole exchange and EndExchange restores the earlier setting, so each
  // call to BeginExchange must be matched by one call to EndExchange.
  saved_smooth_ = SmoothPictures;
  SmoothPictures = false;
}

// The frame is captured once, before the tiles start moving.
void TForm1::CaptureExchangeBackground() { exchange_background_ = ImageRamka->Canvas.copy(); }

void TForm1::DrawExchangeFrame(const MovingTile& a, const MovingTile& b) {
  // Every frame of the animation starts from a copy of the captured background, so tiles leave no
  // trail behind.
  QImage work = exchange_background_.copy();
  for (const MovingTile* tile : {&a, &b}) {
    DrawPicture(work, QStringLiteral("GFrame1"), tile->cell);
    DrawPicture(work, Text(std::string(LetterTileName(tile->letter))), tile->tile);
  }
  ImageRamka->Canvas = work;
  // repaint, a 1 ms pause and processEvents make each frame show while the engine's loop runs.
  // Events handled here can re-enter the window, which is why the handlers check ExchangeUnderWay.
  ImageRamka->repaint();
  QThread::msleep(1);
  QCoreApplication::processEvents();
}

void TForm1::EndExchange() {
  // The captured background is released once the exchange is over.
  exchange_background_ = QImage();
  SmoothPictures = saved_smooth_;
}

// ---------------------------------------------------------------------------------------------
// Game handlers

void TForm1::Button8Click() {
  // During an exchange, leaving the game screen is refused.
  if (engine_->ExchangeUnderWay()) return;
  PlayClick();
  engine_->HideRoundScreen();
  // EndGame runs before BuildMenu, whose FillSlotCaptions reads the slots again from the club
  // file.
  EndGame(context_);
  BuildMenu();
  Timer1.start();
  SetGameItemsEnabled(false);
  MenuShown = true;
  Game().InGame = false;
  help_topic_ = kMenuHelpTopic;
  if (Settings().Music) MusicPlay(true);
}

void TForm1::ItemToMenuClick() {
  // The letters of an exchange under way must be back before the game screen can go.
  if (IntroRunning || MenuShown || !Game().InGame || engine_->ExchangeUnderWay()) return;
  PlayClick();
  const bool yes = QMessageBox::question(this, windowTitle(), kTextAskToMenu,
                                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  // The click sound plays both before and after the question.
  PlayClick();
  if (!yes) return;
  BackToMenu();
}

void TForm1::BackToMenu() {
  // Unlike the exit button, this way does not call EndGame. A rated game falls back to the
  // signed-in state, and the club's rated flag is cleared.
  if (Game().AccountState == kRatedGame) Game().AccountState = kAccountSignedIn;
  club_.SetRatedGameRunning(false);
  engine_->HideRoundScreen();
  BuildMenu();
  Timer1.start();
  MenuShown = true;
  Game().InGame = false;
  // Music restarts only when enabled and PrepareMusic succeeds.
  if (Settings().Music && PrepareMusic()) MusicPlay(true);
  help_topic_ = kMenuHelpTopic;
}

void TForm1::ItemNameClick() {
  if (!Game().InGame || Game().AccountState >= kRatedGame) return;
  PlayClick();
  // PlayerSlot is set to kNewPlayerSlot before the name-change dialog opens.
  Game().PlayerSlot = kNewPlayerSlot;
  if (!FormPassword->OpenNameChange()) return;
  std::string name = Game().PlayerName;
  // Trailing spaces are cut before the name is shown: "abc  " becomes "abc", and a name made only
  // of spaces becomes empty.
  name.erase(name.find_last_not_of(' ') + 1);
  QMessageBox::information(this, windowTitle(),
                           kTextNameChanged + QStringLiteral("\n") + kTextNewName + Text(name));
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
  if (IntroRunning) return;
  // Game items are enabled only in a running game, not in the menu; the intro shows no menu at
  // all.
  SetGameItemsEnabled(Game().InGame && !MenuShown);
  PopupMenu1->exec(event->globalPos());
}

// ---------------------------------------------------------------------------------------------
// Closing

void TForm1::closeEvent(QCloseEvent* event) {
  // A close that comes after Terminate or after an earlier accepted close is accepted at once,
  // with no question and no second save.
  if (Closing) {
    event->accept();
    return;
  }
  // Confirmation is asked only while a game is on screen.
  if (!IntroRunning && !MenuShown) {
    const bool yes = QMessageBox::question(this, windowTitle(), kTextAskClose,
                                           QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    if (!yes) {
      event->ignore();
      return;
    }
  }
  // A failed settings save is reported, but the window still closes.
  if (!SaveSettings(Settings(), folder_ + std::string(kSettingsFileName)).ok()) {
    QMessageBox::critical(this, windowTitle(), kTextCannotSaveOptions);
  }
  RemoveGameFont();
  for (QMovie* movie : movies_) {
    movie->stop();
  }
  for (QLabel* label : {RxGIFAnSvLeft, RxGIFAnSvRight, RxGIFAnMan, RxGIFAnClock}) label->clear();
  // Closing is set before the background is cleared, so paintEvent never draws an empty picture.
  Closing = true;
  Timer1.stop();
  Timer2.stop();
  MainBackground() = QImage();
  MusicPlay(false);
  DeleteMusicFile();
  event->accept();
}

// ---------------------------------------------------------------------------------------------
// zagadrix::GameWindows

void TForm1::ShowErrorBox(const std::string& text) {
  // While the window is hidden, for example after Terminate, the box opens without a parent.
  QMessageBox::critical(isVisible() ? this : nullptr, windowTitle(), Text(text));
}

bool TForm1::AskYesNo(const std::string& text) {
  // Returns true only when the player chose Yes.
  return QMessageBox::question(this, windowTitle(), Text(text),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TForm1::ShowEndOfGameDialog() { FormEndGame->exec(); }

void TForm1::OpenResultWindow(int score) {
  if (ClubWindows.ResultWindow) ClubWindows.ResultWindow(score);
}
