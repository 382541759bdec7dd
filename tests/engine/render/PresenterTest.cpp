// The presenter: which backend draws, when frames reach it, and what can be read back.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Routine.h"
#include "engine/render/Capture.h"
#include "engine/render/NullBackend.h"
#include "engine/ui/Text.h"
#include "engine/ui/TtfFont.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace eng;
using render::BackendKind;
using render::Presenter;

// Checks how frames travel from the world through the Presenter to a backend, and how pixels come
// back. Tests on this fixture use its ready software presenter and canvas; those on
// PresenterKindsTest make their own presenter, to choose the backend or install a fake one. Each
// Step() runs one frame and presents it, so a test changes the scene, steps, then reads the
// result. Reading before the first Step fails for want of a frame.
class PresenterTest : public rendertest::RenderTest {
protected:
    // Looks straight into the backend's last frame, without going through the presenter's
    // ReadPixels.
    Color ScreenCentre() {
        const Texture& f = backend->frame();
        return f.GetPixel(f.width / 2, f.height / 2);
    }
};

TEST_F(PresenterTest, EachFrameReachesTheBackendAndTheLastOneIsShown) {
    Image* img = MakeStretched("full", canvas)->gameObject()->AddComponent<Image>();
    img->SetColor({1, 0, 0, 1});
    Step();
    EXPECT_EQ(ScreenCentre(), (Color{1, 0, 0, 1}));
    img->SetColor({0, 0, 1, 1});
    Step();
    // A second step with nothing changed must still present a frame, which is why three are
    // counted below.
    Step();
    EXPECT_EQ(backend->framesPresented(), 3);
    EXPECT_EQ(ScreenCentre(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(Presenter::Current(), presenter);
    EXPECT_EQ(presenter->kind(), BackendKind::Software);
}

// Reads the screen at the end of the frame in which it changed the picture.
class EndOfFrameReader : public Script {
public:
    Image* image = nullptr;
    std::optional<Color> seen;
    // Start runs within a frame, so the colour change in Read comes before that same frame is
    // drawn.
    void Start() override { StartRoutine(Read()); }
    Routine Read() {
        image->SetColor({0, 1, 0, 1});
        // The routine resumes once the frame has been drawn. Without this wait it would read the
        // picture of the frame before.
        co_await EndOfFrame{};
        std::string error;
        // Asks for a single pixel, which then sits at (0, 0) of the returned texture. On failure
        // seen stays empty, and the test's ASSERT catches that.
        auto t = render::Presenter::Current()->ReadPixels({180, 320, 1, 1}, error);
        if (t) seen = t->GetPixel(0, 0);
    }
};

TEST_F(PresenterTest, EndOfFrameReadSeesTheFrameJustDrawn) {
    Image* img = MakeStretched("full", canvas)->gameObject()->AddComponent<Image>();
    img->SetColor({1, 0, 0, 1});
    Step();
    auto* reader = GameObject::Create("reader")->AddComponent<EndOfFrameReader>();
    // Must be set before Step, because Start uses the pointer during that frame.
    reader->image = img;
    Step();
    ASSERT_TRUE(reader->seen);
    // Red here would mean that the read returned the previous frame.
    EXPECT_EQ(*reader->seen, (Color{0, 1, 0, 1}));
}

TEST_F(PresenterTest, ScreenshotIsAPngOfTheScreen) {
    testsupport::TempDir dir;
    std::string error;
    std::string path = dir / "shots/today/last.png";
    // Nothing has been presented yet, so there is no picture to save. The same path is used again
    // below, where its two missing folders have to be made.
    EXPECT_FALSE(presenter->SaveScreenshot(path, error));
    EXPECT_NE(error.find("no frame"), std::string::npos) << error;

    MakeImage("dot", canvas, {300, 300}, {}, {1, 1, 0, 1});
    Step();
    ASSERT_TRUE(presenter->SaveScreenshot(path, error)) << error;
    auto back = render::LoadImageFile(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, kW);
    EXPECT_EQ(back->height, kH);
    EXPECT_EQ(back->GetPixel(kW / 2, kH / 2), (Color{1, 1, 0, 1}));
    // The dot does not reach the corner, so this checks that empty screen is saved as opaque
    // black.
    EXPECT_EQ(back->GetPixel(0, 0), (Color{0, 0, 0, 1}));

    // A file where its folder should be: no picture, and the reason.
    { std::ofstream(dir / "taken") << "not a folder"; }
    // Cleared so that the text found below can only come from this call.
    error.clear();
    EXPECT_FALSE(presenter->SaveScreenshot(dir / "taken/last.png", error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

// A headless run draws text and pictures and writes its screenshot without SDL: loading it
// (and the fifty libraries it brings) would cost the start more than all its own work.
TEST_F(PresenterTest, AHeadlessFrameWithTextAndAScreenshotLoadsNoSdl) {
    if (!std::filesystem::exists(TtfFont::kBundledFontPath))
        GTEST_SKIP() << "the bundled font is missing: run scripts/setup";
    auto font = TtfFont::Load(TtfFont::kBundledFontPath);
    ASSERT_TRUE(font);
    Text* text = MakeRect("label", canvas, {300, 100}, {})->gameObject()->AddComponent<Text>();
    text->SetFont(font);
    text->SetFontSize(40);
    text->SetText("Hi 你好");
    MakeImage("dot", canvas, {30, 30}, {0, 200}, {1, 1, 0, 1});
    Step();
    testsupport::TempDir dir;
    std::string error;
    ASSERT_TRUE(presenter->SaveScreenshot(dir / "last.png", error)) << error;
    auto back = render::LoadImageFile(dir / "last.png", error);
    ASSERT_TRUE(back) << error;
    // RTLD_NOLOAD returns a handle only if the library is already in the process and does not load
    // it itself. The check comes last, after drawing, saving and reading back. It speaks for the
    // whole process, so an earlier test that left SDL loaded would fail it too.
    EXPECT_EQ(dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

// Provides a world without a presenter, since each test here chooses its own.
class PresenterKindsTest : public testsupport::WorldTest {};

TEST_F(PresenterKindsTest, NullBackendCountsAndKeepsNoPixels) {
    Presenter* p = Presenter::Create(*world, BackendKind::None, 540, 960);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
    go->AddComponent<Canvas>();
    auto* img =
        GameObject::CreateWith<RectTransform>("img", go->transform())->AddComponent<Image>();
    img->SetColor({1, 0, 0, 1});
    StepFrames(2);
    // The cast relies on BackendKind::None being served by a NullBackend.
    auto* null = static_cast<render::NullBackend*>(p->backend());
    EXPECT_EQ(null->framesPresented(), 2);
    // One plain image is two triangles. After two frames the count is still 2, so it covers the
    // last frame and is not a running total.
    EXPECT_EQ(null->lastTriangleCount(), 2u);
    std::string error;
    EXPECT_FALSE(p->ReadPixels({0, 0, 1, 1}, error));
    EXPECT_FALSE(p->SaveScreenshot("never.png", error));
    EXPECT_NE(error.find("keeps no pixels"), std::string::npos);
}

// A backend whose wake-up notes whether it still exists when it is called.
struct WakeRecord {
    // The record is held by shared_ptr, so it outlives the backend and can still note a late
    // wake-up.
    bool backendAlive = true;
    int wakes = 0, wakesAfterTheBackend = 0;
};
class WakingBackend final : public render::RenderBackend {
public:
    explicit WakingBackend(std::shared_ptr<WakeRecord> r) : record_(std::move(r)) {}
    ~WakingBackend() override { record_->backendAlive = false; }
    BackendKind kind() const override { return BackendKind::None; }
    void Present(const DrawList&) override {}
    std::shared_ptr<Texture> ReadPixels(render::PixelRect, std::string&) override {
        return nullptr;
    }
    std::shared_ptr<Texture> Screenshot(std::string&) override { return nullptr; }
    std::function<void()> WakeUp() const override {
        // Captures the record and not the backend, so a call after the backend is gone is counted
        // instead of touching freed memory.
        return [r = record_] {
            ++r->wakes;
            if (!r->backendAlive) ++r->wakesAfterTheBackend;
        };
    }

private:
    std::shared_ptr<WakeRecord> record_;
};

// Taken down after the presenter, it posts work on its way out, as a loader or SDK thread
// may while the world ends.
struct PostsWhenTakenDown final : WorldExtension {
    explicit PostsWhenTakenDown(World& w) : world(w) {}
    ~PostsWhenTakenDown() override {
        // The task does nothing; posting it is what would set off a wake-up.
        world.mainThread().Post([] {});
    }
    World& world;
};

TEST_F(PresenterKindsTest, WorkPostedAfterThePresenterEndedWakesNoWindow) {
    auto record = std::make_shared<WakeRecord>();
    Presenter::Install(*world, std::make_unique<WakingBackend>(record));
    world->mainThread().Post([] {});
    // Proves that the wake-up is connected. Without this, the unchanged count after the world ends
    // would also pass if no post ever woke anything.
    EXPECT_EQ(record->wakes, 1);
    world->Extension<PostsWhenTakenDown>();
    // Ends the world, and with it the presenter and then the extension that posts. The
    // expectations below read only the record, which the test still holds.
    world.reset();
    EXPECT_FALSE(record->backendAlive);
    EXPECT_EQ(record->wakes, 1);
    EXPECT_EQ(record->wakesAfterTheBackend, 0);
}

TEST_F(PresenterKindsTest, WithoutCanvasesTheScreenIsBlack) {
    Presenter* p = Presenter::Create(*world, BackendKind::Software, 20, 10);
    Step();
    std::string error;
    auto t = p->ReadPixels({0, 0, 20, 10}, error);
    ASSERT_TRUE(t) << error;
    // (19, 9) is the far corner of the 20 x 10 screen, so a frame filled only in part would show
    // here.
    EXPECT_EQ(t->GetPixel(19, 9), (Color{0, 0, 0, 1}));
}

TEST_F(PresenterKindsTest, AWindowThatCannotOpenFallsBackToDrawingOffScreen) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied because a later setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    testsupport::LogCapture log;
    Presenter* p = Presenter::Create(*world, BackendKind::Window, 90, 160);
    // Restored straight after Create and before the checks, so later tests see the old value
    // whatever happens here. A variable that was not set is removed, not left empty.
    if (old)
        ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(p->kind(), BackendKind::Software);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "drawing off screen instead"));
    // Falling back is expected behaviour, so it may warn but must not log an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    Step();
    std::string error;
    EXPECT_TRUE(p->ReadPixels({0, 0, 90, 160}, error)) << error;
}

}  // namespace
