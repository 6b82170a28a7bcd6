/*
 * Plays sounds and music through SDL2_mixer behind the AudioOutput interface and keeps one output
 * for the whole process. SdlAudio opens the device in its constructor and falls back to the dummy
 * driver; if neither opens, its methods do nothing or return false. One mixer channel holds the
 * current wave and one Mix_Music holds the open file. Audio() creates the output on first use, and
 * SetAudio replaces it.
 */
#include "media/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

namespace zagadrix {
namespace {

constexpr int kSoundChannel = 0;

bool OpenDevice() {
  // SDL would otherwise take over SIGINT and SIGTERM, and the game could not be stopped by them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Returns false without opening the mixer when the audio subsystem cannot start.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
    // Shuts the subsystem down again, so the retry with another driver starts from scratch.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

class SdlAudio : public AudioOutput {
 public:
  SdlAudio() {
    ready_ = OpenDevice();
    if (!ready_) {
      // No usable device: play silently on the dummy driver.
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      ready_ = OpenDevice();
    }
    if (ready_) {
      Mix_Init(MIX_INIT_MP3);
      // One channel is enough, because every wave plays on channel 0 and cuts the one before it.
      Mix_AllocateChannels(1);
    }
  }

  ~SdlAudio() override {
    if (!ready_) return;
    // The channel is halted before its chunk is freed, so the mixer no longer reads that chunk.
    Mix_HaltChannel(kSoundChannel);
    if (chunk_) Mix_FreeChunk(chunk_);
    CloseMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool PlayWave(std::string_view wave) override {
    if (!ready_) return false;
    SDL_RWops* source = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    // The 1 hands the source to the loader, which frees it.
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) return false;
    // The old chunk is halted and freed only after the new one has loaded, so a wave that fails to
    // load leaves the current sound untouched.
    Mix_HaltChannel(kSoundChannel);
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = chunk;
    return Mix_PlayChannel(kSoundChannel, chunk_, 0) == kSoundChannel;
  }

  bool OpenMusic(const std::string& path) override {
    // Music is closed before the ready check, so a failed open still leaves no music open.
    CloseMusic();
    if (!ready_) return false;
    music_ = Mix_LoadMUS(path.c_str());
    return music_ != nullptr;
  }

  void CloseMusic() override {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }

  bool MusicOpen() const override { return music_ != nullptr; }

  void PlayMusic() override {
    // A loop count of -1 repeats the music until it is halted.
    if (music_) Mix_PlayMusic(music_, -1);
  }

  void StopMusic() override {
    if (music_) Mix_HaltMusic();
  }

  bool MusicStopped() const override { return !music_ || Mix_PlayingMusic() == 0; }

 private:
  bool ready_ = false;
  Mix_Chunk* chunk_ = nullptr;
  Mix_Music* music_ = nullptr;
};

std::unique_ptr<AudioOutput>& Current() {
  static std::unique_ptr<AudioOutput> output;
  return output;
}

}  // namespace

std::unique_ptr<AudioOutput> MakeSdlAudio() { return std::make_unique<SdlAudio>(); }

AudioOutput& Audio() {
  // The first call opens the device; later calls reuse the same output.
  if (!Current()) Current() = MakeSdlAudio();
  return *Current();
}

bool AudioStarted() { return Current() != nullptr; }

void SetAudio(std::unique_ptr<AudioOutput> output) { Current() = std::move(output); }

}  // namespace zagadrix
