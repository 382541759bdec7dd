#include "game/reward/HeadItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/resources/EaseUse.h"

HeadItem::HeadItem(eng::Transform* root) {
    if (!root) return;
    UiItemBase::Init(root->gameObject());
    if (eng::Transform* t = root->Find("spr")) spr = t->gameObject()->GetComponent<eng::Image>();
    if (eng::Transform* t = root->Find("Text")) text = t->gameObject()->GetComponent<eng::Text>();
}

void HeadItem::SetItem(int headId, const std::string& name) {
    if (eng::Text* label = text.get()) label->SetText(name);
    eng::Image* image = spr.get();
    if (!image) return;
    const std::string path = kAvatarPath + std::to_string(headId);
    if (auto sprite = EaseUse::LoadSprite(path))
        image->SetSprite(sprite);
    else
        eng::Log::Warning("HeadItem: no head icon " + path);
}
