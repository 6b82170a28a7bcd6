// TKibQuizButton: the program's own push button. Its face is three picture pieces (left end,
// stretched body, right end) in one of three heights, tinted from red into a colour scheme,
// optionally lightened, swapped for a lit set under the mouse; the caption is drawn over it.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <functional>

#include "media/ButtonFace.h"

// The owner-draw state handed to OnDrawButton.
struct TOwnerDrawState {
  bool selected = false;  // pressed
  bool disabled = false;
  bool focus = false;
};

class TKibQuizButton;
using TDrawButtonEvent =
    std::function<void(TKibQuizButton* control, QPainter& canvas, const QRect& rect,
                       const TOwnerDrawState& state)>;

class TKibQuizButton : public QPushButton {
  Q_OBJECT

 public:
  enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

  explicit TKibQuizButton(QWidget* parent = nullptr);
  TKibQuizButton(const QString& caption, QWidget* parent = nullptr);

  zagadrix::TColorSB ColorSB() const { return FColorSB; }
  void setColorSB(zagadrix::TColorSB value);
  QColor ColorMouse() const { return FColorMouse; }
  void setColorMouse(const QColor& value) { FColorMouse = value; }
  bool LightFont() const { return FLightFont; }
  void setLightFont(bool value) { FLightFont = value; }
  bool LightRect() const { return FLightRect; }
  void setLightRect(bool value) { FLightRect = value; }
  bool GrayDis() const { return FGrayDis; }
  void setGrayDis(bool value) { FGrayDis = value; }
  zagadrix::THeightSB HeightSB() const { return FHeightSB; }
  // Stores the setting and gives the button its nominal height (30, 45 or 60); the pieces
  // follow the actual height, which the window may change afterwards.
  void setHeightSB(zagadrix::THeightSB value);
  int KLightSB() const { return FKLightSB; }
  void setKLightSB(int value);
  bool Kontur() const { return FKontur; }
  void setKontur(bool value) { FKontur = value; }
  TDrawButtonEvent OnDrawButton;

  // Caption colour (the font colour of the button).
  QColor FontColor() const { return FFontColor; }
  void setFontColor(const QColor& value);

  // Glyph drawn beside the caption, its side, and the caption margin (-1: centred caption).
  void setGlyph(const QPixmap& glyph);
  void setLayout(TButtonLayout layout);
  void setMargin(int margin);

  // Marks the button as the focused default button; repaints when this changes.
  void SetButtonStyle(bool isDefault);
  bool IsFocused() const { return FIsFocused; }
  bool MouseInPos() const { return FMouseInPos; }

  // The face as it is drawn for a state: for tests and for windows that compose it.
  QImage RenderFace(const TOwnerDrawState& state);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Draw(QPainter& canvas, const TOwnerDrawState& state);
  TOwnerDrawState CurrentState() const;

  bool FIsFocused = false;
  QColor FColorMouse = Qt::black;
  bool FLightFont = false;
  bool FLightRect = false;
  zagadrix::TColorSB FColorSB = zagadrix::DRed;
  int FKLightSB = 0;
  zagadrix::THeightSB FHeightSB = zagadrix::D30;
  bool FGrayDis = false;
  bool FMouseInPos = false;
  bool FKontur = true;
  QColor FFontColor = Qt::black;
  QPixmap FGlyph;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
};
