/*
 * EndGameMessage turns a game's result into a sound, a list of text lines with colours, heights
 * and positions, and a list of 32 × 32 pictures. It does no drawing. Each time the dialog is
 * shown, FormShow draws the scroll, the pictures and then the lines onto Image1's canvas, plays
 * the sound and starts a looping animation beside it. Button1Click stops and frees that animation
 * before closing.
 */
#include "game/Kib_FEndGame.h"

#include <QLabel>
#include <QMovie>
#include <QPainter>

#include "game/LayoutScale.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/Resources.h"
#include "media/Sounds.h"
#include "promo/DialogKit.h"
#include "promo/Help.h"
#include "promo/WindowTexts.h"
#include "settings/Settings.h"

namespace zagadrix {
namespace {

const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
// Pixel heights of the heading, the ordinary lines and the bonus line.
constexpr int kHeadingHeight = 24;
constexpr int kLineHeight = 16;
constexpr int kBonusHeight = 20;

// The parchment of the scroll picture, and the room the heading has between the two
// 32 × 32 pictures of a rated game.
constexpr int kParchmentLeft = 20, kParchmentRight = 286;
// The two pictures are 32 wide at x 40 and x 234, so 40 + 32 + 4 = 76 and 234 − 4 = 230 leave 4
// pixels on each side of the heading.
constexpr int kBetweenPicturesLeft = 76, kBetweenPicturesRight = 230;

}  // namespace

// Example: a rated game in place 3 with bonus 50 puts the four rows at y 45, 80, 105 and 130, the
// bonus line at 160, and pictures at (40, 40) and (234, 40). An unrated game in place 15 uses y
// 50, 90, 120 and 150 with no pictures and no bonus line.
TEndGameMessage EndGameMessage(int end_place, int end_score, int end_bonus, int account_state) {
  const bool rated = account_state == kRatedGame;
  // A bonus counts only in a rated game; a positive end_bonus in any other game is ignored.
  const bool bonus = rated && end_bonus > 0;
  const int y[4] = {bonus ? 45 : 50, bonus ? 80 : 90, bonus ? 105 : 120, bonus ? 130 : 150};
  const QString score = Shown(texts::kResult) + QString::number(end_score);
  const QString place = Shown(texts::kPlace) + QString::number(end_place);

  TEndGameMessage message;
  // By default a line is centred across the whole scroll, 0 to kImageWidth.
  const auto line = [&](const QString& text, const QColor& colour, int height, int row,
                        int left = 0, int line_right = TFormEndGame::kImageWidth) {
    message.Lines.push_back({text, colour, height, left, line_right, y[row]});
  };
  if (end_place >= 1 && end_place <= 10) {
    message.Sound = QStringLiteral("WFGut");
    line(Shown(texts::kCongratulations), kMaroon, kHeadingHeight, 0);
    // Place 1 gets the best-result and chairman lines; places 2 to 10 get the good-result and
    // top-ten lines.
    line(Shown(end_place == 1 ? texts::kBestResult : texts::kGoodResult), Qt::red, kLineHeight, 1);
    // Two blanks after the semicolon within the ten.
    line(score + QStringLiteral(" ;  ") + place, Qt::black, kLineHeight, 2);
    line(Shown(end_place == 1 ? texts::kChairman : texts::kInTopTen), Qt::black, kLineHeight, 3);
  } else {
    message.Sound = QStringLiteral("WFBad");
    line(Shown(texts::kRegrets), kMaroon, kHeadingHeight, 0);
    line(Shown(texts::kPoorResult), Qt::blue, kLineHeight, 1);
    // A place of 0 or below shows the score alone, without a place.
    if (end_place > 10) {
      // One blank after the semicolon outside the ten, centred in the scroll's middle.
      line(score + QStringLiteral(" ; ") + place, Qt::black, kLineHeight, 2, 20, 280);
    } else {
      line(score, Qt::black, kLineHeight, 2);
    }
    line(Shown(texts::kNotInTopTen), Qt::black, kLineHeight, 3);
  }
  if (bonus) {
    // The bonus line is fixed at y 160 between 20 and 280, below the four rows that were moved up
    // to make room for it.
    message.Lines.push_back({Shown(texts::kYouEarned) + ' ' + QString::number(end_bonus) + ' ' +
                                 Shown(texts::kKibs) + QStringLiteral("!!!"),
                             kGreen, kBonusHeight, 20, 280, 160});
    message.Pictures.push_back({QStringLiteral("GKibs128"), 40, 40});
  }
  // A rated game without a bonus still gets the account picture, so its heading is still kept
  // between the pictures.
  if (rated) message.Pictures.push_back({QStringLiteral("Account48"), 234, 40});
  return message;
}

}  // namespace zagadrix

using namespace zagadrix;

TFormEndGame::TFormEndGame(const GameState& game, QWidget* parent) : QDialog(parent), game_(game) {
  SetDialogFrame(this, Shown(texts::kEndOfGame), 480, 265);
  // The scroll picture takes the left part of the dialog, and the animation label the 160 × 225
  // area to its right.
  Image1 = new TImageBox(this, 5, 5, kImageWidth, kImageHeight);
  RxGIFAn1 = new QLabel(this);
  RxGIFAn1->setGeometry(315, 5, 160, 225);
  RxGIFAn1->setAlignment(Qt::AlignCenter);
  Button1 = new TKibQuizButton(Shown(texts::kOk), this);
  Button1->setGeometry(5, 232, 470, 30);
  Button1->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, &TFormEndGame::Button1Click);
  ApplyDialogScheme(this);
  InstallHelpKey(this, kHelpMenu);
}

void TFormEndGame::FormShow() {
  setWindowTitle(Shown(texts::kEndOfGame));
  Button1->setFont(DialogFont(kDialogFonts.end_game_button));

  QImage canvas = Image1->TiledCanvas();
  // The scroll is drawn first over the whole canvas, so the pictures and texts land on top of it.
  DrawPicture(canvas, QStringLiteral("SvitokSm"), 0, 0, kImageWidth, kImageHeight);

  // The animation, looping.
  delete animation_;
  animation_ = new QMovie(ResourcePath(QStringLiteral("GEndGame")), QByteArray(), this);
  RxGIFAn1->setMovie(animation_);
  // Loops whatever loop count the picture itself carries.
  connect(animation_, &QMovie::finished, animation_, &QMovie::start);
  animation_->start();

  const TEndGameMessage message =
      EndGameMessage(game_.EndPlace, game_.EndScore, game_.EndBonus, game_.AccountState);
  // The sound is played together with the sound setting from Settings.
  PlaySoundResource(message.Sound, Settings().Sound);
  // Pictures are drawn before the texts, so a text drawn over a picture stays on top.
  for (const TEndGamePicture& picture : message.Pictures) {
    DrawPicture(canvas, picture.Name, picture.Left, picture.Top, 32, 32);
  }
  QPainter painter(&canvas);
  painter.setBrush(Qt::NoBrush);
  for (std::size_t i = 0; i < message.Lines.size(); ++i) {
    const TEndGameLine& line = message.Lines[i];
    painter.setFont(DialogFont(line.PixelHeight));
    painter.setPen(line.Colour);
    // Only the first line, the heading, is held between the pictures, and only when there are
    // pictures, that is in a rated game.
    const bool between_pictures = i == 0 && !message.Pictures.empty();
    // Wide substitute faces are narrowed to stay on the parchment and clear of the pictures.
    painter.save();
    NarrowToFit(painter, painter.fontMetrics().horizontalAdvance(line.Text), line.Left, line.Right,
                between_pictures ? kBetweenPicturesLeft : kParchmentLeft,
                between_pictures ? kBetweenPicturesRight : kParchmentRight);
    DrawTextCentered(painter, line.Text, line.Left, line.Right, line.Y);
    painter.restore();
  }
  painter.end();
  Image1->SetCanvas(canvas);
}

// The movie is stopped and taken off the label before it is deleted, so the label never holds a
// deleted movie. The null pointer makes the delete in the next FormShow do nothing.
void TFormEndGame::Button1Click() {
  PlayClick();
  if (animation_) {
    animation_->stop();
    RxGIFAn1->setMovie(nullptr);
    RxGIFAn1->clear();
    delete animation_;
    animation_ = nullptr;
  }
  close();
}

void TFormEndGame::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TFormEndGame::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  PaintDialogBackground(canvas, 0, 0, width(), height());
}
