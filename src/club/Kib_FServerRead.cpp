/*
 * Builds the World Top Ten window: a scroll picture with three tab pictures, the best ten of the
 * chosen table, the total number of games and up to five results of the player. The chosen tab
 * lives in the global TopTenTab, so it carries over from one opening to the next. DrawTable
 * repaints the whole table each time, and each of DrawBest, DrawCount and DrawOwn reads from the
 * records service through Http on its own. A press on the table is mapped to a tab by TopTenTabAt,
 * and choosing another tab redraws the table. The refresh button hides after use and the 10-second
 * timer shows it again; closing the passport window also redraws the table.
 */
#include "club/Kib_FServerRead.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <array>

#include "club/CountryPicker.h"
#include "club/Kib_FServerInfo.h"
#include "club/UUsers.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/QtText.h"
#include "media/Resources.h"
#include "promo/DialogKit.h"
#include "settings/Settings.h"

using namespace zagadrix;

namespace zagadrix {

// The tab starts as the Windows tab and keeps the last choice between openings for the rest of the
// run.
int TopTenTab = club::kWindowsTab;

namespace {

constexpr int kTableWidth = 663;
constexpr int kTableHeight = 525;
constexpr int kTabTop = 3;
constexpr int kTabSize = 48;
constexpr int kRefreshMs = 10000;

struct TabPicture {
  int tab;
  const char* picture;
  int left;
};
// The tabs start 68 pixels apart, so their 48-pixel pictures leave 20-pixel gaps between them.
constexpr std::array<TabPicture, 3> kTabs{{
    {club::kWindowsTab, "Windows", 240},
    {club::kAndroidTab, "Android", 308},
    {club::kClubTab, "Account48", 376},
}};

// The columns of a table line.
constexpr int kPlaceX = 70;
constexpr int kFlagX = 100;
constexpr int kFaceX = 130;
constexpr int kNickX = 160;
constexpr int kCityX = 330;
// The score is right-aligned to this x, unlike the other columns, which are left-aligned.
constexpr int kScoreRight = 590;

QString PlaceText(int place) { return QString::number(place) + QLatin1Char('.'); }

}  // namespace

int TopTenTabAt(int x, int y) {
  // The bounds are inclusive: y from 3 to 51 and x from left to left+48. For example, (250, 10)
  // gives the Windows tab, while (295, 10) falls in the gap between 288 and 308 and gives 0.
  if (y < kTabTop || y > kTabTop + kTabSize) return 0;
  for (const TabPicture& tab : kTabs) {
    if (x >= tab.left && x <= tab.left + kTabSize) return tab.tab;
  }
  return 0;
}

}  // namespace zagadrix

TFormServerRead::TFormServerRead(QWidget* parent)
    : QDialog(parent), Http(&club::SharedHttpClient()) {
  SetDialogFrame(this, Shown(texts::kWorldTopTen), 673, 630);
  setFont(DialogFont(18));
  OpenPassport = [this] { OpenPassportWindow(this); };
  Image1 = new TImageBox(this, 5, 5, 48, 48);
  ImageTitle = new TImageBox(this, 55, 5, 565, 48);
  ImageTable = new TImageBox(this, 5, 65, kTableWidth, kTableHeight);
  // Mouse tracking sends MouseMove events without a button held, so the filter can change the
  // cursor on hover.
  ImageTable->setMouseTracking(true);
  ImageTable->installEventFilter(this);

  ButtonRefresh = new TKibQuizButton(QString(), this);
  ButtonRefresh->setGeometry(625, 5, 44, 45);
  ButtonRefresh->setGlyph(QPixmap::fromImage(ResourceImage(QStringLiteral("GRefresh"))));
  ButtonOk = new TKibQuizButton(Shown(texts::kOk), this);
  ButtonOk->setGeometry(5, 595, 329, 30);
  ButtonPassport = new TKibQuizButton(Shown(texts::kPassport), this);
  ButtonPassport->setGeometry(339, 595, 329, 30);
  for (TKibQuizButton* button : {ButtonRefresh, ButtonOk, ButtonPassport}) {
    button->setAutoDefault(false);
    button->setFont(DialogFont(18, true));
  }
  ApplyDialogScheme(this);

  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    PlayClick();
    accept();
  });
  connect(ButtonPassport, &QPushButton::clicked, this, [this] {
    PlayClick();
    if (OpenPassport) OpenPassport();
    DrawTable();
  });
  connect(ButtonRefresh, &QPushButton::clicked, this, [this] {
    PlayClick();
    // The button stays hidden until the timer's next timeout, which is at most 10 seconds away
    // because the timer repeats from the first show.
    ButtonRefresh->hide();
    DrawTable();
  });
  Timer1 = new QTimer(this);
  Timer1->setInterval(kRefreshMs);
  connect(Timer1, &QTimer::timeout, ButtonRefresh, &QWidget::show);
}

void TFormServerRead::showEvent(QShowEvent* event) {
  FormShow();
  Timer1->start();
  QDialog::showEvent(event);
}

void TFormServerRead::FormShow() {
  DrawTitle();
  QImage earth = Image1->TiledCanvas();
  DrawPicture(earth, QStringLiteral("Earth48"), 0, 0, 48, 48);
  Image1->SetCanvas(earth);
  DrawTable();
}

void TFormServerRead::DrawTitle() {
  QImage canvas = ImageTitle->TiledCanvas();
  QPainter painter(&canvas);
  painter.setFont(DialogFont(48));
  const QString title = Shown(texts::kWorldTopTenTitle);
  NarrowToFit(painter, painter.fontMetrics().horizontalAdvance(title), 0, canvas.width(), 0,
              canvas.width());
  DrawShadowText(painter, title, 0, canvas.width(), 'c', kHeadingPurple, 0);
  painter.end();
  ImageTitle->SetCanvas(canvas);
}

void TFormServerRead::DrawTable() {
  log_.Clear();
  QImage canvas = ImageTable->TiledCanvas();
  DrawPicture(canvas, QStringLiteral("SvitokSm"), 0, 0, kTableWidth, kTableHeight);
  for (const TabPicture& tab : kTabs) {
    DrawPicture(canvas, QString::fromLatin1(tab.picture), tab.left, kTabTop, kTabSize, kTabSize);
  }
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  for (const TabPicture& tab : kTabs) {
    if (tab.tab != TopTenTab) continue;
    painter.setPen(QPen(Qt::red, 2));
    // The 52-pixel square starting 2 pixels left of the tab and at y 1 frames the 48-pixel picture
    // at y 3 with a 2-pixel margin all round.
    painter.drawRoundedRect(QRectF(tab.left - 2, 1, 52, 52), 3.5, 3.5);
  }
  painter.setFont(DialogFont(18));
  const int table = club::TableOfTab(TopTenTab);
  DrawBest(painter, table);
  DrawCount(painter, table);
  DrawOwn(painter, table);
  painter.end();
  ImageTable->SetCanvas(canvas);
}

void TFormServerRead::DrawBest(QPainter& canvas, int table) {
  canvas.setPen(Qt::red);
  club::RecordList records;
  if (!club::ReadRecordTable(*Http, RecordsUrl(), table, records)) {
    log_.Centered(canvas, Shown(texts::kNoConnect), 0, kTableWidth, 200);
    return;
  }
  for (std::size_t i = 1; i <= records.size(); ++i) {
    const club::TKibRecord& r = records[i - 1];
    if (club::IsEmptyRecord(r)) continue;
    // Line i is drawn at y = 50 + 20·i, from 70 for the first place to 250 for the tenth, above
    // the count at 290.
    const int y = 50 + 20 * static_cast<int>(i);
    log_.Left(canvas, PlaceText(r.Place), kPlaceX, y);
    // The Windows tab shows flag, face, nick and city; the club tab shows face, nick and "city,
    // country"; the Android tab shows only place, nick and score.
    if (TopTenTab == club::kWindowsTab) DrawFlag(r.Country, kFlagX, y + 2, canvas);
    if (TopTenTab != club::kAndroidTab) DrawSexFace(r.R07, kFaceX, y, canvas);
    log_.Left(canvas, ToQString(r.Nick), kNickX, y);
    if (TopTenTab == club::kWindowsTab) log_.Left(canvas, ToQString(r.City), kCityX, y);
    if (TopTenTab == club::kClubTab) {
      log_.Left(canvas, ToQString(r.City + ", " + r.Country), kCityX, y);
    }
    log_.Right(canvas, QString::number(r.Score), kScoreRight, y);
  }
}

void TFormServerRead::DrawCount(QPainter& canvas, int table) {
  canvas.setPen(kHeadingPurple);
  const std::optional<int> count = club::ReadRecordCount(*Http, RecordsUrl(), table);
  // When the count cannot be read, an empty string is drawn and logged at y 290.
  const QString text = count ? Shown(texts::kTotalGames) + QString::number(*count) : QString();
  log_.Centered(canvas, text, 0, kTableWidth, 290);
}

void TFormServerRead::DrawOwn(QPainter& canvas, int table) {
  canvas.setPen(Qt::blue);
  const TKibSettings& s = Settings();
  const club::TKibUser& user = club::Club().CurrentUser;
  // The Windows tab looks up the settings' nick and city; the Android tab looks up the settings'
  // nick with the city "Moscow" and shows no city; the club tab uses the current club user's nick
  // and city.
  std::string nick = s.ServerNick;
  std::string city = s.ServerCity;
  std::string shown_city = s.ServerCity;
  if (TopTenTab == club::kAndroidTab) {
    city = "Moscow";
    shown_city.clear();
  } else if (TopTenTab == club::kClubTab) {
    nick = user.Nick;
    city = shown_city = user.City;
  }
  club::RecordList records;
  const bool read = club::ReadOwnRecords(*Http, RecordsUrl(), table, nick, city, records);
  if (TopTenTab == club::kClubTab) setWindowTitle(ToQString(records[0].Nick));
  if (!read) {
    log_.Centered(canvas, Shown(texts::kNoConnect), 0, kTableWidth, 380);
    return;
  }
  // The own results take y = 320 + 20·i, from 340 to 420, and each line shows the nick that was
  // looked up rather than a nick from the record.
  for (std::size_t i = 1; i <= 5; ++i) {
    const club::TKibRecord& r = records[i - 1];
    if (club::IsEmptyRecord(r)) continue;
    const int y = 320 + 20 * static_cast<int>(i);
    log_.Left(canvas, PlaceText(r.Place), kPlaceX, y);
    log_.Left(canvas, ToQString(nick), kNickX, y);
    if (!shown_city.empty()) log_.Left(canvas, ToQString(shown_city), kCityX, y);
    log_.Right(canvas, QString::number(r.Score), kScoreRight, y);
  }
}

void TFormServerRead::TableMouseDown(int x, int y) {
  const int tab = TopTenTabAt(x, y);
  // A press outside the tabs or on the tab already chosen does nothing, and plays no click.
  if (tab == 0 || tab == TopTenTab) return;
  PlayClick();
  TopTenTab = tab;
  DrawTable();
}

bool TFormServerRead::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ImageTable) {
    if (event->type() == QEvent::MouseButtonPress) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      TableMouseDown(at.x(), at.y());
      // Every press on the table is consumed, whether or not it lands on a tab.
      return true;
    }
    if (event->type() == QEvent::MouseMove) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      const int tab = TopTenTabAt(at.x(), at.y());
      // The hand cursor appears only over a tab other than the current one.
      ImageTable->setCursor(tab != 0 && tab != TopTenTab ? Qt::PointingHandCursor
                                                         : Qt::ArrowCursor);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormServerRead::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  PaintDialogBackground(canvas, 0, 0, width(), height());
}

namespace zagadrix {

void OpenWorldTopTenWindow(QWidget* parent) {
  // The window lives on the stack and is freed when exec returns.
  TFormServerRead window(parent);
  window.exec();
}

}  // namespace zagadrix
