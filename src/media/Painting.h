// Pictures from the resources, resized and drawn over the window background; the tiled dialog
// background; aligned and shadowed text; the dialog colour scheme.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

class QPainter;
class QWidget;
class TKibQuizButton;

namespace zagadrix {

// The dialog colour scheme.
inline const QColor kCaptionLime(0, 255, 0);
inline const QColor kMouseYellow(255, 255, 0);
inline const QColor kHeadingPurple(128, 0, 128);
inline const QColor kLabelDarkRed(100, 30, 5);
inline const QColor kValueYellow(255, 255, 0);
inline const QColor kFieldPeach(255, 219, 200);
inline const QColor kFieldTextPurple(128, 0, 128);
inline const QColor kSilver(192, 192, 192);

// Gives a dialog's controls the scheme: quiz buttons violet with lime captions that turn
// yellow under the mouse; edit fields, lists and check lists peach with purple text.
void ApplyDialogScheme(QWidget* dialog);
// The scheme of one quiz button (dialog and menu buttons).
void ApplyButtonScheme(TKibQuizButton* button);
// Labels: a heading in purple, a label naming a value in dark red, the value in yellow.
void StyleHeading(QWidget* label);
void StyleValueName(QWidget* label);
void StyleValue(QWidget* label);

// The main window background ("BG" at the design size) and the smoothing switch.
QImage& MainBackground();
extern bool SmoothPictures;

// Loads a JPEG resource; a null image when the name is missing.
QImage LoadJpegResource(const QString& name);

// Resizes a picture to width × height by bilinear sampling of the four neighbours, with
// single-precision weights and sums rounded halves to even. The source positions run from 0 up
// to (but short of) the last row and column, which are reached only as second neighbours.
// Accepts RGB and RGB-with-alpha pictures; any other kind gives nothing and sets *error to
// "Only COLOR_RGBALPHA and COLOR_RGB formats are supported". A picture without alpha comes
// out opaque.
std::optional<QImage> ResizePngBilinear(const QImage& picture, int width, int height,
                                        QString* error = nullptr);

// Resamples a picture with a separable Spline36 filter (support 3); the same size gives an
// unchanged copy. The result has no alpha (a JPEG).
QImage ResizeJpegSpline(const QImage& source, int width, int height);

// "BG" resized to the design size into MainBackground(). The picture made for the last size is
// kept, so loading the same size again costs a copy of a reference, not a resample.
void LoadMainBackground(int design_width, int design_height);
// Starts decoding "BG" on a worker thread, so that LoadMainBackground finds it decoded. Only the
// decoding runs there (a QImage of its own); nothing else is shared. Once a run.
void PrefetchMainBackground();

// Draws a PNG resource into an image control's canvas.
// compose: the canvas becomes the main background as seen behind a control at
// (control_left, control_top) with the picture drawn over it at the canvas's full size.
// Otherwise the picture is drawn into the rectangle left, top, right, bottom of the canvas,
// blended by its alpha. Bilinear when SmoothPictures, else a plain stretch.
void DrawPngResource(const QString& name, QImage& canvas, bool compose, int bottom, int right,
                     int top, int left, int control_left = 0, int control_top = 0);

// Number of columns and rows of "Fo" tiles that cover an area.
int DialogTileColumns(int left, int width);
int DialogTileRows(int height);
// Tiles "Fo" (155 × 110) over a canvas whose origin sits at (left, top) of the dialog, so that
// a control's own background continues the dialog's tiling.
void PaintDialogBackground(QPainter& canvas, int left, int top, int width, int height);

// Text helpers. y is the top of the text.
void DrawTextCentered(QPainter& canvas, const QString& text, int left, int right, int y);
void DrawTextRight(QPainter& canvas, const QString& text, int right, int y);
// Draws the text's shadow one pixel right and down in the colour's halves, then the text.
// align: 'l' left at `left`, 'c' centred between left and right, 'r' ending at `right`;
// any other letter draws nothing.
void DrawShadowText(QPainter& canvas, const QString& text, int left, int right, char align,
                    const QColor& color, int y);
QColor ShadowColor(const QColor& color);
// A silver bevelled box: raised outer outline, sunken inner outline.
void DrawFramedBox(QPainter& canvas, int left, int top, int right, int bottom);

}  // namespace zagadrix
