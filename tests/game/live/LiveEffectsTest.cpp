// The live show's gift pictures: the full-screen effect of each gift on its packed
// template, the stage's gift banner and the gift's flight to the backed score, both on a
// small stand-in of the stage's children.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/live/BarrageBanItem.h"
#include "game/live/GiftEffectBan.h"
#include "game/live/LiveEffect.h"
#include "game/resources/AssetsPath.h"
#include "game/resources/EaseUse.h"
#include "tests/game/live/LiveScreensFixture.h"

namespace {

using livetest::LiveScreensTest;

// --- the full-screen effects ---------------------------------------------------------------

class LiveEffectIds : public LiveScreensTest, public testing::WithParamInterface<int> {};

// Each id runs as its own test. A known id goes through play, self-close, reload and a close by
// hand; an unknown one ends after the checks that nothing stays open.
TEST_P(LiveEffectIds, PlaysOnlyTheGiftsOwnEffectUntilItClosesItself) {
    const int id = GetParam();
    // Ids count from zero, so -1 is unknown, and so is every id from kEffectCount up.
    const bool known = id >= 0 && id < LiveEffect::kEffectCount;
    LiveEffect* effect = LiveEffect::Ins();
    // SetShow enables what it plays, whatever the animator was left at.
    for (auto& animator : effect->effects) animator->SetEnabled(false);
    effect->SetShow(id);
    // The loop visits every effect, not just the requested one, so a second effect left active
    // beside it would fail the test.
    for (int k = 0; k < LiveEffect::kEffectCount; ++k) {
        eng::Transform* t = effect->GetTransform()
                                ? effect->GetTransform()->Find(LiveEffect::kAnimators[k])
                                : nullptr;
        if (!t) continue;  // an unknown id has closed the screen already
        SCOPED_TRACE(LiveEffect::kAnimators[k]);
        EXPECT_EQ(t->gameObject()->activeSelf(), k == id);
        if (k == id) {
            EXPECT_EQ(t->gameObject()->GetComponent<eng::Animator>()->currentStateName(),
                      LiveEffect::kStates[k]);
        }
    }
    // The live screen and the isShowEffect flag must agree: both on for a known id, both off for
    // an unknown one, which would otherwise leave the flag stuck on.
    EXPECT_EQ(LiveEffect::Live() != nullptr, known);
    EXPECT_EQ(live().isShowEffect, known);
    if (!known) return;
    // The two waits bracket the self-close: the screen is still up 1.5 s after SetShow and gone by
    // 1.7 s, with the flag cleared along with it.
    Run(1.5);
    EXPECT_EQ(LiveEffect::Live(), effect);
    EXPECT_TRUE(live().isShowEffect);
    Run(0.2);
    EXPECT_EQ(LiveEffect::Live(), nullptr);
    EXPECT_FALSE(live().isShowEffect);
    // The next effect loads the screen again.
    LiveEffect::Ins()->SetShow(id);
    EXPECT_TRUE(live().isShowEffect);
    // A close by hand clears the flag at once, without waiting for the effect's own time to run
    // out.
    LiveEffect::Live()->Hide();
    EXPECT_FALSE(live().isShowEffect);
}

INSTANTIATE_TEST_SUITE_P(Gifts, LiveEffectIds, testing::Values(-1, 0, 1, 2, 3, 4, 5));

// The stage shows each show's two halves, loaded as JPG pictures by the names of its row.
TEST_F(LiveScreensTest, EveryShowHasBothBackgrounds) {
    const auto* shows = GlobalExcelData::liveThemeData.get();
    ASSERT_NE(shows, nullptr);
    // The exact count also keeps the loop below from passing on an empty table.
    ASSERT_EQ(shows->items.size(), 30u);
    for (const auto& row : shows->items) {
        // A row names both pictures in one field with '#' between them: "a#b" gives "a" and "b".
        // Without the mark, both substr calls would return the whole field, so the assert comes
        // first.
        const size_t hash = row.bgPic.find('#');
        ASSERT_NE(hash, std::string::npos) << row.id;
        for (const std::string& name : {row.bgPic.substr(0, hash), row.bgPic.substr(hash + 1)}) {
            auto sprite = EaseUse::LoadSpriteJpg(std::string(AssetsPath::PhotoPath) + name);
            ASSERT_TRUE(sprite) << "show " << row.id << ": " << name;
            // Half of a 1080-wide stage is 540. The comparison is strict, so a picture of exactly
            // 540 fails, while a height of exactly 1920 passes.
            EXPECT_GT(sprite->rect.width, 540.f) << name << " covers more than its half";
            EXPECT_GE(sprite->rect.height, 1920.f) << name;
        }
    }
}

TEST_F(LiveScreensTest, ClosingAnEffectFreesTheStagesBanner) {
    BareStage();
    // False means the banner is held and true means it is free again, so the test starts from the
    // held state and waits for the flag to flip.
    live().isBarrage = false;  // a banner held for this effect
    LiveEffect::Ins()->SetShow(3);
    int frames = 0;
    // The loop stops at the first frame without a live effect, so the waits below count from the
    // close itself. The frame limit ends it if the effect never closes, and the assert then fails.
    while (LiveEffect::Live() && frames < 2 * 128) {
        Step(livetest::kTick);
        ++frames;
    }
    ASSERT_EQ(LiveEffect::Live(), nullptr) << "the effect closes itself";
    // Its close frees the stage's banner a tenth of a second later.
    EXPECT_FALSE(live().isBarrage);
    // The two short waits bracket the tenth of a second: still held after 0.08 s, free after 0.12
    // s.
    Run(0.08);
    EXPECT_FALSE(live().isBarrage);
    Run(0.04);
    EXPECT_TRUE(live().isBarrage);
}

// --- the stage's banner and gift flight, over stand-ins of the stage's children ------------

constexpr const char* kStageItems = R"({
  "name": "StageItems", "rect": {"sizeDelta": [1080, 1920]},
  "children": [
    {"name": "barrageBan", "active": false, "rect": {"sizeDelta": [600, 120], "anchoredPosition": [0, -500]},
     "components": [{"Animator": {"controller": {"states": [
       {"name": "LiveMainBarrageBan", "length": 0.4, "curves": [
         {"path": "", "property": "anchoredPosition",
          "keys": [{"time": 0, "value": [-700, -500]}, {"time": 0.4, "value": [0, -500]}]}]}]}}}],
     "children": [
       {"name": "spr", "rect": {"sizeDelta": [100, 100]}, "components": ["Image"]},
       {"name": "Text", "rect": {"sizeDelta": [300, 60]}, "components": ["Text"]},
       {"name": "gift", "rect": {"sizeDelta": [100, 100]}, "components": ["Image"],
        "children": [{"name": "Text", "rect": {"sizeDelta": [100, 60]}, "components": ["Text"]}]}]},
    {"name": "giftEffectBan", "active": false, "rect": {"sizeDelta": [10, 10], "anchoredPosition": [0, -300]},
     "children": [
       {"name": "spr", "rect": {"sizeDelta": [50, 50]}, "components": ["Image"]},
       {"name": "FlyRed", "rect": {"sizeDelta": [80, 80]}, "components": ["Image"]},
       {"name": "Flyblue", "rect": {"sizeDelta": [80, 80]}, "components": ["Image"]},
       {"name": "redEffect", "rect": {"sizeDelta": [100, 100]}, "components": ["Image"]},
       {"name": "blueEffect", "rect": {"sizeDelta": [100, 100]}, "components": ["Image"]}]}
  ]
})";

// The banner and the gift flight run on one small tree built from kStageItems. Both of their root
// objects start inactive, so a test that finds one active knows that SetShow turned it on.
class StageItemsTest : public LiveScreensTest {
protected:
    StageItemsTest() {
        // The tree has to exist before the next two lines, since both objects are built on
        // transforms found in it.
        items = Fixture(kStageItems);
        banner = std::make_unique<BarrageBanItem>(items->transform()->Find("barrageBan"));
        flight = std::make_unique<GiftEffectBan>(items->transform()->Find("giftEffectBan"));
    }
    // The path must exist in kStageItems, because the result of Find is used unchecked. Inactive
    // objects are found too, which lets the tests look at parts that are still hidden.
    eng::GameObject* At(const std::string& path) const {
        return items->transform()->Find(path)->gameObject();
    }
    std::string TextAt(const std::string& path) const {
        return At(path)->GetComponent<eng::Text>()->text();
    }
    // A missing sprite reads as an empty name, which is what the banner test expects for a gift
    // without an icon.
    std::string SpriteAt(const std::string& path) const {
        const auto& sprite = At(path)->GetComponent<eng::Image>()->sprite();
        return sprite ? sprite->name : std::string();
    }
    float IconScale() const { return At("giftEffectBan/spr")->transform()->localScale().x; }

    // The fixture holds the tree by a plain pointer and does not delete it; it owns only the
    // banner and the flight.
    eng::GameObject* items = nullptr;
    std::unique_ptr<BarrageBanItem> banner;
    std::unique_ptr<GiftEffectBan> flight;
};

struct Banner {
    int id;
    const char* sound;
    bool icon;  // the gift has an icon
};

class BannerIds : public StageItemsTest, public testing::WithParamInterface<Banner> {};

// The sender's name, head picture and gift count stay the same in every case, so only the icon and
// the sound depend on the gift id.
TEST_P(BannerIds, ShowsTheSenderTheGiftAndItsSound) {
    const Banner b = GetParam();
    GiftData gift;
    gift.name = "Mia";
    gift.headIconId = 7;
    gift.id = b.id;
    gift.count = 3;
    // The animator is switched off first, so IsPlaying below can be true only if SetShow enables
    // it as well as choosing the state.
    At("barrageBan")->GetComponent<eng::Animator>()->SetEnabled(false);
    banner->SetShow(gift);
    EXPECT_TRUE(At("barrageBan")->activeSelf());
    auto* animator = At("barrageBan")->GetComponent<eng::Animator>();
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(animator->currentStateName(), "LiveMainBarrageBan");
    EXPECT_EQ(TextAt("barrageBan/Text"), "Mia");
    EXPECT_EQ(TextAt("barrageBan/gift/Text"), "3");
    // The sprite's name only has to contain "avatar7", built from headIconId 7, while the gift
    // icon's name must equal the id exactly, such as "2" for gift 2.
    EXPECT_NE(SpriteAt("barrageBan/spr").find("avatar7"), std::string::npos);
    const std::string icon = SpriteAt("barrageBan/gift");
    EXPECT_EQ(icon, b.icon ? std::to_string(b.id) : std::string());
    EXPECT_TRUE(Sounds(b.sound)) << b.sound;
    // Exactly one gift sound may play, so the other four are checked for silence.
    for (const char* other : {"gift1", "gift2", "gift3", "gift4", "gift5"})
        if (std::string(other) != b.sound) {
            EXPECT_FALSE(Sounds(other)) << other;
        }
}

// Sound numbers run one ahead of the ids, from 0 with gift1 to 4 with gift5. Id 9 lies past them:
// it shows no icon but still plays gift5.
INSTANTIATE_TEST_SUITE_P(Gifts, BannerIds,
                         testing::Values(Banner{0, "gift1", true}, Banner{1, "gift2", true},
                                         Banner{2, "gift3", true}, Banner{3, "gift4", true},
                                         Banner{4, "gift5", true}, Banner{9, "gift5", false}));

// Each case names the parts of the backed side and those of the other, so the test can check that
// the right ones light up and that the others stay dark.
struct Side {
    int liveChoose;
    const char* trail;
    const char* landing;
    const char* otherTrail;
    const char* otherLanding;
};

class FlightSides : public StageItemsTest, public testing::WithParamInterface<Side> {};

TEST_P(FlightSides, HoldsShrinksFliesAlongTheCurveAndLands) {
    const Side side = GetParam();
    live().liveChoose = side.liveChoose;
    // The target is set relative to the item, 300 to the left and 700 up, so the trail has to
    // travel on both axes wherever the item stands.
    const eng::Vec3 target = At("giftEffectBan")->transform()->position() + eng::Vec3{-300, 700, 0};
    flight->SetShow(2, target);
    EXPECT_TRUE(At("giftEffectBan")->activeSelf());
    EXPECT_EQ(SpriteAt("giftEffectBan/spr"), "2");
    auto* icon = At("giftEffectBan/spr")->GetComponent<eng::Image>();
    EXPECT_EQ(icon->rectTransform()->sizeDelta().x, icon->sprite()->rect.width) << "at native size";
    // The whole path is ready as soon as SetShow returns, well before the trail moves, and its
    // last point is the target.
    ASSERT_EQ(flight->path.size(), 20u);
    EXPECT_NEAR(flight->path.back().x, target.x, 1e-3);
    for (const char* path : {"giftEffectBan/FlyRed", "giftEffectBan/Flyblue",
                             "giftEffectBan/redEffect", "giftEffectBan/blueEffect"})
        EXPECT_FALSE(At(path)->activeSelf()) << path;

    Run(1.95);
    EXPECT_NEAR(IconScale(), 3.f, 1e-4) << "held for 2 s";
    Run(0.2);  // 2.15 s: halfway through the shrink
    // Half of the held scale 3 is 1.5. The wide tolerance allows for the scale changing quickly
    // here, when one frame more or less matters.
    EXPECT_NEAR(IconScale(), 1.5f, 0.1f);
    EXPECT_FALSE(At(std::string("giftEffectBan/") + side.trail)->activeSelf());
    Run(0.3);  // 2.45 s: the trail is on its way
    EXPECT_NEAR(IconScale(), 0.f, 1e-4);
    eng::GameObject* trail = At(std::string("giftEffectBan/") + side.trail);
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_FALSE(At(std::string("giftEffectBan/") + side.otherTrail)->activeSelf());
    const eng::Vec3 midway = trail->transform()->position();
    // The trail has left the first point of the path but its landing effect is still off, so this
    // moment lies inside the flight.
    EXPECT_GT(std::abs(midway.y - flight->path.front().y), 1.f);
    EXPECT_FALSE(At(std::string("giftEffectBan/") + side.landing)->activeSelf());
    Run(0.2);  // 2.65 s: landed
    EXPECT_FALSE(trail->activeSelf());
    // The trail is hidden on landing but not moved back, so its position still shows where the
    // flight ended.
    EXPECT_NEAR(trail->transform()->position().x, target.x, 0.5f);
    EXPECT_NEAR(trail->transform()->position().y, target.y, 0.5f);
    EXPECT_TRUE(At(std::string("giftEffectBan/") + side.landing)->activeSelf());
    EXPECT_FALSE(At(std::string("giftEffectBan/") + side.otherLanding)->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Backed, FlightSides,
                         testing::Values(Side{1, "FlyRed", "redEffect", "Flyblue", "blueEffect"},
                                         Side{2, "Flyblue", "blueEffect", "FlyRed", "redEffect"}));

// The first flight is left to land at x = 200, so the trail is visibly away from the item. The
// second aims the other way, and right after SetShow the trail must be back at local zero, not at
// 200.
TEST_F(StageItemsTest, ANewFlightStartsItsTrailFromTheItemAgain) {
    live().liveChoose = 1;
    flight->SetShow(1, eng::Vec3{200, 600, 0});
    Run(2.7);
    eng::GameObject* trail = At("giftEffectBan/FlyRed");
    ASSERT_NEAR(trail->transform()->position().x, 200.f, 0.5f);
    flight->SetShow(4, eng::Vec3{-200, 600, 0});
    EXPECT_EQ(trail->transform()->localPosition().x, 0.f);
    EXPECT_EQ(trail->transform()->localPosition().y, 0.f);
    // The first flight's landing effect must go out as well, or it would still be lit while the
    // new gift is held.
    EXPECT_FALSE(trail->activeSelf());
    EXPECT_FALSE(At("giftEffectBan/redEffect")->activeSelf());
}

TEST_F(StageItemsTest, ANewFlightRestartsAndCleanStopsIt) {
    const eng::Vec3 target{200, 600, 0};
    flight->SetShow(1, target);
    Run(1.5);
    flight->SetShow(3, target);
    // The second flight is 1.95 s old here, but 3.45 s have passed since the first began. Had the
    // first kept running, its shrink would have started 0.5 s into this wait and the scale would
    // no longer be 3.
    Run(1.95);
    EXPECT_NEAR(IconScale(), 3.f, 1e-4) << "the hold starts again";
    Run(0.45);  // 2.4 s: the trail flies
    eng::GameObject* trail = At("giftEffectBan/FlyRed");
    ASSERT_TRUE(trail->activeSelf());
    // Clean is called in mid-flight, when a movement and a landing are both still pending; the
    // second that follows is long enough for either to show if it had survived.
    flight->Clean();
    EXPECT_FALSE(At("giftEffectBan")->activeSelf());
    const eng::Vec3 stopped = trail->transform()->position();
    Run(1.0);
    EXPECT_EQ(trail->transform()->position().x, stopped.x);
    EXPECT_EQ(trail->transform()->position().y, stopped.y);
    // activeSelf reads the effect's own flag. With the parent hidden, a check through the
    // hierarchy would be false even if the landing had fired.
    EXPECT_FALSE(At("giftEffectBan/redEffect")->activeSelf()) << "no landing after Clean";
}

}  // namespace
