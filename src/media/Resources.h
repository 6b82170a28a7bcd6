// Every picture, sound, music piece and font of the game, fetched by its resource name.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zagadrix {

// The bytes of a named resource. A name the program does not carry gives an empty array and a
// warning on the console (a missing resource is a fault of the build, caught by the tests).
QByteArray ResourceBytes(const QString& name);

// A named picture (PNG, JPEG or the first frame of a GIF), decoded; a null image when missing.
QImage ResourceImage(const QString& name);

// The path Qt's own loaders (QMovie, QFile) take for a named resource.
QString ResourcePath(const QString& name);

}  // namespace zagadrix
