#pragma once
// Draws nothing: logic tests run the whole frame without pixels. It only counts what it
// was handed, so a test can still see that something would be drawn.
#include "engine/render/RenderBackend.h"

namespace eng::render {

class NullBackend final : public RenderBackend {
public:
    BackendKind kind() const override { return BackendKind::None; }
    void Present(const DrawList& list) override;
    std::shared_ptr<Texture> ReadPixels(PixelRect region, std::string& error) override;
    std::shared_ptr<Texture> Screenshot(std::string& error) override;

    size_t lastBatchCount() const { return batches_; }
    size_t lastTriangleCount() const { return triangles_; }

private:
    size_t batches_ = 0;
    size_t triangles_ = 0;
};

}  // namespace eng::render
