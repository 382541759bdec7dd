#pragma once
// The transform of UI objects: a rectangle placed by anchors in its parent's rectangle.
//
// The anchors are fractions of the parent rectangle (0,0 bottom left, 1,1 top right). The
// rectangle's size is the anchors' span in the parent plus sizeDelta; the pivot (fractions
// of the own rectangle) sits at anchoredPosition from the anchor reference point (the
// point between the anchors at the pivot's fractions). The local position of the transform
// is kept in step: setting it moves anchoredPosition, and a parent's resize moves it.
// Made with GameObject::CreateWith<RectTransform>(name, parent).
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class UIBehaviour;

class RectTransform : public Transform {
public:
    enum class Edge : uint8_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();
    ~RectTransform() override;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec3 anchoredPosition3D() const {
        return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z};
    }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetAnchoredPosition3D(Vec3 v);

    // Lower-left and upper-right corners relative to the anchors.
    Vec2 offsetMin() const {
        return anchoredPosition_ - Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
    }
    Vec2 offsetMax() const {
        return anchoredPosition_ +
               Vec2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
    }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // The rectangle in local space: origin at the pivot.
    Rect rect() const { return rect_; }
    // Corners in local and in world space: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> GetLocalCorners() const;
    std::array<Vec3, 4> GetWorldCorners() const;

    // Size along one axis, keeping the anchors (sizeDelta takes the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, at `inset` from it, with this size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Everything at once, with one recalculation (canvases drive their root this way).
    void SetPlacement(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                      Vec2 anchoredPosition);

    // The size of the parent rectangle (zero when the parent is not a rect transform).
    Vec2 ParentSize() const;

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;

private:
    // Recomputes the rectangle and the local position from the parent; tells the
    // components and the children when the rectangle changed.
    void Recalculate();
    void ParentRectChanged();
    void NotifyDimensionsChanged();
    void NotifyParentChangedDown();
    void NotifyChildrenChanged();
    void SnapshotChildren();
    Vec2 AnchorReference(Rect parentRect) const;
    Rect ParentRect() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};
    Rect rect_{};
    Vec2 anchorRef_{};
    Handle<Transform> lastParent_;
    bool movedWhileReparenting_ = false;
    std::vector<ObjectId> childSnapshot_;
    std::vector<UIBehaviour*> behaviours_;  // as of behavioursRevision_
    uint64_t behavioursRevision_ = 0;
};

}  // namespace eng
