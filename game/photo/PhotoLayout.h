#pragma once
// The layout record of a photo: what the feed needs to draw the composition again (frame
// size, background, pose, outfit and one entry per visible element of the photo layer in
// draw order, indexed among the visible ones). Positions are the elements' anchored
// positions times 100, y relative to the shown frame; the scale is the x scale times 100,
// negative when mirrored. Products are formed in single precision and rounded half to even.
// Templates write their elements times 100 too; both are read back here.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/MomentsRecords.h"

class DressRoleData;
class MoveItem;

namespace eng {
class RectTransform;
class Transform;
}  // namespace eng

namespace PhotoLayout {

using Record = MomentsRecords::MomentsData;

// value x 100 in single precision, rounded to the nearest integer, halves to even.
int Times100(float value);

// The shown frame: the first active one of "cut1", "cut2", "cut3" under `middle`; the third
// when none is shown; null when `middle` has none of them.
eng::RectTransform* ShownFrame(eng::Transform* middle);

struct Composition {
    eng::Transform* photoLayer = nullptr;  // "photoBan": the doll holder, then the stickers
    eng::RectTransform* frame = nullptr;   // y offset of the entries; none: no offset
    int sizeIndex = 0;
    int bgId = 1;
    int poseId = -1;
    const DressRoleData* outfit = nullptr;
    int postId = 0;  // the player's own post count
};

// A new record of the composition; `frameOffset` false writes y as it is (the export).
std::shared_ptr<Record> Build(const Composition& composition, bool frameOffset = true);

// The record as the feed stores it (member names, declaration order).
std::string ToJson(const Record& record);

// One element where a template or a record puts it: anchored position and scale, the x
// scale negative when mirrored.
struct Placement {
    int id = 0;  // the sticker; 0 the doll holder
    float x = 0, y = 0;
    float scaleX = 1, scale = 1;
    bool operator==(const Placement&) const = default;
};

// A template's text, "bg|id#scale#mirror#x#y|...": scale and position times 100, a
// negative mirror flips. Entries with fewer than five fields are skipped; an unreadable one
// is logged with the template's id and ends the list.
struct TemplateLayout {
    std::optional<int> bg;
    std::vector<Placement> elements;
};
TemplateLayout ReadTemplate(int templateId, std::string_view text);

// A record's entry; none when its position is unreadable.
std::optional<Placement> ReadEntry(const MomentsRecords::MomentsMoveData& entry);

// Shows the element there, on top of the others.
void Place(MoveItem& item, const Placement& placement);

}  // namespace PhotoLayout
