#pragma once
// A component that plays clips through the AudioMixer: one main voice (Play) and any
// number of one-shots (PlayOneShot) that overlap it. Disabling or destroying the source
// stops everything it plays.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Script {
public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the main voice.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return volume_; }
    // 0..1; applies at once to what is playing (one-shots keep their own scale).
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    // Silences without stopping: time goes on.
    void SetMute(bool mute);

    // Plays the clip from its start (restarting it when it plays).
    void Play();
    // Stops the main voice and the one-shots.
    void Stop();
    // Holds and resumes everything the source plays.
    void Pause();
    void UnPause();
    // Plays a clip once over whatever plays, at volume x scale; Stop ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

    // The main voice or a one-shot is sounding (not paused).
    bool isPlaying() const;
    // Seconds into the main voice's clip.
    float time() const;

    const char* ClassName() const override { return "AudioSource"; }

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void Forget();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace eng
