/*
 * Shows this game's world counters in a six-row grid and lets the player send one like. Each
 * showing stretches the main background over the window, relabels the rows and reads the counters
 * through Http into the value column. It also disables the like button once the settings mark a
 * like as sent. LikeClick sends the like under the settings' nick, asking for a nick first while
 * it is the default. It then raises the shown likes count, puts the nick in the last-like row and
 * saves the settings file. TStatCellDelegate paints every cell of the grid.
 */
#include "club/Kib_FStat.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>
#include <array>

#include "club/TextCheck.h"
#include "club/UServer.h"
#include "game/GameState.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/QtText.h"
#include "promo/DialogKit.h"
#include "settings/Settings.h"

using namespace zagadrix;

namespace {

constexpr int kWidth = 410;
constexpr int kHeight = 325;
constexpr int kRows = 6;
constexpr int kColumnWidth = 198;
constexpr int kRowHeight = 25;
// These are the grid rows the like updates directly: the likes count and the nick of the last
// like. They must match the order of kRowLabels.
constexpr int kLikesRow = 2;
constexpr int kLastLikeRow = 3;
const QColor kNavy(0, 0, 128);

// Row labels in grid order; ReadCounters fills the values in the same order: Stat1 to Stat4, then
// the two StatX counters.
const std::array<const TWindowText*, kRows> kRowLabels{
    &texts::kStarts,   &texts::kUniqueStarts, &texts::kLikes,
    &texts::kLastLike, &texts::kPlayedRounds, &texts::kPlayedGames,
};

// The main background stretched over the whole window.
QImage StretchedBackground() {
  // The background is loaded at 760x500 only if nothing has loaded it yet. It is then stretched
  // without keeping its aspect, so the strips DrawTitle cuts from it line up with the window.
  if (MainBackground().isNull()) LoadMainBackground(760, 500);
  return MainBackground().scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

namespace zagadrix {

QColor TStatCellDelegate::RowColor(int row) {
  if (row <= 1) return QColor(255, 204, 204);
  if (row <= 3) return QColor(204, 255, 204);
  return QColor(204, 204, 255);
}

void TStatCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  painter->save();
  // The rect is widened 4 pixels to the left, and the frame reaches one more pixel up and left.
  const QRect r = option.rect.adjusted(-4, 0, 0, 0);
  painter->setPen(Qt::gray);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(r.adjusted(-1, -1, 0, 0));
  FillGradientRows(*painter, r.left(), r.right(), r.top(), r.bottom(), RowColor(index.row()),
                   Qt::white);
  painter->setPen(kNavy);
  painter->setFont(option.font);
  const QString text = index.data(Qt::DisplayRole).toString();
  if (index.column() == 0) {
    // Our substitute faces run wider than the game's own: a long label is narrowed to its cell.
    const int room = r.width() - 10;
    const int text_width = painter->fontMetrics().horizontalAdvance(text);
    // Translating first makes the scale shrink the text toward the cell's left margin, not toward
    // the table's left edge.
    painter->translate(r.left() + 5, 0);
    if (text_width > room) painter->scale(static_cast<qreal>(room) / text_width, 1.0);
    painter->drawText(0, r.top() + 5 + painter->fontMetrics().ascent(), text);
  } else {
    // Values are right-aligned 5 pixels inside the cell's right edge.
    DrawTextRight(*painter, text, r.right() + 1 - 5, r.top() + 5);
  }
  painter->restore();
}

}  // namespace zagadrix

TFStat::TFStat(TKibSettings& settings, std::string settings_folder, QWidget* parent)
    : QDialog(parent),
      Http(&club::SharedHttpClient()),
      settings_(settings),
      settings_folder_(std::move(settings_folder)) {
  SetDialogFrame(this, Shown(texts::kStatistics), kWidth, kHeight);
  setFont(DialogFont(16));
  // Cancelling returns the current nick unchanged, and LikeClick checks it again.
  AskNick = [this](const QString& current) {
    bool ok = false;
    const QString answer = QInputDialog::getText(this, Shown(texts::kNick), Shown(texts::kNick),
                                                 QLineEdit::Normal, current, &ok);
    return ok ? answer : current;
  };
  ShowError = [this](const QString& text) { ShowStandardMessage(this, text); };

  Image1 = new TImageBox(this, 5, 1, 48, 48);
  LabelTitle = new QLabel(this);
  LabelTitle->setGeometry(55, 5, 300, 40);
  StringGrid1 = new QTableWidget(kRows, 2, this);
  StringGrid1->setGeometry(5, 50, 400, 154);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setShowGrid(false);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
  StringGrid1->setFocusPolicy(Qt::NoFocus);
  // The grid is the delegate's parent, so the delegate is freed with the grid.
  StringGrid1->setItemDelegate(new TStatCellDelegate(StringGrid1));
  for (int column = 0; column < 2; ++column) StringGrid1->setColumnWidth(column, kColumnWidth);
  for (int row = 0; row < kRows; ++row) {
    StringGrid1->setRowHeight(row, kRowHeight);
    for (int column = 0; column < 2; ++column) {
      StringGrid1->setItem(row, column, new QTableWidgetItem());
    }
  }
  Label1 = new QLabel(this);
  Label1->setGeometry(5, 215, 400, 25);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFont(DialogFont(20, true));
  StyleValue(Label1);
  ButtonLike = new TKibQuizButton(Shown(texts::kILikeThisGame), this);
  ButtonLike->setGeometry(5, 250, 400, 30);
  ButtonOk = new TKibQuizButton(Shown(texts::kOk), this);
  ButtonOk->setGeometry(5, 290, 400, 30);
  for (TKibQuizButton* button : {ButtonLike, ButtonOk}) {
    button->setAutoDefault(false);
    button->setFont(DialogFont(20, true));
    button->setGrayDis(true);  // a disabled button shows a grey caption
  }
  ApplyDialogScheme(this);
  // Set after ApplyDialogScheme, so the grid ends up in this font.
  StringGrid1->setFont(DialogFont(16));

  connect(ButtonLike, &QPushButton::clicked, this, &TFStat::LikeClick);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TFStat::showEvent(QShowEvent* event) {
  // FormShow runs before the base show, so the grid, labels and title are filled before the first
  // paint.
  FormShow();
  QDialog::showEvent(event);
}

void TFStat::FormShow() {
  background_ = StretchedBackground();
  setWindowTitle(Shown(texts::kStatistics));
  Label1->setText(Shown(texts::kStatsSince));
  // The note under the grid keeps to the window's width in whatever face the system gives.
  QFont note = DialogFont(20, true);
  while (note.pixelSize() > 12 &&
         QFontMetrics(note).horizontalAdvance(Label1->text()) > Label1->width()) {
    note.setPixelSize(note.pixelSize() - 1);
  }
  Label1->setFont(note);
  ButtonLike->setText(Shown(texts::kILikeThisGame));
  for (int row = 0; row < kRows; ++row) {
    StringGrid1->item(row, 0)->setText(Shown(*kRowLabels[static_cast<std::size_t>(row)]) +
                                       QLatin1Char(':'));
  }
  ReadCounters();
  // A like already recorded in the settings keeps the button disabled at every later opening.
  ButtonLike->setEnabled(!settings_.Stat2);
  DrawTitle();
}

void TFStat::DrawTitle() {
  // Cut from the background at the label's own place, so the title's backdrop matches the window
  // behind it.
  QImage strip = background_.copy(LabelTitle->geometry());
  QPainter painter(&strip);
  painter.setBrush(Qt::NoBrush);
  painter.setFont(DialogFont(40));
  DrawShadowText(painter, Shown(texts::kWorldStats), 0, strip.width(), 'c', Qt::yellow, 1);
  painter.end();
  LabelTitle->setPixmap(QPixmap::fromImage(strip));

  QImage picture = background_.copy(Image1->geometry());
  DrawPicture(picture, QStringLiteral("GStat48"), 0, 0, 48, 48);
  Image1->SetCanvas(picture);
}

void TFStat::SetValue(int row, const QString& text) { StringGrid1->item(row, 1)->setText(text); }

QString TFStat::Value(int row) const { return StringGrid1->item(row, 1)->text(); }

void TFStat::ReadCounters() {
  // Cleared first, so a failed read shows only the no-connect text and no stale values.
  for (int row = 0; row < kRows; ++row) SetValue(row, QString());
  club::TKibStat stat;
  if (!club::ReadStats(*Http, StatsUrl(), GameId, stat)) {
    SetValue(0, Shown(texts::kNoConnect));
    return;
  }
  SetValue(0, QString::number(stat.Stat1));
  SetValue(1, QString::number(stat.Stat2));
  SetValue(2, QString::number(stat.Stat3));
  SetValue(3, ToQString(stat.Stat4));
  SetValue(4, QString::number(stat.StatX[0]));
  SetValue(5, QString::number(stat.StatX[1]));
}

void TFStat::LikeClick() {
  // The default nick is replaced before sending; with no AskNick set, it is sent as it is.
  if (settings_.ServerNick == "Incognito" && AskNick) {
    std::string answer;
    do {
      answer = FromQString(AskNick(ToQString(settings_.ServerNick)));
    } while (club::CheckText(answer, club::kCheckNick) == club::kTextBad);
    // Cut to kNickLength characters after the check.
    settings_.ServerNick = answer.substr(0, kNickLength);
  }
  // Nothing changes unless the club confirms the like.
  if (!club::SendLike(*Http, StatsUrl(), GameId, settings_.ServerNick)) return;
  ButtonLike->setEnabled(false);
  // Counted locally from the shown value instead of being read again. An empty or non-numeric cell
  // counts as 0, so it shows 1.
  SetValue(kLikesRow, QString::number(Value(kLikesRow).toInt() + 1));
  SetValue(kLastLikeRow, ToQString(settings_.ServerNick));
  settings_.Stat2 = true;
  // An empty folder means the program's folder. A given folder must end in a separator, because
  // the file name is appended directly.
  const std::string folder = settings_folder_.empty() ? ExeDir() : settings_folder_;
  // The like stays sent and marked even when saving fails; only the message reports the failure.
  if (!SaveSettings(settings_, folder + std::string(kSettingsFileName)).ok() && ShowError) {
    ShowError(Shown(texts::kCannotSaveOptions));
  }
}

void TFStat::paintEvent(QPaintEvent*) {
  // A paint can come before the first showing fills the background.
  if (background_.isNull()) background_ = StretchedBackground();
  QPainter canvas(this);
  canvas.drawImage(0, 0, background_);
}

namespace zagadrix {

void OpenStatisticsWindow(QWidget* parent, const std::string& settings_folder) {
  // Works on the program's shared settings, so the like mark also stays in memory for the rest of
  // the run.
  TFStat window(Settings(), settings_folder, parent);
  window.exec();
}

}  // namespace zagadrix
