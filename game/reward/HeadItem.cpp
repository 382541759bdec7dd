/*
 * Writes the name before it looks for the image and loads the avatar sprite, so a missing picture
 * or image child never holds back the name.
 */
#include "game/reward/HeadItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/resources/EaseUse.h"

HeadItem::HeadItem(eng::Transform* root) : HeadItem(root ? root->gameObject() : nullptr) {}

HeadItem::HeadItem(eng::GameObject* root) {
    // The screen has named a missing avatar already.
    if (!root) return;
    UiItemBase::Init(root);
    spr = At<eng::Image>("spr");
    text = At<eng::Text>("Text");
}

void HeadItem::SetItem(int headId, const std::string& name) {
    if (eng::Text* label = text.get()) label->SetText(name);
    eng::Image* image = spr.get();
    if (!image) return;
    // Id 7 gives a path ending in "HeadIcon/avatar7"; no extension is added here.
    const std::string path = kAvatarPath + std::to_string(headId);
    if (auto sprite = EaseUse::LoadSprite(path))
        image->SetSprite(sprite);
    else
        eng::Log::Warning("HeadItem: no head icon " + path);
}
