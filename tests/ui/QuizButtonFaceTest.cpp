// The shared face cache of the quiz button: every change of a property shows at once, exactly
// as a face built afresh would, and the cache stays within its bounds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <functional>
#include <string>
#include <vector>

#include "QtTestEnvironment.h"
#include "media/KibQuizButton.h"
#include "media/Resources.h"

namespace zagadrix {
namespace {

void Hover(TKibQuizButton& button, bool inside) {
  if (inside) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
  } else {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
  }
}

// The face as a button with an empty cache draws it.
QImage FreshFace(TKibQuizButton& button, const TOwnerDrawState& state) {
  ClearButtonFaceCache();
  return button.RenderFace(state);
}

TEST(QuizButtonFace, EveryChangeShowsAtOnceAsAFreshFaceWould) {
  const QPixmap glyph = QPixmap::fromImage(ResourceImage(QStringLiteral("GSend")));
  ASSERT_FALSE(glyph.isNull());
  struct Step {
    std::string what;
    std::function<void(TKibQuizButton&, TOwnerDrawState&)> change;
  };
  // Each step changes one thing the face depends on, with the previous faces still cached.
  const std::vector<Step> steps = {
      {"scheme", [](TKibQuizButton& b, TOwnerDrawState&) { b.setColorSB(DGreen); }},
      {"lightening", [](TKibQuizButton& b, TOwnerDrawState&) { b.setKLightSB(50); }},
      {"lightening by one", [](TKibQuizButton& b, TOwnerDrawState&) { b.setKLightSB(51); }},
      {"width", [](TKibQuizButton& b, TOwnerDrawState&) { b.resize(161, b.height()); }},
      {"height within a piece set", [](TKibQuizButton& b, TOwnerDrawState&) { b.resize(161, 29); }},
      {"height into the next set", [](TKibQuizButton& b, TOwnerDrawState&) { b.resize(161, 39); }},
      {"lit under the mouse",
       [](TKibQuizButton& b, TOwnerDrawState&) {
         b.setLightRect(true);
         Hover(b, true);
       }},
      {"mouse gone", [](TKibQuizButton& b, TOwnerDrawState&) { Hover(b, false); }},
      {"lit as focused default",
       [](TKibQuizButton& b, TOwnerDrawState& s) {
         b.SetButtonStyle(true);
         s.focus = true;
       }},
      {"glyph", [&](TKibQuizButton& b, TOwnerDrawState&) { b.setGlyph(glyph); }},
      {"glyph on the right",
       [](TKibQuizButton& b, TOwnerDrawState&) { b.setLayout(TKibQuizButton::blGlyphRight); }},
      {"glyph gone", [](TKibQuizButton& b, TOwnerDrawState&) { b.setGlyph(QPixmap()); }},
      {"pressed", [](TKibQuizButton&, TOwnerDrawState& s) { s.selected = true; }},
      {"back to red", [](TKibQuizButton& b, TOwnerDrawState&) {
         b.setColorSB(DRed);
         b.setKLightSB(0);
       }}};

  TKibQuizButton button(QStringLiteral("Дальше"));
  button.resize(160, 30);
  TOwnerDrawState state;
  QImage previous = FreshFace(button, state);
  for (const Step& step : steps) {
    step.change(button, state);
    const QImage cached = button.RenderFace(state);
    EXPECT_NE(cached, previous) << step.what << ": the change must show";
    EXPECT_EQ(cached, FreshFace(button, state)) << step.what;
    previous = cached;
    button.RenderFace(state);  // leaves this state's face in the cache for the next step
  }
}

TEST(QuizButtonFace, AGlyphDoesNotLeakIntoTheSharedFace) {
  ClearButtonFaceCache();
  TKibQuizButton with_glyph(QStringLiteral("Ok"));
  with_glyph.resize(140, 45);
  with_glyph.setGlyph(QPixmap::fromImage(ResourceImage(QStringLiteral("GRefresh"))));
  TKibQuizButton plain(QStringLiteral("Ok"));
  plain.resize(140, 45);
  const QImage drawn_with_glyph = with_glyph.RenderFace({});
  const QImage shared = plain.RenderFace({});
  EXPECT_NE(drawn_with_glyph, shared);
  EXPECT_EQ(shared, FreshFace(plain, {}));
}

TEST(QuizButtonFace, ButtonsShareFacesAndTheCacheStaysBounded) {
  ClearButtonFaceCache();
  TKibQuizButton first(QStringLiteral("Ok")), second(QStringLiteral("Отмена"));
  first.resize(124, 30);
  second.resize(124, 30);
  first.RenderFace({});
  second.RenderFace({});
  EXPECT_EQ(ButtonFaceCacheInUse().entries, 1u);

  // Many sizes: never more than the bound, whether in count or in bytes.
  TKibQuizButton button(QStringLiteral("Ok"));
  for (int width = 40; width < 40 + 3 * static_cast<int>(kButtonFaceCacheEntries); ++width) {
    button.resize(width, width % 2 ? 45 : 60);
    button.RenderFace({});
    const ButtonFaceCacheUse use = ButtonFaceCacheInUse();
    ASSERT_LE(use.entries, kButtonFaceCacheEntries) << width;
    ASSERT_LE(use.bytes, kButtonFaceCacheBytes) << width;
  }
  EXPECT_EQ(ButtonFaceCacheInUse().entries, kButtonFaceCacheEntries);

  // Wide faces are bounded by bytes before the count is reached.
  for (int width = 2000; width < 2040; ++width) {
    button.resize(width, 60);
    button.RenderFace({});
    ASSERT_LE(ButtonFaceCacheInUse().bytes, kButtonFaceCacheBytes) << width;
  }
  EXPECT_LT(ButtonFaceCacheInUse().entries, kButtonFaceCacheEntries);

  // A face larger than the whole budget is still drawn, and not kept.
  const ButtonFaceCacheUse before = ButtonFaceCacheInUse();
  button.resize(6000, 400);
  const QImage huge = button.RenderFace({});
  EXPECT_NE(huge.pixel(3000, 200), 0u);
  EXPECT_EQ(ButtonFaceCacheInUse().entries, before.entries);
  EXPECT_EQ(ButtonFaceCacheInUse().bytes, before.bytes);
}

}  // namespace
}  // namespace zagadrix
