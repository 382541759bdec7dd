/*
 * Connects a world's UI to a render backend. Create picks the backend and Install stores it in the
 * world's Presenter, whose hooks then pump input before the update and present in the render
 * phase. The revision last presented is the state that lets an unchanged frame be skipped;
 * installing a backend resets it. Screenshots take the backend's latest picture and go out as PNG
 * files.
 */
#include "engine/render/Presenter.h"

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/render/Capture.h"
#include "engine/render/NullBackend.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/WindowBackend.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace eng::render {

Presenter::Presenter(World& world) : world_(world) {
    renderHook_ = world_.AddHook(FramePhase::Render, [this] { PresentFrame(); });
    // The hooks are live before Install has set a backend, hence the null check.
    inputHook_ = world_.AddHook(FramePhase::PreUpdate, [this] {
        if (backend_) backend_->PumpEvents(world_);
    });
}

Presenter::~Presenter() {
    // The wake-up came from the backend, which goes away with this object. The hooks capture
    // `this`, so they must go too.
    world_.mainThread().SetWakeUp({});
    world_.RemoveHook(renderHook_);
    world_.RemoveHook(inputHook_);
}

Presenter* Presenter::Create(World& world, BackendKind kind, int width, int height) {
    // Each side falls back on its own: 0 x 1280 becomes 1080 x 1280.
    width = width > 0 ? width : 1080;
    height = height > 0 ? height : 1920;
    std::unique_ptr<RenderBackend> backend;
    switch (kind) {
        case BackendKind::None:
            backend = std::make_unique<NullBackend>();
            break;
        case BackendKind::Software:
            backend = std::make_unique<SoftwareBackend>(width, height);
            break;
        case BackendKind::Window: {
            WindowBackend::Options options;
            options.screenWidth = width;
            options.screenHeight = height;
            std::string error;
            backend = WindowBackend::Open(options, error);
            if (!backend) {
                Log::Warning("[Render] " + error + "; drawing off screen instead");
                backend = std::make_unique<SoftwareBackend>(width, height);
            }
            break;
        }
    }
    // SetResolution takes no world, so the target is made current around the call. If no world was
    // current before, this one stays current.
    World* previous = World::Current();
    world.MakeCurrent();
    Screen::SetResolution(width, height);
    if (previous && previous != &world) previous->MakeCurrent();
    return Install(world, std::move(backend));
}

Presenter* Presenter::Install(World& world, std::unique_ptr<RenderBackend> backend) {
    Presenter& p = world.Extension<Presenter>();
    p.backend_ = std::move(backend);
    // A new backend has shown nothing yet, so the next list must be drawn even if its revision is
    // unchanged.
    p.presentedRevision_ = 0;
    // Work posted from other threads ends the window's wait for its next frame.
    world.mainThread().SetWakeUp(p.backend_ ? p.backend_->WakeUp() : std::function<void()>());
    return &p;
}

Presenter* Presenter::Current() {
    World* w = World::Current();
    return w ? w->FindExtension<Presenter>() : nullptr;
}

void Presenter::PresentFrame() {
    if (!backend_) return;
    if (backend_->presentsChangesOnly()) {
        UiSystem* ui = world_.FindExtension<UiSystem>();
        uint64_t revision = ui ? ui->drawList().revision : 0;
        bool damaged = backend_->TakeDamage();
        // After revision 7 was presented, another 7 is skipped unless the backend reports damage;
        // 8 is drawn. Revision 0, also used when there is no UI, never counts as unchanged.
        if (revision != 0 && revision == presentedRevision_ && !damaged) return;
    }
    PresentNow();
}

void Presenter::PresentNow() {
    if (!backend_) return;
    if (UiSystem* ui = world_.FindExtension<UiSystem>()) {
        // Recorded here, so a direct call also spares the render hook from repeating the same
        // list.
        presentedRevision_ = ui->drawList().revision;
        backend_->Present(ui->drawList());
        return;
    }
    presentedRevision_ = 0;
    // No canvases: an empty screen.
    DrawList empty;
    empty.screenWidth = Screen::width();
    empty.screenHeight = Screen::height();
    backend_->Present(empty);
}

std::shared_ptr<Texture> Presenter::ReadPixels(PixelRect region, std::string& error) {
    if (!backend_) {
        error = "no renderer";
        return nullptr;
    }
    return backend_->ReadPixels(region, error);
}

bool Presenter::SaveScreenshot(const std::string& path, std::string& error) {
    std::shared_ptr<const Texture> shot = LastFrame(error);
    return shot && SavePicture(*shot, path, error);
}

std::shared_ptr<const Texture> Presenter::LastFrame(std::string& error) {
    if (!backend_) {
        error = "no renderer";
        return nullptr;
    }
    // The software backend's frame as it stands (no copy of the screen).
    auto* software = dynamic_cast<SoftwareBackend*>(backend_.get());
    // Before the software backend has a frame, and for other backends, Screenshot supplies the
    // picture or the error.
    if (software && software->hasFrame()) return software->framePicture();
    return backend_->Screenshot(error);
}

bool Presenter::SavePicture(const Texture& picture, const std::string& path, std::string& error) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder to make; "shots/a.png" makes "shots" first. A folder
    // that already exists is no error.
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = "cannot make the folder " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    return SavePng(picture, path, error);
}

}  // namespace eng::render
