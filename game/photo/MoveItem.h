#pragma once
// A draggable rectangle of the photo studio: the doll holder, a sticker element or a frame.
// A press takes hold for that pointer, a drag moves a target clamped to a box (or keeps a
// fixed axis), and each frame while held the element eases toward the target. A release
// snaps it onto the target. Pressed elements may announce themselves as the selection
// (PhotoUpdateItemIndex); frames report their position while easing (PhotoUpdateMaskPos)
// so the mask window follows them.
//
// Sticker elements start inactive in the studio's template, so the component binds its
// rectangle, parent, "front" and "front/delBtn" on first use instead of relying on Awake.
#include <climits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/ui/UiKit.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class Transform;
}  // namespace eng

class MoveItem : public eng::Script,
                 public UiKit,
                 public eng::IPointerDownHandler,
                 public eng::IDragHandler,
                 public eng::IPointerUpHandler {
public:
    float smoothTime = 0.03f;  // 0 or less: no easing
    bool canMoveX = true;
    bool canMoveY = true;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    eng::Handle<eng::RectTransform> rect;
    eng::Handle<eng::RectTransform> parentRect;
    eng::Handle<eng::Button> delBtn;
    eng::Handle<eng::Transform> front;
    eng::Vec2 targetPos{};
    eng::Vec2 velocity{};
    eng::Vec2 pressOffset{};
    bool isDragging = false;
    bool broadcastOnPress = false;
    int index = -1;  // 0 the doll holder, 1 and on the stickers, -1 a frame
    bool reportMove = false;
    int pointerId = INT_MIN;
    int id = 0;  // the sticker shown; 0 for the doll holder and an empty element
    bool isLock = false;

    static void Register();

    void Awake() override;
    void Update() override;
    const char* ClassName() const override { return "MoveItem"; }
    eng::GameObject* KitRoot() const override { return gameObject(); }
    std::string KitOwner() const override;

    void Init(int index, bool broadcastOnPress);
    void Init(float x1, float x2, float y1, float y2, bool canMoveX, bool canMoveY,
              bool reportMove);
    void SetPosition(float x, float y);
    void SetLock(bool locked);
    // Shows the sticker at the sprite's native size, makes the whole canvas its box and
    // announces the element as the selection.
    void InitSpr(const std::string& spritePath, int id);
    void UpdateData();
    void UpdateItem(int selectedIndex);
    // The delete button: empties the element and makes the doll holder the selection.
    void OnClose();
    bool ScreenToLocal(const eng::PointerEventData& e, eng::Vec2& local);
    eng::Vec2 ClampPosition(float x, float y);

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

private:
    void Bind();
    eng::Image* OwnImage() const;
    eng::Vec2 Position() const;
    void MoveTo(eng::Vec2 p);
    bool bound_ = false;
};
