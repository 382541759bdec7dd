// A window's frames on the injected clock: a frame in which nothing changed is not drawn
// and the loop may wait until the next timer; moving things and input draw every frame;
// a window that lost its pixels draws its frame again.
#include <gtest/gtest.h>

#include "engine/core/FramePacer.h"
#include "engine/render/Presenter.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/time/Timer.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace eng;

// Draws nothing; counts what it is given, as a window would be.
class CountingWindow final : public render::RenderBackend {
public:
    render::BackendKind kind() const override { return render::BackendKind::Window; }
    void Present(const DrawList&) override { ++frames_; }
    std::shared_ptr<Texture> ReadPixels(render::PixelRect, std::string& error) override {
        error = "none";
        return nullptr;
    }
    std::shared_ptr<Texture> Screenshot(std::string& error) override {
        error = "none";
        return nullptr;
    }
    bool presentsChangesOnly() const override { return true; }
    bool TakeDamage() override { return std::exchange(damaged, false); }
    bool damaged = false;
};

class WindowPacingTest : public testsupport::WorldTest {
protected:
    WindowPacingTest() {
        Screen::SetResolution(1080, 1920);
        auto backend = std::make_unique<CountingWindow>();
        window = backend.get();
        render::Presenter::Install(*world, std::move(backend));
        GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        GameObject* go = GameObject::CreateWith<RectTransform>("button", root->transform());
        static_cast<RectTransform*>(go->transform())
            ->SetPlacement({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        image = go->AddComponent<Image>();
        go->AddComponent<Button>()->SetTargetGraphic(image);
        // Until the screen settles.
        StepFrames(3);
    }
    int drawn() const { return window->framesPresented(); }
    double Due() const { return world->SecondsToNextFrame(kIdleFrameSeconds); }

    CountingWindow* window = nullptr;
    Image* image = nullptr;
};

TEST_F(WindowPacingTest, AnIdleScreenDrawsNothingAndWaitsForTheNextTimer) {
    int before = drawn();
    StepFrames(10);
    EXPECT_EQ(drawn(), before);
    EXPECT_DOUBLE_EQ(Due(), kIdleFrameSeconds);

    int fired = 0;
    Timer::SetTimeout(0.1f, Action::Lambda([&] { ++fired; }));
    Step();  // the timers' node came into the scene
    Step();
    before = drawn();
    EXPECT_NEAR(Due(), 0.1 - 2.0 / 60, 0.002);
    // The loop waits that long: the next frame finds it due.
    Step(Due());
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(drawn(), before);
}

TEST_F(WindowPacingTest, ATweenDrawsEveryFrameFromTheEndOfItsDelay) {
    int before = drawn();
    Tweens::Fade(image, 0.2f, 0.25f).SetDelay(0.1f);
    Step();  // made between frames, it waits from this one on
    EXPECT_NEAR(Due(), 0.1 - 1.0 / 60, 0.002);
    EXPECT_EQ(drawn(), before);
    Step(Due());
    before = drawn();
    for (int frame = 1; frame <= 10; ++frame) {
        Step();
        EXPECT_EQ(drawn(), before + frame);
        EXPECT_DOUBLE_EQ(Due(), 0);
    }
    StepFrames(10);  // past its end
    int after = drawn();
    StepFrames(5);
    EXPECT_EQ(drawn(), after);
    EXPECT_DOUBLE_EQ(Due(), kIdleFrameSeconds);
}

TEST_F(WindowPacingTest, InputThatChangesTheScreenDrawsIt) {
    int before = drawn();
    // The press tints the button, fading in over the next frames.
    world->Extension<EventSystem>().PointerDown(-1, {540, 960}, PointerButton::Left);
    Step();
    EXPECT_GT(drawn(), before);
    EXPECT_DOUBLE_EQ(Due(), 0);
    world->Extension<EventSystem>().PointerUp(-1, {540, 960});
    StepFrames(30);
    int settled = drawn();
    StepFrames(5);
    EXPECT_EQ(drawn(), settled);
}

TEST_F(WindowPacingTest, AWindowThatLostItsPixelsDrawsTheSameFrameAgain) {
    int before = drawn();
    window->damaged = true;
    Step();
    EXPECT_EQ(drawn(), before + 1);
    Step();
    EXPECT_EQ(drawn(), before + 1);
}

TEST_F(WindowPacingTest, AWindowPutInPlaceOfAnotherDrawsTheFrameItWasNeverShown) {
    StepFrames(5);
    auto fresh = std::make_unique<CountingWindow>();
    CountingWindow* second = fresh.get();
    render::Presenter::Install(*world, std::move(fresh));
    window = second;
    Step();
    EXPECT_EQ(drawn(), 1);
    StepFrames(3);
    EXPECT_EQ(drawn(), 1);
}

}  // namespace
