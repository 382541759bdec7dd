// The doll on the real baked content: dressing, the clash routine and the coat restore,
// the layers, skin colours, placement and the animation calls of the factory.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/game/doll/DollFixture.h"

namespace {

using dolltest::DollTest;
using dolltest::Id;
using dolltest::Piece;

// Ids are 100000 + slot * 100 + number, so the tee is 100301, the coat 100601 and the cape 101803.
const int kTee = Piece(3, 1), kSkirt = Piece(4, 1), kDress = Piece(5, 1), kCoat = Piece(6, 1);
const int kHat = Piece(11, 1), kHairpin = Piece(17, 1);
const int kWings = Piece(18, 1), kCape = Piece(18, 3), kHalo = Piece(19, 1);

// Wearing a piece fills its own slots at once, but hiding what it covers is left to a routine that
// runs a frame later. The test looks at the same slots on both sides of that frame.
TEST_F(DollTest, ClashHidesCoveredSlotsOneFrameAfterTheWear) {
    auto doll = Make();
    Dress(*doll, DefaultText());
    // Lets the routines started by the default outfit finish, so that what disappears later is due
    // to the dress alone.
    Frames(2);
    ASSERT_NE(Shown(*doll, "top_body"), nullptr);
    doll->WearOn(std::to_string(kDress), true);
    // Not at once: the routine waits a frame.
    EXPECT_NE(Shown(*doll, "top_body"), nullptr);
    EXPECT_NE(Shown(*doll, "lsts_body"), nullptr);
    Frames(1);
    for (const char* hidden : {"top_body", "top_armL", "top_armR", "lsts_body"})
        EXPECT_EQ(Shown(*doll, hidden), nullptr) << hidden;
    // A hidden attachment is kept under its slot name, and it is the very object from the tee's
    // skeleton. Taking off a coat depends on this record to put it back.
    EXPECT_EQ(doll->hiddenAttachments.at("top_body").get(), OfPiece(*doll, kTee, "top_body"));
    EXPECT_NE(Shown(*doll, "dress_body"), nullptr);

    // A row with a condition: a hat hides the hair accessory only because "null" says so.
    doll->WearOn(std::to_string(kHairpin), true);
    // No frame passes between the two wears, so the hairpin is still on when the hat's routine
    // runs.
    doll->WearOn(std::to_string(kHat), true);
    Frames(1);
    EXPECT_EQ(Shown(*doll, "hairpin"), nullptr);
}

// The coat's take-off gives back what the dress, or else the bottoms, had hidden.
TEST_F(DollTest, CoatTakeOffRestoresWhatTheDressOrTheBottomsHid) {
    struct Case {
        const char* name;
        bool dress;
        const char* restored;
    };
    for (const Case& c :
         {Case{"from dress_body", true, "top_body"}, Case{"from lsts_body", false, "top_armL"}}) {
        SCOPED_TRACE(c.name);
        auto doll = Make();
        Dress(*doll, DefaultText());
        Frames(1);
        if (c.dress) {
            doll->WearOn(std::to_string(kDress), true);  // hides the tee and the skirt
            Frames(1);
            // The coat is worn with false and no frame is stepped afterwards, so whatever is
            // missing at the take-off was hidden by the dress.
            doll->WearOn(std::to_string(kCoat), false);
        } else {
            doll->WearOn(std::to_string(kCoat), true);  // hides the tee's sleeves
            Frames(1);
        }
        // The slot has to be empty beforehand, or the check after the take-off would pass without
        // anything being restored.
        ASSERT_EQ(Shown(*doll, c.restored), nullptr);
        doll->TakeOff(std::to_string(kCoat), true);
        EXPECT_EQ(Shown(*doll, "coat_body"), nullptr);
        // The restore happens within the take-off call, with no frame in between, and brings back
        // the tee's own attachment rather than a similar one.
        EXPECT_EQ(Shown(*doll, c.restored), OfPiece(*doll, kTee, c.restored));
    }
}

TEST_F(DollTest, ClearAllSlotForgetsWhatTheClashHidSoALaterCoatBringsNothingBack) {
    auto doll = Make();
    Dress(*doll, DefaultText());
    doll->WearOn(std::to_string(kCoat), true);
    Frames(1);
    // Confirms that the coat really hid something, otherwise the empty map after clearing would
    // prove nothing.
    ASSERT_FALSE(doll->hiddenAttachments.empty());
    doll->ClearAllSlot();
    EXPECT_TRUE(doll->hiddenAttachments.empty());
    doll->WearOn("24301001", true);
    doll->WearOn(std::to_string(kSkirt), true);
    // With a skirt and no dress on, this take-off follows the bottoms case of the test above. The
    // sleeves would return here if the tee's entries had outlived the clearing.
    doll->WearOn(std::to_string(kCoat), false);
    doll->TakeOff(std::to_string(kCoat), true);
    EXPECT_EQ(Shown(*doll, "top_armL"), nullptr);
    EXPECT_EQ(Shown(*doll, "top_body"), nullptr);
}

TEST_F(DollTest, MapOutfitOverWhatIsOnKeepsThePiecesItDoesNotReplace) {
    auto doll = Make();
    Dress(*doll, DefaultText());
    // These pointers are taken before the change: an equal pointer later means the piece was left
    // alone, a different one that it was replaced.
    const auto* hair = Shown(*doll, "bang");
    const auto* top = Shown(*doll, "top_body");
    // Only slots 11, 3 and 12 are named, and nothing is cleared first, so the hair must survive.
    // The -1 for slot 12 names no piece to wear.
    OrderedMap<int, int> outfit;
    outfit[11] = kHat;
    outfit[3] = Piece(3, 2);
    outfit[12] = -1;
    doll->WearOnForDress(outfit);
    EXPECT_EQ(Shown(*doll, "bang"), hair);
    EXPECT_NE(Shown(*doll, "hat"), nullptr);
    EXPECT_NE(Shown(*doll, "top_body"), top);
    EXPECT_EQ(Shown(*doll, "top_body"), OfPiece(*doll, Piece(3, 2), "top_body"));
}

TEST_F(DollTest, TextFormReadsSkinZeroAsOneAndTheMapFormPassesItOn) {
    auto doll = Make();
    // Starting from 5 makes sure that the 1 read below was set by the text form and was not there
    // already.
    doll->BodyColorID(5);
    doll->WearOnForDress(std::string_view("0#-1#-1"));
    EXPECT_EQ(doll->BodyColorID(), 1);
    OrderedMap<int, int> outfit;
    // Key 1 is the skin. Unlike the text form, the map form stores 0 unchanged, so a caller that
    // wants the first skin has to pass 1.
    outfit[1] = 0;
    doll->WearOnForDress(outfit);
    EXPECT_EQ(doll->BodyColorID(), 0);
}

TEST_F(DollTest, BackLayerShowsASecondGraphicOnlyWhenItHasAnFSkeleton) {
    auto doll = Make();
    // The wings have a single skeleton and fill only the first back layer; the cape also has an
    // "f" skeleton, which goes to the second layer under its own parent.
    doll->TakeForBackForward(kWings);
    EXPECT_TRUE(doll->backgraphic.get());
    EXPECT_FALSE(doll->backgraphic2.get());
    doll->TakeForBackForward(kCape);
    EXPECT_TRUE(doll->backgraphic.get());
    EXPECT_TRUE(doll->backgraphic2.get());
    EXPECT_EQ(doll->backgraphic->transform()->parent(), doll->back.get());
    EXPECT_EQ(doll->backgraphic2->transform()->parent(), doll->back2.get());
    // Despite its name, this call puts the halo on: the forward graphic exists right after it.
    doll->TakeOffForForward(kHalo);
    EXPECT_TRUE(doll->forwardgraphic.get());
    // A piece without art leaves the layer as it was.
    doll->TakeForBackForward(Piece(18, 99));
    EXPECT_TRUE(doll->backgraphic2.get());
    doll->ClearAllSlot();
    EXPECT_FALSE(doll->backgraphic.get());
    EXPECT_FALSE(doll->backgraphic2.get());
    EXPECT_FALSE(doll->forwardgraphic.get());
    // The references are empty straight after clearing, but the children are counted only after a
    // frame, which gives the removed graphics time to leave their parent.
    Frames(1);
    EXPECT_EQ(doll->back->childCount(), 0);
    // Taking off what is not there does nothing.
    doll->TakeForBackForward(-1);
    doll->TakeOffForForward(-1);
    Frames(1);
    EXPECT_EQ(doll->back->childCount(), 0);
    EXPECT_EQ(doll->forward->childCount(), 0);
}

TEST_F(DollTest, SiblingOrderPutsTheLayersAroundTheDoll) {
    eng::RectTransform* holder = stage.Holder("Holder", {0, 0});
    stage.Holder("Other", {0, 0})->SetParent(holder);
    auto doll = DollManager::Instance()->CreateDollDress(holder, false);
    // One child that was there before plus the doll's four transforms. On creation, forward and
    // back go in front of the existing child in the order, the doll and back2 after it.
    ASSERT_EQ(holder->childCount(), 5);
    EXPECT_EQ(holder->GetChild(0), doll->forward.get());
    EXPECT_EQ(holder->GetChild(1), doll->back.get());
    EXPECT_EQ(holder->GetChild(2)->gameObject()->name(), "Other");
    EXPECT_EQ(holder->GetChild(3), doll->GetTransform());
    EXPECT_EQ(holder->GetChild(4), doll->back2.get());
    // Moves the doll's group behind the other child in the order: forward now sits between the two
    // back layers, and the doll itself comes last.
    doll->SetPanelFirst();
    EXPECT_EQ(holder->GetChild(0)->gameObject()->name(), "Other");
    EXPECT_EQ(holder->GetChild(1), doll->back.get());
    EXPECT_EQ(holder->GetChild(2), doll->forward.get());
    EXPECT_EQ(holder->GetChild(3), doll->back2.get());
    EXPECT_EQ(holder->GetChild(4), doll->GetTransform());
}

TEST_F(DollTest, BasePieceAfterClearAllSlotRestoresTheBareBody) {
    auto doll = Make();
    Dress(*doll, DefaultText());
    doll->ClearAllSlot();
    // Clearing empties the body's own slots too, so the doll shows nothing until the base piece is
    // worn again.
    for (const auto& slot : doll->skeleton()->slots()) EXPECT_EQ(slot.attachment(), nullptr);
    doll->WearOn("24301001", true);
    const auto& data = doll->skeleton()->data();
    // Each slot must match the setup pose exactly: the setup attachment where one is named,
    // nothing elsewhere. A garment left over from the earlier outfit would fail the second branch.
    for (const auto& slot : doll->skeleton()->slots()) {
        const auto& setup = slot.data().attachmentName;
        SCOPED_TRACE(slot.data().name);
        if (setup.empty())
            EXPECT_EQ(slot.attachment(), nullptr);
        else
            EXPECT_EQ(slot.attachment(), data.GetAttachment(slot.data().index, setup).get());
    }
    EXPECT_EQ(Shown(*doll, "top_body"), nullptr);
    EXPECT_NE(Shown(*doll, "body"), nullptr);
}

TEST_F(DollTest, SkinKeysTintShowAndHideTheBodySlots) {
    struct Case {
        int skin;
        const char* slot;
        float alpha;
        bool white;
    };
    // Skin 1: freckles (key 1) 0, nails (key 2) 100; skin 4: freckles 100; skin 7: nails 0;
    // "line_body" follows key 6.
    for (const Case& c : {Case{1, "freckles", 0, false}, Case{4, "freckles", 1, true},
                          Case{1, "nails", 1, true}, Case{7, "nails", 0, false},
                          Case{1, "line_body", 0.8f, true}, Case{6, "line_body", 1, true}}) {
        SCOPED_TRACE(std::to_string(c.skin) + " " + c.slot);
        auto doll = Make();
        doll->BodyColorID(c.skin);
        const eng::Color colour = doll->GetSlot(c.slot)->color;
        EXPECT_FLOAT_EQ(colour.a, c.alpha);
        if (c.white) {
            // With channels of at most 1, a sum of 3 means pure white, so the slot keeps its own
            // drawing untinted. Hidden slots are not checked for this.
            EXPECT_EQ(colour.r + colour.g + colour.b, 3.0f);
        }
    }
    auto doll = Make();
    doll->BodyColorID(6);
    eng::Color skin;
    ASSERT_TRUE(
        eng::skel::ParseHexColor(GlobalExcelData::skinData->GetSkinExcelItem(6)->Color, skin));
    EXPECT_EQ(doll->GetSlot("armL")->color, skin);
    EXPECT_EQ(doll->skinColor, skin);
    // A skin without a row leaves the doll as it was.
    doll->BodyColorID(77);
    EXPECT_EQ(doll->GetSlot("armL")->color, skin);
    // The id is recorded even though no row exists for it, so the stored skin can differ from the
    // colours shown.
    EXPECT_EQ(doll->BodyColorID(), 77);
}

TEST_F(DollTest, OneShotOnALayeredDollReturnsEveryGraphicToTheDefaultTogether) {
    auto doll = Make(true);
    doll->TakeForBackForward(kCape);
    doll->TakeOffForForward(kHalo);
    // The doll, the cape's two back layers and the halo make four graphics.
    ASSERT_EQ(doll->Graphics().size(), 4u);
    DollManager::Instance()->PlayAnimationWithIdle(doll.get(), "fankui1");
    for (auto* g : doll->Graphics())
        EXPECT_EQ(g->animationState()->GetCurrent(0)->AnimationName(), "fankui1");
    EXPECT_TRUE(DollManager::Instance()->IsPlayingOnce(doll.get()));
    // Sixty frames of 1/60 s make one second, enough for the one-shot to end and the return to the
    // default to start.
    Frames(60);  // the reaction lasts under a second
    EXPECT_FALSE(DollManager::Instance()->IsPlayingOnce(doll.get()));
    float time = doll->graphic()->animationState()->GetCurrent(0)->TrackTime();
    for (auto* g : doll->Graphics()) {
        auto entry = g->animationState()->GetCurrent(0);
        EXPECT_EQ(entry->AnimationName(), "idle1");
        EXPECT_TRUE(entry->Loop);
        // Equal track times keep the layers in step with the doll; a layer that restarted its idle
        // a frame late would drift from the body.
        EXPECT_FLOAT_EQ(entry->TrackTime(), time);
    }
}

TEST_F(DollTest, AfterCurrentWaitsForTheOneShotToEnd) {
    auto doll = Make(true);
    auto* dolls = DollManager::Instance();
    dolls->PlayAnimationWithIdle(doll.get(), "fankui1");
    Frames(10);
    // The reaction is only 10 frames in, so this request must not cut it short.
    dolls->PlayAnimationWithIdleAfterCurrent(doll.get(), "shibai");
    EXPECT_EQ(doll->graphic()->animationState()->GetCurrent(0)->AnimationName(), "fankui1");
    Frames(50);
    // Sixty frames have passed in all and the reaction is over, so "shibai" must be playing
    // without a further frame.
    dolls->PlayAnimationWithIdleAfterCurrent(doll.get(), "shibai");
    EXPECT_EQ(doll->graphic()->animationState()->GetCurrent(0)->AnimationName(), "shibai");
}

TEST_F(DollTest, NamedIdleChangesWhatOneShotsReturnToButMovesOnlyTheDoll) {
    auto doll = Make(true);
    doll->TakeForBackForward(kWings);
    auto* dolls = DollManager::Instance();
    // A named idle starts on the doll's own graphic at once, while the wings carry on with
    // "idle1". They pick up "idle0" only when a later one-shot returns every graphic to the new
    // default.
    dolls->PlayAnimationIdle(doll.get(), "idle0");
    EXPECT_EQ(doll->graphic()->animationState()->GetCurrent(0)->AnimationName(), "idle0");
    EXPECT_EQ(doll->backgraphic->animationState()->GetCurrent(0)->AnimationName(), "idle1");
    dolls->PlayAnimationOnceLoop(doll.get(), "pose3");
    for (auto* g : doll->Graphics())
        EXPECT_EQ(g->animationState()->GetCurrent(0)->AnimationName(), "pose3");
    dolls->PlayAnimationWithIdle(doll.get(), "tap1");
    Frames(120);
    for (auto* g : doll->Graphics())
        EXPECT_EQ(g->animationState()->GetCurrent(0)->AnimationName(), "idle0");
    dolls->ClearDollAnimation(doll.get());
    for (auto* g : doll->Graphics()) EXPECT_FALSE(g->animationState()->GetCurrent(0));
    // A null doll is accepted and counts as not playing.
    EXPECT_FALSE(dolls->IsPlayingOnce(nullptr));
}

TEST_F(DollTest, LayerPutOnWhileTheDollMovesJoinsItsAnimation) {
    auto doll = Make(true);
    Frames(45);
    DollManager::Instance()->PlayAnimationWithIdle(doll.get(), "tap2");
    // Twelve frames put the track at a time above zero, so a layer that simply started from the
    // beginning would fail the comparison.
    Frames(12);
    doll->TakeForBackForward(kCape);
    auto dollEntry = doll->graphic()->animationState()->GetCurrent(0);
    for (auto* layer : {doll->backgraphic.get(), doll->backgraphic2.get()}) {
        auto entry = layer->animationState()->GetCurrent(0);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->AnimationName(), "tap2");
        EXPECT_FLOAT_EQ(entry->TrackTime(), dollEntry->TrackTime());
        // The queued return to idle has to be passed on as well, or the layer would stay behind
        // when the doll goes back to its idle.
        ASSERT_TRUE(entry->Next());
        EXPECT_EQ(entry->Next()->AnimationName(), "idle1");
    }
    // A doll standing still gives its layers nothing to play.
    auto still = Make(false);
    still->TakeForBackForward(kCape);
    EXPECT_FALSE(still->backgraphic->animationState()->GetCurrent(0));
}

TEST_F(DollTest, SetPositionWithDelayMovesAllFourAndReportsWhenTheDollArrives) {
    auto doll = Make();
    int done = 0;
    const eng::Vec3 target{40, -120, 0};
    // A move of 0.5 s after a wait of 0.3 s ends at 0.8 s; the three steps below add up to 51
    // frames, or 0.85 s.
    doll->SetPosition(target, true, 0.5f, 0.3f, [&] { ++done; });
    eng::Transform* parts[] = {doll->back.get(), doll->forward.get(), doll->back2.get(),
                               doll->GetTransform()};
    Frames(15);  // 0.25 s: still waiting
    for (auto* t : parts) EXPECT_EQ(t->localPosition(), (eng::Vec3{0, 0, 0}));
    Frames(18);  // 0.55 s: half way, linearly
    // (0.55 - 0.3) / 0.5 is one half, so x is near 20 of 40. One frame moves it about 1.33, which
    // the tolerance of 2 allows for.
    for (auto* t : parts) EXPECT_NEAR(t->localPosition().x, 20, 2.0);
    EXPECT_EQ(done, 0);
    Frames(18);
    EXPECT_EQ(done, 1);
    for (auto* t : parts) EXPECT_EQ(t->localPosition(), target);

    // Without animation the callback runs before the call returns, so the count is already 2 with
    // no frame stepped.
    doll->SetPosition({0, 0, 0}, false, 0, 0, [&] { ++done; });
    EXPECT_EQ(done, 2);
    doll->SetScale(0.585f);
    for (auto* t : parts) EXPECT_FLOAT_EQ(t->localScale().x, 0.585f);
}

}  // namespace
