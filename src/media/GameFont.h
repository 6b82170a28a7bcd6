// The game's decorative Cyrillic font and the three faces the windows draw with.
#pragma once

#include <QString>

namespace zagadrix {

// The name the game's font is asked for by; the face it really has is GameFontFamily().
inline const QString kGameFontName = QStringLiteral("OldCyr Bold");
// The font file in the temporary folder.
QString GameFontFilePath();

// Writes the font file when it is missing and installs it for this process only. A failed
// write is shown in a message box; the game goes on with the system's substitute face.
bool InstallGameFont();
// Uninstalls the font and deletes its file.
void RemoveGameFont();
// The family name of the installed game font; kGameFontName when it is not installed.
QString GameFontFamily();

// Faces of button and label captions, of texts drawn on canvases, and of fixed-width texts.
struct TFontFaces {
  QString UiFace;
  QString DrawFace;
  QString FixedFace;
};
TFontFaces& Faces();

// Own font on: the game font for captions and drawn texts; off: "Times New Roman".
// Fixed-width texts always use "FixedSys".
void SelectFontFaces(bool own_font);

}  // namespace zagadrix
