// The program's compiled-in resources (pictures, animations, sounds, music, font), by name.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

namespace zagadrix {

// The Qt resource path (":/res/<Name>") of the resource called name. Names match without
// regard to case, as resource names always have in this program, so "ADVR" finds "AdvR".
// Empty when the program carries no such resource. The path suits QFile and QMovie.
QString ResourcePath(const QString& name);

// The bytes of the resource called name, or std::nullopt when there is none.
std::optional<QByteArray> FindResourceBytes(const QString& name);

// The bytes of a resource the program needs. A missing name is a fault of the build: it is
// reported with qCritical (naming the resource) and gives an empty array, never a silent blank.
QByteArray ResourceBytes(const QString& name);

// The picture of a PNG, JPEG or GIF resource (a GIF's first frame), decoded. A missing name or
// bytes that do not decode are reported with qCritical and give a null image.
QImage ResourceImage(const QString& name);

// Every registered resource name (one spelling per resource), sorted.
QStringList ResourceNames();

// The name of the 14 × 12 flag of a country row: "Flag" + the country code, for example
// FlagResourceName(1, 1) == "Flag1-001" (Russia) and FlagResourceName(6, 0) == "Flag6-000".
// REQUIRES: continent 1..6 and row 0..999; whether the row exists is for the caller to check
// (ResourcePath of the name is empty past a continent's last row).
QString FlagResourceName(int continent, int row);

}  // namespace zagadrix
