/*
 * Converts between the live photo layer and its stored forms. Build writes the layer's active
 * children as whole hundredths, ReadTemplate and ReadEntry parse such text back into placements,
 * and Place applies one to an element. Numbers are read whole or not at all, and an unreadable one
 * comes back as an empty optional for the caller to act on. Reading adds no frame offset, so a
 * record meant to be read back to the same spot is built with the offset turned off.
 */
#include "game/photo/PhotoLayout.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DressRoleData.h"
#include "game/data/JsonRecord.h"
#include "game/data/OutfitText.h"
#include "game/photo/MoveItem.h"
#include "game/tables/StringUtility.h"

namespace PhotoLayout {

// 0.125 becomes 12.5 and rounds to 12, while 0.375 becomes 37.5 and rounds to 38.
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
    // Reached when no frame is active. If "cut3" is absent too, the last one found serves: with
    // just "cut1" and "cut2" present that is "cut2".
    eng::Transform* third = middle->Find("cut3");
    return dynamic_cast<eng::RectTransform*>(third ? third : last);
}

namespace {
// A child without a rectangle gives the x and y of its local position.
eng::Vec2 Anchored(eng::Transform* t) {
    if (auto* r = dynamic_cast<eng::RectTransform*>(t)) return r->anchoredPosition();
    return {t->localPosition().x, t->localPosition().y};
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Whole text only: "12x" or "" is none, a leading '+' is allowed.
template <class T>
std::optional<T> Parse(std::string_view text) {
    // from_chars accepts neither leading blanks nor a plus sign, so both are taken off first: " +7
    // " reads as 7.
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars also accepts "inf" and "nan", which would end up as element positions.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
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
    // With the frame at y 40, an element at (12.5, 100) is written as "1250#6000".
    const float frameY = frameOffset && c.frame ? c.frame->anchoredPosition().y : 0.0f;
    // Without a layer the record still carries an empty list, not a null one.
    if (!c.photoLayer) return record;
    // The index is the place among the shown elements: the feed draws the entries in
    // that order, and the studio's empty sticker slots are not part of the photo.
    int shown = 0;
    for (int i = 0; i < c.photoLayer->childCount(); ++i) {
        eng::Transform* child = c.photoLayer->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        auto entry = std::make_shared<MomentsRecords::MomentsMoveData>();
        // Counts on only for active children: with shown, hidden, shown the entries get 0 and 1.
        entry->index = shown++;
        const MoveItem* item = child->gameObject()->GetComponent<MoveItem>();
        entry->id = item ? item->id : 0;
        const eng::Vec2 p = Anchored(child);
        const float y = p.y - frameY;
        entry->pos = std::to_string(Times100(p.x)) + "#" + std::to_string(Times100(y));
        // The x scale carries the mirror in its sign; a mirrored element at 0.8 is written as -80.
        entry->scale = Times100(child->localScale().x);
        record->moveDataList->push_back(entry);
    }
    return record;
}

std::string ToJson(const Record& record) {
    return JsonRecord::Write(record);
}

TemplateLayout ReadTemplate(int templateId, std::string_view text) {
    TemplateLayout layout;
    const auto parts = StringUtility::Split(text, '|');
    if (parts.empty()) return layout;
    // An unreadable background stays empty and does not stop the elements from being read.
    layout.bg = Parse<int>(parts[0]);
    for (size_t p = 1; p < parts.size(); ++p) {
        if (parts[p].empty()) continue;
        const auto fields = StringUtility::Split(parts[p], '#');
        if (fields.size() < 5) continue;
        const auto element = Parse<int>(fields[0]);
        const auto scale = Parse<int>(fields[1]);
        const auto mirror = Parse<int>(fields[2]);
        const auto x = Parse<float>(fields[3]);
        const auto y = Parse<float>(fields[4]);
        if (!element || !scale || !mirror || !x || !y) {
            eng::Log::Error(eng::Format("[PhotoMain] template {0}: unreadable entry \"{1}\"",
                                        templateId, std::string(parts[p])));
            // Elements read before the bad entry are kept.
            break;
        }
        const float s = static_cast<float>(*scale) / 100;
        // "5#80#-1#1250#-300" gives sticker 5 at (12.5, -3) with x scale -0.8 and scale 0.8.
        layout.elements.push_back({*element, *x / 100, *y / 100, *mirror < 0 ? -s : s, s});
    }
    return layout;
}

std::optional<Placement> ReadEntry(const MomentsRecords::MomentsMoveData& entry) {
    const std::string text = entry.pos.value_or("");
    const auto pos = StringUtility::Split(text, '#');
    const auto x = pos.empty() ? std::nullopt : Parse<float>(pos[0]);
    const auto y = pos.size() > 1 ? Parse<float>(pos[1]) : std::nullopt;
    if (!x || !y) return std::nullopt;
    const float scale = static_cast<float>(entry.scale) / 100;
    // A stored scale of -80 gives x scale -0.8 and scale 0.8, so the mirror lives in x alone.
    return Placement{entry.id, *x / 100, *y / 100, scale, std::abs(scale)};
}

void Place(MoveItem& item, const Placement& p) {
    item.gameObject()->SetActive(true);
    item.SetPosition(p.x, p.y);
    // Moved along with the position, so no target from an earlier drag is left to ease toward.
    item.targetPos = {p.x, p.y};
    item.transform()->SetLocalScale({p.scaleX, p.scale, p.scale});
    item.UpdateData();
    // Callers place elements in list order, and putting each on top in turn rebuilds that draw
    // order, the doll holder included.
    item.transform()->SetAsLastSibling();
}

}  // namespace PhotoLayout
