/*
 * Sets up a software-rendered scene whose pixels a test can check. The constructor attaches a
 * presenter to the inherited world and creates the root canvas; tests then hang rects, images and
 * texts under it and call Draw, which steps the world and returns the backend's frame. The static
 * helpers make textures and sprites and touch no fixture state.
 */
#pragma once
// A world with a small portrait screen (360 x 640: a third of the 1080 x 1920 reference),
// a software presenter, one scaled canvas and helpers that make pictures and graphics.
#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/render/Presenter.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "tests/support/WorldFixture.h"

namespace rendertest {

using namespace eng;

class RenderTest : public testsupport::WorldTest {
protected:
    static constexpr int kW = 360, kH = 640;

    RenderTest() {
        presenter = render::Presenter::Create(*world, render::BackendKind::Software, kW, kH);
        // The cast holds because the Software kind was requested just above.
        backend = static_cast<render::SoftwareBackend*>(presenter->backend());
        GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
        go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        // CreateWith<RectTransform> gives the object that kind of transform, which makes this
        // downcast valid, here and in the helpers below.
        canvas = static_cast<RectTransform*>(go->transform());
    }

    // Runs a frame and returns what it drew.
    const Texture& Draw() {
        Step();
        return backend->frame();
    }

    RectTransform* MakeRect(const std::string& name, Transform* parent, Vec2 size, Vec2 pos = {}) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
        auto* rt = static_cast<RectTransform*>(go->transform());
        // Both anchors sit at the parent's centre, so size is the full size and pos the offset
        // from that centre.
        rt->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
        return rt;
    }
    RectTransform* MakeStretched(const std::string& name, Transform* parent) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
        auto* rt = static_cast<RectTransform*>(go->transform());
        // Anchors at opposite corners with zero size and offset make the rect match its parent.
        rt->SetPlacement({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        return rt;
    }
    Image* MakeImage(const std::string& name, Transform* parent, Vec2 size, Vec2 pos, Color color,
                     std::shared_ptr<Sprite> sprite = nullptr) {
        auto* img = MakeRect(name, parent, size, pos)->gameObject()->AddComponent<Image>();
        img->SetColor(color);
        if (sprite) img->SetSprite(std::move(sprite));
        return img;
    }
    Text* MakeText(const std::string& name, Transform* parent, Vec2 size, Vec2 pos,
                   const std::string& text, int fontSize, Color color,
                   TextAnchor anchor = TextAnchor::MiddleCenter) {
        auto* t = MakeRect(name, parent, size, pos)->gameObject()->AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(fontSize);
        t->SetColor(color);
        t->SetAlignment(anchor);
        return t;
    }

    // Squares of two colours, `cell` pixels each.
    static std::shared_ptr<Texture> Checker(int w, int h, int cell, Color a, Color b) {
        auto t = Texture::Create(w, h, PixelFormat::RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t->SetPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
        return t;
    }
    // Left to right from one colour to another.
    static std::shared_ptr<Texture> Gradient(int w, int h, Color from, Color to) {
        // Needs w of at least 2, because w - 1 is the divisor. With w = 5, column 2 gets the
        // factor 2 / 4 = 0.5.
        auto t = Texture::Create(w, h, PixelFormat::RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                t->SetPixel(x, y,
                            Lerp(from, to, static_cast<float>(x) / static_cast<float>(w - 1)));
        return t;
    }
    // A rounded panel: a rim of a third of `border`, rounded corners, another colour inside.
    static std::shared_ptr<Sprite> Panel(int size, int border, Color rim, Color fill) {
        auto t = Texture::Create(size, size, PixelFormat::RGBA32);
        float r = static_cast<float>(border);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // The pixel centre is clamped to the square inset by r, so d is zero in the middle
                // and grows towards the edge; size must be at least twice border. With size 30 and
                // border 9, columns 0 to 2 of row 15 have d = 8.5, 7.5 and 6.5, above 6, and take
                // the rim colour, while column 3 takes the fill. Corner pixel (0, 0) has d of
                // about 12, so its alpha is 0.
                float cx = std::clamp(x + 0.5f, r, size - r),
                      cy = std::clamp(y + 0.5f, r, size - r);
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                Color c = d > r * 2 / 3 ? rim : fill;
                c.a = std::clamp(r - d + 0.5f, 0.0f, 1.0f) * c.a;
                t->SetPixel(x, y, c);
            }
        }
        auto s = Sprite::Create(t, {0, 0, static_cast<float>(size), static_cast<float>(size)});
        // Borders equal to the corner radius keep each rounded corner inside its own border
        // square.
        s->border = {r, r, r, r};
        return s;
    }
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> t) {
        // The size is read before the move below leaves t empty.
        Rect r{0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
        return Sprite::Create(std::move(t), r);
    }

    render::Presenter* presenter = nullptr;
    render::SoftwareBackend* backend = nullptr;
    RectTransform* canvas = nullptr;
};

}  // namespace rendertest
