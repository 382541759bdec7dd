/*
 * Tests the feedback form on two levels. The rules for the contact text, the layout and the advice
 * are called as plain functions with tables of cases, while the other tests open the form in a
 * scene, fill it in and submit it. A submit shows exactly one tip in each case tested: for missing
 * advice, for a failed upload or for a sent form. Only the sent form closes; the other two leave
 * it open with what was typed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/feedback/FeedBackPanel.h"
#include "game/services/DeviceUtils.h"
#include "game/services/SDKID.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/ServicesSceneFixture.h"

namespace {

// The filled inputs are joined in a fixed order with no separator, each followed by its label in
// brackets. An empty one leaves no trace, so \"fb.me\" and \"555\" give
// \"fb.me(Facebook)555(Phone)\".
TEST(FeedBackRulesTest, ContactTextNamesEachFilledInput) {
    struct Case {
        std::string facebook, email, phone, expected;
    };
    for (const Case& c : std::vector<Case>{
             {"", "", "", ""},
             {"", "me@mail.example", "", "me@mail.example(Email)"},
             {"fb.me", "", "555", "fb.me(Facebook)555(Phone)"},
             {"a", "b", "c", "a(Facebook)b(Email)c(Phone)"},
         }) {
        EXPECT_EQ(FeedBackPanel::ContactText(c.facebook, c.email, c.phone), c.expected);
    }
}

TEST(FeedBackRulesTest, LayoutRootAndScaleFollowTheScreen) {
    struct Case {
        float width, height;
        bool horizontal;
        float scale;
    };
    // The wider side decides the root. The scale follows the shape and not the direction: 1920 to
    // 1200 is 1.6 either way round and gives 0.9, while the longer shapes, from about 1.78, keep
    // 1.
    for (Case c :
         {Case{1920, 1200, true, 0.9f}, Case{1080, 1920, false, 1}, Case{1080, 2340, false, 1},
          Case{1200, 1920, false, 0.9f}, Case{2340, 1080, true, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        FeedBackPanel::Layout layout = FeedBackPanel::LayoutFor(c.width, c.height);
        EXPECT_EQ(layout.horizontal, c.horizontal);
        EXPECT_NEAR(layout.scale, c.scale, 1e-5);
    }
}

TEST(FeedBackRulesTest, AdviceNeedsACharacterOtherThanTheSpace) {
    EXPECT_FALSE(FeedBackPanel::HasAdvice(""));
    EXPECT_FALSE(FeedBackPanel::HasAdvice("   "));
    EXPECT_TRUE(FeedBackPanel::HasAdvice("  a  "));
    // Only the space itself is discounted; a tab counts as advice.
    EXPECT_TRUE(FeedBackPanel::HasAdvice("\t"));
}

class FeedBackTest : public servicestest::ServicesSceneTest {
protected:
    FeedBackPanel* Open() {
        FeedBackPanel* form = FeedBackPanel::Ins();
        form->SetShow();
        return form;
    }
    // The root of the layout in use, so the paths in the tests hold for whichever one the form has
    // picked.
    eng::GameObject* Root() { return FeedBackPanel::Live()->layoutRoot.get(); }
    void Type(const std::string& path, const std::string& text) {
        Find(Root(), path)->gameObject()->GetComponent<eng::InputField>()->SetText(text);
    }
};

TEST_F(FeedBackTest, LandscapeUsesTheHorizontalRootScaledDown) {
    // Set before the form opens, so that the form is laid out for this size.
    eng::Screen::SetResolution(1920, 1200);
    FeedBackPanel* form = Open();
    eng::GameObject* screen = form->_obj.get();
    EXPECT_TRUE(Find(screen, "HorizontalRoot")->gameObject()->activeSelf());
    EXPECT_FALSE(Find(screen, "VerticalRoot")->gameObject()->activeSelf());
    EXPECT_NEAR(Find(screen, "HorizontalRoot")->localScale().x, 0.9f, 1e-5);
    // The resolution is static and would carry over into the tests that follow.
    eng::Screen::SetResolution(1080, 1920);
}

TEST_F(FeedBackTest, CounterAndTypeToggles) {
    FeedBackPanel* form = Open();
    auto* count = Find(Root(), "AdviceRoot/CountText")->gameObject()->GetComponent<eng::Text>();
    EXPECT_EQ(count->text(), "0/240");
    Type("AdviceRoot/AdviceInput", "好玩 ok");
    // The counter goes by characters and not bytes: two Chinese ones, a space and two letters make
    // 5, though they take 9 bytes in UTF-8.
    EXPECT_EQ(count->text(), "5/240");

    Tap(Root(), "AdviceRoot/AdviceBan/BugToggle");
    EXPECT_EQ(form->feedbackType, 4);
    auto label = [&](const char* toggle) {
        return Find(Root(), std::string("AdviceRoot/AdviceBan/") + toggle + "/Label")
            ->gameObject()
            ->GetComponent<eng::Text>()
            ->color();
    };
    // Choosing one type has to repaint all three labels, so the two others are checked as well.
    EXPECT_EQ(label("BugToggle"), form->selectColor);
    EXPECT_EQ(label("ImproveToggle"), form->unselectColor);
    EXPECT_EQ(label("OtherToggle"), form->unselectColor);
}

TEST_F(FeedBackTest, EmptyAdviceGivesTheTipAndSendsNothing) {
    Open();
    // Three spaces, which HasAdvice rejects, so the submit stops before any upload starts.
    Type("AdviceRoot/AdviceInput", "   ");
    Tap(Root(), "SubmitBtn");
    EXPECT_EQ(tips, std::vector<int>{FeedBackPanel::kEmptyAdviceTip});
    EXPECT_FALSE(FeedBackPanel::Live()->IsUploading());
    EXPECT_TRUE(FeedBackPanel::Live());
}

TEST_F(FeedBackTest, AFailedUploadShowsTheFailureAndKeepsTheForm) {
    testsupport::LogCapture logs;
    SDKID::domainName = "not a host";  // the submit answers (false, "") on a later frame
    FeedBackPanel* form = Open();
    Type("AdviceRoot/AdviceInput", "the shoes do not fit");
    form->OnSubmitClick();
    EXPECT_TRUE(form->IsUploading());
    form->OnSubmitClick();  // refused while the first is under way
    Step();
    // A single error and a single tip show that the second click started no upload of its own.
    EXPECT_EQ(logs.Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(tips, std::vector<int>{FeedBackPanel::kFailedTip});
    // Has to stop the test on failure, since the next line uses the form through a plain pointer.
    ASSERT_TRUE(FeedBackPanel::Live());
    EXPECT_FALSE(form->IsUploading());
}

TEST_F(FeedBackTest, ASentFormShowsTheThanksAndCloses) {
    testsupport::LoopbackHttpServer server;
    server.Queue(
        {testsupport::LoopbackHttpServer::Action::Reply, 200, "{\"code\":200,\"msg\":\"ok\"}"});
    DeviceUtils::TestBaseUrl = server.base();
    SDKID::ProjectId = "0123456789abcdef0123456789ABCDEF";
    testsupport::LogCapture logs;  // the client logs each attempt's address
    Open();
    Type("AdviceRoot/AdviceInput", "more dresses please");
    Type("InfoRoot/Email/InputField", "me@mail.example");
    Tap(Root(), "SubmitBtn");
    // The answer comes over a real socket, so the number of frames is not known; the tip marks its
    // arrival.
    testsupport::StepUntil(*world, [&] { return !tips.empty(); });
    EXPECT_EQ(tips, std::vector<int>{FeedBackPanel::kSentTip});
    // The form may need one more frame after the tip before it is gone.
    Step();
    EXPECT_FALSE(FeedBackPanel::Live());
    ASSERT_EQ(server.Requests().size(), 1u);
    // Ties the typed address to the request: it arrives in the form that ContactText gives it.
    EXPECT_NE(server.Requests()[0].body.find("me@mail.example(Email)"), std::string::npos);
    // Static as well; left set, it would send later tests to a server that has ended.
    DeviceUtils::TestBaseUrl.clear();
}

}  // namespace
