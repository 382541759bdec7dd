// The window backend on a real display server: a private Xvfb started by the test (or the
// display the test runs under), skipped with a message when neither can be had.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/render/Presenter.h"
#include "engine/render/WindowBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextInput.h"
#include "tests/support/WorldFixture.h"

// POSIX leaves this declaration to the program; it is passed on so that the server inherits the
// test's environment.
extern char** environ;

namespace {

using namespace eng;
using render::WindowBackend;

// An X server of our own for the length of a test.
class Xvfb {
public:
    // May follow an explicit Stop, since Stop resets pid_ and a second call then returns at once.
    ~Xvfb() { Stop(); }

    // Starts it and waits (at most 10 s) until it names its display.
    bool Start(std::string& why) {
        int fds[2];
        if (::pipe(fds) != 0) {
            why = "no pipe";
            return false;
        }
        // The child inherits the pipe's write end under the same number, so the number can be
        // passed as text. The string must outlive the spawn call, as argv points into it.
        std::string fd = std::to_string(fds[1]);
        // With -displayfd the server picks a free display itself and writes its number and a
        // newline to that descriptor, so no fixed number can clash with a running server.
        const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen",  "0",
                              "800x1000x24", "-nolisten",  "tcp",      "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int rc =
            posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        // The parent gives up its write end next. If it kept it, the read below would see no end
        // of file when the server dies early.
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            // The pid is unspecified after a failed spawn, so it is reset to keep Stop from
            // signalling some other process.
            pid_ = -1;
            why = "Xvfb cannot be started (install the xvfb package)";
            return false;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (::poll(&p, 1, 10000) > 0) {
            char c;
            // Ends at the newline, at end of file or on a read error. The bytes "7\n" give number
            // "7" and display ":7".
            if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        // Nothing was read, either because the wait timed out or because the server closed the
        // pipe; Stop also reaps a child that has already exited.
        if (number.empty()) {
            why = "Xvfb named no display within 10 s";
            Stop();
            return false;
        }
        display = ":" + number;
        return true;
    }
    void Stop() {
        // The guard matters beyond repeated calls: kill with 0 or -1 would signal a whole process
        // group or every process it may reach.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    // Set only when Start returns true.
    std::string display;

private:
    pid_t pid_ = -1;
};

class WindowTest : public testsupport::WorldTest {
protected:
    // Prefers a private server and falls back to the display already in the environment. A skip
    // here still leads to TearDown, which therefore has to cope with a missing window or server.
    void SetUp() override {
        const char* old = std::getenv("DISPLAY");
        // Copied into a string because the later setenv may invalidate the pointer from getenv.
        if (old) savedDisplay_ = old;
        hadDisplay_ = old != nullptr;
        std::string why;
        if (server_.Start(why)) {
            ::setenv("DISPLAY", server_.display.c_str(), 1);
        } else if (!hadDisplay_ || savedDisplay_.empty()) {
            GTEST_SKIP() << "no display server: " << why;
        }
        WindowBackend::Options o;
        // A quarter of the 1080 x 1920 screen in each direction. The equal aspect ratio lets the
        // picture fill the window without bars.
        o.windowWidth = 270;
        o.windowHeight = 480;
        std::string error;
        auto backend = WindowBackend::Open(o, error);
        if (!backend) GTEST_SKIP() << "no window can be opened: " << error;
        // Taken before the move below empties backend; the pointer is not owning and must not be
        // used once the world is reset.
        window = backend.get();
        Screen::SetResolution(1080, 1920);
        presenter = render::Presenter::Install(*world, std::move(backend));
    }
    void TearDown() override {
        world.reset();  // closes the window before its server goes
        server_.Stop();
        // An unset variable and an empty one are restored differently, which is why the flag is
        // kept beside the string.
        if (hadDisplay_)
            ::setenv("DISPLAY", savedDisplay_.c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }

    WindowBackend* window = nullptr;
    render::Presenter* presenter = nullptr;

private:
    Xvfb server_;
    std::string savedDisplay_;
    bool hadDisplay_ = false;
};

TEST_F(WindowTest, ShowsAFrameAndTakesAClick) {
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    auto* bg = GameObject::CreateWith<RectTransform>("bg", root->transform());
    static_cast<RectTransform*>(bg->transform())
        ->SetPlacement({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    bg->AddComponent<Image>()->SetColor({0, 0, 1, 1});
    // A button over the upper right quarter of the screen.
    auto* go = GameObject::CreateWith<RectTransform>("button", root->transform());
    // Anchors from one half to one cover screen x 540 to 1080 and y 960 to 1920, counted from the
    // bottom. In the window that is columns 135 to 269 and rows 0 to 239.
    static_cast<RectTransform*>(go->transform())
        ->SetPlacement({0.5f, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* image = go->AddComponent<Image>();
    image->SetColor({1, 0, 0, 1});
    auto* button = go->AddComponent<Button>();
    button->SetTargetGraphic(image);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Step();
    EXPECT_EQ(window->windowWidth(), 270);
    EXPECT_EQ(window->viewport(), (render::PixelRect{0, 0, 270, 480}));
    std::string error;
    auto shown = window->ReadWindow(error);
    ASSERT_TRUE(shown) << error;
    ASSERT_EQ(shown->width, 270);
    EXPECT_EQ(shown->GetPixel(200, 100), (Color{1, 0, 0, 1}));  // window rows count from the top
    EXPECT_EQ(shown->GetPixel(60, 400), (Color{0, 0, 1, 1}));
    // Captures read the full-size screen.
    auto capture = presenter->ReadPixels({1000, 1800, 10, 10}, error);
    ASSERT_TRUE(capture) << error;
    // This is screen pixel (1005, 1805), well inside the button.
    EXPECT_EQ(capture->GetPixel(5, 5), (Color{1, 0, 0, 1}));

    // Window (200, 100) is screen (800, 1520): on the button; (60, 400) is below it.
    EXPECT_EQ(window->WindowToScreen(200, 100), (Vec2{800, 1520}));
    // Press and release are both posted before a single Step, which must still count them as one
    // click.
    window->PostMouse(WindowBackend::MouseAction::Press, 200, 100);
    window->PostMouse(WindowBackend::MouseAction::Release, 200, 100);
    Step();
    EXPECT_EQ(clicks, 1);
    window->PostMouse(WindowBackend::MouseAction::Press, 60, 400);
    window->PostMouse(WindowBackend::MouseAction::Release, 60, 400);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, KeyboardTextFocusMinimiseAndClose) {
    TextInput& text = world->Extension<TextInput>();
    // No field has the keyboard: typing goes nowhere.
    window->PostText("lost");
    Step();
    int field = 0;
    text.Begin(&field);
    Step();
    window->PostText("héllo 你好");
    Step();
    auto typed = text.Drain();
    // One event shows both that "lost" was not kept for the later owner and that the multi-byte
    // text was not split up.
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0], (TextInputEvent{TextInputEvent::Kind::Text, "héllo 你好"}));
    text.End(&field);

    using C = WindowBackend::WindowChange;
    window->PostWindowChange(C::FocusLost);
    Step();
    EXPECT_FALSE(world->app().isFocused);
    window->PostWindowChange(C::FocusGained);
    // Posted together with the focus change, so one Step has to apply both. Focus and pause are
    // separate flags: the app ends up focused and paused.
    window->PostWindowChange(C::Minimized);
    Step();
    EXPECT_TRUE(world->app().isFocused);
    EXPECT_TRUE(world->app().isPaused);
    window->PostWindowChange(C::Restored);
    Step();
    EXPECT_FALSE(world->app().isPaused);
    EXPECT_FALSE(world->app().quitRequested);
    // Closing only raises a request flag, and the world can still be stepped.
    window->PostWindowChange(C::Close);
    Step();
    EXPECT_TRUE(world->app().quitRequested);
}

}  // namespace
