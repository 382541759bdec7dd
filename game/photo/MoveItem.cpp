/*
 * Lets a UI element be dragged within limits. A press records the pointer and the grip offset,
 * drags move a clamped target, Update eases the element towards it, and release puts it there at
 * once. Bind looks up the parts once, and the setup methods call it first because they may run
 * before Awake. The limits come from the longer Init or, for a sprite set through InitSpr, from
 * the canvas size in UpdateData. Selection travels as a PhotoUpdateItemIndex broadcast, and
 * UpdateItem shows the handles of the item whose index matches.
 */
#include "game/photo/MoveItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/SmoothDamp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/events/EventCenter.h"
#include "game/resources/EaseUse.h"
#include "game/ui/UiManager.h"

namespace {
// Runs Register during static initialisation; the comma expression turns its void result into the
// bool stored here.
const bool kRegistered = (MoveItem::Register(), true);
}

void MoveItem::Register() {
    (void)kRegistered;
    eng::ComponentRegistry::Add<MoveItem>("MoveItem");
}

void MoveItem::Awake() {
    Bind();
}

void MoveItem::Bind() {
    if (bound_) return;
    // Set before the lookups, so they run once even if a part is missing; handles added later are
    // not picked up.
    bound_ = true;
    // Null on a plain Transform: Position then reads the local position and MoveTo does nothing.
    rect = dynamic_cast<eng::RectTransform*>(transform());
    if (eng::Transform* parent = transform()->parent())
        parentRect = dynamic_cast<eng::RectTransform*>(parent);
    targetPos = Position();
    // Frames and the doll holder have no handles; stickers do.
    if (eng::GameObject* f = Find("front")) front = f->transform();
    if (auto* button = FindAt<eng::Button>("front/delBtn")) {
        delBtn = button;
        OnClick(button, &MoveItem::OnClose);
    }
}

std::string MoveItem::KitOwner() const {
    return std::string(ClassName()) + " on \"" + gameObject()->name() + "\"";
}

eng::Image* MoveItem::OwnImage() const {
    return gameObject()->GetComponent<eng::Image>();
}

eng::Vec2 MoveItem::Position() const {
    if (auto* r = rect.get()) return r->anchoredPosition();
    return {transform()->localPosition().x, transform()->localPosition().y};
}

void MoveItem::MoveTo(eng::Vec2 p) {
    if (auto* r = rect.get()) r->SetAnchoredPosition(p);
}

void MoveItem::Init(int newIndex, bool broadcast) {
    Bind();
    index = newIndex;
    broadcastOnPress = broadcast;
}

void MoveItem::Init(float x1, float x2, float y1, float y2, bool moveX, bool moveY, bool report) {
    Bind();
    // Flags and limits must be in place before ClampPosition below reads them.
    canMoveX = moveX;
    canMoveY = moveY;
    reportMove = report;
    // The bounds may come in either order: 50 and -50 become -50 to 50. std::clamp requires the
    // lower one first.
    minX = std::min(x1, x2);
    maxX = std::max(x1, x2);
    minY = std::min(y1, y2);
    maxY = std::max(y1, y2);
    const eng::Vec2 now = Position();
    targetPos = ClampPosition(now.x, now.y);
    MoveTo(targetPos);
}

void MoveItem::SetPosition(float x, float y) {
    Bind();
    MoveTo({x, y});
}

void MoveItem::SetLock(bool locked) {
    Bind();
    isLock = locked;
    // A locked item also stops catching raycasts, so a press can reach what lies beneath it.
    if (eng::Image* image = OwnImage()) image->SetRaycastTarget(!locked);
}

void MoveItem::InitSpr(const std::string& spritePath, int newId) {
    Bind();
    isLock = false;
    id = newId;
    // OnClose deactivates the object, so an item used again has to be switched back on.
    gameObject()->SetActive(true);
    if (eng::Image* image = OwnImage()) {
        image->SetSprite(EaseUse::LoadSprite(spritePath));
        image->SetNativeSize();
    }
    UpdateData();
    EventCenter::Broadcast(FunctionType::PhotoUpdateItemIndex, index);
}

void MoveItem::UpdateData() {
    Bind();
    eng::Vec2 canvas{};
    // A canvas 1080 wide gives limits of -540 to 540. Without a manager the size stays 0 and both
    // axes are held at 0.
    if (UiManager* manager = UiManager::_instance.get()) canvas = manager->panelSize;
    minX = -canvas.x / 2;
    maxX = canvas.x / 2;
    minY = -canvas.y / 2;
    maxY = canvas.y / 2;
    const eng::Vec3 s = transform()->localScale();
    if (eng::Button* d = delBtn.get()) {
        // The parent's scale would grow or mirror the button; undo it.
        const float p = s.x == 0 ? 1 : s.x;
        const float q = s.y == 0 ? 1 : s.y;
        // An item at scale (2, 0.5) gives the button (0.5, 2), which keeps its size; a zero axis
        // counts as 1 to avoid dividing by zero.
        d->transform()->SetLocalScale({1 / p, 1 / q, 1});
    }
    // Takes over only the sign of x: an item at -2 gives -1, which cancels the mirroring but not
    // the growth.
    if (eng::Transform* f = front.get()) f->SetLocalScale({s.x >= 0 ? 1.f : -1.f, 1, 1});
}

void MoveItem::UpdateItem(int selectedIndex) {
    Bind();
    if (eng::Transform* f = front.get()) f->gameObject()->SetActive(selectedIndex == index);
}

void MoveItem::OnClose() {
    Bind();
    if (eng::Image* image = OwnImage()) image->SetSprite(nullptr);
    gameObject()->SetActive(false);
    transform()->SetLocalScale({1, 1, 1});
    MoveTo({0, 0});
    // Sends 0, not its own index; an item with another index that receives it in UpdateItem hides
    // its handles.
    EventCenter::Broadcast(FunctionType::PhotoUpdateItemIndex, 0);
}

bool MoveItem::ScreenToLocal(const eng::PointerEventData& e, eng::Vec2& local) {
    Bind();
    // Anchored positions are measured in the parent's space, so the pointer is converted there;
    // the item's own rect serves only when the parent has none.
    eng::RectTransform* space = parentRect.get() ? parentRect.get() : rect.get();
    if (!space) return false;
    return eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(space, e.position, &local);
}

eng::Vec2 MoveItem::ClampPosition(float x, float y) {
    const eng::Vec2 now = Position();
    // With limits -100 to 100, x 130 becomes 100; an axis that may not move keeps its current
    // value whatever is asked.
    return {canMoveX ? std::clamp(x, minX, maxX) : now.x,
            canMoveY ? std::clamp(y, minY, maxY) : now.y};
}

void MoveItem::OnPointerDown(eng::PointerEventData& e) {
    Bind();
    // A second finger cannot take over a drag that is under way.
    if (isLock || isDragging) return;
    isDragging = true;
    pointerId = e.pointerId;
    velocity = {};
    const eng::Vec2 now = Position();
    // The target starts at the item itself, so a press without a drag does not pull it to an old
    // target.
    targetPos = ClampPosition(now.x, now.y);
    eng::Vec2 local{};
    // Keeps the grip point under the finger: an item at (100, 50) pressed at (90, 45) stores (10,
    // 5), and a drag to (120, 45) then asks for (130, 50).
    pressOffset = ScreenToLocal(e, local) ? now - local : eng::Vec2{};
    if (broadcastOnPress) EventCenter::Broadcast(FunctionType::PhotoUpdateItemIndex, index);
}

void MoveItem::OnDrag(eng::PointerEventData& e) {
    if (!isDragging || e.pointerId != pointerId) return;
    eng::Vec2 local{};
    // If the point cannot be converted, the last target stands.
    if (!ScreenToLocal(e, local)) return;
    const eng::Vec2 want = local + pressOffset;
    targetPos = ClampPosition(want.x, want.y);
}

void MoveItem::OnPointerUp(eng::PointerEventData& e) {
    if (!isDragging || e.pointerId != pointerId) return;
    // Matches no ordinary pointer id, so stray events after the release are ignored.
    pointerId = INT_MIN;
    isDragging = false;
    velocity = {};
    // Update stops easing once isDragging is false, so the remaining distance is covered here in
    // one step.
    MoveTo(targetPos);
}

void MoveItem::Update() {
    if (!isDragging) return;
    if (smoothTime <= 0) {
        MoveTo(targetPos);
        return;
    }
    // velocity is carried from frame to frame by reference; press and release zero it so that no
    // old speed enters the next drag.
    const eng::Vec2 next = eng::SmoothDamp(Position(), targetPos, velocity, smoothTime,
                                           eng::kNoSpeedLimit, eng::Time::deltaTime());
    MoveTo(next);
    if (reportMove) EventCenter::Broadcast(FunctionType::PhotoUpdateMaskPos, next.x, next.y);
}
