/*
 * Binds the avatar's image and text once, then fills them whenever SetItem is called. A null root
 * or a missing child leaves its handle empty, and SetItem skips that part.
 */
#include "game/home/HeadItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/resources/AssetsPath.h"
#include "game/resources/EaseUse.h"

HeadItem::HeadItem(eng::Transform* root) {
    if (!root) return;
    UiItemBase::Init(root->gameObject());
    if (eng::Transform* t = root->Find("icon")) icon = t->gameObject()->GetComponent<eng::Image>();
    if (eng::Transform* t = root->Find("name"))
        nameText = t->gameObject()->GetComponent<eng::Text>();
}

void HeadItem::SetItem(int headId, const std::string& name) {
    // The name is written before the icon is looked up, so a missing picture doesn't hold it back.
    if (eng::Text* text = nameText.get()) text->SetText(name);
    eng::Image* image = icon.get();
    if (!image) return;
    const std::string path = AssetsPath::HeadIconPath + std::to_string(headId);
    if (auto sprite = EaseUse::LoadSprite(path))
        image->SetSprite(sprite);
    else
        eng::Log::Warning("HeadItem: no head icon " + path);
}
