/*
 * Plays through the two star prompts as a player would, by tapping nodes, and checks what follows:
 * a reward and the store page, the feedback form, or a store review. The fixture hooks the praise
 * links first, so opening the popup runs the real panel while the reward panel is replaced by
 * fields that keep its arguments. The popup also leaves a stored mark that a second Init reads
 * back. The last test covers the parser for reward id lists alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/PersistentDataManager.h"
#include "game/data/SaveRecordAnalyticsData.h"
#include "game/feedback/FeedBackPanel.h"
#include "game/feedback/IosPraisePanel.h"
#include "game/feedback/PraiseData.h"
#include "game/feedback/PraisePanel.h"
#include "game/services/AnalyticsController.h"
#include "game/services/NativePlatform.h"
#include "game/services/SDKLocalData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/ServicesSceneFixture.h"

namespace {

class PraiseTest : public servicestest::ServicesSceneTest {
protected:
    PraiseTest() {
        PraiseLinks::showPraisePanel.Install([] { PraisePanel::Ins()->SetShow(); });
        PraiseLinks::showRewardPanel.Install([this](const std::vector<int>& kinds,
                                                    const std::vector<int>& ids,
                                                    const std::string& tag) {
            rewardKinds = kinds;
            rewardIds = ids;
            rewardTag = tag;
        });
        PraiseData::Instance()->Init();
        AnalyticsController::SetGameData(std::make_shared<SaveRecordAnalyticsData>());
    }
    // Null once the panel has closed, so a test that still needs the object takes the pointer
    // before the closing tap.
    eng::GameObject* Popup() {
        return PraisePanel::Live() ? PraisePanel::Live()->_obj.get() : nullptr;
    }
    bool Owns(int id) {
        auto& owned = *PersistentDataManager::Instance()->Data().unlockDressIDList;
        return std::find(owned.begin(), owned.end(), id) != owned.end();
    }
    bool IsNew(int id) {
        auto& marked = *PersistentDataManager::Instance()->Data().unlockNewDressIDList;
        return std::find(marked.begin(), marked.end(), id) != marked.end();
    }

    std::vector<int> rewardKinds, rewardIds;
    std::string rewardTag;
};

TEST_F(PraiseTest, FourOrMoreStarsPayTheRewardAndOpenTheStoreFewerOpenTheForm) {
    struct Case {
        int star;  // -1: submit without tapping
        bool rewarded;
    };
    // star counts from 0 while the nodes are named from 1: case 3 taps "star4", the lowest rating
    // that pays. With -1 nothing is tapped, and submitting then leads to the form just as a low
    // rating does.
    for (Case c : {Case{-1, false}, Case{0, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
        SCOPED_TRACE(c.star);
        rewardIds.clear();
        world->app().openedUrls.clear();
        // The form opened by the case before would still be live, and the check for a rewarded
        // case expects none.
        if (FeedBackPanel* form = FeedBackPanel::Live()) form->Hide();
        PraisePanel::Ins()->SetShow();
        eng::GameObject* popup = Popup();
        if (c.star >= 0) Tap(popup, "bg/ban/star" + std::to_string(c.star + 1));
        Tap(popup, "bg/revivalBtn");
        EXPECT_FALSE(PraisePanel::Live());
        EXPECT_EQ(FeedBackPanel::Live() != nullptr, !c.rewarded);
        EXPECT_EQ(world->app().openedUrls.size(), c.rewarded ? 1u : 0u);
        if (c.rewarded) {
            EXPECT_EQ(rewardIds, (std::vector<int>{100605, 101904}));
            EXPECT_EQ(rewardKinds, (std::vector<int>{9999, 9999}));
            EXPECT_EQ(rewardTag, "rate_us");
            EXPECT_TRUE(Owns(100605) && Owns(101904));
            EXPECT_TRUE(IsNew(100605) && IsNew(101904));
        } else {
            EXPECT_TRUE(rewardIds.empty());
        }
    }
}

TEST_F(PraiseTest, TappingAStarLightsItAndTheStarsBeforeIt) {
    PraisePanel::Ins()->SetShow();
    Tap(Popup(), "bg/ban/star3");
    EXPECT_EQ(PraisePanel::Live()->mCurStarNum, 2);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(
            Find(Popup(), "bg/ban/star" + std::to_string(i) + "/on")->gameObject()->activeSelf(),
            i <= 3)
            << i;
}

TEST_F(PraiseTest, ThePopupOpensOncePerInstallEvenWhenClosed) {
    PraiseData::Instance()->openPraise();
    ASSERT_TRUE(PraisePanel::Live());
    // The mark is written on opening, not on rating, so closing the popup unrated still uses up
    // its one showing.
    EXPECT_EQ(PraiseData::Instance()->isPareseed, "1");
    EXPECT_EQ(world->prefs().GetString(PraiseData::kPrefsKey), "1");
    Tap(Popup(), "bg/closeBtn");
    EXPECT_FALSE(PraisePanel::Live());

    PraiseData::Instance()->Init();  // a later launch reads the stored mark
    PraiseData::Instance()->openPraise();
    Step();
    EXPECT_FALSE(PraisePanel::Live());
}

// The self-contained star prompt: it counts as praised once it wakes; each star lights the
// stars up to it and closes the prompt, and from the fourth on asks for the store review.
TEST_F(PraiseTest, TheStarPromptAsksForTheReviewFromTheFourthStar) {
    int reviews = 0;
    AndroidNativePlatform::ReviewOpener() = [&] { ++reviews; };
    struct Case {
        int star;  // 0-based
        int reviews;
    };
    for (Case c : {Case{2, 0}, Case{3, 1}}) {
        SCOPED_TRACE(c.star);
        reviews = 0;
        // Reset in each pass, so the check after AddComponent proves that waking the prompt set
        // the flag.
        SDKLocalData::SetIsPraised(false);
        auto* prompt = eng::GameObject::CreateWith<eng::RectTransform>("Prompt");
        auto* bg = eng::GameObject::CreateWith<eng::RectTransform>("Bg", prompt->transform());
        auto* stars = eng::GameObject::Create("StarNode", bg->transform());
        std::vector<eng::GameObject*> lit;
        // The five stars, their "on" children and the NotNow button are all in place before the
        // component is added, because it wakes at once on an active object.
        for (int i = 0; i < 5; ++i) {
            auto* star = eng::GameObject::Create("star" + std::to_string(i), stars->transform());
            star->AddComponent<eng::Button>();
            lit.push_back(eng::GameObject::Create("on", star->transform()));
            lit.back()->SetActive(false);
        }
        eng::GameObject::Create("NotNow", bg->transform())->AddComponent<eng::Button>();
        prompt->AddComponent<IosPraisePanel>();
        EXPECT_TRUE(SDKLocalData::IsPraised());

        // The prompt is gone after the next step. A handle can still be asked whether its object
        // lives, which a raw pointer cannot.
        eng::Handle<eng::GameObject> alive = prompt;
        stars->transform()
            ->GetChild(c.star)
            ->gameObject()
            ->GetComponent<eng::Button>()
            ->onClick.Invoke();
        // Read before the step below, while the stars still exist: a tap on index 2 leaves 0 to 2
        // lit and 3 and 4 dark.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(lit[i]->activeSelf(), i <= c.star) << i;
        EXPECT_EQ(reviews, c.reviews);
        Step();
        EXPECT_FALSE(alive.IsAlive());
    }
}

TEST(PraiseDataTest, RewardIdsSkipWhatIsNotANumber) {
    testsupport::LogCapture logs;
    EXPECT_EQ(PraiseData::RewardIds("100605#101904"), (std::vector<int>{100605, 101904}));
    EXPECT_TRUE(PraiseData::RewardIds("").empty());
    EXPECT_EQ(PraiseData::RewardIds("7#x1#9"), (std::vector<int>{7, 9}));
    // The capture spans all three calls, so the one error belongs to "x1"; the empty list parses
    // without any.
    EXPECT_EQ(logs.Count(eng::LogLevel::Error), 1);
}

}  // namespace
