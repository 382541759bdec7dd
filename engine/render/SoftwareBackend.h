#pragma once
// Renders off screen with our rasteriser into an RGBA32 frame of the screen's size.
// By default a presented list is kept and drawn only when its pixels are first asked for
// (a screenshot, a capture), so headless play costs nothing for frames nobody looks at.
#include <memory>

#include "engine/render/Rasterizer.h"
#include "engine/render/RenderBackend.h"

namespace eng::render {

class SoftwareBackend final : public RenderBackend {
public:
    // The frame takes each list's screen size; width x height until the first list.
    SoftwareBackend(int width = 1080, int height = 1920);

    BackendKind kind() const override { return BackendKind::Software; }
    void Present(const DrawList& list) override;
    std::shared_ptr<Texture> ReadPixels(PixelRect region, std::string& error) override;
    std::shared_ptr<Texture> Screenshot(std::string& error) override;

    // The last presented frame, drawn now if it was not yet (RGBA32, rows from the top).
    // Before any list: the cleared frame.
    const Texture& frame();
    // The same picture, shared: it stays whole after the backend is gone.
    std::shared_ptr<const Texture> framePicture();
    bool hasFrame() const { return frames_ > 0; }
    const DrawList& lastList() const { return list_; }

    // Draw each list as it is presented instead of on demand.
    void SetDrawEveryFrame(bool on) { eager_ = on; }
    void SetClearColor(Color32 c) { clear_ = c; }
    Rasterizer& rasterizer() { return raster_; }

private:
    void DrawPending();

    Rasterizer raster_;
    DrawList list_;
    std::shared_ptr<Texture> frame_;
    Color32 clear_{0, 0, 0, 255};
    bool pending_ = false;
    bool eager_ = false;
};

}  // namespace eng::render
