/*
 * Drives two pieces of the live stage: the gift-bar cells and the panel whose glows and dividing
 * line show who leads. A cell reads the stock from the persistent data, shows it and hands a press
 * to the send callback, without changing the stock itself. On the panel, SetType picks at most one
 * glow from a signed difference, while UpdateSize and UpdateLine slide the split images and the
 * lines; SetWinnerSize uses both to run the split to one edge. Running tweens are killed before
 * new ones start, so a call can interrupt an earlier one.
 */
#include "game/live/LiveStageItems.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/PersistentDataManager.h"
#include "game/ui/UiManager.h"

// --- a gift-bar cell -----------------------------------------------------------------------

LiveStageGiftItem::LiveStageGiftItem(eng::GameObject* root, int id, int giftValue,
                                     std::function<void(int, int)> send)
    : giftId(id), value(giftValue), send_(std::move(send)) {
    if (!root) return;
    UiItemBase::Init(root);
    if (auto* button = root->GetComponent<eng::Button>())
        OnClick(button, &LiveStageGiftItem::OnGiftClick);
    Refresh();
}

int LiveStageGiftItem::Stock(int id) {
    const auto& stock = PersistentDataManager::Instance()->Data().giftList;
    // A missing list, an id out of range or a list too short for it all read as no stock, which
    // hides the badge and blocks the press.
    if (!stock || id < 0 || static_cast<size_t>(id) >= stock->size()) return 0;
    return (*stock)[static_cast<size_t>(id)];
}

void LiveStageGiftItem::ShowBadge(int count) {
    if (eng::GameObject* ban = Find("ban")) ban->SetActive(count > 0);
    if (auto* text = FindAt<eng::Text>("ban/Text")) text->SetText(std::to_string(count));
}

void LiveStageGiftItem::Refresh() {
    ShowBadge(Stock(giftId));
}

void LiveStageGiftItem::OnGiftClick() {
    const int stock = Stock(giftId);
    if (stock <= 0) return;
    // Shows the expected stock at once, 3 becoming 2, while the stored count is left to the
    // receiver of send_. Refresh later shows whatever is stored.
    ShowBadge(stock - 1);
    if (send_) send_(giftId, value);
}

// --- the score glow panel ------------------------------------------------------------------

namespace {
// The order is fixed by Glow's index: three levels of the left side, then three of the right.
constexpr const char* kGlowPaths[6] = {"Eff_Left_01",  "Eff_Left_02",  "Eff_Left_03",
                                       "Eff_Right_01", "Eff_Right_02", "Eff_Right_03"};
constexpr const char* kLinePaths[3] = {"smallEffect/lineObj", "Eff_Left_03/lineObj",
                                       "Eff_Right_03/lineObj"};

// Adds the group when the object has none, so there is always an alpha to fade on an existing
// object.
eng::CanvasGroup* GroupOf(eng::GameObject* go) {
    if (!go) return nullptr;
    auto* group = go->GetComponent<eng::CanvasGroup>();
    return group ? group : go->AddComponent<eng::CanvasGroup>();
}

float PanelWidth() {
    UiManager* manager = UiManager::_instance.get();
    const float w = manager ? manager->panelSize.x : 0.f;
    // Stands in while there is no manager or its panel has no width yet, so the split never
    // collapses to 0.
    return w > 0 ? w : 1080.f;
}
}  // namespace

LiveStageEffectPanel::LiveStageEffectPanel(eng::GameObject* root) {
    if (!root) return;
    UiItemBase::Init(root);
    for (size_t i = 0; i < glows_.size(); ++i) {
        eng::GameObject* go = Child(kGlowPaths[i]);
        glows_[i].obj = go;
        eng::CanvasGroup* group = GroupOf(go);
        glows_[i].group = group;
        // Alpha starts in step with the active state, so the first fade begins from what is on
        // screen.
        if (group) group->SetAlpha(go->activeSelf() ? 1.f : 0.f);
    }
    for (size_t i = 0; i < lines_.size(); ++i)
        if (eng::GameObject* go = Child(kLinePaths[i])) lines_[i] = go->transform();
    leftImage_ = At<eng::RectTransform>("Eff_Left_03/Image_1");
    rightImage_ = At<eng::RectTransform>("Eff_Right_03/Image_2");
    if (eng::GameObject* small = Child("smallEffect")) {
        small->SetActive(true);
        GroupOf(small);
    }
    ApplySize(sizeValue);
}

void LiveStageEffectPanel::SetShow(bool on) {
    if (on)
        Show();
    else
        Hide();
}

// The limits are strict and the sign is ignored: 0.06 and -0.06 both give level 2, and 0.02 itself
// still gives 0.
int LiveStageEffectPanel::LevelFor(float d) {
    const float a = d < 0 ? -d : d;
    if (a > 0.1f) return 3;
    if (a > 0.05f) return 2;
    if (a > 0.02f) return 1;
    return 0;
}

eng::GameObject* LiveStageEffectPanel::Glow(int side, int level) const {
    if ((side != kLeft && side != kRight) || level < 1 || level > 3) return nullptr;
    // Side 2, level 2 gives (2 - 1) * 3 + 2 - 1 = 4, "Eff_Right_02". Level 0 was turned away
    // above, and SetType relies on that null to fade every glow out.
    return glows_[static_cast<size_t>((side - 1) * 3 + level - 1)].obj.get();
}

void LiveStageEffectPanel::Fade(GlowRef& glow, bool in) {
    eng::GameObject* go = glow.obj.get();
    eng::CanvasGroup* group = glow.group.get();
    if (!go || !group) return;
    // A fade-out still running would otherwise go on to its OnComplete and switch off a glow that
    // has just been asked for.
    eng::Tweens::KillTarget(group);
    if (in) {
        go->SetActive(true);
        eng::Tweens::Fade(group, 1, kFade).SetEase(eng::Ease::Linear);
        return;
    }
    if (!go->activeSelf()) {
        group->SetAlpha(0);
        return;
    }
    // A handle, not a raw pointer, since the object may be destroyed before the fade ends.
    eng::Handle<eng::GameObject> held = go;
    eng::Tweens::Fade(group, 0, kFade).SetEase(eng::Ease::Linear).OnComplete([held] {
        if (eng::GameObject* g = held.get()) g->SetActive(false);
    });
}

void LiveStageEffectPanel::SetType(float d) {
    const int level = LevelFor(d);
    const int side = d > 0 ? kLeft : kRight;
    // Side and level in one number, side 1 at level 2 being 12, so a single comparison tells
    // whether anything changed. An unchanged code returns early and leaves running fades alone.
    const int code = level == 0 ? 0 : side * 10 + level;
    if (code == levelCode) return;
    levelCode = code;
    CurrentType = level == 0 ? kNone : side;
    eng::GameObject* shown = Glow(side, level);
    for (GlowRef& glow : glows_) Fade(glow, shown && glow.obj.get() == shown);
}

void LiveStageEffectPanel::ApplySize(float v) {
    eng::RectTransform* own = GetRectTransfrom();
    const float wp = own && own->rect().width > 0 ? own->rect().width : PanelWidth();
    // Maps v from 0..1 to -1..1; the two widths then share the panel. With v = 0.25 and a width of
    // 1080, u is -0.5, the left image gets 810 and the right 270.
    const float u = v < 0 ? -1.f : (v - 0.5f) * 2;
    if (eng::RectTransform* left = leftImage_.get()) {
        const float w = std::clamp((1 - u) * wp / 2, 0.f, wp);
        left->SetSizeDelta({w, left->sizeDelta().y});
        left->SetAnchoredPosition({w / 2, left->anchoredPosition().y});
    }
    if (eng::RectTransform* right = rightImage_.get()) {
        const float w = std::clamp((u + 1) * wp / 2, 0.f, wp);
        right->SetSizeDelta({w, right->sizeDelta().y});
        right->SetAnchoredPosition({-w / 2, right->anchoredPosition().y});
    }
}

void LiveStageEffectPanel::UpdateSize(float v, float seconds) {
    sizeTween_.Kill();
    const float to = std::clamp(v, 0.f, 1.f);
    // Written as a negation so that NaN, like 0 or a negative time, also sets the size at once.
    if (!(seconds > 0)) {
        sizeValue = to;
        ApplySize(to);
        return;
    }
    // Starts from sizeValue, which the setter updates on each step, so an interrupted slide goes
    // on from where it stood.
    sizeTween_ = eng::Tweens::Value<float>(
                     sizeValue, to, seconds,
                     [this](float x) {
                         sizeValue = x;
                         ApplySize(x);
                     },
                     _obj.get())
                     .SetEase(eng::Ease::Linear);
}

void LiveStageEffectPanel::UpdateLine(float worldX, float seconds) {
    auto move = [&](eng::Transform* t) {
        if (!t) return;
        eng::Tweens::KillTarget(t);
        eng::Tweens::MoveX(t, worldX, seconds).SetEase(eng::Ease::Linear);
    };
    for (auto& line : lines_) move(line.get());
    // Levels 1 and 2 of each side move as whole objects. The level 3 glows stay in place, because
    // their own lineObj children are already among lines_.
    for (int i : {0, 1, 3, 4})
        if (eng::GameObject* go = glows_[static_cast<size_t>(i)].obj.get()) move(go->transform());
}

void LiveStageEffectPanel::SetWinnerSize(bool leftWins, float seconds) {
    // The winner's image takes the full width: 0 gives it all to the left, 1 to the right. The
    // line accordingly ends at the loser's edge, the right corner when the left side wins.
    UpdateSize(leftWins ? 0.f : 1.f, seconds);
    for (const char* path : {"Eff_Left_03", "Eff_Right_03", "smallEffect"}) {
        if (eng::CanvasGroup* group = GroupOf(Find(path))) {
            eng::Tweens::KillTarget(group);
            // This fade lasts 1 s whatever `seconds` is, and leaves the objects active at alpha 0.
            eng::Tweens::Fade(group, 0, 1.f).SetEase(eng::Ease::Linear);
        }
    }
    eng::RectTransform* own = GetRectTransfrom();
    if (!own) return;
    const auto corners = own->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    UpdateLine(leftWins ? corners[2].x : corners[0].x, seconds);
}
