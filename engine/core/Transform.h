#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// Place of an object in the tree and in the plane. Rotation is about z (degrees);
// z of positions is kept but does not enter the world transform.
class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by path of names separated by "/" ("down/dressBtn"), inactive ones included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e);

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 e);

    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

    // The transform of this object relative to its parent and to the world.
    virtual Affine2D LocalMatrix() const;
    Affine2D LocalToWorld() const;
    // A UI rectangle transform (told without a dynamic cast, which layout asks all the time).
    bool isRect() const { return isRect_; }

    virtual ~Transform() override;

protected:
    // Called when position, scale, rotation or the parent changes.
    virtual void OnTransformChanged() {}
    // Tells the world something about this transform changed (no call of its own).
    void NoteChanged();
    virtual void OnParentChanged() {}

    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    Vec3 localEuler_{};
    bool isRect_ = false;

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    void Changed() {
        NoteChanged();
        OnTransformChanged();
    }
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace eng
