#pragma once
// The layout record of a photo: what the feed needs to draw the composition again (frame
// size, background, pose, outfit and one entry per visible element of the photo layer in
// draw order, indexed among the visible ones). Positions are the elements' anchored positions times
// 100, y relative to the shown frame; the scale is the x scale times 100, negative when mirrored.
// Products are formed in single precision and rounded half to even.
#include <memory>
#include <string>

#include "game/data/MomentsRecords.h"

class DressRoleData;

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

}  // namespace PhotoLayout
