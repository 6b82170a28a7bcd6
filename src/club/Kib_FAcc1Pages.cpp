// Pages 2 to 6 of the account window: results, top ten, Kibs, about me, the chairman.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMovie>
#include <QPainter>
#include <QSpinBox>
#include <QUrl>
#include <cmath>

#include "CipherConstants.h"
#include "ProtectedDefaults.h"
#include "club/AccountPainting.h"
#include "club/AccountRules.h"
#include "club/AccountTexts.h"
#include "club/ClubAddresses.h"
#include "club/ClubPhotos.h"
#include "club/CountryPicker.h"
#include "club/HttpTransport.h"
#include "club/Kib_FAcc1.h"
#include "club/Kib_FAcc2.h"
#include "club/UUsers.h"
#include "game/GameState.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/QtText.h"
#include "media/Resources.h"
#include "promo/DialogKit.h"
#include "promo/FLink.h"
#include "settings/ProtectedText.h"

using namespace zagadrix;
using namespace zagadrix::club;
namespace at = zagadrix::acctexts;

namespace {

// The card's icons in the order of page 5's bands (page 6 shows the last twelve).
const char* const kCardIcons[14] = {"GAcName1",      "GAcName2",    "GAcAbout",    "GAcTelephone",
                                    "GAcEMail",      "GAcWebSite",  "GAcSkype",    "GAcOK",
                                    "GAcVK",         "GAcTelegram", "GAcFaceBook", "GAcTwitter",
                                    "GAcInstagramm", "GAcYouTube"};

// The refresh buttons carry a circular arrow.
const QString kRefreshMark = QStringLiteral("\u21BB");

// Every page is drawn on a fresh page-sized canvas filled with the kPageTop to kPageBottom
// gradient. This painter ends when the function returns, so callers open their own painter on the
// returned image.
QImage PageCanvas() {
  QImage canvas(TFAcc1::kPageWidth, TFAcc1::kPageHeight, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&canvas);
  FillGradient(painter, canvas.rect(), kPageTop, kPageBottom);
  return canvas;
}

// A band from `top` to `bottom` between `left` and `right`: its colour fading to white.
void Band(QPainter& painter, int left, int top, int right, int bottom, const QColor& colour) {
  // The rectangle is right - left by bottom - top, so Band(painter, 10, 60, 350, 95, c) fills
  // 340×35 pixels starting at (10, 60).
  FillGradient(painter, QRect(left, top, right - left, bottom - top), colour, Qt::white);
}

void CellBorder(QPainter& painter, int left, int top, int right, int bottom) {
  painter.save();
  painter.setPen(kMaroon);
  painter.setBrush(Qt::NoBrush);
  // The outline is shrunk by one so it spans left to right - 1. save and restore keep the caller's
  // pen and brush.
  painter.drawRect(left, top, right - left - 1, bottom - top - 1);
  painter.restore();
}

void Title(QPainter& painter, const QString& text, int left, int right, int y, int height) {
  // The font is set before save(), so it stays on the painter after the title. Only the narrowing
  // done by NarrowToFit is undone by restore().
  painter.setFont(AccountFont(height));
  painter.save();
  NarrowToFit(painter, painter.fontMetrics().horizontalAdvance(text), left, right, left, right);
  DrawShadowText(painter, text, left, right, 'c', Qt::yellow, y);
  painter.restore();
}

// A text that must stay left of `right`: narrowed when it would run past it.
void FittedText(QPainter& painter, const QString& text, int left, int right, int y) {
  painter.save();
  const int width = painter.fontMetrics().horizontalAdvance(text);
  // The text is squeezed horizontally about x = left, so it starts at left and ends at right. For
  // example, left 20, right 346 and width 400 give a scale of 326/400 = 0.815. The width > 0 test
  // avoids dividing by zero on an empty text.
  if (left + width > right && width > 0) {
    painter.translate(left, 0);
    painter.scale(static_cast<qreal>(right - left) / width, 1.0);
    painter.translate(-left, 0);
  }
  DrawShadowText(painter, text, left, right, 'l', Qt::red, y);
  painter.restore();
}

QString Rounded(double value) {
  // std::nearbyint rounds with the current rounding mode, which by default is to nearest with ties
  // to even, so 2.5 shows as 2 and 3.5 as 4.
  return QString::number(static_cast<long long>(std::nearbyint(value)));
}

QString NoPhotoPicture(char sex) {
  // Any value other than 'M', including an unset one, gets the female no-photo picture.
  return sex == 'M' ? QStringLiteral("GAcNoM") : QStringLiteral("GAcNoF");
}

void Message(const TWindowText& text) { ShowMessageWindow(Shown(text)); }

}  // namespace

// Builds the controls of pages 2 to 5, so Sheets and Images must already exist. Page indexes here
// are 0-based, so index 1 is the results page. Each button plays the click sound, then calls its
// member handler through the pointer-to-member.
void TFAcc1::CreatePages2To6() {
  const auto button = [&](int page, const QString& caption, QRect place,
                          void (TFAcc1::*handler)()) {
    auto* b = new TKibQuizButton(caption, Sheets[page]);
    b->setGeometry(place);
    // Refresh buttons show only the arrow, in a larger font (26) than the worded buttons (16).
    b->setFont(AccountFont(caption == kRefreshMark ? 26 : 16));
    b->setGrayDis(true);  // a disabled button shows a grey caption
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, handler] {
      PlayClick();
      (this->*handler)();
    });
    return b;
  };
  ButtonRef2 = button(1, kRefreshMark, {325, 400, 54, 45}, &TFAcc1::ButtonRef2Click);
  ButtonRef3 = button(2, kRefreshMark, {325, 400, 54, 45}, &TFAcc1::ButtonRef3Click);
  ButtonRef4 = button(3, kRefreshMark, {200, 40, 54, 45}, &TFAcc1::ButtonRef4Click);
  ButtonKibsAddMe =
      button(3, Shown(at::kAddKibs), {250, 135, 200, 45}, &TFAcc1::ButtonKibsAddMeClick);
  ButtonKibsAddUs =
      button(3, Shown(at::kTransferKibs), {500, 187, 180, 30}, &TFAcc1::ButtonKibsAddUsClick);
  ButtonAva1 = button(4, Shown(at::kRefresh), {10, 364, 240, 45}, &TFAcc1::ButtonAva1Click);

  QWidget* kibs = Sheets[3];
  QFont tahoma(QStringLiteral("Tahoma"));
  tahoma.setPixelSize(21);
  tahoma.setBold(true);
  EditKibsAddUs = new QLineEdit(kibs);
  EditKibsAddUs->setGeometry(500, 140, 180, 33);
  EditKibsAddUs->setFont(tahoma);
  EditKibsAddUs->setMaxLength(static_cast<int>(kLongestAccountNick));
  EditKibsAddUs->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
  EditKibsAddUs->setToolTip(Shown(at::kTransferNick));
  SpinKibsAddUs = new QSpinBox(kibs);
  SpinKibsAddUs->setGeometry(500, 95, 180, 35);
  SpinKibsAddUs->setFont(tahoma);
  // The maximum is not set here. DrawPage4 sets it from the member's balance on every redraw.
  SpinKibsAddUs->setMinimum(0);
  SpinKibsAddUs->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
  SpinKibsAddUs->setToolTip(Shown(at::kTransferAmount));
  connect(EditKibsAddUs, &QLineEdit::textChanged, this, [this](const QString& text) {
    // DrawPage4 itself sets the spin and the edit. Without this guard its setValue and setText
    // would call DrawPage4 again and store the values it is in the middle of writing.
    if (filling_) return;
    transfer_nick_ = text;
    DrawPage4();
  });
  connect(SpinKibsAddUs, &QSpinBox::valueChanged, this, [this](int value) {
    if (filling_) return;
    transfer_amount_ = value;
    DrawPage4();
  });
  GlobusAnimation = new QLabel(kibs);
  GlobusAnimation->setGeometry(630, 365, 64, 64);
  GlobusAnimation->setAttribute(Qt::WA_TranslucentBackground);
  // The movie is parented to the dialog, so it is freed with the window.
  auto* globus = new QMovie(ResourcePath(QStringLiteral("GGlobusD")), QByteArray(), this);
  GlobusAnimation->setMovie(globus);
  globus->start();
  // The label takes the movie's frame size, but never less than 1×1, even when the movie has no
  // frame.
  GlobusAnimation->resize(globus->frameRect().size().expandedTo(QSize(1, 1)));

  // Page 6's image sends its mouse events, including moves without a pressed button, through this
  // dialog's eventFilter.
  Images[5]->setMouseTracking(true);
  Images[5]->installEventFilter(this);
}

// ---- Page 2: results ----

void TFAcc1::DrawPage2() {
  const TClubState& club = Club();
  const TKibUser& user = club.CurrentUser;
  const TKibGame& totals = CurrentGame();
  QImage canvas = PageCanvas();
  QPainter painter(&canvas);
  Title(painter, Shown(at::kResultsTitle), 10, 692, 10, 36);

  const TWindowText labels[9] = {at::kRowGame,   at::kRowPlayer, at::kRowRating,
                                 at::kRowPlace,  at::kRowCycle,  at::kRowBest,
                                 at::kRowCycles, at::kRowDeal,   at::kRowScore};
  // Values show only for a signed-in member with a nick whose totals were read. Row 0, the game's
  // title, shows in every case.
  const bool values = !user.Nick.empty() && club.TotalsRead && Game().AccountState > kNoAccount;
  const QString shown[9] = {Shown(at::kGameTitle),
                            ToQString(user.Nick),
                            Rounded(totals.Rating),
                            QString::number(totals.Place),
                            QString::number(totals.Kon),
                            QString::number(totals.Best),
                            QString::number(totals.Sessions),
                            QString::number(totals.KonL),
                            QString::number(totals.Score)};
  painter.setFont(AccountFont(24));
  for (int i = 0; i < 9; ++i) {
    // Nine rows of 35 pixels fill y 60 to 375, each split into a label cell (10 to 350) and a
    // value cell (350 to 692). Text sits 5 pixels below each row's top.
    const int top = 60 + 35 * i;
    for (const auto& [left, right] : {std::pair{10, 350}, std::pair{350, 692}}) {
      Band(painter, left, top, right, top + 35, i % 2 == 0 ? kBandYellow : kBandRed);
      CellBorder(painter, left, top, right, top + 35);
    }
    const int y = 65 + 35 * i;
    FittedText(painter, Shown(labels[i]) + QLatin1Char(':'), 20, 346, y);
    // When the totals were read but there is no account, the value cells stay blank. When they
    // could not be read, each cell shows the no-connection text instead.
    if (i == 0 || values) {
      // The values are right-aligned on 0 to 682, which keeps them 10 pixels inside the cell's
      // right edge at 692.
      DrawShadowText(painter, shown[i], 0, 682, 'r', Qt::red, y);
    } else if (!club.TotalsRead) {
      DrawShadowText(painter, Shown(texts::kNoConnect), 350, 692, 'c', Qt::red, y);
    }
  }
  painter.end();
  DrawEditionIcons(canvas);
  Images[1]->SetCanvas(canvas);
}

void TFAcc1::ButtonRef2Click() {
  // The server is asked only when signed in; the page is redrawn either way.
  if (Game().AccountState > kNoAccount) ReadTotalsAndPlace();
  DrawPage2();
}

// ---- Page 3: top ten ----

void TFAcc1::DrawPage3() {
  const TClubState& club = Club();
  QImage canvas = PageCanvas();
  QPainter painter(&canvas);
  Title(painter, Shown(at::kTopTenTitle), 10, 692, 10, 36);

  // The edges of six columns: number, nick, flag, sex picture, city and rating. Column c spans
  // kCells[c] to kCells[c + 1].
  constexpr int kCells[7] = {10, 50, 250, 300, 350, 550, 692};
  const TWindowText headings[6] = {at::kHeadNumber, at::kNick, at::kHeadCountry,
                                   at::kSex,        at::kCity, at::kRowRating};
  // Eleven rows of 30 pixels fill y 60 to 390. Row 0 is the red heading row, and the data rows
  // alternate green (odd) and yellow (even).
  for (int i = 0; i <= 10; ++i) {
    const int top = 60 + 30 * i;
    const QColor colour = i == 0 ? kBandRed : (i % 2 == 1 ? kBandGreen : kBandYellow);
    for (int c = 0; c < 6; ++c) {
      Band(painter, kCells[c], top, kCells[c + 1], top + 30, colour);
      CellBorder(painter, kCells[c], top, kCells[c + 1], top + 30);
    }
  }
  painter.setFont(AccountFont(20));
  for (int c = 0; c < 6; ++c) {
    DrawShadowText(painter, Shown(headings[c]), kCells[c], kCells[c + 1], 'c', Qt::red, 65);
  }
  for (int i = 1; i <= 10; ++i) {
    const TKibTop10& row = club.TopTen[i - 1];
    const int y = 65 + 30 * i;
    // When the list could not be read, every data row shows the no-connection text in the nick
    // column.
    if (!club.TopTenRead) {
      DrawShadowText(painter, Shown(texts::kNoConnect), 50, 250, 'c', Qt::red, y);
      continue;
    }
    // Slots with an empty nick stay blank, so a club with fewer than ten ranked members leaves the
    // last rows empty.
    if (row.Nick.empty()) continue;
    DrawShadowText(painter, QString::number(i) + QLatin1Char('.'), 10, 50, 'c', Qt::red, y);
    FittedText(painter, ToQString(row.Nick), 55, 248, y);
    DrawFlag(row.Country, 268, 30 * i + 70, painter);
    DrawSexFace(std::string(1, row.Sex), 318, 30 * i + 68, painter);
    FittedText(painter, ToQString(row.City), 355, 548, y);
    DrawShadowText(painter, Rounded(row.Rating), 0, 687, 'r', Qt::red, y);
  }
  painter.end();
  Images[2]->SetCanvas(canvas);
}

void TFAcc1::ButtonRef3Click() {
  // TopTenRead keeps the result of the last read, and DrawPage3 uses it to choose between the list
  // and the no-connection text.
  Club().TopTenRead = ReadTopTen(SharedHttpClient(), Addresses().Account(), Club().TopTen);
  DrawPage3();
}

// ---- Page 4: Kibs ----

void TFAcc1::DrawPage4() {
  const TKibUser& user = Club().CurrentUser;
  const bool signed_in = Game().AccountState > kNoAccount;
  // Sending needs a signed-in member with a balance of at least one Kib.
  const bool can_send = signed_in && user.R04 >= 1;

  filling_ = true;
  ButtonKibsAddMe->setEnabled(signed_in);
  EditKibsAddUs->setEnabled(can_send);
  SpinKibsAddUs->setEnabled(can_send);
  // setValue clamps to the range, and the clamped value is stored back. With a balance of 5 and a
  // stored amount of 8, both become 5. A negative balance gives a maximum of 0.
  SpinKibsAddUs->setMaximum(std::max<int>(0, user.R04));
  SpinKibsAddUs->setValue(transfer_amount_);
  transfer_amount_ = SpinKibsAddUs->value();
  // The text is compared first because setText would move the cursor to the end while the member
  // is typing.
  if (EditKibsAddUs->text() != transfer_nick_) EditKibsAddUs->setText(transfer_nick_);
  filling_ = false;
  const std::string nick = FromQString(transfer_nick_);
  // Transfer needs an amount of at least one and a nick that is neither empty nor the member's
  // own.
  ButtonKibsAddUs->setEnabled(can_send && transfer_amount_ >= 1 && !nick.empty() &&
                              nick != user.Nick);

  QImage canvas = PageCanvas();
  DrawPicture(canvas, QStringLiteral("GKibs128"), 20, 20, 128, 128);
  DrawPicture(canvas, QStringLiteral("GKibsT128"), 287, 5, 128, 128);
  QPainter painter(&canvas);
  // The balance is drawn centred over the second Kibs picture at 287 to 415. It is narrowed to fit
  // 291 to 411, with font size and vertical offset chosen by BalanceFontFor.
  const BalanceFont font = BalanceFontFor(user.R04);
  painter.setFont(AccountFont(font.Height));
  painter.save();
  const QString balance = QString::number(user.R04);
  NarrowToFit(painter, painter.fontMetrics().horizontalAdvance(balance), 287, 415, 291, 411);
  DrawShadowText(painter, balance, 287, 415, 'c', Qt::yellow, 35 + font.Offset);
  painter.restore();
  // Four bands of 45 pixels fill y 45 to 225 in the right column. The heading, spin (95), edit
  // (140) and transfer button (187) sit on them in that order.
  for (int i = 1; i <= 4; ++i) {
    Band(painter, 485, 45 * i, 695, 45 * i + 45, i % 2 == 1 ? kBandYellow : kBandRed);
  }
  painter.setFont(AccountFont(30));
  DrawShadowText(painter, Shown(at::kTransfer), 485, 695, 'c', Qt::red, 52);
  painter.end();
  Images[3]->SetCanvas(canvas);
}

void TFAcc1::ButtonRef4Click() {
  if (Game().AccountState > kNoAccount) {
    // A failed read keeps the balance already held.
    if (const auto balance =
            ReadKibs(SharedHttpClient(), Addresses().Account(), Club().CurrentUser.Nick)) {
      Club().CurrentUser.R04 = *balance;
    }
  }
  DrawPage4();
}

void TFAcc1::ButtonKibsAddMeClick() {
  if (Game().AccountState == kNoAccount) return;
  const std::string comment =
      RefillComment(Club().CurrentUser.Nick, FromQString(Shown(at::kRefill)));
  // The refill comment goes on the clipboard before the message and the web page, so it is ready
  // to paste once the page opens.
  QGuiApplication::clipboard()->setText(ToQString(comment));
  ShowMessageWindow(Shown(at::kRefillComment), Shown(at::kRefillWithin));
  const std::string page = DecodeProtected(config::kRefillUrl, config::kKeyLinks) + "100";
  ShellOpen(QUrl(QString::fromStdString(page)));
}

void TFAcc1::ButtonKibsAddUsClick() {
  TKibUser& user = Club().CurrentUser;
  // The amount and nick are read from the controls themselves at click time.
  const std::int32_t amount = SpinKibsAddUs->value();
  const std::string nick = FromQString(EditKibsAddUs->text());
  // The local check runs before anything is sent. A refused transfer shows its message and
  // redraws, with no server call.
  switch (CheckTransfer(user.R04, amount)) {
    case TransferCheck::kTooFewKibs:
      Message(at::kTooFewKibs);
      DrawPage4();
      return;
    case TransferCheck::kEmpty:
      Message(at::kEmptyTransfer);
      DrawPage4();
      return;
    case TransferCheck::kAllowed:
      break;
  }
  const QString question = Shown(at::kTransferAsk) + QStringLiteral(" \"") + ToQString(nick) +
                           QStringLiteral("\" ") + QString::number(amount) + QLatin1Char(' ') +
                           Shown(at::kKibs) + QLatin1Char('?');
  // Any answer other than Yes, including closing the box, ends here without a redraw.
  if (QMessageBox::question(this, Shown(at::kClub), question, QMessageBox::Yes | QMessageBox::No) !=
      QMessageBox::Yes) {
    return;
  }
  switch (TransferKibs(SharedHttpClient(), Addresses().Account(), user, nick, amount)) {
    case TransferResult::kDone:
      Message(at::kTransferDone);
      break;
    case TransferResult::kUnknownNick:
      Message(at::kNoSuchMember);
      break;
    case TransferResult::kTooFewKibs:
      Message(at::kTooFewKibs);
      break;
    case TransferResult::kNoConnect:
    // A failed connection and a failed debit show the same message.
    case TransferResult::kDebitFailed:
      Message(at::kNoConnectMark);
      break;
  }
  // The page is redrawn after every outcome, so the spin's maximum and the buttons follow the
  // balance held in user.R04.
  DrawPage4();
}

// ---- Page 5: about me ----

void TFAcc1::DrawPage5() {
  const TClubState& club = Club();
  const TKibUser& user = club.CurrentUser;
  const bool signed_in = Game().AccountState > kNoAccount;
  ButtonAva1->setEnabled(signed_in);

  QImage canvas = PageCanvas();
  // The own photo is drawn if loaded, otherwise the no-photo picture for the member's sex. The
  // frame is drawn over either one.
  if (club.OwnPhotoLoaded) {
    DrawImageAt(canvas, OwnPhotoPicture(), 30, 50, kPhotoWidth, kPhotoHeight);
  } else {
    DrawPicture(canvas, NoPhotoPicture(user.Sex), 30, 50, kPhotoWidth, kPhotoHeight);
  }
  DrawPicture(canvas, QStringLiteral("GAcFrame"), 10, 30, 240, 290);
  {
    QPainter painter(&canvas);
    // Fourteen bands of 31 pixels: band 1 spans y 10 to 41 and band 14 spans 413 to 444.
    for (int i = 1; i <= 14; ++i) {
      Band(painter, 260, 31 * i - 21, 700, 31 * i + 10, i % 2 == 1 ? kBandYellow : kBandRed);
    }
  }
  const TInfo14& card = user.Info;
  // The field order matches kCardIcons, so row i shows icon i - 1 beside field i - 1.
  const std::string* fields[14] = {
      &card.Name1,    &card.Name2,   &card.About,      &card.Telephone, &card.EMailO,
      &card.WebSite,  &card.Skype,   &card.OK,         &card.VK,        &card.Telegram,
      &card.FaceBook, &card.Twitter, &card.Instagramm, &card.YouTube};
  for (int i = 1; i <= 14; ++i) {
    DrawPicture(canvas, QString::fromLatin1(kCardIcons[i - 1]), 265, 31 * i - 19, 27, 27);
  }
  // Icons are always drawn, but the card's texts only for a signed-in member.
  if (signed_in) {
    QPainter painter(&canvas);
    painter.setFont(AccountFont(22));
    for (int i = 1; i <= 14; ++i)
      FittedText(painter, ToQString(*fields[i - 1]), 300, 698, 31 * i - 17);
  }
  Images[4]->SetCanvas(canvas);
}

void TFAcc1::ButtonAva1Click() {
  {
    // The card dialog is scoped, so it is destroyed once exec returns, before the chairman is read
    // and page 5 is redrawn.
    TFAcc2 card(this);
    card.exec();
  }
  ReadChairman();
  DrawPage5();
}

// ---- Page 6: the chairman ----

void TFAcc1::DrawPage6() {
  const TClubState& club = Club();
  // The chairman is the first row of the top ten, while the card's texts come from ChairmanCard.
  const TKibTop10& chairman = club.TopTen[0];
  const TInfo14& card = club.ChairmanCard;
  QImage canvas = PageCanvas();
  {
    QPainter painter(&canvas);
    Title(painter,
          Shown(at::kChairmanOf) + QStringLiteral(" \"") + Shown(at::kGameTitle) + QLatin1Char('"'),
          0, 700, 10, 24);
  }
  if (club.ChairmanPhotoLoaded) {
    DrawImageAt(canvas, ChairmanPhotoPicture(), 30, 60, kPhotoWidth, kPhotoHeight);
  } else {
    DrawPicture(canvas, NoPhotoPicture(chairman.Sex), 30, 60, kPhotoWidth, kPhotoHeight);
  }
  DrawPicture(canvas, QStringLiteral("GAcFrame"), 10, 40, 240, 290);
  {
    QPainter painter(&canvas);
    painter.setFont(AccountFont(22));
    // Four lines under the photo, each centred between x 10 and 250, 20 pixels apart from y 331.
    const struct {
      const std::string& text;
      int y;
    } lines[] = {{card.Name1, 331}, {card.Name2, 351}, {chairman.Nick, 371}, {chairman.City, 391}};
    for (const auto& line : lines) {
      DrawShadowText(painter, ToQString(line.text), 10, 250, 'c', Qt::red, line.y);
    }
    for (int i = 1; i <= kCardRows; ++i) {
      // The bands start 40 pixels lower than page 5's bands (row 1 spans 40 to 71), below the
      // title.
      Band(painter, 260, 31 * i + 9, 700, 31 * i + 40, i % 2 == 1 ? kBandYellow : kBandRed);
    }
  }
  for (int i = 1; i <= kCardRows; ++i) {
    // The icon index skips the first two names, so row 1 takes kCardIcons[2] ("GAcAbout") and row
    // 2 takes kCardIcons[3].
    DrawPicture(canvas, QString::fromLatin1(kCardIcons[i + 1]), 265, 31 * i + 11, 27, 27);
  }
  {
    QPainter painter(&canvas);
    painter.setFont(AccountFont(22));
    for (int i = 1; i <= kCardRows; ++i) {
      FittedText(painter, ToQString(CardRowText(card, static_cast<CardRow>(i - 1))), 300, 698,
                 31 * i + 13);
    }
  }
  Images[5]->SetCanvas(canvas);
}

void TFAcc1::ChairmanMouseUp(int x, int y) {
  // ChairmanCardClick maps the point to a card row and to whether that row should be opened. A
  // point on no row returns nothing, and the click is ignored.
  const auto click = ChairmanCardClick(x, y);
  if (!click) return;
  const std::string& text = CardRowText(Club().ChairmanCard, click->Row);
  if (click->Open) {
    // A row is opened only when WebAddressOf finds an address in its text. Otherwise the click
    // does nothing.
    if (const auto address = WebAddressOf(text)) {
      ShellOpen(QUrl(QString::fromStdString(*address), QUrl::StrictMode));
    }
    return;
  }
  // Rows that are not opened are copied to the clipboard, and a message confirms the copy.
  QGuiApplication::clipboard()->setText(ToQString(text));
  Message(at::kCopied);
}
