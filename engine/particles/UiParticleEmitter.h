#pragma once
// A small particle emitter for UI effects, drawn on its canvas like any graphic: each live
// particle is one quad of the sprite (or of the graphic's colour without one) in the
// graphic's local space, centred on the rectangle's pivot.
//
// Particles are born from a constant rate and from bursts over a cycle of `duration`
// seconds (repeating when `loop`), each with a lifetime, speed, size and direction drawn
// from its ranges; they fall with `gravity` and take the size and colour curves over their
// life (multiplied into the start size and the graphic's colour). Simulation runs in the
// object's Update on scaled or unscaled time, or by hand with Simulate().
//
// Deterministic: each Play seeds the emitter's own random source from the world's, so the
// same world seed and the same frames give the same particles.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"

namespace eng {

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 1;
    int cycles = 1;         // how many times it fires
    float interval = 0.1f;  // seconds between its cycles
};

struct ParticleFloatKey {
    float time = 0;  // 0..1 of the particle's life
    float value = 1;
};

struct ParticleColorKey {
    float time = 0;
    Color color;
};

class UiParticleEmitter : public Graphic {
public:
    struct Settings {
        float duration = 5;
        bool loop = true;
        bool playOnAwake = true;
        int maxParticles = 100;
        float rateOverTime = 10;    // particles per second
        Vec2 startLifetime{1, 1};   // seconds, min and max
        Vec2 startSpeed{100, 100};  // canvas units per second
        Vec2 startSize{20, 20};     // canvas units
        float angle = 90;           // direction, degrees (0 right, 90 up)
        float spread = 0;           // full width of the cone of directions, degrees
        Vec2 emitArea;              // particles start anywhere in this rectangle around the pivot
        Vec2 gravity;               // canvas units per second squared (negative y falls)
        std::vector<ParticleFloatKey> sizeOverLifetime;   // none: 1
        std::vector<ParticleColorKey> colorOverLifetime;  // none: white
        std::vector<ParticleBurst> bursts;
        bool unscaledTime = false;
    };
    Settings settings;

    // The settings of an effect template:
    //   {"duration": 1, "loop": false, "rateOverTime": 0, "startLifetime": [0.5, 1],
    //    "startSpeed": [200, 400], "startSize": 24, "angle": 90, "spread": 60,
    //    "emitArea": [100, 0], "gravity": [0, -600], "maxParticles": 50,
    //    "sizeOverLifetime": [[0, 1], [1, 0]],
    //    "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1,
    //    0]}], "bursts": [{"time": 0, "count": 20}], "playOnAwake": true, "unscaledTime": false}
    // Ranges take a number or [min, max]. Members left out keep their values; an unknown
    // member or a value of the wrong kind is refused with `error` naming it.
    static bool ReadSettings(const nlohmann::json& j, Settings& out, std::string& error);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);

    // Starts a new cycle (live particles stay) and seeds the emitter.
    void Play();
    // Stops emitting; live particles run out their lives.
    void Stop();
    // Removes every live particle (emission goes on if playing).
    void Clear();
    // Advances the simulation by seconds.
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    struct Particle {
        Vec2 position;  // local units from the pivot
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    // Size and colour factors at a point (0..1) of a particle's life.
    float SizeAt(float life) const;
    Color ColorAt(float life) const;

    std::shared_ptr<Texture> mainTexture() const override;
    const char* ClassName() const override { return "UiParticleEmitter"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void Emit(int count);
    void RunCycle(float from, float to, float seconds);

    std::shared_ptr<Sprite> sprite_;
    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    bool autoPlayPending_ = false;
    float time_ = 0;
    float rateCarry_ = 0;
};

}  // namespace eng
