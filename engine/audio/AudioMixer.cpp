/*
 * Keeps the table of running voices and forwards their sound to the installed driver. A voice's
 * position is worked out here from the clock, while the driver is asked only to start, stop,
 * pause, set volume and say whether a handle is still alive. Calls on a single voice, except Stop,
 * look it up through Find, which discards a voice that has ended, so an old id behaves like an
 * unknown one. All functions share one State, reached through S().
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"

namespace eng {

namespace {

// Handles still count up from 1, because Play takes a handle of 0 as a failed start. Alive stays
// true, so a silent voice ends by the clock alone and a looping one runs until stopped.
class SilentDriver final : public IAudioDriver {
public:
    const char* name() const override { return "silent"; }
    uint64_t Start(const std::shared_ptr<AudioClip>&, float, bool) override { return ++last_; }
    void Stop(uint64_t) override {}
    void SetPaused(uint64_t, bool) override {}
    void SetVolume(uint64_t, float) override {}
    bool Alive(uint64_t) const override { return true; }

private:
    uint64_t last_ = 0;
};

struct Voice {
    std::shared_ptr<AudioClip> clip;
    uint64_t handle = 0;
    bool loop = false;
    // Clock 12 with start 10 means 2 seconds in.
    double start = 0;      // clock value at which the clip's time 0 was
    double pausedAt = -1;  // elapsed time when paused; -1 while running
};

double Clock() {
    World* w = World::Current();
    return w ? w->time().unscaledTime : 0.0;
}

struct State {
    std::unique_ptr<IAudioDriver> driver = std::make_unique<SilentDriver>();
    std::unordered_map<VoiceId, Voice> voices;
    // Not set back by StopAll or a driver change, so an id from before cannot name a later voice.
    VoiceId lastVoice = 0;
    bool appPaused = false;
};

State& S() {
    static State state;
    eng::RunOnce([] {
        StaticReset::Register([] {
            // The voices' handles belong to the current driver, so they are stopped before it is
            // replaced.
            AudioMixer::StopAll();
            S().driver = std::make_unique<SilentDriver>();
            S().appPaused = false;
        });
    });
    return state;
}

double Elapsed(const Voice& v) {
    return v.pausedAt >= 0 ? v.pausedAt : Clock() - v.start;
}

// A driver may end any voice early; length ends only voices that do not loop. A paused voice's
// elapsed time is frozen, so it cannot run out by length.
bool RunOut(const Voice& v) {
    if (!S().driver->Alive(v.handle)) return true;
    return !v.loop && Elapsed(v) >= v.clip->length();
}

// The pointer is into the map: use it before anything erases the voice.
Voice* Find(VoiceId id) {
    auto it = S().voices.find(id);
    if (it == S().voices.end()) return nullptr;
    if (RunOut(it->second)) {
        S().driver->Stop(it->second.handle);
        S().voices.erase(it);
        return nullptr;
    }
    return &it->second;
}

// Forgets voices that have ended, so that fire-and-forget sounds do not pile up.
void Sweep() {
    auto& voices = S().voices;
    for (auto it = voices.begin(); it != voices.end();) {
        if (RunOut(it->second)) {
            S().driver->Stop(it->second.handle);
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

namespace AudioMixer {

VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip || clip->frameCount() == 0) return 0;
    // Ended voices are stopped first, which lets the driver reuse what they held.
    Sweep();
    uint64_t handle = S().driver->Start(clip, std::clamp(volume, 0.0f, 1.0f), loop);
    if (handle == 0) return 0;
    VoiceId id = ++S().lastVoice;
    S().voices[id] = Voice{clip, handle, loop, Clock(), -1};
    return id;
}

void Stop(VoiceId voice) {
    auto it = S().voices.find(voice);
    if (it == S().voices.end()) return;
    S().driver->Stop(it->second.handle);
    S().voices.erase(it);
}

void Pause(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || v->pausedAt >= 0) return;
    v->pausedAt = Clock() - v->start;
    S().driver->SetPaused(v->handle, true);
}

void Resume(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || v->pausedAt < 0) return;
    // Moves the start forward by the time spent paused: started at 10, paused at 12 and resumed at
    // 20 gives start 18, so the voice goes on from 2 seconds.
    v->start = Clock() - v->pausedAt;
    v->pausedAt = -1;
    S().driver->SetPaused(v->handle, false);
}

void SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) S().driver->SetVolume(v->handle, std::clamp(volume, 0.0f, 1.0f));
}

bool IsPlaying(VoiceId voice) {
    Voice* v = Find(voice);
    return v && v->pausedAt < 0;
}

bool IsPaused(VoiceId voice) {
    Voice* v = Find(voice);
    return v && v->pausedAt >= 0;
}

double Time(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return 0;
    double t = Elapsed(*v), len = v->clip->length();
    // 5 seconds into a looping 2-second clip reads as 1. The length check keeps fmod from dividing
    // by zero if the clip's samples were dropped meanwhile.
    if (v->loop && len > 0) return std::fmod(t, len);
    return std::min(t, len);
}

void StopAll() {
    auto& s = S();
    for (auto& [id, v] : s.voices) s.driver->Stop(v.handle);
    s.voices.clear();
}

size_t VoiceCount() {
    Sweep();
    return S().voices.size();
}

void SetAppPaused(bool paused) {
    if (S().appPaused == paused) return;
    S().appPaused = paused;
    S().driver->SetAppPaused(paused);
}

void UseDriver(std::unique_ptr<IAudioDriver> driver) {
    StopAll();
    S().driver = driver ? std::move(driver) : std::make_unique<SilentDriver>();
    S().appPaused = false;
}

void UseSilentDriver() {
    UseDriver(nullptr);
}

bool UseSdlDriver(std::string& error) {
    // The new driver is made before the old one is touched, so a failure leaves the current driver
    // and its voices as they were.
    auto driver = CreateSdlAudioDriver(error);
    if (!driver) return false;
    UseDriver(std::move(driver));
    return true;
}

const char* DriverName() {
    return S().driver->name();
}

}  // namespace AudioMixer

}  // namespace eng
