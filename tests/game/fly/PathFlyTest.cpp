/*
 * Bakes a path from a list of points and flies an object along it, checking the path by formula
 * and the flight by stepping time. Points are read when the component wakes, so Make fills in
 * everything while the host is inactive and activates it last. From then on EvaluatePath and
 * StartFlying work on the baked copy, and later changes to the point list do not reach it. Log
 * lines are captured for the whole test, since refusals are reported there.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/templates/Template.h"
#include "game/fly/AnimEventFly.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

class PathFlyTest : public testsupport::WorldTest {
protected:
    // A flyer with its points set before the component wakes, as a template would.
    AnimEventFly* Make(std::vector<eng::Vec3> points, PathType type, bool manual = true) {
        host = eng::GameObject::Create("Fly");
        // An inactive host delays the wake. Added to an active one, the component would bake
        // before it had any points.
        host->SetActive(false);
        bird = eng::GameObject::Create("Bird");
        auto* fly = host->AddComponent<AnimEventFly>();
        for (size_t i = 0; i < points.size(); ++i) {
            auto* p = eng::GameObject::Create("P" + std::to_string(i), host->transform());
            p->transform()->SetPosition(points[i]);
            PathPointData d;
            d.point = p->transform();
            d.manualControl = manual;
            fly->pathPoints.push_back(d);
        }
        fly->pathType = type;
        fly->flyingObject = bird;
        // With a linear curve the share of the time passed equals the share of the path covered,
        // which keeps the expected positions simple.
        fly->movementCurve = eng::EaseCurve::Linear();
        host->SetActive(true);
        return fly;
    }
    eng::GameObject* host = nullptr;
    eng::GameObject* bird = nullptr;
    testsupport::LogCapture log;  // the bake's info lines
};

TEST_F(PathFlyTest, StraightPathsWalkByDistance) {
    auto* fly = Make({{0, 0, 0}, {10, 0, 0}, {10, 30, 0}}, PathType::Linear);
    EXPECT_TRUE(fly->isBaked);
    EXPECT_EQ(fly->totalLength(), 40);
    // The legs are 10 and 30 long, 40 together. A quarter is 10, exactly the corner; a half is 20,
    // so 10 up the second leg. Parameters outside 0 to 1 stop at the ends.
    EXPECT_EQ(fly->EvaluatePath(0.25f), (eng::Vec3{10, 0, 0}));
    EXPECT_EQ(fly->EvaluatePath(0.5f), (eng::Vec3{10, 10, 0}));
    EXPECT_EQ(fly->EvaluatePath(-1), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(fly->EvaluatePath(2), (eng::Vec3{10, 30, 0}));
}

TEST_F(PathFlyTest, CurvedPathsAreSampledPerSegment) {
    auto* fly = Make({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, PathType::Bezier, false);
    const auto& s = fly->bezierSamples();
    // Each of the two segments gives 100 samples with both of its ends included, which is why the
    // middle point appears at 99 and again at 100.
    ASSERT_EQ(s.size(), 200u);
    EXPECT_EQ(s[0], (eng::Vec3{0, 0, 0}));
    // The middle point closes one segment and opens the next.
    EXPECT_EQ(s[99], (eng::Vec3{100, 0, 0}));
    EXPECT_EQ(s[100], (eng::Vec3{100, 0, 0}));
    EXPECT_EQ(s[199], (eng::Vec3{100, 100, 0}));
    // The parameter is the sample index: t = 1/199 lands exactly on sample 1.
    const eng::Vec3 one = fly->EvaluatePath(1.0f / 199);
    EXPECT_NEAR(one.x, s[1].x, 1e-3);
    EXPECT_NEAR(one.y, s[1].y, 1e-3);
    // Auto tangents: the first segment's outgoing control is along (P2 - P0), 0.3 of its length.
    const float k = 1.0f / 99;
    const float u = 1 - k;
    // P2 - P0 is (100, 100), so each component of its unit vector is 1/√2. The tangent is 0.3 of
    // the segment's 100, that is 30, which gives about 21.2 in x and in y.
    const float d = 100 * 0.3f / std::sqrt(2.0f);
    const eng::Vec3 c1{d, d, 0};
    // The incoming control is the middle point minus the same vector, about (78.8, -21.2).
    const eng::Vec3 c2{100 - d, -d, 0};
    const eng::Vec3 want = eng::CubicBezier(k, {0, 0, 0}, c1, c2, {100, 0, 0});
    EXPECT_NEAR(s[1].x, want.x, 1e-3);
    EXPECT_NEAR(s[1].y, want.y, 1e-3);
    (void)u;
}

TEST_F(PathFlyTest, ManualTangentsUseTheOffsets) {
    auto* fly = Make({{0, 0, 0}, {30, 0, 0}}, PathType::Bezier);
    // Default offsets lie along z: the curve stays on the line in x and y.
    const eng::Vec3 mid = fly->EvaluatePath(0.5f);
    EXPECT_NEAR(mid.x, 15, 0.2f);
    EXPECT_NEAR(mid.y, 0, 1e-4);
}

TEST_F(PathFlyTest, FlightMovesOnGameTimeAndRunsBothActions) {
    auto* fly = Make({{0, 0, 0}, {100, 0, 0}}, PathType::Linear);
    fly->duration = 1;
    int first = 0, second = 0;
    // The last argument is the pause between the two actions: the first runs on arrival, the
    // second 0.5 s later.
    fly->SetOnFlyComplete([&] { ++first; }, [&] { ++second; }, 0.5f);
    fly->StartFlying();
    EXPECT_TRUE(fly->IsFlying());
    fly->StartFlying();  // refused with a warning; the flight goes on
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Warning, "物体已在飞行中！"));
    // 0.3 s into a one-second flight over 100 units; the tolerance allows for about a frame either
    // way.
    StepFrames(30, 0.01);
    EXPECT_NEAR(bird->transform()->position().x, 30, 1.5f);
    // 1.05 s in all: arrived, with the second action not due until about 1.5 s. The next 50 frames
    // take it past that.
    StepFrames(75, 0.01);
    EXPECT_EQ(bird->transform()->position(), (eng::Vec3{100, 0, 0}));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    StepFrames(50, 0.01);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(fly->IsFlying());
}

TEST_F(PathFlyTest, StopDuringTheDelayRunsNothing) {
    auto* fly = Make({{0, 0, 0}, {100, 0, 0}}, PathType::Linear);
    fly->startDelay = 0.5f;
    fly->hideOnComplete = true;
    // The delay changes after Make has already woken the component, so CacheWaits is called again
    // before the flight starts.
    fly->CacheWaits();
    int done = 0;
    fly->SetOnFlyComplete([&] { ++done; }, {}, 0);
    fly->StartFlying();
    StepFrames(10);
    fly->StopFlying();
    EXPECT_FALSE(fly->IsFlying());
    StepFrames(200);
    EXPECT_EQ(done, 0);
    // hideOnComplete belongs to a finished flight; a stopped one leaves the bird visible and where
    // it was.
    EXPECT_TRUE(bird->activeSelf());
    EXPECT_EQ(bird->transform()->position(), (eng::Vec3{}));
}

TEST_F(PathFlyTest, OvershootingCurvesAreClampedAndHideAtTheEnd) {
    auto* fly = Make({{0, 0, 0}, {50, 0, 0}}, PathType::Linear);
    // The middle key has value 1.5 at half time. Unclamped that would put the bird at x 75, beyond
    // the last point at 50.
    fly->movementCurve = eng::EaseCurve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    fly->duration = 1;
    fly->hideOnComplete = true;
    fly->StartFlying();
    StepFrames(50, 0.01);
    EXPECT_EQ(bird->transform()->position(), (eng::Vec3{50, 0, 0}));
    StepFrames(60, 0.01);
    EXPECT_FALSE(bird->activeSelf());
}

TEST_F(PathFlyTest, RefusalsAndBakeWarnings) {
    auto* lonely = Make({{0, 0, 0}}, PathType::Linear);
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Warning, "路径点数量不足，无法烘焙！"));
    EXPECT_FALSE(lonely->isBaked);
    lonely->StartFlying();
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Error, "路径点数量不足！至少需要2个路径点。"));
    EXPECT_FALSE(lonely->IsFlying());

    // Make points host and bird at the new flyer; the earlier one stays in the world under its own
    // pointer.
    auto* fly = Make({{0, 0, 0}, {10, 0, 0}}, PathType::Linear);
    // Points added later do not change the frozen path.
    auto* extra = eng::GameObject::Create("Extra");
    extra->transform()->SetPosition({10, 90, 0});
    fly->AddPathPoint(extra->transform());
    // The count comes from the baked path and stays 2, although pathPoints now holds three.
    EXPECT_EQ(fly->GetPointCount(), 2);
    EXPECT_EQ(fly->EvaluatePath(1), (eng::Vec3{10, 0, 0}));
    // The new point gets its tangents on being added: 0.3 of the 90 units from its neighbour, so
    // 27 along y.
    EXPECT_NEAR(fly->pathPoints.back().outTangentOffset.y, 27, 1e-3);

    fly->flyingObject.reset();
    fly->StartFlying();
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Error, "未设置飞行物体！"));
}

TEST_F(PathFlyTest, TemplatesSetThePathAndItIsBakedOnCreation) {
    // The type must be registered before the JSON is parsed, or the component name in it means
    // nothing. A path point is written either as a bare child name or as an object with its own
    // settings.
    AnimEventFly::RegisterTemplateType();
    const char* json = R"({"name": "Fly", "components": [{"AnimEventFly": {
        "pathPoints": ["a", {"point": "b", "manualControl": false}],
        "pathType": "Linear", "flyingObject": "bird", "duration": 0.5, "playOnAwake": true}}],
      "children": [{"name": "a", "transform": {"localPosition": [0, 0, 0]}},
                   {"name": "b", "transform": {"localPosition": [40, 30, 0]}},
                   {"name": "bird"}]})";
    std::string error;
    auto prototype = eng::Template::FromJson(json, "Fly.json", eng::TemplateAssetResolver{}, error);
    ASSERT_TRUE(prototype) << error;
    eng::GameObject* root = prototype->Instantiate(nullptr);
    auto* fly = root->GetComponent<AnimEventFly>();
    ASSERT_TRUE(fly);
    ASSERT_EQ(fly->bakedPoints.size(), 2u);
    EXPECT_FALSE(fly->bakedPoints[1].manualControl);
    // The points lie 40 apart in x and 30 in y, so the straight line between them is 50.
    EXPECT_EQ(fly->totalLength(), 50);
    EXPECT_TRUE(fly->IsFlying());  // played on awake
    StepFrames(40);
    EXPECT_EQ(root->transform()->Find("bird")->position(), (eng::Vec3{40, 30, 0}));
}

}  // namespace
