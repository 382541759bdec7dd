#pragma once
// A desktop window showing the portrait screen: the window is sized to fit the desktop with
// the screen's aspect (1080 x 1920 by default), and the screen is drawn letterboxed into it
// at the window's own size. Captures and screenshots draw the same frame at full screen size.
//
// Input, in the PreUpdate phase: the left mouse button is the pointer (id -1) through the
// event system's injection calls, wheel scrolls, keyboard text goes to TextInput while a
// field has the keyboard; focus and minimise become World::SetFocus / SetPaused; closing
// the window asks the app to quit.
#include <memory>
#include <string>

#include "engine/render/SoftwareBackend.h"

struct SDL_Window;
union SDL_Event;

namespace eng::render {

class WindowBackend final : public RenderBackend {
public:
    struct Options {
        int screenWidth = 1080;
        int screenHeight = 1920;
        // 0: fit the desktop (at most the screen's size).
        int windowWidth = 0;
        int windowHeight = 0;
        std::string title = "Dress Up";
        bool hidden = false;
    };
    // Nothing, with `error` filled, when no window can be opened (no display).
    static std::unique_ptr<WindowBackend> Open(const Options& options, std::string& error);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    BackendKind kind() const override { return BackendKind::Window; }
    void Present(const DrawList& list) override;
    std::shared_ptr<Texture> ReadPixels(PixelRect region, std::string& error) override;
    std::shared_ptr<Texture> Screenshot(std::string& error) override;
    void PumpEvents(World& world) override;
    bool presentsChangesOnly() const override { return true; }
    bool TakeDamage() override;
    void WaitForEvents(double seconds) override;
    std::function<void()> WakeUp() const override;

    // The window's size, and where the screen sits in it (window pixels, origin top left).
    int windowWidth() const;
    int windowHeight() const;
    PixelRect viewport() const;
    // A window point (origin top left) as a screen point (origin bottom left).
    Vec2 WindowToScreen(float x, float y) const;

    // What the window shows now, read back from its surface (RGBA32).
    std::shared_ptr<Texture> ReadWindow(std::string& error) const;

    // Platform events put into the window's own event queue, read by the next PumpEvents
    // exactly as the player's would be (for scripted window runs and tests).
    enum class MouseAction { Move, Press, Release };
    void PostMouse(MouseAction action, int windowX, int windowY);
    void PostWheel(int dx, int dy);
    void PostText(const std::string& utf8);
    enum class WindowChange { FocusGained, FocusLost, Minimized, Restored, Close };
    void PostWindowChange(WindowChange change);

private:
    WindowBackend(int screenWidth, int screenHeight)
        : capture_(screenWidth, screenHeight), screenW_(screenWidth), screenH_(screenHeight) {}
    void Handle(World& world, const SDL_Event& e);
    void UpdateViewport();

    SDL_Window* window_ = nullptr;
    SoftwareBackend capture_;
    Rasterizer raster_;
    std::shared_ptr<Texture> windowFrame_;
    int screenW_ = 1080, screenH_ = 1920;
    PixelRect viewport_;
    Vec2 lastMouse_;
    bool mouseDown_ = false;
    bool textOn_ = false;
    bool warnedSurface_ = false;
    bool damaged_ = true;     // the window lost its pixels (shown, uncovered, resized)
    uint32_t wakeEvent_ = 0;  // the event type a wake-up posts
};

}  // namespace eng::render
