/*
 * Steps a world frame by frame and checks whether an AudioSource plays, what its time is and how
 * many voices AudioMixer holds. Most tests use the silent driver, where a voice ends once the
 * stepped time reaches the length of its clip; others put in a recording driver or SDL. The mixer
 * is reached through static calls, so the driver and the voices are shared by everything in the
 * process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

// A clip of the given length at 1000 frames per second.
std::shared_ptr<AudioClip> Clip(double seconds) {
    // Mono, so the sample count is the frame count: 0.25 seconds gives 250 frames. A fraction of a
    // frame would be cut off.
    return AudioClip::FromPcm(1, 1000,
                              std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 1));
}

class AudioSourceTest : public testsupport::WorldTest {
protected:
    // Created after the WorldTest base is constructed and before the test body runs, so each test
    // starts with a fresh source.
    AudioSource* source = GameObject::Create("music")->AddComponent<AudioSource>();
    static constexpr double kDt = 0.125;  // exact in binary: frame sums hit clip ends exactly
};

TEST_F(AudioSourceTest, SilentDriverEndsAVoiceWhenItsClipHasPlayed) {
    EXPECT_STREQ(AudioMixer::DriverName(), "silent");
    source->SetClip(Clip(0.5));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Three frames reach 0.375 of 0.5 seconds. The fourth lands exactly on 0.5, and reaching the
    // length already counts as the end.
    StepFrames(3, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.375f);
    Step(kDt);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioMixer::VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsItsTime) {
    source->SetClip(Clip(0.5));
    source->SetLoop(true);
    source->Play();
    // Ten frames are 1.25 seconds: two full rounds of the 0.5 second clip and 0.25 into the third.
    StepFrames(10, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndTheEnd) {
    source->SetClip(Clip(0.5));
    source->Play();
    StepFrames(2, kDt);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // The eight paused frames last a full second, longer than the clip. If they counted, the voice
    // would be over; instead 0.25 seconds remain, which the two frames after UnPause use up.
    StepFrames(8, kDt);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->UnPause();
    StepFrames(1, kDt);
    EXPECT_TRUE(source->isPlaying());
    StepFrames(1, kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NothingAdvancesWhileTheAppIsPaused) {
    source->SetClip(Clip(0.5));
    source->Play();
    Step(kDt);
    world->SetPaused(true);
    // These 20 frames are 2.5 seconds, five times the clip. Only the one step before the pause may
    // show in the time.
    StepFrames(20, kDt);
    world->SetPaused(false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.125f);
}

TEST_F(AudioSourceTest, PlayRestartsAndANewClipStopsTheOldOne) {
    source->SetClip(Clip(1));
    source->Play();
    StepFrames(4, kDt);
    // Playing again restarts the main voice instead of adding a second one, so the count stays at
    // 1.
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0);
    EXPECT_EQ(AudioMixer::VoiceCount(), 1u);
    source->SetClip(Clip(1));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioMixer::VoiceCount(), 0u);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(nullptr);
    source->Play();  // no clip: nothing
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
    source->PlayOneShot(Clip(0.25));
    source->PlayOneShot(Clip(0.5), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioMixer::VoiceCount(), 2u);
    // After 0.25 seconds the first one-shot is over and the second is halfway. Either of them is
    // enough to make isPlaying true.
    StepFrames(2, kDt);
    EXPECT_EQ(AudioMixer::VoiceCount(), 1u);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);  // one-shots are not the main voice
    StepFrames(2, kDt);
    EXPECT_FALSE(source->isPlaying());

    source->SetClip(Clip(2));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Clip(2));
    source->Stop();  // stops both
    EXPECT_EQ(AudioMixer::VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, DestroyingOrDisablingTheSourceStopsItsSounds) {
    source->SetClip(Clip(5));
    source->Play();
    source->PlayOneShot(Clip(5));
    source->SetEnabled(false);
    EXPECT_EQ(AudioMixer::VoiceCount(), 0u);
    source->SetEnabled(true);
    source->Play();
    GameObject::Destroy(source->gameObject());
    // The voices are counted after a frame has passed, so the test doesn't ask that the sound
    // stops inside Destroy itself.
    Step(kDt);
    EXPECT_EQ(AudioMixer::VoiceCount(), 0u);
}

// Records what the mixer asks of a driver; a voice can be made to finish early, as a
// device channel does.
struct RecordingDriver : IAudioDriver {
    // The latest volume of each started voice, in a map that belongs to the test. Stop removes the
    // entry.
    std::map<uint64_t, float>* volumes;
    // Voices the test declares over. Alive looks only for the key, not at the bool.
    std::map<uint64_t, bool> finished;
    // Handles count up from 1 in the order of the Start calls, which is why the test can address
    // its voices as 1 and 2.
    uint64_t last = 0;
    explicit RecordingDriver(std::map<uint64_t, float>* v) : volumes(v) {}
    const char* name() const override { return "recording"; }
    uint64_t Start(const std::shared_ptr<AudioClip>&, float volume, bool) override {
        (*volumes)[++last] = volume;
        return last;
    }
    void Stop(uint64_t h) override { volumes->erase(h); }
    void SetPaused(uint64_t, bool) override {}
    void SetVolume(uint64_t h, float v) override { (*volumes)[h] = v; }
    bool Alive(uint64_t h) const override { return !finished.count(h); }
};

TEST_F(AudioSourceTest, VolumeMuteAndOneShotScaleReachTheDriver) {
    std::map<uint64_t, float> volumes;
    auto owned = std::make_unique<RecordingDriver>(&volumes);
    // Taken before the move, which leaves owned empty. The test needs the pointer later to mark
    // voices as finished.
    RecordingDriver* driver = owned.get();
    AudioMixer::UseDriver(std::move(owned));
    source->SetClip(Clip(10));
    source->SetVolume(0.8f);
    source->Play();
    // A one-shot plays at the source volume times its own scale: 0.8 * 0.5 = 0.4. The scale stays
    // with the voice, so lowering the source to 0.5 later gives 0.25.
    source->PlayOneShot(Clip(10), 0.5f);
    EXPECT_FLOAT_EQ(volumes[1], 0.8f);
    EXPECT_FLOAT_EQ(volumes[2], 0.4f);
    source->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(volumes[1], 0.5f);
    EXPECT_FLOAT_EQ(volumes[2], 0.25f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(volumes[1], 0);
    EXPECT_FLOAT_EQ(volumes[2], 0);
    EXPECT_TRUE(source->isPlaying());  // muted, not stopped
    source->SetMute(false);
    EXPECT_FLOAT_EQ(volumes[1], 0.5f);
    source->SetVolume(3);  // clamped
    EXPECT_FLOAT_EQ(source->volume(), 1);

    // The device finished the voices before their time: they are over.
    driver->finished[1] = true;
    driver->finished[2] = true;
    EXPECT_FALSE(source->isPlaying());
}

// The SDL driver on SDL's silent "dummy" device, so it runs without a sound card.
TEST_F(AudioSourceTest, SdlDriverPlaysAndStopsOnADummyDevice) {
    // The variable belongs to the whole process and matters while SDL opens its device, so it is
    // set just around that call and removed even when opening fails.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    bool opened = AudioMixer::UseSdlDriver(error);
    unsetenv("SDL_AUDIODRIVER");
    if (!opened) GTEST_SKIP() << "no SDL audio: " << error;
    EXPECT_STREQ(AudioMixer::DriverName(), "sdl");
    // Long enough that a clip can't run out while the test is running.
    source->SetClip(Clip(30));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(Clip(30));
    EXPECT_EQ(AudioMixer::VoiceCount(), 2u);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // The driver outlives the test body, so the silent one is put back.
    AudioMixer::UseSilentDriver();
    EXPECT_STREQ(AudioMixer::DriverName(), "silent");
}

// Without SDL_mixer the SDL driver cannot be made, as without a device: the silent driver
// stays, and the reason is logged and returned.
TEST_F(AudioSourceTest, SdlDriverWithoutTheMixerLibraryFailsToOpen) {
    testsupport::LogCapture log;
    std::string error;
    // Asks for a library name that should not exist. The error has to contain that name, so a user
    // can tell what failed to load.
    EXPECT_EQ(CreateSdlAudioDriver(error, "libSDL2_mixer-missing.so.0"), nullptr);
    EXPECT_NE(error.find("libSDL2_mixer-missing.so.0"), std::string::npos) << error;
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_STREQ(AudioMixer::DriverName(), "silent");
}

}  // namespace
