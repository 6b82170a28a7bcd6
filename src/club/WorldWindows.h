// What the World Top Ten, result, statistics, chat and passport windows share: their texts, the
// passport identity from the settings, the club client and addresses they talk through, the
// standard message box, gradient fills, and the record of texts a canvas received.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "club/HttpTransport.h"
#include "club/Kib_UServer.h"
#include "promo/WindowTexts.h"

class QPainter;
class QWidget;

namespace zagadrix {

namespace texts {
inline constexpr TWindowText kWorldTopTen{"World Top Ten", "World Top Ten"};
inline constexpr TWindowText kWorldTopTenTitle{"WORLD TOP TEN", "WORLD TOP TEN"};
inline constexpr TWindowText kPassport{"Passport", "Паспорт"};
inline constexpr TWindowText kTotalGames{"Total games: ", "Всего игр: "};
inline constexpr TWindowText kSend{"Send", "Отправить"};
inline constexpr TWindowText kPersonalData{"Personal data", "Личные данные"};
inline constexpr TWindowText kClose{"Close", "Закрыть"};
inline constexpr TWindowText kNickCard{"Nick:", "Ник:"};
inline constexpr TWindowText kCountryAndCity{"Country & City", "Страна & Город"};
inline constexpr TWindowText kYourScore{"Your score:", "Ваш счёт:"};
inline constexpr TWindowText kYourPlace{"Your place:", "Ваше место:"};
inline constexpr TWindowText kCannotWriteResult{"Unable to write the result of the game!",
                                                "Не удалось записать результат игры!"};
inline constexpr TWindowText kChatCaption{"Kib Games Chat", "Kib Games Chat"};
inline constexpr TWindowText kChatTitle{"Kib Games Chat", "Чат игр Kib"};
inline constexpr TWindowText kCannotSendMessage{"Unable to send a message!",
                                                "Не удалось отправить сообщение!"};
inline constexpr TWindowText kStatistics{"Statistics", "Статистика"};
inline constexpr TWindowText kWorldStats{"WORLD STATS", "WORLD STATS"};
inline constexpr TWindowText kStatsSince{"This statistic is maintained since version 3.8",
                                         "Эта статистика ведется начиная с версии 3.8"};
inline constexpr TWindowText kILikeThisGame{"I like this game!", "Мне нравится эта игра!"};
inline constexpr TWindowText kNick{"Nick", "Ник"};
inline constexpr TWindowText kStarts{"Number of starts", "Число запусков"};
inline constexpr TWindowText kUniqueStarts{"Number of unique starts", "Число уникальных запусков"};
inline constexpr TWindowText kLikes{"Likes", "Лайки"};
inline constexpr TWindowText kLastLike{"Last Like", "Последний Лайк"};
inline constexpr TWindowText kPlayedRounds{"Played Rounds", "Сыгранных конов"};
inline constexpr TWindowText kPlayedGames{"Played games", "Сыгранных партий"};
inline constexpr TWindowText kNickLabel{"Nick:", "Nick:"};
inline constexpr TWindowText kCountryLabel{"Country:", "Страна:"};
inline constexpr TWindowText kCityLabel{"City:", "Город:"};
inline constexpr TWindowText kSexLabel{"Sex:", "Пол:"};
inline constexpr TWindowText kMale{"Male", "Мужской"};
inline constexpr TWindowText kFemale{"Female", "Женский"};
}  // namespace texts

// The passport identity the settings hold (ServerNick, ServerCountry, ServerCity, ServerSex).
club::Passport SettingsPassport();

// The plain records and statistics addresses, read from the program's addresses at each call.
std::string RecordsUrl();
std::string StatsUrl();

// The standard message box with one OK button, over `parent`.
void ShowStandardMessage(QWidget* parent, const QString& text);

// A colour between `from` (t = 0) and `to` (t = steps), each channel interpolated linearly and
// rounded halves to even. REQUIRES: steps > 0.
QColor GradientColor(const QColor& from, const QColor& to, int t, int steps);
// Fills rows top..bottom (both included) between left and right (both included) with one line
// each, from `from` at the first row to `to` at the last.
void FillGradientRows(QPainter& canvas, int left, int right, int top, int bottom,
                      const QColor& from, const QColor& to);

// Draws a text with its top at y and remembers it: a drawing's texts, in order, are what a
// window shows of the service's data.
class TTextLog {
 public:
  void Clear() { texts_.clear(); }
  void Left(QPainter& canvas, const QString& text, int x, int y);
  void Centered(QPainter& canvas, const QString& text, int left, int right, int y);
  void Right(QPainter& canvas, const QString& text, int right, int y);
  const QStringList& Texts() const { return texts_; }

 private:
  QStringList texts_;
};

}  // namespace zagadrix
