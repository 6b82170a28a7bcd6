// The user texts of the account window, its pages and the profile card window, each an
// (English, Russian) pair. The windows show the Russian column.
#pragma once

#include "promo/WindowTexts.h"

namespace zagadrix::acctexts {

using T = TWindowText;

// The window and page 1.
inline constexpr T kClub{"CLUB \"VELORIA\"", "КЛУБ \"ВЕЛОРИЯ\""};
// Each entry is an (English, Russian) pair; where both halves match, as for Top 10 and Kibs here,
// the Russian window shows the name untranslated.
inline constexpr T kPageAccount{"My account", "Мой аккаунт"};
inline constexpr T kPageResults{"My results", "Мои результаты"};
inline constexpr T kPageTopTen{"Top 10", "Top 10"};
inline constexpr T kPageKibs{"Kibs", "Kibs"};
inline constexpr T kPageAboutMe{"About me", "Обо мне"};
inline constexpr T kPageChairman{"The chairman", "Председатель"};
inline constexpr T kAccountTitle{"Your account information", "Информация о Вашем аккаунте"};
// The page 1 field labels carry no colon, unlike kEMail below, which brings its own.
inline constexpr T kNick{"Nick", "Ник"};
inline constexpr T kPassword{"Password", "Пароль"};
inline constexpr T kCountry{"Country", "Страна"};
inline constexpr T kCity{"City", "Город"};
inline constexpr T kSex{"Sex", "Пол"};
inline constexpr T kRegistration{"Registration", "Регистрация"};
inline constexpr T kEMail{"E-Mail:", "E-Mail:"};
// The trailing blank lets the member count follow directly, e.g. "Членов клуба: 57".
inline constexpr T kMembers{"Club members: ", "Членов клуба: "};
// The names shown for the account's sex, which the account itself keeps as a single character.
inline constexpr T kMale{"Male", "Мужской"};
inline constexpr T kFemale{"Female", "Женский"};
inline constexpr T kHidePassword{"Hide password", "Скрыть пароль"};
inline constexpr T kPlayRated{"Play global rating", "Играть на глобальный рейтинг"};
// Texts of the page 1 account buttons.
inline constexpr T kCreate{"Create an account", "Создать аккаунт"};
inline constexpr T kSignIn{"Login to account", "Войти в аккаунт"};
inline constexpr T kSignOut{"Sign out", "Выйти из аккаунта"};
inline constexpr T kSave{"Save", "Сохранить"};
inline constexpr T kDelete{"Delete", "Удалить"};
// Results of an account creation or a sign-in, shown to the member.
inline constexpr T kCreated{"Your account has been successfully created!",
                            "Ваш аккаунт успешно создан!"};
inline constexpr T kNickTaken{"The club already has a player with the same Nick!",
                              "В клубе уже есть игрок с таким же Ником!"};
inline constexpr T kCreateFailed{"Could not create account!", "Не удалось создать аккаунт!"};
inline constexpr T kSignInFailed{"Login failed!", "Не удалось войти в аккаунт!"};

// Page 2.
inline constexpr T kResultsTitle{"Information about your games", "Информация о Ваших играх"};
// Captions of the page 2 rows; kGameTitle is the game's name as that page shows it.
inline constexpr T kRowGame{"Game", "Игра"};
inline constexpr T kRowPlayer{"Player", "Игрок"};
inline constexpr T kRowRating{"Rating", "Рейтинг"};
inline constexpr T kRowPlace{"Place", "Место"};
inline constexpr T kRowCycle{"Playable cycle", "Играемый цикл"};
inline constexpr T kRowBest{"My best score", "Мой лучший результат"};
inline constexpr T kRowCycles{"Played cycles", "Сыграно циклов"};
inline constexpr T kRowDeal{"Current Deal", "Текущий кон"};
inline constexpr T kRowScore{"Current Score", "Текущий счёт"};
inline constexpr T kGameTitle{"Zagadrix", "Загадрикс"};

// Page 3.
inline constexpr T kTopTenTitle{"Top 10 best rated players", "Top 10 лучших игроков по рейтингу"};
inline constexpr T kHeadNumber{"№", "№"};
// A one-letter column heading, the same in both languages, like kHeadNumber.
inline constexpr T kHeadCountry{"C", "C"};

// Page 4.
inline constexpr T kAddKibs{"Add Kibs to Your account", "Пополнить свой счёт"};
// The Kibs page's transfer and refill texts, with the messages of a refused or finished transfer.
inline constexpr T kTransferKibs{"Transfer Kibs", "Перевести Кибы"};
inline constexpr T kTransfer{"Transfer", "Перевод"};
inline constexpr T kTransferAmount{"Transfer amount", "Сумма перевода"};
inline constexpr T kTransferNick{"Nick of the club member you want to transfer to",
                                 "Ник члена клуба, которому Вы хотите совершить перевод"};
inline constexpr T kRefill{"Refill", "Пополнение счёта"};
inline constexpr T kRefillComment{
    "Add a comment when you pay, simply by inserting it from the clipboard!",
    "Добавьте при оплате комментарий, просто вставив его из буфера обмена!"};
inline constexpr T kRefillWithin{
    "In case of payment, Kibs will be credited to the account within 24 hours.",
    "В случае оплаты Кибы поступят на счет в течение суток."};
inline constexpr T kTooFewKibs{"You do not have enough Kibs to transfer!",
                               "У Вас недостаточно Кибов для перевода!"};
inline constexpr T kEmptyTransfer{"I can not make an empty transfer!",
                                  "Не могу совершить пустой перевод!"};
// Ends before the nick and amount, with no question mark, so the rest is appended; kKibs is the
// unit word, in Russian the genitive plural that follows a number.
inline constexpr T kTransferAsk{"Do you really want to transfer to a club member",
                                "Вы действительно хотите перевести члену клуба"};
inline constexpr T kKibs{"Kibs", "Кибов"};
inline constexpr T kTransferDone{"Transfer is successful!", "Перевод успешен!"};
inline constexpr T kNoSuchMember{"There is no club member with that nick!",
                                 "Не существует члена клуба с таким ником!"};
// The same in both columns, so the Russian window shows it in English.
inline constexpr T kNoConnectMark{"No Connect!", "No Connect!"};

// Pages 5 and 6.
inline constexpr T kRefresh{"Refresh", "Обновить"};
// The text ends with "on the game", so the game's name follows it.
inline constexpr T kChairmanOf{"Chairman of the club \"VELORIA\" on the game",
                               "Председатель клуба \"ВЕЛОРИЯ\" по игре"};
inline constexpr T kCopied{"Copied to clipboard!", "Скопировано в буфер обмена!"};

// The profile card window.
inline constexpr T kCardVisible{"This information may be visible to other club members.",
                                "Эта информация может быть видна другим членам клуба"};
inline constexpr T kUpdateInfo{"Update info", "Обновить информацию"};
inline constexpr T kRefreshPhoto{"Refresh photo", "Обновить фото"};
inline constexpr T kClose{"Close", "Закрыть"};
// The size stated here matches kPhotoWidth and kPhotoHeight, which LoadMemberPhoto checks, so the
// text and the constants change together.
inline constexpr T kPhotoShape{"The photo must be in jpg format 200x250 pixels in size!",
                               "Фотография должна быть в формате jpg размером 200x250 пикселей!"};
inline constexpr T kUploadFailed{"Failed to upload photo to server!",
                                 "Не удалось загрузить фото на сервер!"};

// The card's fields in the order of the profile card window's columns.
inline constexpr T kCardHints[14] = {
    {"Your name", "Ваше имя"},
    {"Your last name", "Ваша Фамилия"},
    {"Brief information about you", "Краткая информация о Вас"},
    {"Your phone number", "Ваш телефон"},
    {"Your e-mail", "Ваш E-Mail"},
    {"Your web site", "Ваш Web Site"},
    {"Your skype", "Ваш Skype"},
    {"Your OK", "Ваш страничка в одноклассниках"},
    {"Your VK", "Ваш страничка в контакте"},
    {"Your Telegram", "Ваш Telegram"},
    {"Your Facebook", "Ваш страничка в FaceBook`е"},
    {"Your Twitter", "Ваш Twitter"},
    {"Your Instagramm", "Ваш Instagramm"},
    {"Your YouTube", "Ваш канал на YouTube"},
};

}  // namespace zagadrix::acctexts
