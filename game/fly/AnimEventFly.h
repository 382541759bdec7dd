#pragma once
// Flies one object along a path of points, straight or curved, over a fixed time shaped by
// an easing curve. The path's world positions are frozen when the component is created, so
// the flight follows the path as it was then.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

// One editable path point.
struct PathPointData {
    eng::Handle<eng::Transform> point;
    bool manualControl = true;
    eng::Handle<eng::Transform> outTangentTransform;
    eng::Handle<eng::Transform> inTangentTransform;
    eng::Vec3 outTangentOffset{0, 0, 2};
    eng::Vec3 inTangentOffset{0, 0, -2};

    eng::Vec3 GetOutTangentWorld() const;
    eng::Vec3 GetInTangentWorld() const;
};

// A frozen path point.
struct BakedPathPoint {
    eng::Vec3 position;
    bool manualControl = true;
    eng::Vec3 outTangentPosition;
    eng::Vec3 inTangentPosition;
};

enum class PathType { Linear = 0, Bezier = 1 };

class AnimEventFly : public eng::Script {
public:
    std::vector<PathPointData> pathPoints;
    std::vector<BakedPathPoint> bakedPoints;
    bool isBaked = false;
    PathType pathType = PathType::Bezier;
    bool showPathInEditor = true;
    bool showControlHandles = true;
    eng::Color pathColor{1, 0.92156863f, 0.015686275f, 1};
    eng::Color pointColor{1, 0, 0, 1};
    eng::Color handleColor{0, 1, 1, 1};
    eng::Color bakedPathColor{0, 1, 0, 1};
    int pathResolution = 30;
    float handleSize = 0.3f;
    float pointSphereSize = 5;
    eng::Handle<eng::GameObject> flyingObject;
    float duration = 2;
    eng::EaseCurve movementCurve = eng::EaseCurve::EaseInOut(0, 0, 1, 1);
    float startDelay = 0;
    bool playOnAwake = false;
    bool resetToStartOnHide = true;
    bool loop = false;
    bool lookAtDirection = false;
    float rotationSpeed = 10;
    bool hideOnComplete = false;
    float hideDelay = 0;

    static constexpr int kSamplesPerSegment = 100;

    void StartFlying();
    void StopFlying();
    void ResetToStart();
    void SetOnFlyComplete(std::function<void()> first, std::function<void()> second, float delay);
    bool IsFlying() const { return isFlying_; }
    void AddPathPoint(eng::Transform* transform);
    void RemovePathPoint(int index);
    void ClearPathPoints() { pathPoints.clear(); }
    int GetPointCount() const;
    eng::Vec3 EvaluatePath(float t);

    // Template fields.
    void SetPathPoints(std::vector<PathPointData> points) { pathPoints = std::move(points); }
    void SetFlyingObject(eng::GameObject* object) { flyingObject = object; }
    // Registers "AnimEventFly" with its fields; "pathPoints" is a list of paths, or of
    // {"point", "manualControl", "outTangent", "inTangent", "outTangentOffset",
    // "inTangentOffset"} objects.
    static void RegisterTemplateType();

    void BakePath();
    void CacheWaits();
    const std::vector<eng::Vec3>& bezierSamples() const { return samples_; }
    float totalLength() const { return totalLength_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    const char* ClassName() const override { return "AnimEventFly"; }

private:
    eng::Routine FlyRoutine();
    void BuildSegmentLengths();
    void SampleBezierPath();
    eng::Vec3 EvaluateLinear(float t);
    eng::Vec3 EvaluateBezier(float t);
    // Positions of the baked points, or of the live points with a transform.
    std::vector<eng::Vec3> BakedPositions() const;
    std::vector<eng::Vec3> LivePositions() const;
    void GetBakedSegmentTangents(int i, eng::Vec3& c1, eng::Vec3& c2) const;
    void GetSegmentTangents(int i, eng::Vec3& c1, eng::Vec3& c2) const;
    static eng::Vec3 AutoOut(const std::vector<eng::Vec3>& p, int i);
    static eng::Vec3 AutoIn(const std::vector<eng::Vec3>& p, int j);
    eng::Vec3 FirstPoint() const;
    eng::Vec3 LastPoint() const;

    bool isFlying_ = false;
    eng::RoutineId routine_{};
    bool hasRoutine_ = false;
    std::function<void()> onComplete_;
    std::function<void()> onSecondComplete_;
    float secondDelay_ = 0;
    std::optional<float> startWait_, hideWait_, secondWait_;
    std::vector<float> segmentLengths_;
    float totalLength_ = 0;
    bool lengthsStale_ = true;
    std::vector<eng::Vec3> samples_;
};
