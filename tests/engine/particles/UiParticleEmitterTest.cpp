/*
 * Steps UI particle emitters by fixed amounts of time and checks how many particles live, how they
 * move and what reaches the draw list. Four of the tests take an emitter from MakeEmitter with its
 * emission switched off, add the settings under test and then run it, either by hand through Play
 * and Simulate or through the world's own frames. The seed test builds separate worlds instead, so
 * that it can compare whole runs. The JSON test needs no emitter, as ReadSettings fills a plain
 * settings value.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/particles/UiParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace eng;

class ParticleTest : public testsupport::WorldTest {
protected:
    ParticleTest() {
        GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
        go->AddComponent<Canvas>();
        canvas = go->transform();
    }
    // Rate and bursts are cleared so that a test sees only the particles it asks for. The equal
    // ends of the lifetime range leave nothing to chance: a particle gets exactly one second.
    UiParticleEmitter* MakeEmitter(const char* name = "fx") {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, canvas);
        auto* e = go->AddComponent<UiParticleEmitter>();
        e->settings.rateOverTime = 0;
        e->settings.bursts.clear();
        e->settings.startLifetime = {1, 1};
        return e;
    }
    Transform* canvas = nullptr;
};

TEST_F(ParticleTest, RateAndBurstsOverACycle) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        bool loop;
        float duration;
        int frames;  // of 0.1 s
        int expected;
    };
    // A burst reads as time, count, cycles, interval: {0, 2, 3, 0.2f} gives two particles at 0,
    // 0.2 and 0.4 s, so 6. The burst at 0.45 s is still ahead after four frames (0.4 s) and due in
    // the fifth. With a looping duration of 0.5 s, eight frames reach a second cycle, so three
    // particles come twice. Without the loop, 20 per second over 0.5 s stops at 10 although 0.8 s
    // are simulated.
    const Case cases[] = {
        {"rate alone", 10, {}, true, 5, 10, 10},
        {"burst at the start", 0, {{0, 7, 1, 0}}, false, 1, 3, 7},
        {"burst later", 0, {{0.45f, 5, 1, 0}}, false, 1, 4, 0},
        {"burst later, reached", 0, {{0.45f, 5, 1, 0}}, false, 1, 5, 5},
        {"repeating burst", 0, {{0, 2, 3, 0.2f}}, false, 1, 10, 6},
        {"loop fires the burst again", 0, {{0, 3, 1, 0}}, true, 0.5f, 8, 6},
        {"no loop: emission ends", 20, {}, false, 0.5f, 8, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiParticleEmitter* e = MakeEmitter();
        e->settings.rateOverTime = c.rate;
        e->settings.bursts = c.bursts;
        e->settings.loop = c.loop;
        e->settings.duration = c.duration;
        // Nothing dies within a case and the limit of 1000 is far above each expected count, so
        // particleCount equals the number emitted.
        e->settings.startLifetime = {100, 100};
        e->settings.maxParticles = 1000;
        e->Play();
        for (int i = 0; i < c.frames; ++i) e->Simulate(0.1f);
        EXPECT_EQ(e->particleCount(), c.expected);
        GameObject::Destroy(e->gameObject());
    }
}

TEST_F(ParticleTest, ParticlesAgeMoveFallAndDie) {
    UiParticleEmitter* e = MakeEmitter();
    e->settings.bursts = {{0, 1, 1, 0}};
    e->settings.loop = false;
    // The cycle must be over by the end of the test, because IsAlive is expected to turn false
    // once the last particle is gone.
    e->settings.duration = 0.1f;
    e->settings.startLifetime = {1, 1};
    e->settings.startSpeed = {100, 100};
    e->settings.angle = 0;
    e->settings.gravity = {0, -200};
    e->Play();
    e->Simulate(0.05f);
    ASSERT_EQ(e->particleCount(), 1);
    EXPECT_EQ(e->particles()[0].position, (Vec2{0, 0}));  // newborns wait for the next step
    // Age counts from the step after birth, so this step alone makes it 0.5. At angle 0 the speed
    // of 100 points along x and gives 50 units, while gravity brings the y velocity to -200 x 0.5
    // = -100.
    e->Simulate(0.5f);
    const auto& p = e->particles()[0];
    EXPECT_NEAR(p.age, 0.5f, 1e-5);
    EXPECT_NEAR(p.position.x, 50, 1e-3);
    // A loose bound, as the drop depends on how a step is integrated: the exact path gives -25,
    // and updating the velocity before the position in one step gives -50.
    EXPECT_LT(p.position.y, -10);  // falling
    EXPECT_NEAR(p.velocity.y, -100, 1e-3);
    // The age reaches 1.1 s, past the lifetime of 1 s.
    e->Simulate(0.6f);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->IsAlive());
}

TEST_F(ParticleTest, MaxParticlesStopAndClear) {
    UiParticleEmitter* e = MakeEmitter();
    e->settings.maxParticles = 5;
    e->settings.rateOverTime = 100;
    e->settings.startLifetime = {10, 10};
    e->Play();
    // The rate asks for 100 particles in this second. With lifetimes of 10 s no place becomes
    // free, so the count rests at the limit.
    e->Simulate(1);
    EXPECT_EQ(e->particleCount(), 5);
    // Stop ends emission and Clear removes the living particles. The further second of simulation
    // shows that nothing new appears after both.
    e->Stop();
    e->Clear();
    e->Simulate(1);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->isPlaying());
    e->Play();
    // Play works again after Stop: 0.1 s at 100 per second asks for 10, and the limit still holds
    // the count at 5.
    e->Simulate(0.1f);
    EXPECT_EQ(e->particleCount(), 5);
}

TEST_F(ParticleTest, CurvesAndTheMeshInTheDrawList) {
    UiParticleEmitter* e = MakeEmitter();
    e->settings.sizeOverLifetime = {{0, 1}, {1, 0}};
    e->settings.colorOverLifetime = {{0, {1, 0, 0, 1}}, {0.5f, {0, 0, 1, 1}}};
    EXPECT_FLOAT_EQ(e->SizeAt(0.25f), 0.75f);
    // A quarter of the lifetime is halfway between the colour keys at 0 and 0.5, so red and blue
    // are each at half.
    EXPECT_EQ(e->ColorAt(0.25f), (Color{0.5f, 0, 0.5f, 1}));
    // Past the last key the curve holds that key's value.
    EXPECT_EQ(e->ColorAt(0.9f), (Color{0, 0, 1, 1}));

    e->settings.playOnAwake = true;
    e->settings.bursts = {{0, 3, 1, 0}};
    e->settings.startSize = {40, 40};
    e->settings.startSpeed = {0, 0};
    // After the second frame the particles are 0.1 s old, a quarter of this lifetime, so the mesh
    // must show the same size and colour that were checked at 0.25 above.
    e->settings.startLifetime = {0.4f, 0.4f};
    e->settings.loop = false;
    Step(0.1);  // the first frame plays and bursts; particles start aging the frame after
    Step(0.1);
    ASSERT_EQ(e->particleCount(), 3);
    const DrawList& dl = world->Extension<UiSystem>().drawList();
    // Two triangles for each of the three particles, and nothing else on the canvas adds any.
    ASSERT_EQ(dl.TriangleCount(), 6u);
    // Size 40 x 0.75 around the pivot at the screen's centre, coloured halfway.
    float x0 = dl.vertices[dl.indices[0]].position.x, x1 = dl.vertices[dl.indices[2]].position.x;
    // The first and third index of a quad must lie on opposite sides for this to measure its
    // width. The absolute value leaves open which side comes first.
    EXPECT_NEAR(std::fabs(x1 - x0), 30, 1e-3);
    EXPECT_NEAR((x0 + x1) / 2, Screen::width() / 2.0f, 1e-3);
    // Half of 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(dl.vertices[dl.indices[0]].color, (Color32{128, 0, 128, 255}));
}

TEST_F(ParticleTest, SameSeedSameParticlesAndTimeScaleOrNot) {
    // Each run has its own world and seed and returns position and size of each particle in order,
    // so two results are equal only if every random draw and every step agree.
    auto run = [](uint64_t seed, bool unscaled, float timeScale) {
        World w(World::Options{nullptr, nullptr, nullptr, seed});
        // GameObject::CreateWith takes no world, so the new one has to be current before the
        // canvas is made.
        w.MakeCurrent();
        w.SetTimeScale(timeScale);
        GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
        go->AddComponent<Canvas>();
        auto* e = GameObject::CreateWith<RectTransform>("fx", go->transform())
                      ->AddComponent<UiParticleEmitter>();
        e->settings.rateOverTime = 30;
        e->settings.startSpeed = {50, 500};
        e->settings.spread = 90;
        e->settings.startSize = {5, 50};
        e->settings.unscaledTime = unscaled;
        w.StepFrames(20);
        std::vector<float> out;
        for (auto& p : e->particles()) out.insert(out.end(), {p.position.x, p.position.y, p.size});
        return out;
    };
    auto a = run(7, false, 1), b = run(7, false, 1), c = run(8, false, 1);
    world->MakeCurrent();
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Stopped game time: only an unscaled emitter goes on.
    EXPECT_TRUE(run(7, false, 0).empty());
    // Exact equality with the scaled run at time scale 1: the unscaled clock must advance by the
    // same steps and use up random numbers in the same order.
    EXPECT_EQ(run(7, true, 0), a);
}

TEST_F(ParticleTest, SettingsFromJson) {
    UiParticleEmitter::Settings s;
    std::string error;
    auto j = nlohmann::json::parse(R"({
        "duration": 2, "loop": false, "rateOverTime": 0, "startLifetime": [0.5, 1],
        "startSpeed": 300, "startSize": [10, 20], "angle": 45, "spread": 60,
        "emitArea": [100, 0], "gravity": [0, -600], "maxParticles": 50,
        "sizeOverLifetime": [[1, 0], [0, 1]],
        "colorOverLifetime": [{"time": 0, "color": [1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}],
        "bursts": [{"time": 0, "count": 20}, {"time": 0.5, "count": 5, "cycles": 2, "interval": 0.25}],
        "playOnAwake": false, "unscaledTime": true})");
    ASSERT_TRUE(UiParticleEmitter::ReadSettings(j, s, error)) << error;
    EXPECT_FLOAT_EQ(s.duration, 2);
    EXPECT_FALSE(s.loop);
    EXPECT_EQ(s.startLifetime, (Vec2{0.5f, 1}));
    // A single number stands for a range with equal ends.
    EXPECT_EQ(s.startSpeed, (Vec2{300, 300}));
    EXPECT_EQ(s.maxParticles, 50);
    ASSERT_EQ(s.sizeOverLifetime.size(), 2u);
    EXPECT_FLOAT_EQ(s.sizeOverLifetime[0].time, 0);  // keys sorted by time
    // A colour with three components gets an alpha of 1.
    EXPECT_EQ(s.colorOverLifetime[0].color, (Color{1, 1, 1, 1}));
    ASSERT_EQ(s.bursts.size(), 2u);
    EXPECT_EQ(s.bursts[1].cycles, 2);
    EXPECT_TRUE(s.unscaledTime);

    struct Bad {
        const char* json;
        const char* words;
    };
    // Each entry breaks one rule, and its words must appear in the message. The burst without a
    // count fails, while the valid JSON above leaves out cycles and interval without harm.
    const Bad bad[] = {
        {R"({"sparkle": 1})", "unknown particle setting \"sparkle\""},
        {R"({"duration": "long"})", "\"duration\" is not a number"},
        {R"({"startSpeed": [1, 2, 3]})", "\"startSpeed\" is not a number or [min, max]"},
        {R"({"maxParticles": -1})", "\"maxParticles\""},
        {R"({"bursts": [{"time": 0}]})", "count"},
        {R"({"loop": 1})", "\"loop\" is not true or false"},
        {R"([1])", "not a JSON object"},
    };
    for (const Bad& b : bad) {
        UiParticleEmitter::Settings kept;
        // A marker value: if a failed read touched the caller's settings by resetting them, the 9
        // would be gone.
        kept.duration = 9;
        error.clear();
        EXPECT_FALSE(UiParticleEmitter::ReadSettings(nlohmann::json::parse(b.json), kept, error))
            << b.json;
        EXPECT_NE(error.find(b.words), std::string::npos) << error;
        EXPECT_FLOAT_EQ(kept.duration, 9);  // nothing half applied
    }
}

}  // namespace
