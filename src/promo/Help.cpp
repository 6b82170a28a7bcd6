/*
 * Shows HTML help topics from a help folder beside the executable in one shared top-level window.
 * A context number maps through a fixed table to a file, optionally followed by an anchor after
 * '#'. ShowTopic loads that file with the folder's help.css as the default style sheet, or shows a
 * message naming the missing path. ShowHelpTopic creates the window on first use and matches its
 * modality to whether a modal dialog is active.
 */
#include "promo/Help.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "promo/WindowTexts.h"
#include "settings/Settings.h"

namespace zagadrix {
namespace {

struct HelpTopic {
  int context;
  const char* file;
};

constexpr HelpTopic kTopics[] = {
    {kHelpContents, "index.html"},  {kHelpMenu, "menu.html"},
    {kHelpGame, "play.html"},       {kHelpStatistics, "club.html#statistics"},
    {kHelpOptions, "options.html"}, {kHelpScore, "scoring.html#score-dialog"},
    {kHelpAbout, "about.html"},     {kHelpClub, "club.html"},
};

QString& Folder() {
  static QString folder = QString::fromStdString(ExeDir()) + QStringLiteral("help/");
  return folder;
}

}  // namespace

QString HelpTopicFile(int context) {
  for (const HelpTopic& topic : kTopics) {
    if (topic.context == context) return QString::fromLatin1(topic.file);
  }
  // An unknown context falls back to the first table entry, "index.html".
  return QString::fromLatin1(kTopics[0].file);
}

QString HelpFolder() { return Folder(); }

void SetHelpFolder(const QString& folder) {
  // A trailing '/' is added when missing, because file names are appended to the folder directly.
  Folder() = folder.endsWith('/') ? folder : folder + '/';
}

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(Shown(texts::kHelp));
  resize(720, 560);
  Browser = new QTextBrowser(this);
  Browser->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Browser);
}

bool THelpWindow::ShowTopic(int context) {
  const QString topic = HelpTopicFile(context);
  // "club.html#statistics" splits into the file "club.html" and the anchor "statistics". A name
  // without '#' gives an empty anchor.
  const QString file = topic.section('#', 0, 0);
  const QString anchor = topic.section('#', 1);
  const QString path = HelpFolder() + file;
  if (!QFileInfo::exists(path)) {
    Browser->setPlainText(Shown(texts::kHelpMissing) + path);
    return false;
  }
  // The topics' shared style sheet, applied as the document default (QTextBrowser does not
  // follow <link> elements).
  QFile style(HelpFolder() + QStringLiteral("help.css"));
  // When help.css cannot be opened, the topic still loads and any style sheet set earlier stays in
  // place.
  if (style.open(QIODevice::ReadOnly)) {
    Browser->document()->setDefaultStyleSheet(QString::fromUtf8(style.readAll()));
  }
  QUrl url = QUrl::fromLocalFile(path);
  if (!anchor.isEmpty()) url.setFragment(anchor);
  Browser->setSource(url);
  return true;
}

THelpWindow& HelpWindow() {
  // Made at first use and freed with the application object.
  static THelpWindow* window = nullptr;
  if (!window) {
    window = new THelpWindow;
    // The routine runs when the application object is destroyed; it deletes the window and resets
    // the pointer.
    qAddPostRoutine([] {
      delete window;
      window = nullptr;
    });
  }
  return *window;
}

void ShowHelpTopic(int context) {
  THelpWindow& window = HelpWindow();
  window.ShowTopic(context);
  // Over a modal dialog the help window must be modal itself, or the dialog would block it.
  const Qt::WindowModality modality =
      QApplication::activeModalWidget() && QApplication::activeModalWidget() != &window
          ? Qt::ApplicationModal
          : Qt::NonModal;
  if (window.windowModality() != modality) {
    // The window is hidden first, because changing the modality of a visible window takes effect
    // only after it is shown again.
    window.hide();
    window.setWindowModality(modality);
  }
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace zagadrix
