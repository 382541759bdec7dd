/*
 * Plays short sounds and long music tracks through the music manager and checks its switches,
 * stored settings, source pool, fades and keyed loops. The fixture supplies generated clips before
 * booting, and the tests step frames to let sounds end and fades move. Init is what reads the
 * stored switches into a manager.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/storage/Prefs.h"
#include "game/audio/MusicManager.h"
#include "tests/support/game/GameUiFixture.h"

namespace {

using testsupport::TestAsset;

// A quarter-second clip at 1 kHz: short enough to finish within a test.
TestAsset ClipAt(const std::string& path, int frames = 250) {
    // One sample value per frame at 1000 Hz: 250 frames last 0.25 s, and the 20000 used for the
    // music tracks last 20 s, so those do not end during a test.
    auto clip = eng::AudioClip::FromPcm(1, 1000, std::vector<int16_t>(frames, 1000));
    return {path, eng::AssetKind::AudioClip, eng::EncodeWav(*clip), "", {}};
}

const std::string kFolder = "Assets/Marquetta/DynamicAssets/Sound/";

class MusicManagerTest : public testsupport::UiFixture {
protected:
    // popUp has its extension in capitals and must still be found by its plain name.
    MusicManagerTest() {
        set.Add("sound", {ClipAt(kFolder + "click.mp3"), ClipAt(kFolder + "popUp.MP3"),
                          ClipAt(kFolder + "s0.mp3", 20000), ClipAt(kFolder + "s1.mp3", 20000),
                          ClipAt(kFolder + "s2.mp3", 20000)});
        Boot();
    }
    eng::Prefs& prefs() { return world->prefs(); }
    MusicManager* music() { return MusicManager::Instance(); }
};

TEST_F(MusicManagerTest, AFreshInstallHasBothSwitchesOn) {
    music()->Init();
    EXPECT_TRUE(music()->musicOn());
    EXPECT_TRUE(music()->soundOn());
    EXPECT_EQ(music()->GetMusicVolume(), 1.f);
    // Reading the defaults must not write them.
    EXPECT_FALSE(prefs().HasKey(MusicManager::kMusicKey));
}

TEST_F(MusicManagerTest, SwitchesAreStoredAsFloatsAndReadBack) {
    music()->ChangeSoundSwitch(false);
    music()->ChangeMusicSwitch(false);
    EXPECT_EQ(prefs().GetFloat("Velmora_IsSound", -1), 0.f);
    EXPECT_EQ(prefs().GetFloat("Velmora_IsMusic", -1), 0.f);

    // A restart: a new manager reads the stored switches.
    eng::GameObject::Destroy(music()->gameObject());
    // The destroyed manager is gone only after a frame; asking for the instance earlier could
    // return the old one.
    Step();
    MusicManager* again = MusicManager::Instance();
    // Before Init the new manager has its defaults, whatever is stored.
    EXPECT_TRUE(again->soundOn());
    again->Init();
    EXPECT_FALSE(again->soundOn());
    EXPECT_FALSE(again->musicOn());
    again->PlaySound("click");
    // With sound off, no source is taken from the pool.
    EXPECT_EQ(again->busyCount(), 0u);

    again->ChangeSoundSwitch(true);
    EXPECT_EQ(prefs().GetFloat("Velmora_IsSound", -1), 1.f);
    again->PlaySound("click");
    EXPECT_EQ(again->busyCount(), 1u);
}

TEST_F(MusicManagerTest, SoundsRunTheirEndCallbackAndTheIdlePoolKeepsFive) {
    int done = 0;
    // Seven sounds at once need seven sources, even with repeated names. When they end, five
    // sources stay idle and the other two are dropped.
    for (int i = 0; i < 7; ++i) music()->PlaySound(i % 2 ? "click" : "popUp", [&] { ++done; });
    EXPECT_EQ(music()->busyCount(), 7u);
    Step();
    EXPECT_EQ(done, 0);
    StepFrames(30);  // past the quarter second
    EXPECT_EQ(done, 7);
    EXPECT_EQ(music()->busyCount(), 0u);
    EXPECT_EQ(music()->idleCount(), 5u);
}

TEST_F(MusicManagerTest, MusicChangesFadeDownAndUpAndRepeatsAreIgnored) {
    music()->PlayMusic("s0", true, 0);
    eng::AudioSource* source = music()->musicSource();
    ASSERT_TRUE(source->clip());
    EXPECT_TRUE(source->isPlaying());
    auto first = source->clip();
    music()->PlayMusic("s0", true, 0.5f);  // the same track: nothing
    EXPECT_EQ(source->clip(), first);

    music()->PlayMusic("s1", true, 0.5f);
    StepFrames(6);  // 0.1 s: fading down the old track
    EXPECT_EQ(source->clip(), first);
    EXPECT_LT(source->volume(), 1.f);
    StepFrames(6);  // 0.2 s: a newer request abandons the swap to s1
    float reached = source->volume();
    EXPECT_GT(reached, 0.f);
    music()->PlayMusic("s2", true, 0.5f);
    std::vector<std::string> heard;  // the tracks on the source, as they change
    // 64 frames are a little over a second, time for the fade down and the fade up. Only changes
    // of track are noted, so a brief appearance of s1 would show.
    for (int i = 0; i < 64; ++i) {
        Step();
        std::string name = source->clip() ? source->clip()->name : "";
        if (heard.empty() || heard.back() != name) heard.push_back(name);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"s0", "s2"}));  // s1 never went on
    EXPECT_EQ(music()->currentMusic(), "s2");
    EXPECT_FLOAT_EQ(source->volume(), 1.f);

    // Music off: a new track is not remembered.
    music()->ChangeMusicSwitch(false);
    auto playing = source->clip();
    music()->PlayMusic("s0", true, 0.5f);
    // The request is ignored as a whole: s2 stays current and on the source, silenced.
    EXPECT_EQ(music()->currentMusic(), "s2");
    EXPECT_EQ(source->clip(), playing);
    EXPECT_EQ(source->volume(), 0.f);
}

TEST_F(MusicManagerTest, LoopedSoundsByKey) {
    music()->PlaySoundForLoop("click", false, nullptr);
    // The same key again adds no second loop, so three calls make two loops.
    music()->PlaySoundForLoop("click", false, nullptr);
    music()->PlaySoundForLoop("popUp", false, nullptr);
    EXPECT_EQ(music()->loopCount(), 2u);
    // One second, four times the clip's length: the loops are still counted afterwards.
    StepFrames(60);
    // Passing true ends the loop with this key and leaves popUp running.
    music()->PlaySoundForLoop("click", true, nullptr);
    EXPECT_EQ(music()->loopCount(), 1u);
    music()->CleanSoundForLoop();
    EXPECT_EQ(music()->loopCount(), 0u);
}

}  // namespace
