// Playing a round of the real main window from a test: clicks on the letter frame, and solving
// the round on screen from the engine's own solution.
#pragma once

#include <QtTest/QTest>
#include <optional>

#include "game/ImageControl.h"
#include "game/Kib_UQuiz.h"
#include "game/Kib__Form1.h"

namespace zagadrix::testing {

// Clicks the centre of a cell of the letter frame.
inline void ClickCell(TForm1& form, GridCell cell) {
  const CellGeometry g = form.Engine().Geometry();
  const QPoint centre(g.CellLeft(cell.column) + static_cast<int>(g.CW / 2),
                      g.CellTop(cell.row) + static_cast<int>(g.CH / 2));
  QTest::mouseClick(form.ImageRamka, Qt::LeftButton, {}, centre);
}

// Exchanges letters into place until the round on screen is solved; returns the exchanges
// made, or -1 when a wanted letter is nowhere to be found.
inline int SolveRound(TForm1& form) {
  RoundEngine& engine = form.Engine();
  int exchanges = 0;
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      const char wanted = engine.TargetGrid[r][c];
      if (wanted == kEmptyCell || engine.PlayGrid[r][c] == wanted) continue;
      std::optional<GridCell> from;
      for (int i = 0; i < kGridRows * kGridColumns && !from; ++i) {
        const int r2 = i / kGridColumns, c2 = i % kGridColumns;
        if (engine.PlayGrid[r2][c2] == wanted && engine.TargetGrid[r2][c2] != wanted) {
          from = GridCell{r2 + 1, c2 + 1};
        }
      }
      if (!from) return -1;
      ClickCell(form, *from);
      ClickCell(form, {r + 1, c + 1});
      ++exchanges;
    }
  }
  return exchanges;
}

}  // namespace zagadrix::testing
