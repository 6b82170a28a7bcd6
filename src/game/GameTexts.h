// The user texts of the game rules: each an (English, Russian) pair. The program shows the
// Russian column; Shown() gives it in code page 1251, the form every text of the game takes.
#pragma once

#include <string>
#include <string_view>

#include "base/Cp1251.h"

namespace zagadrix {

struct GameText {
  std::string_view english;
  std::string_view russian;  // UTF-8 here; shown as code page 1251
};

// The text as the program shows it, in code page 1251.
inline std::string Shown(const GameText& text) { return Utf8ToCp1251(text.russian); }

inline constexpr GameText kTextCannotFindFile{"Cannot find file", "Не могу найти файл"};
inline constexpr GameText kTextWrongFile{"Wrong file", "Неверный файл"};
inline constexpr GameText kTextFile{"File", "Файл"};
inline constexpr GameText kTextWrongAttributes{" has wrong attributes!",
                                               " имеет неверные атрибуты!"};
inline constexpr GameText kTextWillMisbehave{"The program will not work correctly!",
                                             "Работа программы будет некорректной!"};
inline constexpr GameText kTextDiskWriteError{"Disk write error!", "Ошибка записи на диск!"};
inline constexpr GameText kTextNoConnection{"Could not connect to server!",
                                            "Не удалось установить связь с сервером!"};
inline constexpr GameText kTextRepeat{"Repeat?", "Повторить?"};
inline constexpr GameText kTextResultNotWritten{"Unable to write the result of the game!",
                                                "Не удалось записать результат игры!"};
inline constexpr GameText kTextSkipCostsBefore{"Your score will be reduced by ",
                                               "С Вашего счёта будет снято "};
inline constexpr GameText kTextSkipCostsAfter{" points!", " очков!"};

// The help panel under the letters, odd rounds in two lines and even rounds in three.
inline constexpr GameText kTextOddRoundHelp1{"All letters that stand in their places",
                                             "Все буквы, вставшие на свои места,"};
inline constexpr GameText kTextOddRoundHelp2{"are framed green.", "имеют зелёный фон."};
inline constexpr GameText kTextEvenRoundHelp1{"Only the first letters", "Только первые буквы,"};
inline constexpr GameText kTextEvenRoundHelp2{"that stand in their places",
                                              "вставшие на свои места,"};
inline constexpr GameText kTextEvenRoundHelp3{"are framed green.", "имеют зелёный фон."};
inline constexpr GameText kTextBadgeHint{"Base number", "Номер базы"};

}  // namespace zagadrix
