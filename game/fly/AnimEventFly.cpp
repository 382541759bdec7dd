/*
 * Bakes the path into fixed world positions, then lets a coroutine move the object along them
 * frame by frame. BakePath fills bakedPoints, the segment lengths that straight paths use and the
 * samples that curved ones use; later edits to pathPoints do not reach a baked flight until it
 * runs again. Without a usable bake the evaluators fall back to the live points. FlyRoutine eases
 * time through movementCurve, asks EvaluatePath for a position, and at the end hides the object if
 * asked and runs the callbacks. isFlying_ stays set until those are done, and StartFlying refuses
 * while it is.
 */
#include "game/fly/AnimEventFly.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/templates/TemplateFields.h"

namespace {
// Returns the zero vector for a length of 1e-5 or less, so coinciding points cause no division by
// zero; a tangent handle built from it then sits on its own point.
eng::Vec3 Unit(eng::Vec3 v) {
    const float len = v.Length();
    return len <= 1e-5f ? eng::Vec3{} : v / len;
}
eng::Vec3 LerpV(eng::Vec3 a, eng::Vec3 b, float u) {
    return a + (b - a) * u;
}
}  // namespace

// A live tangent transform wins over the offset. The offset is added in world axes and does not
// turn with the point. A dead point yields the origin, so callers filter such points out first.
eng::Vec3 PathPointData::GetOutTangentWorld() const {
    if (!point.IsAlive()) return {};
    if (outTangentTransform.IsAlive()) return outTangentTransform->position();
    return point->position() + outTangentOffset;
}

eng::Vec3 PathPointData::GetInTangentWorld() const {
    if (!point.IsAlive()) return {};
    if (inTangentTransform.IsAlive()) return inTangentTransform->position();
    return point->position() + inTangentOffset;
}

void AnimEventFly::Awake() {
    BakePath();
    CacheWaits();
}

void AnimEventFly::OnEnable() {
    // A path needs two points to have a segment, so a shorter one is skipped quietly here instead
    // of reaching the error in StartFlying.
    if (playOnAwake && flyingObject.IsAlive() && GetPointCount() > 1) StartFlying();
}

void AnimEventFly::OnDisable() {
    if (resetToStartOnHide && flyingObject.IsAlive() && GetPointCount() > 1) ResetToStart();
}

void AnimEventFly::BakePath() {
    bakedPoints.clear();
    if (pathPoints.size() < 2) {
        eng::Log::Warning("路径点数量不足，无法烘焙！");
        return;
    }
    // Dead points are erased from pathPoints itself, not from a copy. Walking from the back keeps
    // the indices still to be visited valid after each erase.
    for (size_t i = pathPoints.size(); i-- > 0;)
        if (!pathPoints[i].point.IsAlive())
            pathPoints.erase(pathPoints.begin() + static_cast<std::ptrdiff_t>(i));
    if (pathPoints.size() < 2) {
        eng::Log::Warning("有效路径点数量不足，无法烘焙！");
        return;
    }
    // Tangent positions are stored for automatic points too, but GetBakedSegmentTangents reads
    // them only where manualControl is set.
    for (const PathPointData& p : pathPoints)
        bakedPoints.push_back(
            {p.point->position(), p.manualControl, p.GetOutTangentWorld(), p.GetInTangentWorld()});
    lengthsStale_ = true;
    // Must be set before the two calls below, since both return at once while isBaked is false.
    isBaked = true;
    BuildSegmentLengths();
    // A path baked as Linear gets no new samples; if it has none when switched to Bezier,
    // EvaluateBezier computes the curve directly.
    if (pathType == PathType::Bezier) SampleBezierPath();
    eng::Log::Info("运行时路径烘焙完成！");
}

void AnimEventFly::CacheWaits() {
    // Delays of zero or less leave the cache empty. FlyRoutine waits for the cached value, so a
    // startDelay changed from one positive value to another takes effect only after CacheWaits
    // runs again.
    startWait_ = startDelay > 0 ? std::optional<float>(startDelay) : std::nullopt;
    hideWait_ = hideDelay > 0 ? std::optional<float>(hideDelay) : std::nullopt;
    secondWait_ = secondDelay_ > 0 ? std::optional<float>(secondDelay_) : std::nullopt;
}

// Measures straight distances between neighbours, which EvaluateLinear turns into even speed.
// Points at x 0, 3 and 10 give lengths 3 and 7 and a total of 10.
void AnimEventFly::BuildSegmentLengths() {
    if (!isBaked || bakedPoints.size() < 2) return;
    segmentLengths_.clear();
    totalLength_ = 0;
    for (size_t i = 0; i + 1 < bakedPoints.size(); ++i) {
        const float len = (bakedPoints[i + 1].position - bakedPoints[i].position).Length();
        segmentLengths_.push_back(len);
        totalLength_ += len;
    }
    lengthsStale_ = false;
}

std::vector<eng::Vec3> AnimEventFly::BakedPositions() const {
    std::vector<eng::Vec3> out;
    for (const BakedPathPoint& b : bakedPoints) out.push_back(b.position);
    return out;
}

std::vector<eng::Vec3> AnimEventFly::LivePositions() const {
    std::vector<eng::Vec3> out;
    // Dead points are dropped, so an index into the result can differ from the index into
    // pathPoints.
    for (const PathPointData& p : pathPoints)
        if (p.point.IsAlive()) out.push_back(p.point->position());
    return out;
}

// Places the outgoing handle of point i, 30% of the segment length away from it. It reads point i
// + 1, so i must not be the last index. For (0,0), (10,0), (10,10) and i = 0 the direction is that
// of p[2] - p[0], the length is 3, and the handle lands near (2.12, 2.12).
eng::Vec3 AnimEventFly::AutoOut(const std::vector<eng::Vec3>& p, int i) {
    const int count = static_cast<int>(p.size());
    const eng::Vec3 P = p[static_cast<size_t>(i)];
    const eng::Vec3 N = p[static_cast<size_t>(i + 1)];
    eng::Vec3 dir;
    // An inner point takes the direction between its two neighbours. AutoIn uses the same one for
    // that point, so the curve passes through it without a corner. With only two points the
    // direction is the segment itself and the curve is a straight line.
    if (i > 0 && i + 1 < count)
        dir = p[static_cast<size_t>(i + 1)] - p[static_cast<size_t>(i - 1)];
    else if (i == 0 && count > 2)
        dir = p[2] - p[0];
    else
        dir = N - P;
    return P + Unit(dir) * ((P - N).Length() * 0.3f);
}

// The counterpart of AutoOut for the end of a segment; it reads point j - 1, so j must be at least
// 1. With the same three points and j = 2, the handle lies 3 units back from (10,10), near (7.88,
// 7.88).
eng::Vec3 AnimEventFly::AutoIn(const std::vector<eng::Vec3>& p, int j) {
    const int count = static_cast<int>(p.size());
    const eng::Vec3 A = p[static_cast<size_t>(j - 1)];
    const eng::Vec3 B = p[static_cast<size_t>(j)];
    eng::Vec3 dir;
    if (j == count - 1 && j > 1)
        dir = B - p[static_cast<size_t>(j - 2)];
    else if (j > 0 && j + 1 < count)
        dir = p[static_cast<size_t>(j + 1)] - p[static_cast<size_t>(j - 1)];
    else
        dir = B - A;
    return B - Unit(dir) * ((A - B).Length() * 0.3f);
}

// Segment i runs from point i to point i + 1, so i may be at most the point count minus 2. Each
// end follows its own manualControl flag, so one segment can mix a manual and an automatic handle.
void AnimEventFly::GetBakedSegmentTangents(int i, eng::Vec3& c1, eng::Vec3& c2) const {
    const std::vector<eng::Vec3> p = BakedPositions();
    const BakedPathPoint& a = bakedPoints[static_cast<size_t>(i)];
    const BakedPathPoint& b = bakedPoints[static_cast<size_t>(i + 1)];
    c1 = a.manualControl ? a.outTangentPosition : AutoOut(p, i);
    c2 = b.manualControl ? b.inTangentPosition : AutoIn(p, i + 1);
}

void AnimEventFly::GetSegmentTangents(int i, eng::Vec3& c1, eng::Vec3& c2) const {
    // Filters exactly as LivePositions does, so that index i means the same point in both lists.
    std::vector<const PathPointData*> live;
    for (const PathPointData& p : pathPoints)
        if (p.point.IsAlive()) live.push_back(&p);
    const std::vector<eng::Vec3> p = LivePositions();
    c1 = live[static_cast<size_t>(i)]->manualControl
             ? live[static_cast<size_t>(i)]->GetOutTangentWorld()
             : AutoOut(p, i);
    c2 = live[static_cast<size_t>(i + 1)]->manualControl
             ? live[static_cast<size_t>(i + 1)]->GetInTangentWorld()
             : AutoIn(p, i + 1);
}

void AnimEventFly::SampleBezierPath() {
    if (!isBaked || bakedPoints.size() < 2) return;
    const size_t segments = bakedPoints.size() - 1;
    // Three points make two segments and 200 samples.
    samples_.assign(segments * kSamplesPerSegment, {});
    for (size_t s = 0; s < segments; ++s) {
        eng::Vec3 c1, c2;
        GetBakedSegmentTangents(static_cast<int>(s), c1, c2);
        // Dividing by 99 makes the last sample fall exactly on the segment's end. Joints are
        // therefore stored twice: samples 99 and 100 are both the middle point of a three-point
        // path.
        for (int k = 0; k < kSamplesPerSegment; ++k)
            samples_[s * kSamplesPerSegment + static_cast<size_t>(k)] =
                eng::CubicBezier(static_cast<float>(k) / (kSamplesPerSegment - 1),
                                 bakedPoints[s].position, c1, c2, bakedPoints[s + 1].position);
    }
}

// Before a bake this counts raw entries, including points whose transform is gone.
int AnimEventFly::GetPointCount() const {
    return static_cast<int>(isBaked ? bakedPoints.size() : pathPoints.size());
}

eng::Vec3 AnimEventFly::EvaluatePath(float t) {
    const bool baked = isBaked && bakedPoints.size() > 1;
    // With fewer than two usable points the result is this component's own position, so the
    // evaluators below can rely on at least one segment.
    if (!baked && LivePositions().size() < 2) return transform()->position();
    // Keeps an easing value outside 0 to 1, or the last frame's overrun, from leaving the path.
    t = std::clamp(t, 0.0f, 1.0f);
    return pathType == PathType::Linear ? EvaluateLinear(t) : EvaluateBezier(t);
}

// Treats t as a share of the total length, so speed does not depend on how the points are spaced.
// With lengths 3 and 7 and t = 0.5 the target is 5; the first segment covers 3, and the second is
// entered at (5 - 3) / 7, about 0.29.
eng::Vec3 AnimEventFly::EvaluateLinear(float t) {
    const bool baked = isBaked && bakedPoints.size() > 1;
    std::vector<eng::Vec3> points;
    std::vector<float> lengths;
    float total = 0;
    if (baked) {
        if (lengthsStale_) BuildSegmentLengths();
        points = BakedPositions();
        lengths = segmentLengths_;
        total = totalLength_;
    } else {
        points = LivePositions();
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            lengths.push_back((points[i + 1] - points[i]).Length());
            total += lengths.back();
        }
    }
    const float target = total * t;
    float covered = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        if (target <= covered + lengths[i]) {
            // A zero-length segment would divide by zero, so it answers with its start point.
            const float u =
                lengths[i] > 0 ? std::clamp((target - covered) / lengths[i], 0.0f, 1.0f) : 0.0f;
            return LerpV(points[i], points[i + 1], u);
        }
        covered += lengths[i];
    }
    return points.back();
}

eng::Vec3 AnimEventFly::EvaluateBezier(float t) {
    const bool baked = isBaked && bakedPoints.size() > 1;
    if (baked && !samples_.empty()) {
        // Each segment owns the same share of t whatever its length, so longer segments are flown
        // faster. With 200 samples and t = 0.5, f is 99.5, between samples 99 and 100, which is
        // the middle point.
        const float f = static_cast<float>(samples_.size() - 1) * t;
        const size_t k = static_cast<size_t>(std::floor(f));
        // At t = 1, k is already the last sample; the cap stops the read from going past the end.
        const size_t next = std::min(k + 1, samples_.size() - 1);
        return LerpV(samples_[k], samples_[next],
                     std::clamp(f - static_cast<float>(k), 0.0f, 1.0f));
    }
    const std::vector<eng::Vec3> points = baked ? BakedPositions() : LivePositions();
    const int n = static_cast<int>(points.size()) - 1;
    // The whole part picks the segment and the fraction is the place within it: with 3 points and
    // t = 0.75, 2 * 0.75 = 1.5 means halfway along segment 1. At t = 1, k equals n and the last
    // point is returned.
    const int k = static_cast<int>(std::floor(static_cast<float>(n) * t));
    if (k < n) {
        eng::Vec3 c1, c2;
        if (baked)
            GetBakedSegmentTangents(k, c1, c2);
        else
            GetSegmentTangents(k, c1, c2);
        return eng::CubicBezier(static_cast<float>(n) * t - static_cast<float>(k),
                                points[static_cast<size_t>(k)], c1, c2,
                                points[static_cast<size_t>(k + 1)]);
    }
    return points.back();
}

eng::Vec3 AnimEventFly::FirstPoint() const {
    if (isBaked && !bakedPoints.empty()) return bakedPoints.front().position;
    const std::vector<eng::Vec3> live = LivePositions();
    return live.empty() ? transform()->position() : live.front();
}

eng::Vec3 AnimEventFly::LastPoint() const {
    if (isBaked && !bakedPoints.empty()) return bakedPoints.back().position;
    const std::vector<eng::Vec3> live = LivePositions();
    return live.empty() ? transform()->position() : live.back();
}

// Moves only the object; a running flight is not stopped and will place it again on its next
// frame. Without a bake, nothing happens if the first entry's transform is gone.
void AnimEventFly::ResetToStart() {
    if (!flyingObject.IsAlive()) return;
    if (isBaked && !bakedPoints.empty()) {
        flyingObject->transform()->SetPosition(bakedPoints.front().position);
    } else if (!pathPoints.empty() && pathPoints.front().point.IsAlive()) {
        flyingObject->transform()->SetPosition(pathPoints.front().point->position());
    }
}

void AnimEventFly::SetOnFlyComplete(std::function<void()> first, std::function<void()> second,
                                    float delay) {
    onComplete_ = std::move(first);
    onSecondComplete_ = std::move(second);
    secondDelay_ = delay;
    // Needed so that the new delay replaces the one cached for the previous pair of callbacks.
    CacheWaits();
}

// Changes pathPoints only, so a path already baked needs BakePath before the new point counts.
void AnimEventFly::AddPathPoint(eng::Transform* t) {
    if (!t) return;
    PathPointData point;
    point.point = t;
    if (!pathPoints.empty() && pathPoints.back().point.IsAlive()) {
        const eng::Vec3 d = t->position() - pathPoints.back().point->position();
        const eng::Vec3 u = Unit(d);
        // Handles lie on the line from the previous point, at 30% of the distance. From x 0 to x
        // 10 the new point gets an incoming offset of -3 and an outgoing one of 3. A first point
        // has no such line and keeps the default offsets.
        const float e = d.Length() * 0.3f;
        point.inTangentOffset = -u * e;
        point.outTangentOffset = u * e;
    }
    pathPoints.push_back(point);
}

void AnimEventFly::RemovePathPoint(int index) {
    if (index >= 0 && index < static_cast<int>(pathPoints.size()))
        pathPoints.erase(pathPoints.begin() + index);
}

void AnimEventFly::StartFlying() {
    if (isFlying_) {
        eng::Log::Warning("物体已在飞行中！");
        return;
    }
    if (!flyingObject.IsAlive()) {
        eng::Log::Error("未设置飞行物体！");
        return;
    }
    if (GetPointCount() < 2) {
        eng::Log::Error("路径点数量不足！至少需要2个路径点。");
        return;
    }
    // An earlier flight with hideOnComplete may have left the object inactive.
    if (!flyingObject->activeInHierarchy()) flyingObject->SetActive(true);
    if (hasRoutine_) StopRoutine(routine_);
    // Set before the call, so that a routine which ended inside StartRoutine could still clear it.
    hasRoutine_ = true;
    routine_ = StartRoutine(FlyRoutine());
}

// Leaves the object where it is and runs no callback; callbacks not yet run stay stored for the
// next flight.
void AnimEventFly::StopFlying() {
    if (hasRoutine_) StopRoutine(routine_);
    hasRoutine_ = false;
    isFlying_ = false;
}

// Runs start delay, flight, hiding, first callback, second delay and second callback in that
// order. With loop set, delay and flight repeat, and the later steps are reached only once the
// object is gone. The callbacks run even if the object was destroyed on the way.
eng::Routine AnimEventFly::FlyRoutine() {
    isFlying_ = true;
    while (true) {
        if (startDelay > 0) {
            if (!startWait_) startWait_ = startDelay;
            co_await eng::WaitSeconds{*startWait_};
        }
        if (!flyingObject.IsAlive()) break;
        flyingObject->transform()->SetPosition(FirstPoint());
        float elapsed = 0;
        eng::Vec3 previous = flyingObject->transform()->position();
        while (elapsed < duration) {
            const float dt = eng::Time::deltaTime();
            // Time is added before the position is set, so the first frame already moves the
            // object: with a duration of 2 and a frame of 0.5 s it starts at a quarter of the
            // time.
            elapsed += dt;
            if (!flyingObject.IsAlive()) break;
            eng::Transform* t = flyingObject->transform();
            const eng::Vec3 position = EvaluatePath(movementCurve.Evaluate(elapsed / duration));
            t->SetPosition(position);
            // Compared as a squared length, so 0.001 means steps of about 0.03 units or less do
            // not turn the object; the direction of a tiny step is unreliable.
            const eng::Vec3 moved = position - previous;
            if (lookAtDirection &&
                moved.x * moved.x + moved.y * moved.y + moved.z * moved.z > 0.001f) {
                // Turns the object's x axis toward the travel, by the shorter way round.
                const float want = std::atan2(moved.y, moved.x) * 57.29578f;
                eng::Vec3 e = t->eulerAngles();
                // remainder brings the difference into -180 to 180: from 350 to a wanted 10 it
                // gives 20, not -340.
                float delta = std::remainder(want - e.z, 360.0f);
                // Turns by a share of what is left: a 0.02 s frame at speed 10 closes a fifth of
                // the gap. The clamp keeps a long frame from turning past the target.
                e.z += delta * std::clamp(dt * rotationSpeed, 0.0f, 1.0f);
                t->SetEulerAngles(e);
            }
            previous = position;
            co_await eng::NextFrame{};
        }
        // Ends exactly on the last point, even if the curve does not finish at 1.
        if (flyingObject.IsAlive()) flyingObject->transform()->SetPosition(LastPoint());
        if (!loop) break;
    }
    if (hideOnComplete && flyingObject.IsAlive()) {
        if (hideDelay > 0) {
            if (!hideWait_) hideWait_ = hideDelay;
            co_await eng::WaitSeconds{*hideWait_};
        }
        // Checked again because the object may have been destroyed during the wait.
        if (flyingObject.IsAlive()) flyingObject->SetActive(false);
    }
    if (onComplete_) {
        // Moved out and cleared before the call, so each callback runs once and the call may
        // install new ones through SetOnFlyComplete without their being wiped afterwards.
        auto first = std::move(onComplete_);
        onComplete_ = nullptr;
        first();
    }
    if (secondDelay_ > 0) {
        if (!secondWait_) secondWait_ = secondDelay_;
        co_await eng::WaitSeconds{*secondWait_};
    }
    if (onSecondComplete_) {
        auto second = std::move(onSecondComplete_);
        onSecondComplete_ = nullptr;
        second();
    }
    // Cleared last, so StartFlying called from inside either callback is still refused.
    isFlying_ = false;
    hasRoutine_ = false;
}

// ---- templates ----

namespace {
// A path point as read from a template, holding object indices instead of handles; -1 means not
// given. The defaults match those of PathPointData.
struct StoredPathPoint {
    int point = -1, out = -1, in = -1;
    bool manual = true;
    eng::Vec3 outOffset{0, 0, 2}, inOffset{0, 0, -2};
};
}  // namespace

// Reads in two steps: Read resolves paths to object indices, and Get turns those indices into
// transforms of the objects it is handed.
template <>
struct eng::TemplateField<std::vector<PathPointData>> {
    using Stored = std::vector<StoredPathPoint>;
    static constexpr bool kReference = true;
    static bool Path(const nlohmann::json& j, TemplateReadContext& ctx, int& out,
                     std::string& error) {
        if (!j.is_string()) {
            error = std::string("expected a path, got ") + templatefield::KindName(j);
            return false;
        }
        out = ctx.FindObject(j.get<std::string>());
        if (out < 0) error = "no object at '" + j.get<std::string>() + "'";
        return out >= 0;
    }
    static bool Offset(const nlohmann::json& j, Vec3& out, std::string& error) {
        float v[3];
        if (!templatefield::ExpectNumbers(j, 3, v, error)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
    static bool Read(const nlohmann::json& j, TemplateReadContext& ctx, Stored& out,
                     std::string& error) {
        if (!j.is_array()) {
            error = std::string("expected an array, got ") + templatefield::KindName(j);
            return false;
        }
        for (const auto& item : j) {
            StoredPathPoint p;
            // A plain string is the short form: it sets the point and leaves manualControl on with
            // the default offsets.
            if (item.is_string()) {
                if (!Path(item, ctx, p.point, error)) return false;
            } else if (item.is_object()) {
                for (const auto& [key, value] : item.items()) {
                    bool ok = true;
                    if (key == "point")
                        ok = Path(value, ctx, p.point, error);
                    else if (key == "outTangent")
                        ok = Path(value, ctx, p.out, error);
                    else if (key == "inTangent")
                        ok = Path(value, ctx, p.in, error);
                    else if (key == "manualControl" && value.is_boolean())
                        p.manual = value.get<bool>();
                    else if (key == "outTangentOffset")
                        ok = Offset(value, p.outOffset, error);
                    else if (key == "inTangentOffset")
                        ok = Offset(value, p.inOffset, error);
                    else {
                        // A "manualControl" whose value is not a boolean ends up here too, because
                        // its branch tests the type as well.
                        error = "unknown path point member '" + key + "'";
                        ok = false;
                    }
                    if (!ok) return false;
                }
            } else {
                error = std::string("expected a path or an object, got ") +
                        templatefield::KindName(item);
                return false;
            }
            out.push_back(p);
        }
        return true;
    }
    static std::vector<PathPointData> Get(const Stored& stored, TemplateObjects objects) {
        auto at = [&](int i) -> eng::Transform* {
            // A member left out becomes a null transform; BakePath drops a point without one, and
            // a missing tangent falls back to its offset.
            return i < 0 ? nullptr : objects[static_cast<size_t>(i)]->transform();
        };
        std::vector<PathPointData> out;
        for (const StoredPathPoint& p : stored) {
            PathPointData d;
            d.point = at(p.point);
            d.manualControl = p.manual;
            d.outTangentTransform = at(p.out);
            d.inTangentTransform = at(p.in);
            d.outTangentOffset = p.outOffset;
            d.inTangentOffset = p.inOffset;
            out.push_back(d);
        }
        return out;
    }
};

// movementCurve and the completion callbacks are not template fields, so they keep their defaults
// until code sets them.
void AnimEventFly::RegisterTemplateType() {
    eng::ComponentRegistry::Register<AnimEventFly>("AnimEventFly")
        .Field("pathPoints", &AnimEventFly::SetPathPoints)
        .Member("pathType", &AnimEventFly::pathType,
                {{"Linear", PathType::Linear}, {"Bezier", PathType::Bezier}})
        .Field("flyingObject", &AnimEventFly::SetFlyingObject)
        .Member("duration", &AnimEventFly::duration)
        .Member("startDelay", &AnimEventFly::startDelay)
        .Member("playOnAwake", &AnimEventFly::playOnAwake)
        .Member("resetToStartOnHide", &AnimEventFly::resetToStartOnHide)
        .Member("loop", &AnimEventFly::loop)
        .Member("lookAtDirection", &AnimEventFly::lookAtDirection)
        .Member("rotationSpeed", &AnimEventFly::rotationSpeed)
        .Member("hideOnComplete", &AnimEventFly::hideOnComplete)
        .Member("hideDelay", &AnimEventFly::hideDelay);
}
