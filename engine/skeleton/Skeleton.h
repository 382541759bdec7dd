#pragma once
// One posed instance of a SkeletonData: bones with local and world transforms, slots with
// their colour and current attachment.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng::skel {

class Skeleton;

class Bone {
public:
    Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { SetToSetupPose(); }

    const BoneData& data() const { return *data_; }
    Bone* parent() const { return parent_; }

    // Local pose, relative to the parent bone.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

    void SetToSetupPose();
    // Skeleton space (the graphic's local space) after Skeleton::UpdateWorldTransform.
    const Affine2D& worldTransform() const { return world_; }
    Vec2 worldPosition() const { return {world_.tx, world_.ty}; }
    // Direction of the bone's x axis in skeleton space, degrees.
    float worldRotation() const;

private:
    friend class Skeleton;
    const BoneData* data_;
    Bone* parent_;
    Affine2D world_;
};

class Slot {
public:
    Slot(const SlotData& data, Bone& bone, Skeleton& skeleton)
        : data_(&data), bone_(&bone), skeleton_(&skeleton) {}

    const SlotData& data() const { return *data_; }
    Bone& bone() const { return *bone_; }
    Color color;

    // The attachment shown, or none. It may come from another skeleton's data.
    const RegionAttachment* attachment() const { return attachment_.get(); }
    const std::shared_ptr<const RegionAttachment>& attachmentShared() const { return attachment_; }
    void SetAttachment(std::shared_ptr<const RegionAttachment> attachment) {
        attachment_ = std::move(attachment);
    }
    // Setup colour and setup attachment.
    void SetToSetupPose();

private:
    const SlotData* data_;
    Bone* bone_;
    Skeleton* skeleton_;
    std::shared_ptr<const RegionAttachment> attachment_;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataShared() const { return data_; }

    // Bones in parent-first order, slots in draw order (both as in the data).
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    // Nothing for an unknown name.
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);
    int FindSlotIndex(std::string_view name) const { return data_->FindSlotIndex(name); }

    // The default skin's attachment of this skeleton's data, or nothing.
    std::shared_ptr<const RegionAttachment> GetAttachment(std::string_view slotName,
                                                          std::string_view attachmentName) const;
    std::shared_ptr<const RegionAttachment> GetAttachment(int slotIndex,
                                                          std::string_view attachmentName) const;
    // Shows the default skin's attachment of that name on the slot; an empty name empties
    // the slot. An unknown slot or attachment is logged and changes nothing.
    void SetAttachment(std::string_view slotName, std::string_view attachmentName);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // Recomputes every bone's world transform from the local poses, parents first.
    void UpdateWorldTransform();

    // Placement of the whole skeleton in the graphic's space, and a colour multiplied
    // into every slot.
    float x = 0, y = 0, scaleX = 1, scaleY = 1;
    Color color;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace eng::skel
