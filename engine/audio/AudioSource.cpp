/*
 * Holds a source's settings and the mixer ids of what it plays, and turns each call into calls on
 * those ids. Ended voices need no callback: the mixer ignores their ids, and Forget prunes the
 * one-shot list when the source is paused, resumed or given another one-shot.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace eng {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves it playing.
    if (clip == clip_) return;
    AudioMixer::Stop(main_);
    main_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioMixer::SetVolume(main_, Effective(1));
    // With volume 0.5, a one-shot of scale 0.5 sounds at 0.25.
    for (const OneShot& s : oneShots_) AudioMixer::SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Sends the effective volumes again, now 0 when muted; volume_ itself is unchanged, so
    // unmuting restores it.
    SetVolume(volume_);
}

void AudioSource::Play() {
    AudioMixer::Stop(main_);
    main_ = AudioMixer::Play(clip_, Effective(1), loop_);
}

void AudioSource::Stop() {
    AudioMixer::Stop(main_);
    main_ = 0;
    for (const OneShot& s : oneShots_) AudioMixer::Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    Forget();
    AudioMixer::Pause(main_);
    for (const OneShot& s : oneShots_) AudioMixer::Pause(s.voice);
}

void AudioSource::UnPause() {
    Forget();
    AudioMixer::Resume(main_);
    for (const OneShot& s : oneShots_) AudioMixer::Resume(s.voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    Forget();
    // Scale may exceed 1; the mixer clamps the product.
    float scale = std::max(0.0f, volumeScale);
    VoiceId v = AudioMixer::Play(clip, Effective(scale), false);
    if (v) oneShots_.push_back({v, scale});
}

bool AudioSource::isPlaying() const {
    if (AudioMixer::IsPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const OneShot& s) { return AudioMixer::IsPlaying(s.voice); });
}

float AudioSource::time() const {
    return static_cast<float>(AudioMixer::Time(main_));
}

// Drops one-shots that have ended (paused ones stay).
void AudioSource::Forget() {
    std::erase_if(oneShots_, [](const OneShot& s) {
        return !AudioMixer::IsPlaying(s.voice) && !AudioMixer::IsPaused(s.voice);
    });
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::OnApplicationPause(bool paused) {
    // The flag is app-wide, so when several sources pass it on, the mixer acts on the first call
    // and ignores repeats.
    AudioMixer::SetAppPaused(paused);
}

}  // namespace eng
