// Sounds voices through SDL_mixer: each clip becomes a chunk (made once, from a WAV image of
// its samples, so SDL_mixer converts it to the device's format), each voice a channel.
// SDL_mixer is loaded when the device is first opened: headless runs never open it.
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Sdl.h"
#include "engine/core/SharedLibrary.h"
#include "engine/log/Log.h"

namespace eng {

namespace {

// SDL_mixer's functions (its errors are SDL's: Mix_GetError is SDL_GetError).
struct MixApi {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
};

// Binds every function first and checks the outcome once at the end, so callers get either a full
// table or null with the reason in error.
std::unique_ptr<const MixApi> LoadMixer(const char* soname, std::string& error) {
    SharedLibrary lib(soname);
    auto api = std::make_unique<MixApi>();
    lib.Bind(api->OpenAudio, "Mix_OpenAudio");
    lib.Bind(api->CloseAudio, "Mix_CloseAudio");
    lib.Bind(api->AllocateChannels, "Mix_AllocateChannels");
    lib.Bind(api->PlayChannel, "Mix_PlayChannel");
    lib.Bind(api->HaltChannel, "Mix_HaltChannel");
    lib.Bind(api->Pause, "Mix_Pause");
    lib.Bind(api->Resume, "Mix_Resume");
    lib.Bind(api->Playing, "Mix_Playing");
    lib.Bind(api->Volume, "Mix_Volume");
    lib.Bind(api->LoadWAV_RW, "Mix_LoadWAV_RW");
    lib.Bind(api->FreeChunk, "Mix_FreeChunk");
    if (lib.Loaded()) return api;
    error = "audio: " + lib.error();
    return nullptr;
}

// Each library is loaded by the first driver that opens the device with it, once for the
// process; a failure is logged once and kept.
const MixApi* Mixer(const std::string& soname, std::string& error) {
    struct Loaded {
        std::unique_ptr<const MixApi> api;
        std::string error;
    };
    static std::map<std::string, Loaded> loaded;
    // Only the first request for a name inserts an entry and loads. Later requests get the stored
    // table, or null with the stored error, without another try.
    auto [it, fresh] = loaded.try_emplace(soname);
    if (fresh) it->second.api = LoadMixer(soname.c_str(), it->second.error);
    error = it->second.error;
    return it->second.api.get();
}

// Maps 0..1 to SDL_mixer's 0..128, rounded to the nearest step: 0.5 gives 64 and 0.3 gives 38.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Voices are known by handles that are not reused, while SDL_mixer knows only channels, which are.
// owner_ and playing_ link the two in both directions, and a handle counts as live only while both
// agree. Open must succeed before any other method is called, since they use mix_ unchecked.
class SdlAudioDriver final : public IAudioDriver {
public:
    SdlAudioDriver() = default;
    ~SdlAudioDriver() override {
        if (!opened_) return;
        // Channels are halted before the clips are let go, as dropping the last reference to a
        // clip frees its chunk. That happens while the device is still open.
        mix_->HaltChannel(-1);
        playing_.clear();
        mix_->CloseAudio();
        if (ownsSubsystem_) sdl->QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(const std::string& mixerLibrary, std::string& error) {
        mix_ = Mixer(mixerLibrary, error);
        // The mixer is tested first, so its error text is not replaced by one from loading SDL.
        // The sdl functions are used only after this check.
        if (!mix_ || !Sdl(error)) return false;
        if (!sdl->WasInit(SDL_INIT_AUDIO)) {
            if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
                error = std::string("audio: SDL could not start audio: ") + sdl->GetError();
                return false;
            }
            // Audio that was already running belongs to someone else and is left running when this
            // driver closes.
            ownsSubsystem_ = true;
        }
        // Asks for 44.1 kHz, 16-bit stereo with a buffer of 1024 frames, about 23 ms of sound.
        if (mix_->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            error = std::string("audio: no audio device: ") + sdl->GetError();
            if (ownsSubsystem_) sdl->QuitSubSystem(SDL_INIT_AUDIO);
            ownsSubsystem_ = false;
            return false;
        }
        opened_ = true;
        channels_ = mix_->AllocateChannels(32);
        // Handles start at 1, so 0 marks a channel without a voice.
        owner_.assign(static_cast<size_t>(channels_), 0);
        return true;
    }

    const char* name() const override { return "sdl"; }

    uint64_t Start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkOf(*mix_, *clip);
        if (!chunk) return 0;
        // Channel -1 takes the first free one. The loop count is the number of repeats: -1 repeats
        // without end, 0 plays once.
        int channel = mix_->PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            // Every channel is busy: make room for more.
            channels_ = mix_->AllocateChannels(channels_ * 2);
            // owner_ must grow with the channels, since it is indexed by channel number; 32
            // becomes 64 on the first growth.
            owner_.resize(static_cast<size_t>(channels_), 0);
            channel = mix_->PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) {
            Log::Warning(std::string("audio: could not play ") + clip->name + ": " +
                         sdl->GetError());
            return 0;
        }
        // A channel keeps the volume of its previous voice, so it is set at each start.
        mix_->Volume(channel, MixVolume(volume));
        uint64_t handle = ++last_;
        // Overwriting the owner is what retires an earlier voice that finished on this channel:
        // its handle no longer matches.
        owner_[static_cast<size_t>(channel)] = handle;
        playing_[handle] = {channel, clip};
        return handle;
    }

    // If the channel has passed to a newer voice, only the old record is erased and the newer
    // sound is left alone.
    void Stop(uint64_t handle) override {
        int ch = Channel(handle);
        if (ch >= 0) {
            mix_->HaltChannel(ch);
            owner_[static_cast<size_t>(ch)] = 0;
        }
        playing_.erase(handle);
    }

    void SetPaused(uint64_t handle, bool paused) override {
        int ch = Channel(handle);
        if (ch < 0) return;
        // While the app is paused, resuming a voice only records the flag; SetAppPaused(false)
        // then starts its channel again.
        if (paused)
            mix_->Pause(ch);
        else if (!appPaused_)
            mix_->Resume(ch);
        auto it = playing_.find(handle);
        if (it != playing_.end()) it->second.paused = paused;
    }

    void SetVolume(uint64_t handle, float volume) override {
        int ch = Channel(handle);
        if (ch >= 0) mix_->Volume(ch, MixVolume(volume));
    }

    bool Alive(uint64_t handle) const override {
        int ch = Channel(handle);
        // Mix_Playing also counts paused channels, so a held voice stays alive.
        return ch >= 0 && mix_->Playing(ch) != 0;
    }

    void SetAppPaused(bool paused) override {
        appPaused_ = paused;
        if (paused) {
            mix_->Pause(-1);
            return;
        }
        // Channels are resumed one by one, not all at once, so voices paused on their own stay
        // held. Records whose channel now has another owner are skipped.
        for (auto& [handle, p] : playing_)
            if (!p.paused && owner_[static_cast<size_t>(p.channel)] == handle)
                mix_->Resume(p.channel);
    }

private:
    struct Playing {
        int channel = -1;
        std::shared_ptr<AudioClip> clip;  // keeps the chunk alive while the channel uses it
        // The voice's own pause, kept apart from appPaused_ so that one does not undo the other.
        bool paused = false;
    };

    // Gives -1 for an unknown handle or one whose channel was taken over. If voice 3 ended on
    // channel 0 and voice 7 started there, owner_[0] is 7 and handle 3 gives -1.
    int Channel(uint64_t handle) const {
        auto it = playing_.find(handle);
        if (it == playing_.end()) return -1;
        int ch = it->second.channel;
        return owner_[static_cast<size_t>(ch)] == handle ? ch : -1;
    }

    static Mix_Chunk* ChunkOf(const MixApi& mix, AudioClip& clip) {
        if (clip.driverData) return static_cast<Mix_Chunk*>(clip.driverData.get());
        std::vector<uint8_t> wav = EncodeWav(clip);
        SDL_RWops* rw = sdl->RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        // The 1 makes SDL_mixer close rw, even on failure. The WAV bytes need to last only until
        // this call returns, as the chunk has its own buffer.
        Mix_Chunk* chunk = rw ? mix.LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::Warning(std::string("audio: could not prepare ") + clip.name + ": " +
                         sdl->GetError());
            return nullptr;
        }
        // The clip owns the chunk from here on, so later voices of the clip share it. The deleter
        // holds a copy of the function pointer and does not depend on this driver object.
        clip.driverData = std::shared_ptr<void>(
            chunk, [release = mix.FreeChunk](void* c) { release(static_cast<Mix_Chunk*>(c)); });
        return chunk;
    }

    const MixApi* mix_ = nullptr;
    bool opened_ = false;
    bool ownsSubsystem_ = false;
    bool appPaused_ = false;
    int channels_ = 0;
    uint64_t last_ = 0;
    // A voice that ends by itself leaves its handle here until it is stopped or the channel is
    // reused.
    std::vector<uint64_t> owner_;  // handle of the voice on each channel
    std::unordered_map<uint64_t, Playing> playing_;
};

}  // namespace

std::unique_ptr<IAudioDriver> CreateSdlAudioDriver(std::string& error,
                                                   const std::string& mixerLibrary) {
    auto driver = std::make_unique<SdlAudioDriver>();
    // A driver that failed to open is destroyed here; opened_ is still false, so its destructor
    // does nothing.
    if (!driver->Open(mixerLibrary, error)) return nullptr;
    return driver;
}

}  // namespace eng
