/*
 * Paints TKibQuizButton. Draw puts the tinted end and body pieces and the glyph into an offscreen
 * image, places it one pixel down and right when pressed, then draws the caption, the OnDrawButton
 * hook and the focus outline. paintEvent passes the live state and RenderFace a given one. Setters
 * store a field and schedule a paint; enter, leave and focus events set FMouseInPos and
 * FIsFocused, which select the lit pieces, the caption colour and the outline.
 */
#include "media/KibQuizButton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "base/Numbers.h"
#include "media/Resources.h"

namespace {

using zagadrix::RoundHalfEven;

// Loads a piece and tints it into the scheme; red pieces with no lightening stay as they are.
QImage TintedPiece(const std::string& name, zagadrix::TColorSB scheme, int light) {
  // ARGB32 lets each scan line be read as QRgb values while keeping the piece's alpha.
  QImage piece = zagadrix::ResourceImage(QString::fromStdString(name))
                     .convertToFormat(QImage::Format_ARGB32);
  if (scheme == zagadrix::DRed && light == 0) return piece;
  for (int y = 0; y < piece.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
    for (int x = 0; x < piece.width(); ++x) {
      const QRgb p = line[x];
      const zagadrix::Rgb tinted = zagadrix::TintPixel(
          {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
           static_cast<std::uint8_t>(qBlue(p))},
          scheme, light);
      // TintPixel changes only the colour; each pixel keeps its own alpha.
      line[x] = qRgba(tinted.r, tinted.g, tinted.b, qAlpha(p));
    }
  }
  return piece;
}

}  // namespace

TKibQuizButton::TKibQuizButton(QWidget* parent) : QPushButton(parent) {
  setAttribute(Qt::WA_Hover);
  // 100 by 30 matches the default D30 height setting.
  resize(100, 30);
  setAttribute(Qt::WA_NoSystemBackground);
}

TKibQuizButton::TKibQuizButton(const QString& caption, QWidget* parent)
    : TKibQuizButton(parent) {
  setText(caption);
}

void TKibQuizButton::setColorSB(zagadrix::TColorSB value) {
  if (value == FColorSB) return;
  FColorSB = value;
  repaint();
}

void TKibQuizButton::setHeightSB(zagadrix::THeightSB value) {
  if (value != FHeightSB) {
    FHeightSB = value;
    // Only the height changes; the pieces follow the new height at the next paint.
    resize(width(), zagadrix::NominalHeight(value));
  }
  update();
}

void TKibQuizButton::setKLightSB(int value) {
  if (value == FKLightSB) return;
  FKLightSB = value;
  repaint();
}

void TKibQuizButton::setFontColor(const QColor& value) {
  FFontColor = value;
  update();
}

void TKibQuizButton::setGlyph(const QPixmap& glyph) {
  FGlyph = glyph;
  update();
}

void TKibQuizButton::setLayout(TButtonLayout layout) {
  FLayout = layout;
  update();
}

void TKibQuizButton::setMargin(int margin) {
  FMargin = margin;
  update();
}

void TKibQuizButton::SetButtonStyle(bool isDefault) {
  // An unchanged state causes no repaint.
  if (isDefault == FIsFocused) return;
  FIsFocused = isDefault;
  repaint();
}

TOwnerDrawState TKibQuizButton::CurrentState() const {
  return {isDown(), !isEnabled(), hasFocus()};
}

QImage TKibQuizButton::RenderFace(const TOwnerDrawState& state) {
  // Same size as the widget, over transparency, so only the painted parts are opaque.
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter canvas(&image);
  Draw(canvas, state);
  return image;
}

void TKibQuizButton::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  Draw(canvas, CurrentState());
}

void TKibQuizButton::Draw(QPainter& canvas, const TOwnerDrawState& state) {
  const int H = height();
  const int W = width();
  const int height_class = zagadrix::HeightClass(H);
  QRect R = rect();

  // Face: the pieces over a transparent bitmap, so the surface underneath shows through.
  QImage face(W, H, QImage::Format_ARGB32_Premultiplied);
  face.fill(Qt::transparent);
  // Lit pieces need FLightRect, and then either the mouse over the button or it holding focus as
  // the focused default.
  const bool lit = FLightRect && (FMouseInPos || (FIsFocused && state.focus));
  const zagadrix::PieceSet pieces = zagadrix::ChoosePieces(H, lit);
  // E changes after the glyph step: the caption and the outline use the recomputed width.
  int E = pieces.end_width;
  {
    QPainter bitmap(&face);
    bitmap.setRenderHint(QPainter::SmoothPixmapTransform);
    // The ends take E pixels at either side and the body stretches between them; all three are one
    // pixel shorter than the button.
    bitmap.drawImage(QRect(0, 0, E, H - 1), TintedPiece(pieces.left, FColorSB, FKLightSB));
    bitmap.drawImage(QRect(W - E - 1, 0, E, H - 1), TintedPiece(pieces.right, FColorSB, FKLightSB));
    bitmap.drawImage(QRect(E, 0, W - 2 * E, H - 1), TintedPiece(pieces.body, FColorSB, FKLightSB));

    const int Q = static_cast<int>(RoundHalfEven(E * 0.6L));
    // A top layout draws no glyph; a bottom layout centres it horizontally at the same vertical
    // centre.
    if (!FGlyph.isNull() && FLayout != blGlyphTop) {
      // For H 30 and a 16-high glyph, (30 - 16 - 1) / 2 = 6.5 rounds half-even to 6.
      const int gy = static_cast<int>(RoundHalfEven((H - FGlyph.height() - 1) / 2.0L));
      const int offset = zagadrix::GlyphEdgeOffset(height_class, E);
      int gx = offset;
      if (FLayout == blGlyphRight) gx = W - FGlyph.width() - offset;
      if (FLayout == blGlyphBottom) gx = static_cast<int>(RoundHalfEven((W - FGlyph.width()) / 2.0L));
      bitmap.drawPixmap(gx, gy, FGlyph);
    }
    // For H 45, E 24 gives Q = round(14.4) = 14 and E = round(23.33) = 23; for H 30, E stays 15.
    E = static_cast<int>(RoundHalfEven(Q / 0.6L));
  }

  // The outline below uses this rectangle's width, which is not shifted by the press.
  const QRect unpressed = R;
  if (state.selected) {
    canvas.drawImage(1, 1, face);
    // The caption and the hook's rectangle move with the pressed face.
    R.translate(1, 1);
  } else {
    canvas.drawImage(0, 0, face);
  }

  // Caption.
  QColor caption_color = FFontColor;
  if (FLightFont && FMouseInPos) caption_color = FColorMouse;
  QRect caption = R;
  int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
  // With a margin set the caption is left-aligned and pushed past the glyph on its side; a null
  // glyph counts as width 0.
  if (FMargin != -1) {
    flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    const int shift = zagadrix::CaptionGlyphShift(height_class, FGlyph.width(), E);
    if (FLayout == blGlyphLeft) caption.setLeft(caption.left() + shift);
    if (FLayout == blGlyphRight) caption.setRight(caption.right() - shift);
  }
  // Extending the top by 4 lifts the vertical centre of the caption by 2 pixels.
  caption.setTop(caption.top() - 4);
  // A disabled button ignores the mouse colour: light grey with FGrayDis, otherwise the font
  // colour.
  if (state.disabled) caption_color = FGrayDis ? QColor(192, 192, 192) : FFontColor;
  canvas.setFont(font());
  canvas.setPen(caption_color);
  canvas.drawText(caption, flags, text());

  // Runs after the caption and before the outline, with the shifted rectangle when pressed.
  if (OnDrawButton) OnDrawButton(this, canvas, R, state);

  // Focus outline.
  if (FIsFocused && state.focus && !FLightRect && FKontur) {
    const zagadrix::Rgb pen = zagadrix::FocusPenColor(FColorSB);
    canvas.setPen(QColor(pen.r, pen.g, pen.b));
    canvas.setBrush(Qt::NoBrush);
    const int P = state.selected ? 1 : 0;
    // For E 15 and H 30: e = round(7.5) + 1 = 9, f = 3 + 2 = 5; the 0.5 offsets put the one-pixel
    // pen on pixel centres.
    const int e = static_cast<int>(RoundHalfEven(E / 2.0L)) + 1;
    const int f = static_cast<int>(RoundHalfEven(H / 10.0L)) + 2;
    const int W0 = unpressed.width();
    canvas.drawRoundedRect(QRectF(e + P + 0.5, f + P + 0.5, W0 - 2 * e - 1, H - 2 * f - 1), 3.5, 3.5);
  }
}

void TKibQuizButton::enterEvent(QEnterEvent* event) {
  QPushButton::enterEvent(event);
  FMouseInPos = true;
  // Paints at once so the lit pieces and the mouse caption colour follow the pointer.
  repaint();
}

void TKibQuizButton::leaveEvent(QEvent* event) {
  QPushButton::leaveEvent(event);
  FMouseInPos = false;
  repaint();
}

void TKibQuizButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  // Enabled changes switch the caption colour; font changes change the caption.
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) update();
}

void TKibQuizButton::focusInEvent(QFocusEvent* event) {
  QPushButton::focusInEvent(event);
  SetButtonStyle(true);
}

void TKibQuizButton::focusOutEvent(QFocusEvent* event) {
  QPushButton::focusOutEvent(event);
  SetButtonStyle(false);
}

void TKibQuizButton::mousePressEvent(QMouseEvent* event) {
  // Paints after the base class has updated isDown, so the face shifts with the press.
  QPushButton::mousePressEvent(event);
  update();
}

void TKibQuizButton::mouseReleaseEvent(QMouseEvent* event) {
  QPushButton::mouseReleaseEvent(event);
  update();
}

// A double click arrives as press, release, double-click, release: treat the double-click as
// a second press so that it counts as two clicks.
void TKibQuizButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
