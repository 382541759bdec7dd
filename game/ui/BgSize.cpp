/*
 * Fits a background to the screen's aspect ratio, loads its picture by number and can shift it
 * sideways in step with the scale.
 */
#include "game/ui/BgSize.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/resources/EaseUse.h"

float BgSize::ScaleFor(float width, float height) {
    float aspect = width / height;
    // 1080 x 1440 gives 1 / (1080 / 1080) = 1.
    if (aspect > 0.5625f) return 1.f / (height * 0.75f / width);
    // 1080 x 2700 gives 1.875 / 3200 * 1440, about 0.84.
    if (aspect < 0.45f) return height * 0.75f / width / 3200.f * 1440.f;
    return 0.75f;
}

void BgSize::Start() {
    float k = ScaleFor(static_cast<float>(eng::Screen::width()),
                       static_cast<float>(eng::Screen::height()));
    scale = k;
    eng::Transform* t = transform();
    t->SetLocalScale({k, k, 0});
    if (bgID != -1) {
        if (auto* image = GetComponent<eng::Image>())
            image->SetSprite(EaseUse::LoadSpriteJpg("Assets/Marquetta/DynamicAssets/Ui/Photo/" +
                                                    std::to_string(bgID)));
    }
    eng::Vec3 p = t->localPosition();
    if (isLeftPos) p.x = -720.f * k;
    // With both flags set, right wins.
    if (isRightPos) p.x = 720.f * k;
    if (isLeftPos || isRightPos) t->SetLocalPosition(p);
}
