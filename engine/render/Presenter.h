#pragma once
// The glue between a world's frames and a backend: each frame, in the Render phase, the
// canvases' draw list goes to the backend; in the PreUpdate phase the backend's platform
// events (a window's mouse, keys and focus) come in. One presenter per world.
//
//   eng::render::Presenter::Create(world, BackendKind::Software, 1080, 1920);
//   ...
//   Presenter::Current()->SaveScreenshot(dataDir + "/screenshots/last.png", error);
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"

namespace eng::render {

class Presenter final : public WorldExtension {
public:
    explicit Presenter(World& world);
    ~Presenter() override;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Gives the world a backend of `kind` for a screen of width x height (the screen size
    // canvases lay out for is set to it). A window that cannot open falls back to the
    // software backend, with a warning. Replaces any backend the world had.
    static Presenter* Create(World& world, BackendKind kind, int width = 1080, int height = 1920);
    // Installs a backend made elsewhere (tests, a window with its own options).
    static Presenter* Install(World& world, std::unique_ptr<RenderBackend> backend);
    // The current world's presenter, or null when it has none.
    static Presenter* Current();

    RenderBackend* backend() const { return backend_.get(); }
    BackendKind kind() const { return backend_ ? backend_->kind() : BackendKind::None; }

    // Presents the current draw list now (the frame does this itself in its Render phase).
    void PresentNow();
    // The frame's present: to a backend that shows only changes (a window), a list it
    // already shows goes again only when the window lost its pixels.
    void PresentFrame();

    // The last presented frame's pixels inside `region` (screen pixels, origin bottom left)
    // as RGB24. Within a frame, after its Render phase (an end-of-frame routine), that is the
    // frame just drawn.
    std::shared_ptr<Texture> ReadPixels(PixelRect region, std::string& error);
    // Saves the last presented frame as PNG, making the file's folder if needed.
    bool SaveScreenshot(const std::string& path, std::string& error);
    // The last presented frame, drawn now if it was not yet: the software backend's own
    // picture (no copy; frames presented later draw into it), else a copy of the screen.
    // It outlives the presenter, so it can be written while the world is taken down.
    std::shared_ptr<const Texture> LastFrame(std::string& error);
    // `picture` as PNG at `path`, making the file's folder if needed; from any thread.
    static bool SavePicture(const Texture& picture, const std::string& path, std::string& error);

private:
    World& world_;
    std::unique_ptr<RenderBackend> backend_;
    World::HookId renderHook_ = 0;
    World::HookId inputHook_ = 0;
    uint64_t presentedRevision_ = 0;  // of the list the backend last took
};

}  // namespace eng::render
