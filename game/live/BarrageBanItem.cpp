/*
 * Fills one gift banner from a GiftData and plays its animation and sound. The constructor looks
 * up the parts once and keeps them as handles, and SetShow may then be called for gift after gift.
 * Each handle is tested when used, so a missing part drops only its own piece of the banner.
 */
#include "game/live/BarrageBanItem.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/resources/AssetsPath.h"
#include "game/resources/EaseUse.h"

BarrageBanItem::BarrageBanItem(eng::Transform* root) {
    // The stage has named a missing banner already.
    if (!root) return;
    UiItemBase::Init(root->gameObject());
    gift = At<eng::Image>("gift");
    count = At<eng::Text>("gift/Text");
    animator = root->gameObject()->GetComponent<eng::Animator>();
    if (!animator) MissingComponent("", "Animator");
    head = std::make_unique<HeadItem>(root);
}

BarrageBanItem::~BarrageBanItem() = default;

const char* BarrageBanItem::SoundFor(int giftId) {
    switch (giftId) {
        case 0:
            return "gift1";
        case 1:
            return "gift2";
        case 2:
            return "gift3";
        case 3:
            return "gift4";
        default:
            return "gift5";
    }
}

void BarrageBanItem::SetShow(const GiftData& data) {
    // Empty when the constructor got no root; nothing is shown or played then.
    if (!_obj) return;
    Show();
    if (eng::Animator* a = animator.get()) {
        a->SetEnabled(true);
        a->Play(kAnimation);
    }
    if (head) head->SetItem(data.headIconId, data.name);
    if (eng::Image* icon = gift.get()) {
        // The gift id is the file name of the icon: gift 2 loads "2" under LivePath. If that
        // fails, the previous icon stays.
        const std::string path = std::string(AssetsPath::LivePath) + std::to_string(data.id);
        if (auto sprite = EaseUse::LoadSprite(path))
            icon->SetSprite(sprite);
        else
            eng::Log::Warning("BarrageBanItem: no gift icon " + path);
    }
    if (eng::Text* text = count.get()) text->SetText(std::to_string(data.count));
    MusicManager::Instance()->PlaySound(SoundFor(data.id));
}
