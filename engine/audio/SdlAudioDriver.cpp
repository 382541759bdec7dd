// Sounds voices through SDL_mixer: each clip becomes a chunk (made once, from a WAV image of
// its samples, so SDL_mixer converts it to the device's format), each voice a channel.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"

namespace eng {

namespace {

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class SdlAudioDriver final : public IAudioDriver {
public:
    SdlAudioDriver() = default;
    ~SdlAudioDriver() override {
        Mix_HaltChannel(-1);
        playing_.clear();
        Mix_CloseAudio();
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& error) {
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                error = std::string("audio: SDL could not start audio: ") + SDL_GetError();
                return false;
            }
            ownsSubsystem_ = true;
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            error = std::string("audio: no audio device: ") + Mix_GetError();
            if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            ownsSubsystem_ = false;
            return false;
        }
        channels_ = Mix_AllocateChannels(32);
        owner_.assign(static_cast<size_t>(channels_), 0);
        return true;
    }

    const char* name() const override { return "sdl"; }

    uint64_t Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkOf(*clip);
        if (!chunk) return 0;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            // Every channel is busy: make room for more.
            channels_ = Mix_AllocateChannels(channels_ * 2);
            owner_.resize(static_cast<size_t>(channels_), 0);
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) {
            Log::Warning(std::string("audio: could not play ") + clip->name + ": " +
                         Mix_GetError());
            return 0;
        }
        Mix_Volume(channel, MixVolume(volume));
        uint64_t handle = ++last_;
        owner_[static_cast<size_t>(channel)] = handle;
        playing_[handle] = {channel, clip};
        return handle;
    }

    void Stop(uint64_t handle) override {
        int ch = Channel(handle);
        if (ch >= 0) {
            Mix_HaltChannel(ch);
            owner_[static_cast<size_t>(ch)] = 0;
        }
        playing_.erase(handle);
    }

    void SetPaused(uint64_t handle, bool paused) override {
        int ch = Channel(handle);
        if (ch < 0) return;
        if (paused)
            Mix_Pause(ch);
        else if (!appPaused_)
            Mix_Resume(ch);
        auto it = playing_.find(handle);
        if (it != playing_.end()) it->second.paused = paused;
    }

    void SetVolume(uint64_t handle, float volume) override {
        int ch = Channel(handle);
        if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
    }

    bool Alive(uint64_t handle) const override {
        int ch = Channel(handle);
        return ch >= 0 && Mix_Playing(ch) != 0;
    }

    void SetAppPaused(bool paused) override {
        appPaused_ = paused;
        if (paused) {
            Mix_Pause(-1);
            return;
        }
        for (auto& [handle, p] : playing_)
            if (!p.paused && owner_[static_cast<size_t>(p.channel)] == handle)
                Mix_Resume(p.channel);
    }

private:
    struct Playing {
        int channel = -1;
        std::shared_ptr<AudioClip> clip;  // keeps the chunk alive while the channel uses it
        bool paused = false;
    };

    int Channel(uint64_t handle) const {
        auto it = playing_.find(handle);
        if (it == playing_.end()) return -1;
        int ch = it->second.channel;
        return owner_[static_cast<size_t>(ch)] == handle ? ch : -1;
    }

    static Mix_Chunk* ChunkOf(AudioClip& clip) {
        if (clip.driverData) return static_cast<Mix_Chunk*>(clip.driverData.get());
        std::vector<uint8_t> wav = EncodeWav(clip);
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::Warning(std::string("audio: could not prepare ") + clip.name + ": " +
                         Mix_GetError());
            return nullptr;
        }
        clip.driverData = std::shared_ptr<void>(
            chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        return chunk;
    }

    bool ownsSubsystem_ = false;
    bool appPaused_ = false;
    int channels_ = 0;
    uint64_t last_ = 0;
    std::vector<uint64_t> owner_;  // handle of the voice on each channel
    std::unordered_map<uint64_t, Playing> playing_;
};

}  // namespace

std::unique_ptr<IAudioDriver> CreateSdlAudioDriver(std::string& error) {
    auto driver = std::make_unique<SdlAudioDriver>();
    if (!driver->Open(error)) return nullptr;
    return driver;
}

}  // namespace eng
