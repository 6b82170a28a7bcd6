/*
 * Helpers for the promo dialogs: a fixed-size frame, an image label painted with the dialog tiles
 * at its own offset, a horizontal squeeze for headings, fonts, the click sound, an F1 help
 * shortcut and a replaceable URL opener. TImageBox keeps its canvas, so callers can draw on a copy
 * of Canvas() and hand it back through SetCanvas.
 */
#include "promo/DialogKit.h"

#include <QDesktopServices>
#include <QDialog>
#include <QPainter>
#include <QShortcut>
#include <QUrl>

#include "media/GameFont.h"
#include "media/Painting.h"
#include "media/Resources.h"
#include "media/Sounds.h"
#include "promo/Help.h"
#include "settings/Settings.h"

namespace zagadrix {

void SetDialogFrame(QDialog* dialog, const QString& caption, int width, int height) {
  dialog->setWindowTitle(caption);
  dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  dialog->setFixedSize(width, height);
}

TImageBox::TImageBox(QWidget* parent, int left, int top, int width, int height) : QLabel(parent) {
  setGeometry(left, top, width, height);
  SetCanvas(TiledCanvas());
}

QImage TImageBox::TiledCanvas() const {
  // The black fill comes first, so any area the tiles leave unpainted stays black rather than
  // transparent.
  QImage canvas(width(), height(), QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::black);
  QPainter painter(&canvas);
  // Passing the control's own x and y lines its tiles up with the tiling of the parent dialog.
  PaintDialogBackground(painter, x(), y(), width(), height());
  return canvas;
}

void TImageBox::SetCanvas(const QImage& canvas) {
  canvas_ = canvas;
  setPixmap(QPixmap::fromImage(canvas_));
}

void DrawPicture(QImage& canvas, const QString& name, int left, int top, int width, int height) {
  // DrawPngResource takes bottom, right, top, left. For example, left 10, top 20 and size 30 × 40
  // give bottom 60 and right 40.
  DrawPngResource(name, canvas, false, top + height, left + width, top, left);
}

void NarrowToFit(QPainter& painter, int text_width, int left, int right, int room_left,
                 int room_right) {
  const int room = room_right - room_left;
  // A zero or negative text width returns early, so the scale below never divides by zero.
  // Example: room 100 and text 125 scale x by 0.8 about the centre.
  if (text_width <= room || text_width <= 0) return;
  const qreal centre = (left + right) / 2.0;
  painter.translate(centre, 0);
  painter.scale(static_cast<qreal>(room) / text_width, 1.0);
  painter.translate(-centre, 0);
}

QFont DialogFont(int pixel_height, bool bold, const QString& face) {
  QFont font(face.isEmpty() ? Faces().UiFace : face);
  font.setPixelSize(pixel_height);
  font.setBold(bold);
  return font;
}

void PlayClick() { PlaySoundResource(QStringLiteral("WClick"), Settings().Sound); }

void InstallHelpKey(QWidget* window, int context) {
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
  key->setContext(Qt::WindowShortcut);
  QObject::connect(key, &QShortcut::activated, window, [context] { ShowHelpTopic(context); });
}

std::function<bool(const QUrl&)>& ShellOpener() {
  static std::function<bool(const QUrl&)> opener = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
  };
  return opener;
}

// An empty opener, which a test may set, reports failure instead of being called.
bool ShellOpen(const QUrl& url) { return ShellOpener() ? ShellOpener()(url) : false; }

}  // namespace zagadrix
