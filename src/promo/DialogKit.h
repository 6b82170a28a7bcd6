// Shared pieces of the windows around a game: the fixed dialog frame, image controls whose
// canvas continues the dialog's tiled background, dialog fonts, the click sound, the help key
// and the shell "open" verb.
#pragma once

#include <QImage>
#include <QLabel>
#include <QString>
#include <functional>

class QDialog;
class QPainter;
class QUrl;
class QWidget;

namespace zagadrix {

// A fixed client size, single border, system menu (close button) only.
void SetDialogFrame(QDialog* dialog, const QString& caption, int width, int height);

// An image control: a label at left, top of its window showing a canvas of width × height.
// Its Canvas starts as the dialog tiles seen behind the control, so pictures drawn on it sit on
// the window's background.
class TImageBox : public QLabel {
 public:
  TImageBox(QWidget* parent, int left, int top, int width, int height);
  // The dialog tiles behind the control, as a fresh canvas.
  QImage TiledCanvas() const;
  // Shows `canvas` (kept as Canvas).
  void SetCanvas(const QImage& canvas);
  const QImage& Canvas() const { return canvas_; }

 private:
  QImage canvas_;
};

// Draws a PNG resource resized to width × height at (left, top) of the canvas, blended by its
// alpha (the bilinear resize of the game's pictures).
void DrawPicture(QImage& canvas, const QString& name, int left, int top, int width, int height);

// Narrows what the painter draws next horizontally, about the middle of left..right, so that
// a text `text_width` wide drawn centred there fits into room_left..room_right; nothing when it
// fits already. Our substitute faces are wider than the game's own, and a heading must not run
// off its picture. The caller saves and restores the painter around it.
void NarrowToFit(QPainter& painter, int text_width, int left, int right, int room_left,
                 int room_right);

// A font of the dialog face (UiFace) with a pixel height; `face` replaces the face if given.
QFont DialogFont(int pixel_height, bool bold = false, const QString& face = QString());

// The click sound of every button, following the sound setting.
void PlayClick();

// F1 in `window` opens help topic `context`.
void InstallHelpKey(QWidget* window, int context);

// Asks the system shell to open a link (web page, file or "mailto:"). True when it could.
// Tests replace it through ShellOpener().
bool ShellOpen(const QUrl& url);
std::function<bool(const QUrl&)>& ShellOpener();

}  // namespace zagadrix
