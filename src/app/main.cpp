// The game's entry point.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "game/Kib__Form1.h"

namespace {

// Any one of the three variables being set, even to an empty value, counts as a display, so a Qt
// platform chosen through QT_QPA_PLATFORM also lets the game start.
bool HasDisplay() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "No display found: Zagadrix is a desktop program and needs a graphical session.\n"
                 "Start it from a desktop, or under a virtual display:\n"
                 "    xvfb-run -a -s \"-screen 0 1366x768x24\" ./run\n");
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zagadrix"));
  QApplication::setApplicationDisplayName(QStringLiteral("Загадрикс"));

  TForm1 form;
  // Exit code 2 means no display was found. Code 1 means the main form reported it could not get
  // ready, and then no window is shown.
  if (!form.Ready()) return 1;
  form.show();
  return QApplication::exec();
}
