/*
 * Plays music through one dedicated source and effects through others on the same object.
 * PlaySound takes a source from the pool and Update hands it back when it stops; timed effects
 * come back by timer, and keyed loops own sources outside the pool. A music change swaps the clip
 * at once or runs a fade sequence, with currentMusic_ naming the track last accepted. Volumes are
 * saved to Prefs, and Init must run for saved values and switches to apply.
 */
#include "game/audio/MusicManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/resources/Loader.h"
#include "game/time/Timer.h"

namespace {
// Null when there is no current world; callers then skip reading or saving, and volumes hold in
// memory only.
eng::Prefs* CurrentPrefs() {
    eng::World* world = eng::World::Current();
    return world ? &world->prefs() : nullptr;
}

eng::Handle<MusicManager>& Held() {
    static eng::Handle<MusicManager> held;
    eng::RunOnce([] { eng::StaticReset::Register([] { held.reset(); }); });
    return held;
}

// Works through handles, so a fade that outlives its source reads 0 and writes nothing. Naming the
// source as the tween's target is what lets KillTarget find it.
eng::Tween FadeSource(eng::AudioSource* source, float to, float seconds) {
    eng::Handle<eng::AudioSource> h(source);
    return eng::Tweens::To([h] { return h ? h->volume() : 0.f; },
                           [h](float v) {
                               if (h) h->SetVolume(v);
                           },
                           to, seconds, eng::Handle<eng::Object>(source));
}
}  // namespace

MusicManager* MusicManager::Instance() {
    eng::Handle<MusicManager>& held = Held();
    // A manager already being destroyed is not reused; the lookup below runs instead. The result
    // is null if the scene object cannot be made.
    if (MusicManager* m = held.get(); m && !m->IsDestroying()) return m;
    eng::GameObject* object = eng::GameObject::Find("MusicManager");
    if (!object) object = eng::GameObject::Create("MusicManager");
    if (!object) return nullptr;
    MusicManager* manager = object->GetComponent<MusicManager>();
    if (!manager) manager = object->AddComponent<MusicManager>();
    held = manager;
    return manager;
}

void MusicManager::Awake() {
    musicSource_ = gameObject()->AddComponent<eng::AudioSource>();
    if (!transform()->parent()) eng::GameObject::DontDestroyOnLoad(gameObject());
}

void MusicManager::OnDestroy() {
    KillFades();
    if (timedStop_) Timer::ClearTimer(timedStop_);
    timedStop_ = 0;
}

// The stored volume decides the switch: 0.4 means on, 0 means off. A missing key leaves the switch
// as it was.
void MusicManager::Init() {
    musicVolume_ = defaultMusicVolume_;
    eng::Prefs* prefs = CurrentPrefs();
    if (!prefs) return;
    if (prefs->HasKey(kMusicKey)) {
        musicVolume_ = prefs->GetFloat(kMusicKey);
        musicOn_ = musicVolume_ > 0;
    }
    if (prefs->HasKey(kSoundKey)) {
        soundVolume_ = prefs->GetFloat(kSoundKey);
        soundOn_ = soundVolume_ > 0;
    }
}

std::shared_ptr<eng::AudioClip> MusicManager::LoadClip(const std::string& name) {
    auto clip = Loader::LoadAsset<eng::AudioClip>(kSoundFolder + name + ".MP3");
    if (!clip) clip = Loader::LoadAsset<eng::AudioClip>(kSoundFolder + name + ".mp3");
    return clip;
}

void MusicManager::KillFades() {
    fade_.Kill();
    if (eng::AudioSource* s = musicSource_.get()) eng::Tweens::KillTarget(s);
}

void MusicManager::SwapClip(const std::string& name, bool loop, float volume) {
    eng::AudioSource* source = musicSource_.get();
    if (!source) return;
    if (source->clip()) {
        source->Stop();
        source->SetClip(nullptr);  // the clip's samples go with the last holder
    }
    source->SetClip(LoadClip(name));
    source->SetLoop(loop);
    source->SetVolume(volume);
    source->Play();
}

void MusicManager::PlayMusic(const std::string& name, bool loop, float fade) {
    // A repeat of the current track is ignored even with another loop or fade. With music off the
    // request is dropped, not remembered, so turning it on later does not start the track.
    if (name == currentMusic_ || !musicOn_) return;
    KillFades();
    currentMusic_ = name;
    eng::AudioSource* source = musicSource_.get();
    if (!source) return;
    if (fade <= 0) {
        SwapClip(name, loop, musicVolume_);
        return;
    }
    // With a fade of 1.5 over an audible track the change takes 3 s: 1.5 down, the swap at volume
    // 0, then 1.5 up. From silence the first part is left out and it takes 1.5 s.
    fade_ = eng::Tweens::NewSequence();
    if (source->clip() && source->volume() > 0.001f) fade_.Append(FadeSource(source, 0, fade));
    fade_.AppendCallback([this, name, loop] {
        if (currentMusic_ == name) SwapClip(name, loop, 0);
    });
    fade_.Append(FadeSource(source, musicVolume_, fade));
}

void MusicManager::StopMusic() {
    KillFades();
    // Clearing the name lets the same track be asked for again; PlayMusic would otherwise ignore
    // it.
    currentMusic_.clear();
    eng::AudioSource* source = musicSource_.get();
    if (source && source->clip()) {
        source->Stop();
        source->SetClip(nullptr);
    }
}

eng::AudioSource* MusicManager::TakeSource() {
    std::erase_if(idle_, [](const auto& h) { return !h.IsAlive(); });
    if (idle_.empty()) idle_.push_back(gameObject()->AddComponent<eng::AudioSource>());
    eng::Handle<eng::AudioSource> h = idle_.front();
    idle_.erase(idle_.begin());
    busy_.push_back(h);
    return h.get();
}

// Up to kMaxIdleSources wait for reuse; with five idle, a sixth is destroyed. The search at the
// end keeps a source from being listed twice and so given to two sounds.
void MusicManager::RecycleSource(eng::AudioSource* source) {
    eng::Handle<eng::AudioSource> h(source);
    std::erase(busy_, h);
    if (static_cast<int>(idle_.size()) >= kMaxIdleSources) {
        eng::GameObject::Destroy(source);
        return;
    }
    if (std::find(idle_.begin(), idle_.end(), h) == idle_.end()) idle_.push_back(h);
}

void MusicManager::PlaySound(const std::string& name, std::function<void()> done) {
    // With sound off, done is never called, so nothing essential may depend on it.
    if (!soundOn_) return;
    eng::AudioSource* source = TakeSource();
    source->SetClip(LoadClip(name));
    source->SetVolume(soundVolume_);
    source->SetLoop(false);
    source->Play();
    watching_.push_back({source, std::move(done)});
}

void MusicManager::Update() {
    // A source without a clip never plays and is handed back at once.
    for (size_t i = 0; i < watching_.size();) {
        eng::AudioSource* source = watching_[i].source.get();
        if (source && source->isPlaying()) {
            ++i;
            continue;
        }
        // The entry is moved out and erased before done runs, because done may call PlaySound and
        // grow watching_. The index stays put, as the next entry has slid into its place. A
        // destroyed source also ends up here, and its done still runs.
        Watch w = std::move(watching_[i]);
        watching_.erase(watching_.begin() + static_cast<std::ptrdiff_t>(i));
        if (source) RecycleSource(source);
        if (w.done) w.done();
    }
}

// The source is not put on watching_, so it returns to the pool when the timer fires, even if the
// clip ends sooner.
void MusicManager::PlaySoundForLoop(const std::string& name, float seconds) {
    eng::AudioSource* source = TakeSource();
    source->SetClip(LoadClip(name));
    source->SetVolume(soundVolume_);
    source->SetLoop(false);
    source->Play();
    if (timedStop_) Timer::ClearTimer(timedStop_);
    eng::Handle<eng::AudioSource> h(source);
    eng::Handle<MusicManager> self(this);
    timedStop_ = Timer::SetTimeout(seconds, Action::Lambda([self, h] {
                                       MusicManager* m = self.get();
                                       if (m) m->timedStop_ = 0;
                                       eng::AudioSource* s = h.get();
                                       if (!m || !s) return;
                                       s->Stop();
                                       m->RecycleSource(s);
                                   }));
}

// A loop has its own source, which is destroyed on stop rather than pooled. Starting a key that is
// already listed or stopping an unknown one does nothing.
void MusicManager::PlaySoundForLoop(const std::string& name, bool stop, eng::Transform* anchor) {
    auto it = loops_.find(name);
    if (stop) {
        if (it == loops_.end()) return;
        if (eng::AudioSource* s = it->second.get()) {
            s->Stop();
            s->SetClip(nullptr);
            eng::GameObject::Destroy(s);
        }
        loops_.erase(it);
        anchors_.erase(name);
        return;
    }
    if (it != loops_.end()) return;
    auto* source = gameObject()->AddComponent<eng::AudioSource>();
    source->SetClip(LoadClip(name));
    source->SetVolume(soundVolume_);
    source->SetLoop(true);
    source->Play();
    loops_[name] = source;
    if (anchor && !anchors_.contains(name)) anchors_[name] = anchor;
}

void MusicManager::CleanSoundForLoop() {
    for (auto& [name, h] : loops_) {
        if (eng::AudioSource* s = h.get()) {
            s->Stop();
            s->SetClip(nullptr);
            eng::GameObject::Destroy(s);
        }
    }
    loops_.clear();
    anchors_.clear();
}

void MusicManager::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    if (eng::AudioSource* s = musicSource_.get()) {
        // A running fade would overwrite the new volume at its next step, so it is ended first.
        eng::Tweens::KillTarget(s);
        s->SetVolume(volume);
    }
    if (eng::Prefs* prefs = CurrentPrefs()) prefs->SetFloat(kMusicKey, volume);
}

void MusicManager::SetSoundVolume(float volume) {
    soundVolume_ = volume;
    for (auto* list : {&idle_, &busy_})
        for (auto& h : *list)
            if (eng::AudioSource* s = h.get()) s->SetVolume(volume);
    if (eng::Prefs* prefs = CurrentPrefs()) prefs->SetFloat(kSoundKey, volume);
}

void MusicManager::ChangeMusicSwitch(bool on) {
    musicOn_ = on;
    // Off stores 0, which Init later reads as off; the track is muted, not stopped. On returns to
    // the default, so a volume of 0.4 set before switching off comes back as 1.
    SetMusicVolume(on ? defaultMusicVolume_ : 0.f);
}

void MusicManager::ChangeSoundSwitch(bool on) {
    soundOn_ = on;
    SetSoundVolume(on ? 1.f : 0.f);
}

void MusicManager::SetVolume(float music, float sound) {
    SetMusicVolume(music);
    SetSoundVolume(sound);
}
