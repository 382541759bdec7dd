#pragma once
// The avatar widget: the head icon of an avatar id and the player's name, over a child
// with "icon" (image) and "name" (text).
#include <string>

#include "engine/core/Object.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class Image;
class Text;
class Transform;
}  // namespace eng

class HeadItem : public UiItemBase {
public:
    explicit HeadItem(eng::Transform* root);

    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Text> nameText;

    // "Ui/HeadIcon/<id>"; an id without a picture keeps the one shown, with a warning.
    void SetItem(int headId, const std::string& name);
};
