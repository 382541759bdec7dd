/*
 * Poses a skeleton from keyed timelines at a given time. For each timeline KeyAt finds the key in
 * force, and Sample blends it with the next one by the share that Fraction returns. Bone values
 * are worked out from the setup pose and not from the current one, so applying the same time twice
 * gives the same bones. Only properties that have keys are written, which lets several animations
 * share a skeleton, the later one winning where both have keys.
 */
#include <algorithm>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng::skel {

namespace {

// Index of the last key at or before `time`; -1 before the first key.
template <class Key>
int KeyAt(const std::vector<Key>& keys, float time) {
    // Needs keys sorted by time. With keys at 0, 1 and 2, time 1.5 gives 1 and time -0.1 gives -1;
    // of keys with equal times the last one counts.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// Fraction between key i and the next one; 0 for a stepped key or the last key.
template <class Key>
float Fraction(const std::vector<Key>& keys, int i, float time) {
    // The index must not be negative, so callers handle -1 from KeyAt first.
    size_t k = static_cast<size_t>(i);
    if (k + 1 >= keys.size() || keys[k].curve == CurveType::Stepped) return 0;
    float span = keys[k + 1].time - keys[k].time;
    if (span <= 0) return 1;
    return Clamp01((time - keys[k].time) / span);
}

float Sample(const std::vector<FloatKey>& keys, int i, float time) {
    float f = Fraction(keys, i, time);
    size_t k = static_cast<size_t>(i);
    // Testing for 0 also keeps k + 1 in range, since Fraction returns 0 for the last key.
    return f == 0 ? keys[k].value : Lerp(keys[k].value, keys[k + 1].value, f);
}

Vec2 Sample(const std::vector<Vec2Key>& keys, int i, float time) {
    float f = Fraction(keys, i, time);
    size_t k = static_cast<size_t>(i);
    Vec2 a{keys[k].x, keys[k].y};
    return f == 0 ? a : Lerp(a, Vec2{keys[k + 1].x, keys[k + 1].y}, f);
}

Color Sample(const std::vector<ColorKey>& keys, int i, float time) {
    float f = Fraction(keys, i, time);
    size_t k = static_cast<size_t>(i);
    return f == 0 ? keys[k].color : Lerp(keys[k].color, keys[k + 1].color, f);
}

}  // namespace

// Rotation and translation are added to the setup pose, scale multiplies it and colour replaces
// it: setup rotation 30 with a key of 10 gives 40, setup scale 2 with a key of 1.5 gives 3. Before
// the first key the neutral values 0 and 1 leave the setup pose.
void Animation::Apply(Skeleton& skeleton, float time) const {
    auto& bones = skeleton.bones();
    for (const BoneTimeline& tl : this->bones) {
        if (static_cast<size_t>(tl.bone) >= bones.size()) continue;  // another skeleton's data
        Bone& bone = bones[static_cast<size_t>(tl.bone)];
        const BoneData& setup = bone.data();
        if (!tl.rotate.empty()) {
            int i = KeyAt(tl.rotate, time);
            bone.rotation = setup.rotation + (i < 0 ? 0 : Sample(tl.rotate, i, time));
        }
        if (!tl.translate.empty()) {
            int i = KeyAt(tl.translate, time);
            Vec2 v = i < 0 ? Vec2{} : Sample(tl.translate, i, time);
            bone.x = setup.x + v.x;
            bone.y = setup.y + v.y;
        }
        if (!tl.scale.empty()) {
            int i = KeyAt(tl.scale, time);
            Vec2 v = i < 0 ? Vec2{1, 1} : Sample(tl.scale, i, time);
            bone.scaleX = setup.scaleX * v.x;
            bone.scaleY = setup.scaleY * v.y;
        }
    }
    auto& slots = skeleton.slots();
    for (const SlotTimeline& tl : this->slots) {
        if (static_cast<size_t>(tl.slot) >= slots.size()) continue;
        Slot& slot = slots[static_cast<size_t>(tl.slot)];
        if (!tl.color.empty()) {
            int i = KeyAt(tl.color, time);
            slot.color = i < 0 ? slot.data().color : Sample(tl.color, i, time);
        }
        if (!tl.attachment.empty()) {
            int i = KeyAt(tl.attachment, time);
            // Attachments switch at their key without blending; before the first key the slot
            // keeps what it has.
            if (i >= 0) slot.SetAttachment(tl.attachment[static_cast<size_t>(i)].attachment);
        }
    }
}

// Returns the bone values and slot colours that Apply would write to the setup pose, leaving
// properties without keys to whatever else drives them. Attachments stay as they are.
void Animation::ResetToSetup(Skeleton& skeleton) const {
    auto& bones = skeleton.bones();
    for (const BoneTimeline& tl : this->bones) {
        if (static_cast<size_t>(tl.bone) >= bones.size()) continue;
        Bone& bone = bones[static_cast<size_t>(tl.bone)];
        const BoneData& setup = bone.data();
        if (!tl.rotate.empty()) bone.rotation = setup.rotation;
        if (!tl.translate.empty()) {
            bone.x = setup.x;
            bone.y = setup.y;
        }
        if (!tl.scale.empty()) {
            bone.scaleX = setup.scaleX;
            bone.scaleY = setup.scaleY;
        }
    }
    auto& slots = skeleton.slots();
    for (const SlotTimeline& tl : this->slots)
        if (!tl.color.empty() && static_cast<size_t>(tl.slot) < slots.size()) {
            Slot& slot = slots[static_cast<size_t>(tl.slot)];
            slot.color = slot.data().color;
        }
}

}  // namespace eng::skel
