#include "game/photo/PhotoLayout.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DressRoleData.h"
#include "game/data/JsonRecord.h"
#include "game/data/OutfitText.h"
#include "game/photo/MoveItem.h"

namespace PhotoLayout {

int Times100(float value) {
    const float product = value * 100.0f;
    // lrint rounds in the current mode, which the game never changes from to-nearest-even.
    return static_cast<int>(std::lrint(product));
}

eng::RectTransform* ShownFrame(eng::Transform* middle) {
    if (!middle) return nullptr;
    eng::Transform* last = nullptr;
    for (const char* name : {"cut1", "cut2", "cut3"}) {
        eng::Transform* t = middle->Find(name);
        if (!t) continue;
        last = t;
        if (t->gameObject()->activeSelf()) return dynamic_cast<eng::RectTransform*>(t);
    }
    eng::Transform* third = middle->Find("cut3");
    return dynamic_cast<eng::RectTransform*>(third ? third : last);
}

namespace {
eng::Vec2 Anchored(eng::Transform* t) {
    if (auto* r = dynamic_cast<eng::RectTransform*>(t)) return r->anchoredPosition();
    return {t->localPosition().x, t->localPosition().y};
}
}  // namespace

std::shared_ptr<Record> Build(const Composition& c, bool frameOffset) {
    auto record = std::make_shared<Record>();
    record->id = c.postId;
    record->sizePath = c.sizeIndex;
    record->bgPath = c.bgId;
    record->posePath = c.poseId;
    record->dressPath = c.outfit ? OutfitText::Join(c.outfit->dressData()) : std::string();
    record->moveDataList =
        std::make_shared<std::vector<std::shared_ptr<MomentsRecords::MomentsMoveData>>>();
    const float frameY = frameOffset && c.frame ? c.frame->anchoredPosition().y : 0.0f;
    if (!c.photoLayer) return record;
    // The index is the place among the shown elements: the feed draws the entries in
    // that order, and the studio's empty sticker slots are not part of the photo.
    int shown = 0;
    for (int i = 0; i < c.photoLayer->childCount(); ++i) {
        eng::Transform* child = c.photoLayer->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        auto entry = std::make_shared<MomentsRecords::MomentsMoveData>();
        entry->index = shown++;
        const MoveItem* item = child->gameObject()->GetComponent<MoveItem>();
        entry->id = item ? item->id : 0;
        const eng::Vec2 p = Anchored(child);
        const float y = p.y - frameY;
        entry->pos = std::to_string(Times100(p.x)) + "#" + std::to_string(Times100(y));
        entry->scale = Times100(child->localScale().x);
        record->moveDataList->push_back(entry);
    }
    return record;
}

std::string ToJson(const Record& record) {
    return JsonRecord::Write(record);
}

}  // namespace PhotoLayout
