// The sound output of the game: short waves played from memory and one music file.
// The program uses one output (SDL2_mixer); tests put a recorder in its place.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zagadrix {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts a wave (PCM or ADPCM, whole file bytes) at once, cutting the one playing.
  // Returns false when the bytes are not a wave it can play; nothing is reported to the player.
  virtual bool PlayWave(std::string_view wave) = 0;
  // Opens a music file (MP3); false when it cannot be opened. Closes any file open before.
  virtual bool OpenMusic(const std::string& path) = 0;
  virtual void CloseMusic() = 0;
  virtual bool MusicOpen() const = 0;
  // Plays the open music from the start, looping; nothing when none is open.
  virtual void PlayMusic() = 0;
  virtual void StopMusic() = 0;
  // True when no music is playing.
  virtual bool MusicStopped() const = 0;
};

// The output over SDL2_mixer. Without a sound device it runs on SDL's silent "dummy" driver,
// so playing never fails for lack of a device.
std::unique_ptr<AudioOutput> MakeSdlAudio();

// The output the game plays through; created (and the sound device opened) on first use unless
// a test has set another.
AudioOutput& Audio();
// Whether the output exists yet. Stopping or closing music that was never played needs no
// device, so those calls ask this first and leave the device closed.
bool AudioStarted();
// Replaces the output (tests); nullptr restores the default on next use.
void SetAudio(std::unique_ptr<AudioOutput> output);

}  // namespace zagadrix
