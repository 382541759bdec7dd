/*
 * Checks how key frames become a pose and how a state object plays animations on numbered tracks.
 * The first tests sample one animation straight onto a skeleton; the rest drive a state through
 * Update, which moves time and fires callbacks, and mostly through Apply after it, which writes
 * the pose. A recorder turns callbacks into text lines, so their order can be compared as a list.
 * Expected numbers come from the shared doll: setup values combined with keys, such as an arm at
 * 90 degrees plus a key of 10.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"
#include "tests/support/LogCapture.h"

using namespace eng;
using namespace eng::skel;

namespace {

struct SampleCase {
    float time;
    float armRotation;  // setup 90 + key
    Vec2 hip;           // setup (0, 100) + key
    Vec2 handScale;     // setup (2, 1) x key
    float bodyGreen;
    const char* hand;  // attachment shown, "" for none
};

// "wave": arm rotate 0 -> 90 (linear) -> 90 (stepped) -> 0; hip translate stepped to
// (10, 20) at 1; hand scale (1, 1) -> (2, 0.5) over 2 s; body colour white -> red;
// the hand opens at 1 and empties at 2.
TEST(Animation, SamplesKeysLinearAndStepped) {
    // At 0.5 the arm key is halfway to 90, so 90 + 45 = 135. The scale key is a quarter of the
    // way, (1.25, 0.875), and multiplies the setup (2, 1) into (2.5, 0.875). Green has lost a
    // quarter and is 0.75.
    const SampleCase cases[] = {
        {0.0f, 90, {0, 100}, {2, 1}, 1, "hand"},
        {0.5f, 135, {0, 100}, {2.5f, 0.875f}, 0.75f, "hand"},
        {1.0f, 180, {10, 120}, {3, 0.75f}, 0.5f, "hand_open"},
        {1.5f, 180, {10, 120}, {3.5f, 0.625f}, 0.25f, "hand_open"},
        {2.0f, 180, {10, 120}, {4, 0.5f}, 0, ""},
        {2.5f, 180, {10, 120}, {4, 0.5f}, 0, ""},  // stepped: holds until the next key
        {2.99f, 180, {10, 120}, {4, 0.5f}, 0, ""},
        {3.0f, 90, {10, 120}, {4, 0.5f}, 0, ""},
    };
    auto data = skeltest::LoadDoll();
    const Animation* wave = data->FindAnimation("wave");
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.time);
        // Each row gets a fresh skeleton, so its values come from a single Apply and nothing
        // carries over from an earlier time.
        Skeleton s(data);
        wave->Apply(s, c.time);
        EXPECT_NEAR(s.FindBone("arm")->rotation, c.armRotation, 1e-4);
        EXPECT_NEAR(s.FindBone("hip")->x, c.hip.x, 1e-4);
        EXPECT_NEAR(s.FindBone("hip")->y, c.hip.y, 1e-4);
        EXPECT_NEAR(s.FindBone("hand")->scaleX, c.handScale.x, 1e-4);
        EXPECT_NEAR(s.FindBone("hand")->scaleY, c.handScale.y, 1e-4);
        EXPECT_NEAR(s.FindSlot("body")->color.g, c.bodyGreen, 1e-4);
        // An emptied slot gives a null attachment, which is turned into "" here to match the
        // table.
        const RegionAttachment* hand = s.FindSlot("hand")->attachment();
        EXPECT_EQ(hand ? hand->name : std::string(), c.hand);
    }
}

TEST(Animation, BeforeTheFirstKeyTheSetupValueHolds) {
    auto data = skeltest::LoadDoll();
    Skeleton s(data);
    // The setup attachment is "hand", so showing the other one first lets the check tell a slot
    // that was left alone from one that was reset to setup.
    s.FindSlot("hand")->SetAttachment(s.GetAttachment("hand", "hand_open"));
    data->FindAnimation("wave")->Apply(s, 0.5f);
    // The attachment timeline starts at 1: the slot is left as it was.
    EXPECT_EQ(s.FindSlot("hand")->attachment()->name, "hand_open");
}

// Records every callback as "<who>:<kind>:<animation>[:event]".
struct Recorder {
    std::vector<std::string> log;
    // The lambdas keep a pointer to this recorder, so it must stay in place for as long as the
    // state can call them.
    void Watch(AnimationState& state) {
        state.OnStart = [this](TrackEntry& e) {
            log.push_back("state:start:" + e.AnimationName());
        };
        state.OnComplete = [this](TrackEntry& e) {
            log.push_back("state:complete:" + e.AnimationName());
        };
        state.OnEnd = [this](TrackEntry& e) { log.push_back("state:end:" + e.AnimationName()); };
        state.OnEvent = [this](TrackEntry& e, const Event& ev) {
            log.push_back("state:event:" + e.AnimationName() + ":" + ev.name());
        };
    }
    // The "entry:" prefix sets these lines apart from the state's own, which makes the order
    // between the two levels visible. A start is recorded only if the entry is watched before it
    // begins, as a queued one can be.
    void Watch(TrackEntry& entry) {
        entry.OnStart = [this](TrackEntry& e) {
            log.push_back("entry:start:" + e.AnimationName());
        };
        entry.OnComplete = [this](TrackEntry& e) {
            log.push_back("entry:complete:" + e.AnimationName());
        };
        entry.OnEnd = [this](TrackEntry& e) { log.push_back("entry:end:" + e.AnimationName()); };
        entry.OnEvent = [this](TrackEntry& e, const Event& ev) {
            log.push_back("entry:event:" + e.AnimationName() + ":" + ev.name());
        };
    }
    // Matches whole lines only: "state:event:idle" would not count "state:event:idle:blink".
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
};

class AnimationStateTest : public testing::Test {
protected:
    // Declared first because the skeleton and the state are both built from it. They must share
    // this one object, since Apply refuses a skeleton made from another.
    std::shared_ptr<const SkeletonData> data = skeltest::LoadDoll();
    Skeleton skeleton{data};
    AnimationState state{data};
    Recorder rec;

    // Advances n * dt seconds in equal frames. Apply follows each Update, so the pose matches the
    // final time when this returns.
    void Steps(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            state.Update(dt);
            state.Apply(skeleton);
        }
    }
};

TEST_F(AnimationStateTest, LoopingFiresEveryEventAndEveryLoopEnd) {
    rec.Watch(state);
    auto idle = state.SetAnimation(0, "idle", true);
    ASSERT_TRUE(idle);
    // The loop ends at 1.0 and 2.0 are crossed, hence two completions. Track time keeps the full
    // 2.5, while animation time wraps to 0.5.
    Steps(10, 0.25f);  // 2.5 s of a 1 s loop
    EXPECT_EQ(rec.Count("state:complete:idle"), 2);
    EXPECT_EQ(rec.Count("state:event:idle:blink"), 3);  // 0.25, 1.25, 2.25
    EXPECT_FLOAT_EQ(idle->TrackTime(), 2.5f);
    EXPECT_FLOAT_EQ(idle->AnimationTime(), 0.5f);
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 100, 1e-4);  // the key at 0.5
    // One big step over several loops fires each of them.
    state.Update(2);
    // The step goes from 2.5 to 4.5: it crosses the loop ends 3.0 and 4.0 and the blinks at 3.25
    // and 4.25, adding two to each count.
    EXPECT_EQ(rec.Count("state:complete:idle"), 4);
    EXPECT_EQ(rec.Count("state:event:idle:blink"), 5);
}

TEST_F(AnimationStateTest, AbsurdStepsNeitherHangNorBreakThePose) {
    auto idle = state.SetAnimation(0, "idle", true);
    // With a loop of one second, this step spans so many loop ends that firing them one by one
    // would never finish.
    state.Update(1e30f);
    state.Update(std::numeric_limits<float>::infinity());
    state.Update(std::numeric_limits<float>::quiet_NaN());
    state.Update(-5);
    EXPECT_TRUE(state.Apply(skeleton));
    EXPECT_TRUE(std::isfinite(skeleton.FindBone("arm")->rotation));
    EXPECT_EQ(state.GetCurrent(0), idle);
}

TEST_F(AnimationStateTest, OneShotCompletesOnceAndHoldsItsLastPose) {
    rec.Watch(state);
    auto jump = state.SetAnimation(0, "jump", false);
    // Three steps reach 0.75, short of the end at 1. The fourth lands exactly on it, where the
    // land event fires ahead of the completion. The 2 s after that must add nothing to the log.
    Steps(3, 0.25f);
    EXPECT_FALSE(jump->IsComplete());
    EXPECT_LT(jump->TrackTime(), jump->AnimationEnd());
    Steps(1, 0.25f);
    Steps(4, 0.5f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"state:start:jump", "state:event:jump:land",
                                                 "state:complete:jump"}));
    EXPECT_TRUE(jump->IsComplete());
    EXPECT_FLOAT_EQ(jump->AnimationTime(), 1);
    // The last key raises the hip by 50 over its setup height of 100, and that pose holds after
    // the end.
    EXPECT_NEAR(skeleton.FindBone("hip")->y, 150, 1e-4);
    EXPECT_EQ(state.GetCurrent(0), jump);  // stays on its track until replaced
}

TEST_F(AnimationStateTest, QueuedEntryFollowsTheOneShotWithCallbacksInOrder) {
    rec.Watch(state);
    auto jump = state.SetAnimation(0, "jump", false);
    rec.Watch(*jump);
    auto idle = state.AddAnimation(0, "idle", true, 0);
    rec.Watch(*idle);
    EXPECT_EQ(jump->Next(), idle);
    Steps(4, 0.3f);  // 1.2 s: the switch happens at 1.0 and idle gets the other 0.2 s
    EXPECT_EQ(state.GetCurrent(0), idle);
    EXPECT_NEAR(idle->TrackTime(), 0.2f, 1e-5);
    // The entry's callback runs before the state's for the same happening, and the old entry's
    // event, completion and end all come before the new one's start. Idle has reached only 0.2,
    // short of its blink at 0.25, so nothing follows.
    EXPECT_EQ(rec.log, (std::vector<std::string>{
                           "state:start:jump",  // SetAnimation fires before we could watch
                           "entry:event:jump:land", "state:event:jump:land", "entry:complete:jump",
                           "state:complete:jump", "entry:end:jump", "state:end:jump",
                           "entry:start:idle", "state:start:idle"}));
    // The jump keyed the hip; idle does not: the hip goes back to its setup height.
    EXPECT_NEAR(skeleton.FindBone("hip")->y, 100, 1e-4);
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 94, 1e-3);  // idle at 0.2: 0.4 of 10
}

// A delay of zero or less counts from the end of the entry before it, a positive one from its
// start. For the 1 s jump, -0.25 switches at 0.75 and 0.5 switches at 0.5.
struct DelayCase {
    const char* label;
    float delay;
    float switchAt;  // jump's track time when idle starts
};

TEST_F(AnimationStateTest, QueueDelayCountsFromTheEndOrFromTheStart) {
    const DelayCase cases[] = {
        {"at the end", 0, 1.0f},
        {"before the end", -0.25f, 0.75f},
        {"into the first", 0.5f, 0.5f},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Hides the fixture's state so that each case begins with empty tracks and no queue from
        // the case before.
        AnimationState st(data);
        auto jump = st.SetAnimation(0, "jump", false);
        auto idle = st.AddAnimation(0, "idle", true, c.delay);
        float t = 0;
        // The limit on t turns a switch that never comes into a failed check instead of an endless
        // loop.
        while (st.GetCurrent(0) == jump && t < 5) {
            // The expected switch times are multiples of this step, so idle starts with
            // practically no time left over.
            st.Update(0.05f);
            t += 0.05f;
        }
        EXPECT_NEAR(t, c.switchAt, 1e-4);
        EXPECT_NEAR(idle->TrackTime(), 0, 1e-4);
        // A replaced entry keeps the track time at which it was left.
        EXPECT_NEAR(jump->TrackTime(), c.switchAt, 1e-4);
    }
}

TEST_F(AnimationStateTest, QueueAfterALoopStartsAtTheEndOfTheCurrentLoop) {
    auto idle = state.SetAnimation(0, "idle", true);
    Steps(6, 0.25f);  // 1.5 s, in the second loop
    // A loop has no final end, so a delay of 0 refers to the end of the loop running now. At 1.5
    // that is 2.0, and idle must still be current at 1.75.
    auto jump = state.AddAnimation(0, "jump", false, 0);
    Steps(1, 0.25f);
    EXPECT_EQ(state.GetCurrent(0), idle);
    Steps(1, 0.25f);  // 2.0: the second loop ends
    EXPECT_EQ(state.GetCurrent(0), jump);
}

TEST_F(AnimationStateTest, AddToAnEmptyTrackWaitsItsDelay) {
    // With nothing to follow, the entry becomes current at once, and its delay has to run out
    // before its track time moves.
    auto jump = state.AddAnimation(0, "jump", false, 0.5f);
    EXPECT_EQ(state.GetCurrent(0), jump);
    state.Update(0.3f);
    EXPECT_FALSE(state.Apply(skeleton));  // still waiting: nothing posed
    EXPECT_NEAR(jump->Delay(), 0.2f, 1e-6);
    // Of this 0.4 step, 0.2 uses up the remaining delay and the other 0.2 goes to the track. The
    // hip is then at 100 + 0.2 * 50 = 110.
    state.Update(0.4f);
    EXPECT_NEAR(jump->TrackTime(), 0.2f, 1e-6);
    EXPECT_TRUE(state.Apply(skeleton));
    EXPECT_NEAR(skeleton.FindBone("hip")->y, 110, 1e-4);
}

struct ScaleCase {
    float stateScale;
    float entryScale;
    float delta;
    float trackTime;
};

TEST_F(AnimationStateTest, TimeScalesMultiply) {
    // Track time is delta times both scales: 0.5 * 2 * 0.5 = 0.5. The last row has a negative
    // product, which leaves the entry at 0 and does not move it backwards.
    const ScaleCase cases[] = {
        {1, 1, 0.5f, 0.5f}, {2, 1, 0.5f, 1.0f}, {2, 0.5f, 0.5f, 0.5f},
        {0, 1, 0.5f, 0},    {1, 0, 0.5f, 0},    {1, -1, 0.5f, 0},
    };
    for (const ScaleCase& c : cases) {
        AnimationState st(data);
        st.TimeScale = c.stateScale;
        auto e = st.SetAnimation(0, "wave", false);
        // Set after the entry has started, so the scale has to be picked up by Update.
        e->TimeScale = c.entryScale;
        st.Update(c.delta);
        EXPECT_NEAR(e->TrackTime(), c.trackTime, 1e-6) << c.stateScale << " x " << c.entryScale;
    }
}

TEST_F(AnimationStateTest, SetAnimationReplacesTheEntryAndDropsItsQueue) {
    rec.Watch(state);
    state.SetAnimation(0, "jump", false);
    auto queued = state.AddAnimation(0, "idle", true, 0);
    bool queuedStarted = false;
    queued->OnStart = [&](TrackEntry&) { queuedStarted = true; };
    Steps(1, 0.5f);
    // Jump is replaced halfway, at 0.5. The 2 s that follow go well past the point where the
    // queued idle would have begun, so its silence shows that the queue was dropped.
    auto wave = state.SetAnimation(0, "wave", false);
    EXPECT_EQ(state.GetCurrent(0), wave);
    EXPECT_EQ(wave->TrackTime(), 0);
    Steps(4, 0.5f);
    EXPECT_FALSE(queuedStarted);
    EXPECT_EQ(rec.Count("state:end:jump"), 1);
    EXPECT_EQ(rec.Count("state:start:idle"), 0);
}

TEST_F(AnimationStateTest, TracksAboveOverrideTracksBelow) {
    state.SetAnimation(0, "wave", true);
    state.SetAnimation(1, "idle", true);
    Steps(1, 0.5f);
    // Both tracks key the arm. Wave alone would give 90 + 45 = 135 at 0.5, and idle's 90 + 10
    // replaces that instead of adding to it.
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 100, 1e-4);  // idle's key wins
    EXPECT_NEAR(skeleton.FindBone("hand")->scaleX, 2.5f, 1e-4);  // wave still drives the hand
    // With the upper track gone, the lower one shows through again at the next Apply.
    state.ClearTrack(1);
    Steps(1, 0.5f);
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 180, 1e-4);  // wave at 1.0
}

TEST_F(AnimationStateTest, ClearTracksEndsEntriesAndPropertiesReturnToSetup) {
    rec.Watch(state);
    state.SetAnimation(0, "jump", false);
    // Track 1 stays unused, so clearing also has to cope with a gap between tracks.
    state.SetAnimation(2, "idle", true);
    Steps(2, 0.25f);
    EXPECT_GT(skeleton.FindBone("hip")->y, 100);
    state.ClearTracks();
    EXPECT_FALSE(state.GetCurrent(0));
    EXPECT_FALSE(state.GetCurrent(2));
    // Counted before the next Update: the end callbacks run inside ClearTracks itself.
    EXPECT_EQ(rec.Count("state:end:jump"), 1);
    EXPECT_EQ(rec.Count("state:end:idle"), 1);
    state.Update(0.25f);
    // Nothing is playing, so Apply returns false, yet once it has run, the properties keyed by the
    // ended entries are back at setup.
    EXPECT_FALSE(state.Apply(skeleton));
    EXPECT_NEAR(skeleton.FindBone("hip")->y, 100, 1e-4);
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 90, 1e-4);
    state.ClearTrack(7);  // never used: nothing happens
}

// The game's "play once, then idle again" pattern: the completion callback sets the
// next animation on the same track.
TEST_F(AnimationStateTest, CallbacksMaySetAnimationsOnTheSameState) {
    rec.Watch(state);
    auto jump = state.SetAnimation(0, "jump", false);
    // Runs in the middle of Update, while jump is still the current entry.
    jump->OnComplete = [this](TrackEntry& e) {
        state.SetAnimation(e.TrackIndex(), "idle", true);
        rec.log.push_back("replaced");
    };
    // Clears a track that was never used from inside the end callback, which must leave no trace
    // in the log.
    jump->OnEnd = [this](TrackEntry&) { state.ClearTrack(3); };
    Steps(5, 0.25f);
    auto cur = state.GetCurrent(0);
    ASSERT_TRUE(cur);
    EXPECT_EQ(cur->AnimationName(), "idle");
    // Setting an animation inside a callback does not cut the old entry short: jump's remaining
    // completion and end are delivered before idle starts. "replaced" comes ahead of
    // "state:complete:jump" because the entry's callback runs first.
    EXPECT_EQ(rec.log,
              (std::vector<std::string>{"state:start:jump", "state:event:jump:land", "replaced",
                                        "state:complete:jump", "state:end:jump", "state:start:idle",
                                        "state:event:idle:blink"}));
    // Started after the update that ended the jump: the last step took it to 0.25.
    EXPECT_NEAR(cur->TrackTime(), 0.25f, 1e-6);
    EXPECT_FALSE(jump->OnComplete);  // an ended entry lets go of its callbacks
}

TEST_F(AnimationStateTest, EventsCarryTheirPayload) {
    std::vector<Event> seen;
    // Stores copies, so the payloads can be examined after the callback has returned.
    state.OnEvent = [&](TrackEntry&, const Event& e) { seen.push_back(e); };
    state.SetAnimation(0, "wave", false);
    // Two seconds cover both footsteps, at 0.5 and 1.5. The first carries the declared defaults,
    // the second the values given by its key.
    Steps(4, 0.5f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name(), "footstep");
    EXPECT_EQ(seen[0].intValue, 7);
    EXPECT_EQ(seen[0].stringValue, "left");
    EXPECT_FLOAT_EQ(seen[0].time, 0.5f);
    EXPECT_EQ(seen[1].intValue, 8);
    EXPECT_EQ(seen[1].stringValue, "right");
}

TEST_F(AnimationStateTest, SeekingDoesNotFireWhatWasSkipped) {
    std::vector<float> seen;
    state.OnEvent = [&](TrackEntry&, const Event& e) { seen.push_back(e.time); };
    auto wave = state.SetAnimation(0, "wave", false);
    // The footstep at 0.5 is passed over in silence, and the update from 1.0 to 2.0 then crosses
    // only the one at 1.5.
    wave->SetTrackTime(1.0f);
    state.Update(1.0f);
    EXPECT_EQ(seen, (std::vector<float>{1.5f}));
    wave->SetTrackTime(0);  // from the start again
    // The step ends exactly on the event's time, and that counts as reaching it.
    state.Update(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{1.5f, 0.5f}));
}

TEST_F(AnimationStateTest, ZeroTimeUpdatePosesAtOnce) {
    auto wave = state.SetAnimation(0, "wave", false);
    wave->SetTrackTime(1.0f);
    // A zero step is enough for the sought time to show in the pose: the setup 90 plus the key of
    // 90 at 1.0.
    state.Update(0);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 180, 1e-4);
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksAreLoggedNoOps) {
    auto idle = state.SetAnimation(0, "idle", true);
    // Begins after the valid call, so the four warnings counted below belong to the four refused
    // calls.
    testsupport::LogCapture log;
    EXPECT_FALSE(state.SetAnimation(0, "dance", true));
    EXPECT_FALSE(state.AddAnimation(0, "dance", true, 0));
    EXPECT_FALSE(state.SetAnimation(-1, "idle", true));
    // Track indexes run from 0 to kMaxTracks - 1, which makes this the first one past the end.
    EXPECT_FALSE(state.SetAnimation(AnimationState::kMaxTracks, "idle", true));
    // The refused calls leave the running entry in place and add nothing to its queue.
    EXPECT_EQ(state.GetCurrent(0), idle);
    EXPECT_FALSE(idle->Next());
    EXPECT_TRUE(
        log.ContainsExact(LogLevel::Warning, "[Skeleton] doll.json: no animation \"dance\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetAnimation on track -1 refused"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_FALSE(state.GetCurrent(-1));
    EXPECT_FALSE(state.GetCurrent(1000));
}

TEST_F(AnimationStateTest, ApplyRefusesASkeletonOfOtherData) {
    auto other = skeltest::LoadDoll();  // same text, another data object
    Skeleton stranger(other);
    state.SetAnimation(0, "wave", true);
    testsupport::LogCapture log;
    // Equal content is not enough: the comparison goes by the data object itself.
    EXPECT_FALSE(state.Apply(stranger));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "applied to a skeleton of other data"));
}

TEST_F(AnimationStateTest, EntriesKeptByCallersAfterTheStateDiesAreHarmless) {
    std::shared_ptr<TrackEntry> kept;
    {
        AnimationState st(data);
        kept = st.SetAnimation(0, "idle", true);
        // The lambda holds a shared pointer to the entry that stores it, so the entry keeps itself
        // alive until the callback is cleared.
        auto self = kept;
        kept->OnComplete = [self](TrackEntry&) {};  // would be a cycle if kept
    }
    // The end of the state empties the callback, which breaks the cycle, while the entry can still
    // give its animation's name.
    EXPECT_FALSE(kept->OnComplete);
    EXPECT_EQ(kept->AnimationName(), "idle");
}

}  // namespace
