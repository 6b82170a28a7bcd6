/*
 * Converts between code page 1251 bytes and QString by way of UTF-8, using the Cp1251 helpers in
 * both directions.
 */
#include "media/QtText.h"

#include "base/Cp1251.h"

namespace zagadrix {

QString ToQString(std::string_view cp1251) {
  const std::string utf8 = Cp1251ToUtf8(cp1251);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQString(const QString& text) { return Utf8ToCp1251(text.toUtf8().toStdString()); }

}  // namespace zagadrix
