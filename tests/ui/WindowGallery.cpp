// zagadrix-windows OUTDIR: opens every window around a game in its typical states and saves
// each as OUTDIR/<name>.png at its exact client size, for looking at them. Exits with 1 when a
// window is not the size it must be.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextBrowser>
#include <QTimer>
#include <cstdio>

#include "base/Cp1251.h"
#include "game/ClubFile.h"
#include "game/Kib_FCount.h"
#include "game/Kib_FEndGame.h"
#include "media/GameFont.h"
#include "promo/FLink.h"
#include "promo/Help.h"
#include "promo/Kib_FAbout.h"
#include "promo/Kib_FAdv.h"
#include "settings/Kib_FOptions.h"
#include "settings/Kib_FPassword.h"
#include "settings/Kib_FTopTen.h"

using namespace zagadrix;

namespace {

// Set once in main from the command-line argument, before any window is saved; every PNG is
// written into this folder.
QString out_dir;
// Counts the windows whose grabbed size differed from the expected one; main turns any non-zero
// count into exit code 1.
int failures = 0;

// Shows the window, lets queued events run, grabs its client area and compares that size with the
// expected one. The PNG is written even on a mismatch, so the wrong-sized window can still be
// looked at. Each window is hidden again afterwards.
void Save(QWidget* window, const QString& name, QSize expected) {
  window->show();
  // The grab comes only after five rounds of pending events, which gives layout and deferred
  // painting a chance to finish first.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const QPixmap shot = window->grab();
  if (shot.size() != expected) {
    std::fprintf(stderr, "%s: %dx%d, expected %dx%d\n", qPrintable(name), shot.width(),
                 shot.height(), expected.width(), expected.height());
    ++failures;
  }
  shot.save(out_dir + '/' + name + ".png");
  window->hide();
}

// Turns a UTF-8 literal into the Cp1251 bytes that the game's strings and files use.
std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

// Builds a club file from ten champions and reads it back through ExamineClubFile. The champions
// window therefore shows lines that came through the same parsing as a real file.
std::vector<std::string> ChampionLines() {
  const std::vector<ChampionEntry> champions = {
      {Cp("Анна"), 1450},          {Cp("Борис"), 1322}, {Cp("Вера"), 1210}, {Cp("Глеб"), 1105},
      {Cp("Дарья"), 990},          {Cp("Егор"), 874},   {Cp("Жанна"), 760}, {Cp("Зиновий"), 655},
      {Cp("Ирина Ивановна"), 540}, {Cp("Кирилл"), 12}};
  std::vector<std::string> lines;
  // ExamineClubFile fills lines, and its return value is not checked here.
  ExamineClubFile(BuildClubFile(champions, "abc"), &lines);
  return lines;
}

// A small picture of one colour for the advert buttons.
std::string AdvertPng(QColor colour) {
  // The transparent fill leaves the corners outside the rounded square clear.
  QImage picture(48, 48, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(colour);
  painter.setPen(QPen(Qt::white, 2));
  painter.drawRoundedRect(QRectF(4, 4, 40, 40), 8, 8);
  painter.end();
  // The picture is encoded as PNG into memory, because Fetch hands picture data back as a byte
  // string.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong argument count exits with 2, which keeps it apart from 1, the size-failure code.
  if (argc != 2) {
    std::fprintf(stderr, "usage: zagadrix-windows OUTDIR\n");
    return 2;
  }
  QApplication app(argc, argv);
  out_dir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out_dir);
  // The game font is installed before any window is built, so every grab uses it. RemoveGameFont
  // undoes this at the end.
  InstallGameFont();
  SelectFontFaces(true);

  TFormOptions options;
  // Lays the dialog out for a 1366 x 768 screen.
  options.FillOptionsDialog(1366, 768);
  Save(&options, "options", {232, 166});

  GameState game;
  TKibSettings settings;
  TFormPassword welcome(game, settings);
  welcome.PrepareNewPlayer();
  Save(&welcome, "welcome-new", {250, 250});
  // Preparing again resets the dialog after the first shot. The window is shown before typing so
  // the click acts on a visible dialog.
  welcome.PrepareNewPlayer();
  welcome.show();
  welcome.Edit2->setText("ab");
  // The confirmation has a trailing blank and so differs from "ab", which leaves the dialog on its
  // mismatch message.
  welcome.Edit3->setText("ab ");
  welcome.Button1Click();
  Save(&welcome, "welcome-mismatch", {250, 250});
  // A saved game in slot 2 whose stored password is "ab" padded with blanks to five characters.
  welcome.PrepareSavedGame(2, FormatRecordLine(Cp("Петя"), 900, 7, EncodePasswordCode("ab   ")));
  Save(&welcome, "welcome-saved-game", {250, 250});

  TFormTopTen champions;
  // Replacing ReadLines makes the window show the ten generated champions instead of reading a
  // club file.
  champions.ReadLines = ChampionLines;
  Save(&champions, "champions", {520, 460});

  const struct {
    const char* name;
    int place, score, bonus, state;
  } endings[] = {{"end-place-1", 1, 1450, 0, kNoAccount},
                 {"end-place-12", 12, 1450, 0, kRatedGame},
                 {"end-no-place", 0, 480, 0, kNoAccount},
                 {"end-rated-bonus", 1, 1450, 25, kRatedGame}};
  for (const auto& e : endings) {
    GameState ended;
    ended.EndPlace = e.place;
    ended.EndScore = e.score;
    ended.EndBonus = e.bonus;
    ended.AccountState = e.state;
    // Each ending gets its own GameState and dialog, and every one is expected at 480 x 265.
    TFormEndGame dialog(ended);
    Save(&dialog, e.name, {480, 265});
  }

  GameState playing;
  playing.PlayerName = PadRight(Cp("Вася"), kPlayerNameWidth);
  playing.Round = 7;
  playing.InitialScore = 0;
  playing.CurrentScore = 987;
  playing.AccountState = kAccountSignedIn;
  TFormCount count(playing);
  Save(&count, "score", {370, 220});

  // The message window is created with new and released by close(), never deleted here.
  auto* note = new TFormLink("Чат временно недоступен!", "", "");
  Save(note, "message-short", {400, 90});
  note->close();
  // A second line of 51 characters widens the window from 400 to 620.
  auto* wide = new TFormLink("Новости клуба:", QString(51, QChar(u'ж')), "http://127.0.0.1:47373/");
  Save(wide, "message-wide", {620, 90});
  wide->close();

  TFormAdv adverts;
  // A Fetch that returns nothing makes the advert window take its no-connection state.
  adverts.Fetch = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
  Save(&adverts, "adverts-no-connection", {400, 370});
  const QColor colours[] = {QColor(200, 60, 60), QColor(60, 140, 200), QColor(70, 170, 80),
                            QColor(210, 160, 40)};
  const char* names[] = {"Буквоед", "Словесный бой", "Кроссворд Велории", "Шарады"};
  std::string document = "SecAdv0000=004##";
  for (int n = 1; n <= 4; ++n) {
    const std::string key = "SecAdv00" + std::to_string(n);
    document += key + "I=picture" + std::to_string(n) + "##" + key + "N=" + names[n - 1] + "##" +
                key + "L=http://127.0.0.1:47373/##";
  }
  // Any URL starting with "picture" gets a PNG whose colour comes from its last digit; "picture3"
  // gives '3' - '1' = 2, the green entry. Every other URL gets the advert document. The lambda
  // captures colours and document by reference, and both live until main returns.
  adverts.Fetch = [&](const std::string& url) -> std::optional<std::string> {
    if (url.rfind("picture", 0) == 0) return AdvertPng(colours[url.back() - '1']);
    return document;
  };
  Save(&adverts, "adverts", {400, 370});

  TFormAbout about;
  Save(&about, "about", {440, 525});

  // ZAGADRIX_SOURCE_DIR is pasted into the literal at compile time, so the help files are read
  // from the source tree.
  SetHelpFolder(QStringLiteral(ZAGADRIX_SOURCE_DIR "/help"));
  THelpWindow help;
  help.resize(720, 560);
  help.ShowTopic(kHelpScore);
  Save(&help, "help-score", {720, 560});

  RemoveGameFont();
  // Exits with 0 only when every window had its expected size.
  return failures == 0 ? 0 : 1;
}
