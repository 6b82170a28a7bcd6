// Sound effects from the resources and the looping menu music.
#pragma once

#include <QString>

namespace zagadrix {

// The user's temporary folder, with a trailing "/".
QString TempDir();

// Plays a wave resource at once, cutting the sound playing; nothing when `enabled` is false.
// Playback problems are not reported.
void PlaySoundResource(const QString& name, bool enabled);

// The music file in the temporary folder: "temp_" + game number + "_16.mp3".
QString MusicFilePath();

// Writes the music file when it is missing (the resource bytes as they are; a file left by an
// earlier run is reused unchanged). The sound device and the file are opened by the first
// MusicPlay(true), so preparing costs no device when the music is off. A failed write is shown
// in a message box and the game goes on without music. Returns whether the music is ready.
bool PrepareMusic();

// Starts (on) or stops (off) the music; nothing when its file does not exist. Starting opens
// the file when it is not open yet; stopping music that was never started opens nothing.
void MusicPlay(bool on);

// Opens the sound device now when `wanted`, so that the first sound of the game is not delayed
// by it. Nothing when it is open already.
void WarmUpAudio(bool wanted);

// What the one-second timer does: restarts the music when it is wanted, has stopped, and the
// intro or the menu is on screen.
void RestartMusicIfStopped(bool music_setting, bool menu_or_intro_shown);

// Stops and closes the music and deletes its file.
void DeleteMusicFile();

}  // namespace zagadrix
