// The user texts of the windows around a game (options, welcome, champions, end of game,
// score, message, adverts, about, help), each an (English, Russian) pair. The program shows the
// Russian column.
#pragma once

#include <QString>

namespace zagadrix {

// One user text in both languages; both members point at string literals, which live for the whole
// program.
struct TWindowText {
  const char* english;
  // Shown decodes this column with QString::fromUtf8, so it must hold valid UTF-8.
  const char* russian;  // UTF-8
};

// The text as the windows show it.
inline QString Shown(const TWindowText& text) { return QString::fromUtf8(text.russian); }

namespace texts {

// Some pairs repeat the English text in the Russian column, as this one and kNoConnect do, so the
// windows show those words in English.
inline constexpr TWindowText kOk{"Ok", "Ok"};
inline constexpr TWindowText kCancel{"Cancel", "Отмена"};
// Put on every advert button when the advertising window has no usable start-up document.
inline constexpr TWindowText kNoConnect{"No Connect", "No Connect"};

// Options.
inline constexpr TWindowText kOptions{"Options", "Опции"};
inline constexpr TWindowText kSound{"Sound", "Звук"};
inline constexpr TWindowText kMusic{"Music", "Музыка"};
inline constexpr TWindowText kOwnFont{"Own font", "Собственный шрифт"};
inline constexpr TWindowText kAskAtStart{"Ask at start", "Спрашивать при запуске"};
inline constexpr TWindowText kSmallWindow{"Small window", "Маленькое окно"};
inline constexpr TWindowText kFullScreen{"Full screen", "На весь экран"};
inline constexpr TWindowText kMediumWindow1{"Medium window 1", "Среднее окно 1"};
inline constexpr TWindowText kMediumWindow2{"Medium window 2", "Среднее окно 2"};
inline constexpr TWindowText kLargeWindow{"Large window", "Большое окно"};
inline constexpr TWindowText kCannotSaveOptions{"Cannot save options!", "Не могу сохранить опции!"};

// Welcome dialog.
inline constexpr TWindowText kWelcome{"Welcome!", "Добро пожаловать!"};
inline constexpr TWindowText kEnterName{"Enter your name:", "Введите Ваше имя:"};
inline constexpr TWindowText kEnterPassword{"Enter your password:", "Введите Ваш пароль:"};
// Split over two lines only for width; each column is still one string.
inline constexpr TWindowText kPasswordAgain{"And once more to check...",
                                            "И ещё раз для проверки..."};
inline constexpr TWindowText kWrongName{"Wrong name!", "Неверное имя!"};
inline constexpr TWindowText kPasswordsDiffer{"Passwords do not match!", "Пароли не совпадают!"};
inline constexpr TWindowText kWrongPassword{"Wrong password!", "Неверный пароль!"};
inline constexpr TWindowText kNameChanged{"Your name and/or password have been changed!",
                                          "Ваше имя и/или пароль были успешно изменены!"};
inline constexpr TWindowText kNewName{"New name: ", "Новое имя: "};
inline constexpr TWindowText kIncognito{"Incognito", "Инкогнито"};

// Champions.
inline constexpr TWindowText kChampions{"Champions", "Чемпионы"};

// End of game.
inline constexpr TWindowText kEndOfGame{"End of game", "Окончание игры"};
inline constexpr TWindowText kCongratulations{"CONGRATULATIONS!!!", "ПОЗДРАВЛЯЕМ!!!"};
inline constexpr TWindowText kBestResult{"Your result is the best!", "Ваш результат лучший!"};
inline constexpr TWindowText kGoodResult{"A good result!", "Хороший результат!"};
inline constexpr TWindowText kChairman{"You become the chairman of the club!",
                                       "Вы становитесь председателем клуба!"};
inline constexpr TWindowText kInTopTen{"You are among the ten best players!",
                                       "Вы попали в десятку лучших игроков!"};
inline constexpr TWindowText kRegrets{"Our regrets...", "Наши сожаления..."};
inline constexpr TWindowText kPoorResult{"Your result is not very good...",
                                         "Ваш результат не очень..."};
inline constexpr TWindowText kNotInTopTen{"You are not among the ten best players...",
                                          "Вы не попали в десятку лучших игроков..."};
// Like kPlace and kNewName, it ends with a space, so whatever is put after it does not run into
// the text.
inline constexpr TWindowText kResult{"Result: ", "Результат: "};
inline constexpr TWindowText kPlace{"Place: ", "Место: "};
inline constexpr TWindowText kYouEarned{"You earned", "Вы заработали"};
inline constexpr TWindowText kKibs{"Kibs", "Кибов"};

// Score dialog.
inline constexpr TWindowText kPlayer{"Player:  ", "Игрок:  "};
inline constexpr TWindowText kGameInfo{"Game information", "Информация об игре"};
inline constexpr TWindowText kRoundNumber{"Round number:", "Общий номер кона:"};
inline constexpr TWindowText kInitialScore{"Initial score:", "Начальный счёт:"};
inline constexpr TWindowText kCurrentScore{"Current score:", "Текущий счёт:"};
inline constexpr TWindowText kTotalScore{"Total score:", "Общий счёт:"};
inline constexpr TWindowText kRatedGame{"A rated game is on!", "Идет игра на рейтинг!"};
inline constexpr TWindowText kUnratedGame{"The game is not rated!", "Игра не на рейтинг!"};

// Message and advertising windows.
inline constexpr TWindowText kAttention{"Attention", "Attention"};
// Passed to SetDialogFrame when the advertising window is built.
inline constexpr TWindowText kAdvertising{"Advertising", "Реклама"};
inline constexpr TWindowText kPlayOurGames{"Play our other games", "Сыграйте в другие наши игры"};
inline constexpr TWindowText kNewChoice{"Another choice", "Другой выбор"};
// Ends with a space because FillButton appends the picture's address directly.
inline constexpr TWindowText kPictureFailed{"Cannot load the picture ",
                                            "Не могу загрузить картинку "};

// About window.
inline constexpr TWindowText kAbout{"About", "О Программе"};
// Set as-is on the about window's Label2; both columns are the same.
inline constexpr TWindowText kVersion{"V 4.2", "V 4.2"};
inline constexpr TWindowText kReleaseDate{"March 16, 2020", "16 Марта, 2020"};
// One text fills three about-window labels: Label15, LabelBog2 and Label9.
inline constexpr TWindowText kTeam{"Zagadrix developers", "Zagadrix developers"};
inline constexpr TWindowText kServerProgrammer{"Server programmer:", "Программист сервера:"};
inline constexpr TWindowText kIdeaAuthor{"Idea:", "Автор идеи:"};
inline constexpr TWindowText kSpecialThanks{"Special thanks:", "Отдельное спасибо:"};
// The tooltip of the about window's Label10 and Label11.
inline constexpr TWindowText kMoreInHelp{"More in the help", "Подробнее в помощи"};
// The embedded line breaks split the Russian text into four lines for the word-wrapped Label11,
// which is 255 × 80 pixels.
inline constexpr TWindowText kThanksText{
    "Many pictures, sounds and pieces of music\nwere used in the program.\n"
    "Thanks to their authors.",
    "В программе было использовано\nмного графических, звуковых и\n"
    "музыкальных фрагментов.\nСпасибо их авторам."};
inline constexpr TWindowText kOfficialSite{"Official site:", "Официальный сайт:"};
// Label17's caption; the address beside it comes from config::kMailAddress, not from here.
inline constexpr TWindowText kMail{"E-mail:", "Электронная почта:"};
// Shown in a box when opening the mailto address fails; both columns are English.
inline constexpr TWindowText kAutoMethodFailed{"Auto method failed.", "Auto method failed."};

// Help.
inline constexpr TWindowText kHelp{"Help", "Помощь"};
// Ends with a space, like the other texts in this list that are followed by a name or value.
inline constexpr TWindowText kHelpMissing{"The help file is missing: ",
                                          "Не могу найти файл помощи: "};

}  // namespace texts
}  // namespace zagadrix
