#pragma once
// A booted headless scene (1080 x 1920, the manager's canvas measured) with a photo layer
// "photoBan" centred on the manager's canvas, and a recorder of the studio's two photo
// events.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/events/EventCenter.h"
#include "game/photo/MoveItem.h"
#include "tests/support/game/GameUiFixture.h"

namespace phototest {

class PhotoSceneTest : public testsupport::UiFixture {
protected:
    PhotoSceneTest() {
        eng::Screen::SetResolution(1080, 1920);
        manager = Boot();
        StepFrames(15);  // the manager measures its canvas 0.2 s in
        canvas = eng::GameObject::Find("Canvas")->transform();
        layer = Rect("photoBan", canvas, {1080, 1920});
        EventCenter::AddListener(FunctionType::PhotoUpdateItemIndex,
                                 Delegate<int>::Lambda([this](int i) { selections.push_back(i); }));
        EventCenter::AddListener(FunctionType::PhotoUpdateMaskPos,
                                 Delegate<float, float>::Lambda([this](float x, float y) {
                                     masks.push_back({x, y});
                                 }));
    }

    static eng::RectTransform* Rect(const std::string& name, eng::Transform* parent, eng::Vec2 size,
                                    eng::Vec2 pos = {}) {
        auto* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
        auto* r = static_cast<eng::RectTransform*>(go->transform());
        r->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
        return r;
    }

    // An element with an image under the layer, "front" and "front/delBtn" when asked.
    MoveItem* Element(const std::string& name, eng::Vec2 pos, bool handles = false) {
        eng::RectTransform* r = Rect(name, layer, {100, 100}, pos);
        r->gameObject()->AddComponent<eng::Image>();
        if (handles) {
            eng::RectTransform* f = Rect("front", r, {100, 100});
            eng::RectTransform* d = Rect("delBtn", f, {40, 40}, {50, 50});
            d->gameObject()->AddComponent<eng::Image>();
            d->gameObject()->AddComponent<eng::Button>();
        }
        return r->gameObject()->AddComponent<MoveItem>();
    }

    // Screen pixels of a point of the layer (its centre is the screen's).
    static eng::Vec2 Screen(eng::Vec2 local) { return {540 + local.x, 960 + local.y}; }
    static eng::Vec2 At(MoveItem* m) {
        return static_cast<eng::RectTransform*>(m->transform())->anchoredPosition();
    }

    void Press(int pointer, eng::Vec2 local) {
        eng::EventSystem::current()->PointerDown(pointer, Screen(local));
    }
    void Move(int pointer, eng::Vec2 local) {
        eng::EventSystem::current()->PointerMove(pointer, Screen(local));
    }
    void Release(int pointer, eng::Vec2 local) {
        eng::EventSystem::current()->PointerUp(pointer, Screen(local));
    }

    UiManager* manager = nullptr;
    eng::Transform* canvas = nullptr;
    eng::RectTransform* layer = nullptr;
    std::vector<int> selections;
    std::vector<eng::Vec2> masks;
};

}  // namespace phototest
