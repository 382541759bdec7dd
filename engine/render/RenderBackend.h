#pragma once
// What draws a frame's draw list: nothing (logic tests), an off-screen picture (headless
// play, screenshots, photo capture) or a window. The presenter hands every frame's list
// to the current backend in the Render phase.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/assets/Asset.h"
#include "engine/ui/DrawList.h"

namespace eng {
class World;
}

namespace eng::render {

enum class BackendKind { None, Software, Window };
const char* BackendKindName(BackendKind kind);

// A rectangle of whole screen pixels, origin at the bottom left (as draw lists count).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual BackendKind kind() const = 0;

    // Takes the frame's list. The list may be drawn now or when its pixels are first
    // asked for; either way it is what ReadPixels and Screenshot show until the next one.
    virtual void Present(const DrawList& list) = 0;

    // The last presented frame's pixels inside `region` as an RGB24 texture (rows from the
    // top). Nothing, with `error` filled, when the backend has no pixels or the region is
    // empty or leaves the screen.
    virtual std::shared_ptr<Texture> ReadPixels(PixelRect region, std::string& error) = 0;
    // The whole last frame as RGBA32, or nothing (with `error`) when there are no pixels.
    virtual std::shared_ptr<Texture> Screenshot(std::string& error) = 0;

    // Platform input and window state into the world (the window backend); called in
    // the PreUpdate phase.
    virtual void PumpEvents(World& world) {}

    // A window shows a frame only when its list changed or the window lost its pixels
    // (uncovered, resized); off-screen backends take every list as it comes.
    virtual bool presentsChangesOnly() const { return false; }
    // Whether the window lost what it showed since this was last asked.
    virtual bool TakeDamage() { return false; }
    // Waits at most `seconds` for a platform event (input, a window change, a wake-up);
    // a backend without events just sleeps.
    virtual void WaitForEvents(double seconds) {
        if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    // A call, safe from any thread, that ends a WaitForEvents under way; empty when there
    // is nothing to wake.
    virtual std::function<void()> WakeUp() const { return {}; }

    int framesPresented() const { return frames_; }

protected:
    int frames_ = 0;
};

}  // namespace eng::render
