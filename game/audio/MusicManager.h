#pragma once
// Background music with fades, short sound effects from a small pool of sources, looped
// sounds by key, and the player's two switches, stored as floats under
// "Velmora_IsMusic" and "Velmora_IsSound" (1 on, 0 off).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class MusicManager : public eng::Script {
public:
    inline static const std::string kMusicKey = "Velmora_IsMusic";
    inline static const std::string kSoundKey = "Velmora_IsSound";
    inline static const std::string kSoundFolder = "Assets/Marquetta/DynamicAssets/Sound/";
    static constexpr int kMaxIdleSources = 5;

    // The manager on the scene object "MusicManager", made when missing.
    static MusicManager* Instance();

    void Init();
    void PlayMusic(const std::string& name, bool loop, float fade);
    void StopMusic();
    void PlaySound(const std::string& name, std::function<void()> done = {});
    // One effect stopped after `seconds`, whatever the sound switch.
    void PlaySoundForLoop(const std::string& name, float seconds);
    // A looping sound by key; stop ends and removes it.
    void PlaySoundForLoop(const std::string& name, bool stop, eng::Transform* anchor);
    void CleanSoundForLoop();
    void ChangeMusicSwitch(bool on);
    void ChangeSoundSwitch(bool on);
    void SetVolume(float music, float sound);
    float GetMusicVolume() const { return musicVolume_; }
    float GetSoundVolume() const { return soundVolume_; }
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    static std::shared_ptr<eng::AudioClip> LoadClip(const std::string& name);

    bool musicOn() const { return musicOn_; }
    bool soundOn() const { return soundOn_; }
    const std::string& currentMusic() const { return currentMusic_; }
    eng::AudioSource* musicSource() const { return musicSource_.get(); }
    size_t idleCount() const { return idle_.size(); }
    size_t busyCount() const { return busy_.size(); }
    size_t loopCount() const { return loops_.size(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    const char* ClassName() const override { return "MusicManager"; }

private:
    struct Watch {
        eng::Handle<eng::AudioSource> source;
        std::function<void()> done;
    };
    eng::AudioSource* TakeSource();
    void RecycleSource(eng::AudioSource* source);
    void KillFades();
    void SwapClip(const std::string& name, bool loop, float volume);

    eng::Handle<eng::AudioSource> musicSource_;
    std::vector<eng::Handle<eng::AudioSource>> idle_;
    std::vector<eng::Handle<eng::AudioSource>> busy_;
    std::map<std::string, eng::Handle<eng::AudioSource>> loops_;
    std::map<std::string, eng::Handle<eng::Transform>> anchors_;
    std::vector<Watch> watching_;
    float defaultMusicVolume_ = 1;
    float musicVolume_ = 1;
    float soundVolume_ = 1;
    bool musicOn_ = true;
    bool soundOn_ = true;
    eng::Sequence fade_;
    std::string currentMusic_;
    int timedStop_ = 0;  // tag of the pending timed stop, 0 for none
};
