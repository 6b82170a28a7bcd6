/*
 * Plays wave resources through the shared Audio object and manages the menu music, an MP3 written
 * from the "MMusic" resource into the temp folder. PrepareMusic must write that file before
 * MusicPlay can open it. DeleteMusicFile closes the music before removing the file. AudioStarted
 * guards stopping and closing, so neither opens the sound device just to shut it.
 */
#include "media/Sounds.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

#include "media/Audio.h"
#include "media/Resources.h"

namespace zagadrix {
namespace {

// The game's number in the club, part of the music file's name.
constexpr int kMusicGameId = 73;

}  // namespace

QString TempDir() {
  QString dir = QDir::tempPath();
  if (!dir.endsWith('/')) dir += '/';
  return dir;
}

void PlaySoundResource(const QString& name, bool enabled) {
  if (!enabled) return;
  const QByteArray wave = ResourceBytes(name);
  if (wave.isEmpty()) return;
  Audio().PlayWave(std::string_view(wave.constData(), static_cast<std::size_t>(wave.size())));
}

QString MusicFilePath() {
  return TempDir() + QStringLiteral("temp_%1_16.mp3").arg(kMusicGameId);
}

bool PrepareMusic() {
  const QString path = MusicFilePath();
  if (!QFile::exists(path)) {
    QFile file(path);
    const QByteArray music = ResourceBytes(QStringLiteral("MMusic"));
    // If any step fails (the open, a short write or the flush), the partial file is removed, so a
    // later run does not find it and reuse it as complete.
    if (!file.open(QIODevice::WriteOnly) || file.write(music) != music.size() || !file.flush()) {
      file.remove();
      QMessageBox::warning(nullptr, QStringLiteral("Загадрикс"),
                           QStringLiteral("Не могу записать файл %1").arg(QDir::toNativeSeparators(path)));
      return false;
    }
  }
  return true;
}

void MusicPlay(bool on) {
  const QString path = MusicFilePath();
  if (!QFile::exists(path)) return;
  if (on) {
    // The file is opened only when no music is open yet. A failed open returns without touching
    // playback.
    if (!Audio().MusicOpen() && !Audio().OpenMusic(path.toStdString())) return;
    Audio().PlayMusic();
  } else if (AudioStarted()) {
    Audio().StopMusic();
  }
}

void WarmUpAudio(bool wanted) {
  if (wanted) Audio();
}

void RestartMusicIfStopped(bool music_setting, bool menu_or_intro_shown) {
  if (music_setting && menu_or_intro_shown && Audio().MusicStopped()) MusicPlay(true);
}

void DeleteMusicFile() {
  if (AudioStarted()) Audio().CloseMusic();
  QFile::remove(MusicFilePath());
}

}  // namespace zagadrix
