#pragma once
// The process's audio output: voices started from clips, with a volume, looping and pause.
// Positions are kept on the current world's unscaled game clock (which stands still while
// the app is paused), whichever driver sounds them:
//   - the silent driver (default; headless runs and tests) plays nothing, and a voice ends
//     when its clip's length has passed on that clock;
//   - the SDL driver sounds them through SDL_mixer, and a voice also ends when the mixer's
//     channel has finished.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

using VoiceId = uint64_t;  // 0 is never a voice

// What a driver does with the sound itself.
class IAudioDriver {
public:
    virtual ~IAudioDriver() = default;
    virtual const char* name() const = 0;
    // Starts the clip; returns a driver handle (0 when it could not start).
    virtual uint64_t Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(uint64_t handle) = 0;
    virtual void SetPaused(uint64_t handle, bool paused) = 0;
    virtual void SetVolume(uint64_t handle, float volume) = 0;
    // Whether the sound is still going (paused counts as going).
    virtual bool Alive(uint64_t handle) const = 0;
    // The whole app went to the background or came back.
    virtual void SetAppPaused(bool paused) {}
};

namespace AudioMixer {

// Starts a voice; 0 for no clip or an empty one, or when the driver refuses.
VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop);
void Stop(VoiceId voice);
void Pause(VoiceId voice);
void Resume(VoiceId voice);
void SetVolume(VoiceId voice, float volume);  // 0..1
// Sounding: started, not paused, not stopped, not run out.
bool IsPlaying(VoiceId voice);
bool IsPaused(VoiceId voice);
// Seconds into the clip (wrapped when looping).
double Time(VoiceId voice);
void StopAll();
// Number of voices started and not yet known to have ended.
size_t VoiceCount();

// Every voice pauses with the app (the SDL driver silences the device).
void SetAppPaused(bool paused);

// Back to the silent driver (stops every voice).
void UseSilentDriver();
// Opens the audio device through SDL_mixer; on failure keeps the silent driver and fills
// `error`.
bool UseSdlDriver(std::string& error);
// Tests install their own driver.
void UseDriver(std::unique_ptr<IAudioDriver> driver);
const char* DriverName();

}  // namespace AudioMixer

// Made by UseSdlDriver; declared for it. SDL_mixer is loaded from `mixerLibrary` when the
// first driver opens the device; when it cannot be, one error line is logged and `error`
// says why.
inline constexpr const char* kSdlMixerLibrary = "libSDL2_mixer-2.0.so.0";
std::unique_ptr<IAudioDriver> CreateSdlAudioDriver(
    std::string& error, const std::string& mixerLibrary = kSdlMixerLibrary);

}  // namespace eng
