/*
 * Runs a UI particle effect and turns its live particles into quads. Update hands the frame's time
 * to Simulate, which ages the living, walks the cycle clock and calls RunCycle for each stretch of
 * it; RunCycle turns rate and bursts into a count, and Emit draws that many particles from the
 * seeded random source. OnPopulateMesh reads the same particle list, so whatever changes that list
 * has to mark the vertices dirty. ReadSettings stands apart: it fills the settings from JSON and
 * leaves the curve keys in the time order that evaluation needs.
 */
#include "engine/particles/UiParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/ui/UiTypes.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// A long frame is split so gravity and bursts stay close to what small frames give.
constexpr float kMaxStep = 0.1f;
// Simulate treats a shorter cycle as having no length: it emits for one step and stops, even with
// loop set. A looping 0.001 s cycle would otherwise run 100 times in one 0.1 s step.
constexpr float kMinCycle = 0.01f;

bool ReadNumber(const nlohmann::json& j, const char* key, float& out, std::string& error) {
    if (!j.is_number()) {
        error = std::string("\"") + key + "\" is not a number";
        return false;
    }
    out = j.get<float>();
    return true;
}

// A single number fills both ends, so 24 becomes {24, 24}. A reversed pair such as [5, 2] is
// accepted as it stands, because Emit orders the ends before drawing.
bool ReadRange(const nlohmann::json& j, const char* key, Vec2& out, std::string& error) {
    if (j.is_number()) {
        out = {j.get<float>(), j.get<float>()};
        return true;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }
    error = std::string("\"") + key + "\" is not a number or [min, max]";
    return false;
}

bool ReadPair(const nlohmann::json& j, const char* key, Vec2& out, std::string& error) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }
    error = std::string("\"") + key + "\" is not [x, y]";
    return false;
}

// Three numbers leave alpha at 1. No message is set on failure; the caller words the error for the
// whole key.
bool ReadColor(const nlohmann::json& j, Color& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        v[i] = j[i].get<float>();
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Piecewise linear curve: the first key holds before its time, the last after its own. With keys
// (0, 1) and (1, 0), t = 0.25 gives f = 0.25 and a value of 0.75. The keys must be in ascending
// time order, since the search stops at the first key not before t.
template <class Key, class Value, class Get>
Value Evaluate(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // With sorted keys the span is positive here, as t has already passed the previous
            // key; the other branch covers unsorted keys set directly in code.
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return Lerp(get(keys[i - 1]), get(keys[i]), f);
        }
    }
    return get(keys.back());
}

}  // namespace

// Works on a copy and assigns it only at the end, so a refusal at any member leaves the caller's
// settings as they were.
bool UiParticleEmitter::ReadSettings(const nlohmann::json& j, Settings& s, std::string& error) {
    if (!j.is_object()) {
        error = "particle settings are not a JSON object";
        return false;
    }
    Settings out = s;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = *it;
        bool ok = true;
        if (key == "duration") {
            ok = ReadNumber(v, "duration", out.duration, error);
        } else if (key == "loop" || key == "playOnAwake" || key == "unscaledTime") {
            if (!v.is_boolean()) {
                error = "\"" + key + "\" is not true or false";
                return false;
            }
            bool b = v.get<bool>();
            (key == "loop"          ? out.loop
             : key == "playOnAwake" ? out.playOnAwake
                                    : out.unscaledTime) = b;
        } else if (key == "maxParticles") {
            // Checked at 64 bits before the narrowing to int, so 5000000000 is refused instead of
            // wrapping to some smaller number.
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 100000) {
                error = "\"maxParticles\" is not a whole number from 0 to 100000";
                return false;
            }
            out.maxParticles = v.get<int>();
        } else if (key == "rateOverTime") {
            ok = ReadNumber(v, "rateOverTime", out.rateOverTime, error);
        } else if (key == "startLifetime") {
            ok = ReadRange(v, "startLifetime", out.startLifetime, error);
        } else if (key == "startSpeed") {
            ok = ReadRange(v, "startSpeed", out.startSpeed, error);
        } else if (key == "startSize") {
            ok = ReadRange(v, "startSize", out.startSize, error);
        } else if (key == "angle") {
            ok = ReadNumber(v, "angle", out.angle, error);
        } else if (key == "spread") {
            ok = ReadNumber(v, "spread", out.spread, error);
        } else if (key == "emitArea") {
            ok = ReadPair(v, "emitArea", out.emitArea, error);
        } else if (key == "gravity") {
            ok = ReadPair(v, "gravity", out.gravity, error);
        } else if (key == "sizeOverLifetime") {
            // A list that is given replaces the previous one; it is not added to it. The same
            // holds for the colours and bursts below.
            out.sizeOverLifetime.clear();
            if (!v.is_array()) {
                error = "\"sizeOverLifetime\" is not a list of [time, value]";
                return false;
            }
            for (auto& k : v) {
                Vec2 p;
                if (!ReadPair(k, "sizeOverLifetime", p, error)) return false;
                out.sizeOverLifetime.push_back({p.x, p.y});
            }
        } else if (key == "colorOverLifetime") {
            out.colorOverLifetime.clear();
            if (!v.is_array()) {
                error = "\"colorOverLifetime\" is not a list";
                return false;
            }
            for (auto& k : v) {
                ParticleColorKey ck;
                if (!k.is_object() || !k.contains("time") || !k["time"].is_number() ||
                    !k.contains("color") || !ReadColor(k["color"], ck.color)) {
                    error =
                        "\"colorOverLifetime\" keys need a \"time\" and a \"color\" of 3 or 4 "
                        "numbers";
                    return false;
                }
                ck.time = k["time"].get<float>();
                out.colorOverLifetime.push_back(ck);
            }
        } else if (key == "bursts") {
            out.bursts.clear();
            if (!v.is_array()) {
                error = "\"bursts\" is not a list";
                return false;
            }
            for (auto& b : v) {
                ParticleBurst pb;
                if (!b.is_object() || !b.contains("count") || !b["count"].is_number_integer()) {
                    error = "each burst needs a whole \"count\"";
                    return false;
                }
                // Walks the members instead of looking up known names, so a misspelt one is
                // refused. A known name with a value of the wrong type ends in the last branch
                // too. Members left out keep the defaults of ParticleBurst.
                for (auto m = b.begin(); m != b.end(); ++m) {
                    if (m.key() == "time" && m->is_number()) {
                        pb.time = m->get<float>();
                    } else if (m.key() == "count") {
                        pb.count = m->get<int>();
                    } else if (m.key() == "cycles" && m->is_number_integer()) {
                        pb.cycles = m->get<int>();
                    } else if (m.key() == "interval" && m->is_number()) {
                        pb.interval = m->get<float>();
                    } else {
                        error = "burst member \"" + m.key() + "\" is unknown or not a number";
                        return false;
                    }
                }
                out.bursts.push_back(pb);
            }
        } else {
            error = "unknown particle setting \"" + key + "\"";
            return false;
        }
        if (!ok) return false;
    }
    // Stable, so two keys at the same time keep their written order and form a hard step: the
    // earlier one ends the curve before it, the later one starts the curve after it. Bursts need
    // no sorting, because RunCycle looks at all of them.
    auto sortByTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(out.sizeOverLifetime.begin(), out.sizeOverLifetime.end(), sortByTime);
    std::stable_sort(out.colorOverLifetime.begin(), out.colorOverLifetime.end(), sortByTime);
    s = std::move(out);
    return true;
}

// The vertices depend on the sprite's rectangle for their texture coordinates and the material on
// its texture, so both are marked.
void UiParticleEmitter::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    SetVerticesDirty();
    SetMaterialDirty();
}

std::shared_ptr<Texture> UiParticleEmitter::mainTexture() const {
    return sprite_ ? sprite_->texture : nullptr;
}

void UiParticleEmitter::Awake() {
    SetRaycastTarget(false);
}

// Enabling again also arms the automatic start. An emitter that was still playing carries on,
// while one whose cycle had ended starts anew if playOnAwake is set.
void UiParticleEmitter::OnEnable() {
    Graphic::OnEnable();
    // Templates set the settings after the component is made; the first Update decides.
    autoPlayPending_ = true;
}

// Takes a fresh seed from the world's random source, so each extra Play shifts what that source
// gives afterwards. Without a world the seed is 1. Clearing the pending flag keeps the next Update
// from starting a second time.
void UiParticleEmitter::Play() {
    World* w = World::Current();
    random_.Seed(w ? w->random().NextU64() : 1);
    playing_ = true;
    time_ = 0;
    rateCarry_ = 0;
    autoPlayPending_ = false;
}

// The cycle time and the rate remainder stay as they are until Play resets them.
void UiParticleEmitter::Stop() {
    playing_ = false;
}

void UiParticleEmitter::Clear() {
    if (particles_.empty()) return;
    particles_.clear();
    SetVerticesDirty();
}

void UiParticleEmitter::Update() {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (settings.playOnAwake && !playing_) Play();
    }
    World* w = World::Current();
    if (!w) return;
    Simulate(settings.unscaledTime ? w->time().unscaledDeltaTime : w->time().deltaTime);
    // Playing or with particles alive, it moves every frame.
    if (playing_ || !particles_.empty()) w->RequestFrame();
}

// Splits the time into steps of at most kMaxStep: 0.25 s runs as 0.1, 0.1 and 0.05. Zero, negative
// and not-a-number times are ignored by the negated test.
void UiParticleEmitter::Simulate(float seconds) {
    if (!(seconds > 0)) return;
    bool had = !particles_.empty();
    while (seconds > 0) {
        float dt = std::min(seconds, kMaxStep);
        seconds -= dt;
        // Age and move the living first; those born in this step start where they are born.
        for (Particle& p : particles_) {
            p.age += dt;
            // Velocity changes before position, so the order matters to the path: from rest,
            // gravity -600 over 0.1 s gives a velocity of -60 and a move of -6 in that same step.
            p.velocity += settings.gravity * dt;
            p.position += p.velocity * dt;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
        if (!playing_) continue;
        // Cycles shorter than this are emitted once, so a tiny duration cannot spin here.
        float duration = settings.duration >= kMinCycle ? settings.duration : 0;
        float left = dt;
        while (playing_ && left > 0) {
            float step = left, end = time_ + left;
            // Cuts the step at the end of the cycle. At time 4.95 of 5 with 0.1 s left, 0.05 s
            // closes this cycle and the other 0.05 s opens the next if looping. The end is set to
            // the duration itself, not summed, so rounding cannot leave the clock just short of
            // the test below.
            if (duration > 0 && left >= duration - time_) {
                step = duration - time_;
                end = duration;
            }
            RunCycle(time_, end, step);
            time_ = end;
            left -= step;
            if (duration <= 0 || time_ >= duration) {
                if (settings.loop && duration > 0)
                    time_ = 0;
                else
                    playing_ = false;
            }
        }
    }
    // The earlier state counts too: when the last particle has just died the list is empty, but
    // its quad still has to go from the mesh.
    if (had || !particles_.empty()) SetVerticesDirty();
}

// Counts the births due in the stretch from `from` up to, but not including, `to`. Rate and bursts
// are added up before the single Emit call, so they share one particle limit.
void UiParticleEmitter::RunCycle(float from, float to, float seconds) {
    if (seconds <= 0) return;
    int count = 0;
    if (settings.rateOverTime > 0) {
        // The fraction is carried to the next stretch: 25 per second over 0.1 s is 2.5, giving 2
        // now and, with the 0.5 kept, 3 next time. The slack can leave the carry slightly below
        // zero, which the next stretch makes up.
        rateCarry_ += settings.rateOverTime * seconds;
        // A hair of slack, so ten steps of 0.1 s at 10 per second give 10 and not 9.
        int n = static_cast<int>(std::floor(rateCarry_ + 1e-3f));
        rateCarry_ -= static_cast<float>(n);
        count += n;
    }
    for (const ParticleBurst& b : settings.bursts) {
        // A cycles value below 1 still fires once. Time 0.5 with 3 cycles and interval 0.1 fires
        // at about 0.5, 0.6 and 0.7; an interval of 0 or less puts them all at the same moment.
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            float t = b.time + static_cast<float>(c) * std::max(0.0f, b.interval);
            // Half-open steps, so a burst fires once; one at 0 fires as the cycle begins.
            if (t >= from && t < to) count += std::max(0, b.count);
        }
    }
    Emit(count);
}

// Births beyond maxParticles are dropped, not postponed: with 90 alive, a limit of 100 and a count
// of 20, ten are born. If the limit was lowered below the number alive, none are born and the
// living stay.
void UiParticleEmitter::Emit(int count) {
    int room = std::max(0, settings.maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    const Settings& s = settings;
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The order of the random draws in this loop is part of the result: moving, adding or
        // removing one changes every later particle for the same seed. The floor on the lifetime
        // keeps age / lifetime from dividing by zero when drawing.
        p.lifetime = std::max(1e-3f, random_.Range(std::min(s.startLifetime.x, s.startLifetime.y),
                                                   std::max(s.startLifetime.x, s.startLifetime.y)));
        float speed = random_.Range(std::min(s.startSpeed.x, s.startSpeed.y),
                                    std::max(s.startSpeed.x, s.startSpeed.y));
        p.size = random_.Range(std::min(s.startSize.x, s.startSize.y),
                               std::max(s.startSize.x, s.startSize.y));
        float half = s.spread * 0.5f;
        // The spread is centred on the angle: 90 with a spread of 60 gives directions from 60 to
        // 120 degrees.
        float angle = (s.angle + random_.Range(-half, half)) * kPi / 180.0f;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        float hx = s.emitArea.x * 0.5f, hy = s.emitArea.y * 0.5f;
        p.position = {random_.Range(-hx, hx), random_.Range(-hy, hy)};
        particles_.push_back(p);
    }
}

// Without keys the factor is 1, which leaves the start size unchanged; ColorAt falls back to white
// for the same reason.
float UiParticleEmitter::SizeAt(float life) const {
    return Evaluate(settings.sizeOverLifetime, Clamp01(life), 1.0f,
                    [](const ParticleFloatKey& k) { return k.value; });
}

Color UiParticleEmitter::ColorAt(float life) const {
    return Evaluate(settings.colorOverLifetime, Clamp01(life), Color::White(),
                    [](const ParticleColorKey& k) { return k.color; });
}

// Rebuilds the whole mesh from the live particles, in birth order, so younger ones come later in
// the mesh. Without a usable sprite the quads span the full 0..1 texture range.
void UiParticleEmitter::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Vec4 uv{0, 0, 1, 1};
    if (sprite_ && sprite_->texture && sprite_->texture->width > 0 &&
        sprite_->texture->height > 0) {
        auto tw = static_cast<float>(sprite_->texture->width);
        auto th = static_cast<float>(sprite_->texture->height);
        Rect r = sprite_->rect;
        // The sprite's rectangle is measured from the top of the texture, the coordinates from the
        // bottom, hence the flip. In a 100 x 100 texture, x 10, y 20, width 30, height 40 gives u
        // from 0.1 to 0.4 and v from 0.4 to 0.8.
        uv = {r.x / tw, 1 - (r.y + r.height) / th, (r.x + r.width) / tw, 1 - r.y / th};
    }
    for (const Particle& p : particles_) {
        float life = p.age / p.lifetime;
        float half = p.size * SizeAt(life) * 0.5f;
        // Particles with no extent, or fully transparent ones, add no vertices but stay in the
        // simulation, since a curve may make them visible again later.
        if (!(half > 0)) continue;
        Color32 c = Color32::From(color_ * ColorAt(life));
        if (c.a == 0) continue;
        int base = vh.currentVertCount();
        vh.AddVert(Vec3{p.position.x - half, p.position.y - half, 0}, c, Vec2{uv.x, uv.y});
        vh.AddVert(Vec3{p.position.x - half, p.position.y + half, 0}, c, Vec2{uv.x, uv.w});
        vh.AddVert(Vec3{p.position.x + half, p.position.y + half, 0}, c, Vec2{uv.z, uv.w});
        vh.AddVert(Vec3{p.position.x + half, p.position.y - half, 0}, c, Vec2{uv.z, uv.y});
        // Both triangles share the diagonal from bottom left to top right. Their indices count
        // from base, as skipped particles make the loop position useless for that.
        vh.AddTriangle(base, base + 1, base + 2);
        vh.AddTriangle(base + 2, base + 3, base);
    }
}

}  // namespace eng
