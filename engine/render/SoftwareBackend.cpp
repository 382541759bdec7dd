/*
 * Keeps the latest presented list and rasterises it into one reused texture. Present stores the
 * list and raises pending_; the drawing waits until a reader asks for pixels, unless eager_ is
 * set. Readers go through DrawPending, which lowers the flag, so repeated reads between two
 * presents draw once.
 */
#include "engine/render/SoftwareBackend.h"

#include <algorithm>
#include <thread>

#include "engine/render/Capture.h"

namespace eng::render {

SoftwareBackend::SoftwareBackend(int width, int height) {
    frame_ = Texture::Create(std::max(1, width), std::max(1, height), PixelFormat::RGBA32);
    frame_->name = "screen";
    unsigned hw = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, which the clamp turns into 1;
    // 16 becomes 8.
    raster_.SetThreads(static_cast<int>(std::clamp(hw, 1u, 8u)));
    list_.screenWidth = frame_->width;
    list_.screenHeight = frame_->height;
    // Makes a frame() call before the first Present still draw, filling the texture with the clear
    // colour.
    pending_ = true;
}

void SoftwareBackend::Present(const DrawList& list) {
    // The canvases' list of the last frame again: no copy (it is drawn again when asked,
    // since textures and materials it names may have changed).
    if (list.revision == 0 || list.revision != list_.revision) list_ = list;
    ++frames_;
    pending_ = true;
    if (eager_) DrawPending();
}

void SoftwareBackend::DrawPending() {
    if (!pending_) return;
    pending_ = false;
    // A list with a zero or negative dimension keeps the texture's current one.
    int w = list_.screenWidth > 0 ? list_.screenWidth : frame_->width;
    int h = list_.screenHeight > 0 ? list_.screenHeight : frame_->height;
    if (w != frame_->width || h != frame_->height) {
        frame_->width = w;
        frame_->height = h;
    }
    raster_.Draw(list_, *frame_, clear_);
    ++frame_->revision;
}

const Texture& SoftwareBackend::frame() {
    DrawPending();
    return *frame_;
}

// Shares the live texture, so later draws change what the holder sees; Screenshot returns an
// independent copy.
std::shared_ptr<const Texture> SoftwareBackend::framePicture() {
    DrawPending();
    return frame_;
}

std::shared_ptr<Texture> SoftwareBackend::ReadPixels(PixelRect region, std::string& error) {
    if (!hasFrame()) {
        error = "no frame has been presented";
        return nullptr;
    }
    return ReadRegion(frame(), region, error);
}

std::shared_ptr<Texture> SoftwareBackend::Screenshot(std::string& error) {
    if (!hasFrame()) {
        error = "no frame has been presented";
        return nullptr;
    }
    const Texture& f = frame();
    auto copy = Texture::Create(f.width, f.height, PixelFormat::RGBA32);
    copy->pixels = f.pixels;
    copy->name = "screenshot";
    return copy;
}

}  // namespace eng::render
