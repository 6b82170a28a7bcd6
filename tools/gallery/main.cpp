// zagadrix-button-gallery OUT.png
// Renders the quiz button in every colour scheme and height, in its normal, lit, pressed,
// disabled and focused states, over the tiled dialog background, for review.
#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <cstdio>

#include "media/KibQuizButton.h"
#include "media/Painting.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zagadrix-button-gallery OUT.png\n");
    return 2;
  }
  // Set before QApplication is created, so the gallery needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const char* schemes[] = {"DRed", "DGreen", "DBlue", "DNavy", "DYellow", "DViolet", "DOrang"};
  const char* states[] = {"обычная", "под мышью", "нажата", "недоступна", "в фокусе"};
  const int heights[] = {30, 45, 60};
  const int cell_w = 190, cell_h = 70, left = 90, top = 30;
  // The sheet is 90 + 5×190 = 1040 pixels wide and 30 + 7 schemes × 3 heights × 70 = 1500 pixels
  // high.
  QImage sheet(left + 5 * cell_w, top + 7 * 3 * cell_h / 1 / 1, QImage::Format_RGB32);
  QPainter painter(&sheet);
  zagadrix::PaintDialogBackground(painter, 0, 0, sheet.width(), sheet.height());
  QFont font(QStringLiteral("Liberation Serif"));
  font.setPixelSize(16);
  font.setBold(true);
  painter.setFont(font);
  for (int s = 0; s < 5; ++s) {
    zagadrix::DrawShadowText(painter, QString::fromUtf8(states[s]), left + s * cell_w,
                             left + (s + 1) * cell_w, 'c', zagadrix::kHeadingPurple, 6);
  }
  for (int c = 0; c < 7; ++c) {
    for (int h = 0; h < 3; ++h) {
      // Each scheme has three rows, one per height: for example, scheme 1 at height 45 is row 4,
      // at y = 30 + 4×70 = 310.
      const int y = top + (c * 3 + h) * cell_h;
      painter.setPen(zagadrix::kLabelDarkRed);
      painter.drawText(6, y + 35, QStringLiteral("%1 %2").arg(schemes[c]).arg(heights[h]));
      for (int s = 0; s < 5; ++s) {
        TKibQuizButton button(QStringLiteral("Дальше"));
        zagadrix::ApplyButtonScheme(&button);
        // The colour comes from casting c, while schemes[c] is only a label, so the two lists must
        // stay in the same order.
        button.setColorSB(static_cast<zagadrix::TColorSB>(c));
        button.setLightRect(s == 1);
        button.setGrayDis(true);
        QFont caption(QStringLiteral("Liberation Serif"));
        caption.setPixelSize(18 + h * 4);
        caption.setBold(true);
        button.setFont(caption);
        button.resize(170, heights[h]);
        // Columns 2, 3 and 4 show the pressed, disabled and focused states; column 1 shows the lit
        // state through the enter event and setLightRect.
        TOwnerDrawState state;
        state.selected = s == 2;
        state.disabled = s == 3;
        state.focus = s == 4;
        if (s == 1) {
          QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
          QApplication::sendEvent(&button, &enter);
        }
        if (s == 4) button.SetButtonStyle(true);
        // The button is centred in its cell, so a 30-pixel button sits (70 − 30) / 2 = 20 pixels
        // below the top of the row.
        painter.drawImage(left + s * cell_w + 10, y + (cell_h - heights[h]) / 2,
                          button.RenderFace(state));
      }
    }
  }
  painter.end();
  // Exits with 1 if the image cannot be saved.
  return sheet.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
