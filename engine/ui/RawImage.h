#pragma once
// A texture drawn over the rectangle, showing the part uvRect picks (x, y, width, height
// in texture coordinates, origin at the bottom left).
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"

namespace eng {

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t);
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r);

    std::shared_ptr<Texture> mainTexture() const override { return texture_; }
    // The rectangle takes the size of the shown part in texture pixels.
    void SetNativeSize() override;
    const char* ClassName() const override { return "RawImage"; }

protected:
    bool VerticesTakeTheColor() const override { return true; }
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace eng
