// The one bridge between the game's code page 1251 texts and Qt's strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace zagadrix {

QString ToQString(std::string_view cp1251);
std::string FromQString(const QString& text);

}  // namespace zagadrix
