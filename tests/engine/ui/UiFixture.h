#pragma once
// A world with a 1080 x 1920 screen and helpers to build canvases and rectangles.
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/support/WorldFixture.h"

namespace uitest {

class UiTest : public testsupport::WorldTest {
protected:
    UiTest() { eng::Screen::SetResolution(1080, 1920); }

    eng::RectTransform* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0,
                                   bool scaler = true) {
        eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name);
        auto* canvas = go->AddComponent<eng::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        if (scaler) go->AddComponent<eng::CanvasScaler>();
        return static_cast<eng::RectTransform*>(go->transform());
    }

    // A rectangle under parent: anchors, pivot, size delta and anchored position.
    eng::RectTransform* MakeRect(const std::string& name, eng::Transform* parent,
                                 eng::Vec2 size = {100, 100}, eng::Vec2 pos = {},
                                 eng::Vec2 anchorMin = {0.5f, 0.5f},
                                 eng::Vec2 anchorMax = {0.5f, 0.5f},
                                 eng::Vec2 pivot = {0.5f, 0.5f}) {
        eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
        auto* rt = static_cast<eng::RectTransform*>(go->transform());
        rt->SetPlacement(anchorMin, anchorMax, pivot, size, pos);
        return rt;
    }

    // A texture w x h and a sprite over `rect` of it (pixels, origin top left).
    static std::shared_ptr<eng::Sprite> MakeSprite(int w, int h, eng::Rect rect,
                                                   eng::Vec4 border = {}) {
        auto tex = eng::Texture::Create(w, h, eng::PixelFormat::RGBA32);
        return eng::Sprite::Create(tex, rect, {0.5f, 0.5f}, border);
    }
};

}  // namespace uitest
