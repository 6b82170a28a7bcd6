// Help: HTML topics in the "help" folder beside the program, shown in the program's own help
// window. Every window has a context number; the help key opens the topic of that number and
// the popup entry "Помощь" opens the contents.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace zagadrix {

// Context numbers of the windows.
inline constexpr int kHelpContents = 0;  // the contents page
inline constexpr int kHelpMenu = 1;      // main menu, end of game, welcome, champions
inline constexpr int kHelpGame = 5;      // the game screen
inline constexpr int kHelpStatistics = 13;
inline constexpr int kHelpOptions = 25;
inline constexpr int kHelpScore = 30;
inline constexpr int kHelpAbout = 40;
inline constexpr int kHelpClub = 45;  // adverts, messages, chat, World Top Ten

// The topic file (with its anchor, if any) of a context number; the contents for an unknown one.
QString HelpTopicFile(int context);

// The folder of the help topics: "help/" beside the program unless SetHelpFolder changed it.
QString HelpFolder();
void SetHelpFolder(const QString& folder);

// The help window: one for the program, made at first use, not modal.
class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit THelpWindow(QWidget* parent = nullptr);

  // Shows the topic of `context`; false (with the page saying so) when its file is missing.
  bool ShowTopic(int context);

  QTextBrowser* Browser;
};

THelpWindow& HelpWindow();

// Opens the help window on the topic of `context` and brings it to the front.
void ShowHelpTopic(int context);

}  // namespace zagadrix
