/*
 * Turns shared SkeletonData into one posable instance and computes where its bones end up. The
 * constructor builds a Bone or Slot for each data entry, puts all of them in the setup pose and
 * computes the world transforms once. After that, callers change local poses, slots or the
 * skeleton's placement and must call UpdateWorldTransform before they read world values. Resets
 * and attachment lookups go back to the shared data.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace eng::skel {

void Bone::SetToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

float Bone::worldRotation() const {
    // (a, b) is the transformed x axis, so only the direction is left and full turns are lost: a
    // root bone rotated by 270 in an unscaled skeleton reports about -90.
    return std::atan2(world_.b, world_.a) * 180.0f / 3.14159265358979323846f;
}

void Slot::SetToSetupPose() {
    color = data_->color;
    if (data_->attachmentName.empty())
        attachment_.reset();
    else
        attachment_ = skeleton_->GetAttachment(data_->index, data_->attachmentName);
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Bones point at their parents and slots at their bones inside this same vector. Reserving the
    // full count first keeps emplace_back from reallocating, which would leave those pointers
    // dangling.
    bones_.reserve(data_->bones().size());
    for (const BoneData& b : data_->bones())
        bones_.emplace_back(b, b.parent >= 0 ? &bones_[static_cast<size_t>(b.parent)] : nullptr);
    slots_.reserve(data_->slots().size());
    for (const SlotData& s : data_->slots())
        slots_.emplace_back(s, bones_[static_cast<size_t>(s.bone)], *this);
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = data_->FindBoneIndex(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    int i = data_->FindSlotIndex(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

std::shared_ptr<const RegionAttachment> Skeleton::GetAttachment(
    std::string_view slotName, std::string_view attachmentName) const {
    return data_->GetAttachment(slotName, attachmentName);
}

std::shared_ptr<const RegionAttachment> Skeleton::GetAttachment(
    int slotIndex, std::string_view attachmentName) const {
    return data_->GetAttachment(slotIndex, attachmentName);
}

void Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) {
        Log::Warning("[Skeleton] " + data_->file() + ": no slot \"" + std::string(slotName) + "\"");
        return;
    }
    if (attachmentName.empty()) {
        slot->SetAttachment(nullptr);
        return;
    }
    auto attachment = GetAttachment(slot->data().index, attachmentName);
    if (!attachment) {
        Log::Warning("[Skeleton] " + data_->file() + ": slot \"" + std::string(slotName) +
                     "\" has no attachment \"" + std::string(attachmentName) + "\"");
        return;
    }
    slot->SetAttachment(std::move(attachment));
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots_) s.SetToSetupPose();
}

void Skeleton::UpdateWorldTransform() {
    Affine2D root = Affine2D::Compose({x, y}, 0, {scaleX, scaleY});
    for (Bone& b : bones_) {
        Affine2D local = Affine2D::Compose({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        // The parent's world_ must already be this pass's value, which the parent-first order
        // ensures. With no rotation or scale, a child at x 5 under a root bone at x 10 lands at
        // 15.
        b.world_ = (b.parent_ ? b.parent_->world_ : root) * local;
    }
}

}  // namespace eng::skel
