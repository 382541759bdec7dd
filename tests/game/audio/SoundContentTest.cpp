// The music and sounds the screens ask for by name, against the packaged content: a name
// with no clip behind it is silence that no other test hears.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/MusicManager.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

class SoundContentTest : public testsupport::FrameSceneTest {};

// Home and dressing for oneself play "s0", dressing for a duel "s1", the score reveal "s3",
// the live stage "s2".
TEST_F(SoundContentTest, EveryMusicTheScreensPlayLoopsFromThePackage) {
    MusicManager* music = MusicManager::Instance();
    ASSERT_NE(music, nullptr);
    music->Init();
    for (const char* name : {"s0", "s1", "s2", "s3"}) {
        SCOPED_TRACE(name);
        music->PlayMusic(name, true, 0);
        eng::AudioSource* source = music->musicSource();
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source->clip(), nullptr);
        EXPECT_TRUE(source->loop());
        // A loop, not a blip: long enough to sit under a screen.
        EXPECT_GT(source->clip()->length(), 3.0);
    }
}

TEST_F(SoundContentTest, EverySoundTheScreensPlayIsPackaged) {
    for (const char* name : {"click", "popUp", "congrats", "fly_diamond", "photo", "dressup",
                             "choose", "pickTheme", "pkCollision", "level_WIN", "level_LOSE",
                             // the live show
                             "clock", "countdown", "gift1", "gift2", "gift3", "gift4", "gift5",
                             "intomune", "title", "choosepeople", "diamondSwitch", "diamondUp"}) {
        SCOPED_TRACE(name);
        auto clip = MusicManager::LoadClip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.02);
    }
}

}  // namespace
