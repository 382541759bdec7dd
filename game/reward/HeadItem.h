#pragma once
// The avatar widget of every screen that shows a person: the head icon of an avatar id
// (child "spr") and a name (child "Text", shown as it is, never translated).
#include <string>

#include "engine/core/Object.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

class HeadItem : public UiItemBase {
public:
    static constexpr const char* kAvatarPath = "Assets/Marquetta/DynamicAssets/Ui/HeadIcon/avatar";

    explicit HeadItem(eng::GameObject* root);
    explicit HeadItem(eng::Transform* root);

    eng::Handle<eng::Image> spr;
    eng::Handle<eng::Text> text;

    // "Ui/HeadIcon/avatar<id>"; an id without a picture keeps the one shown, with a warning.
    void SetItem(int headId, const std::string& name);
};
