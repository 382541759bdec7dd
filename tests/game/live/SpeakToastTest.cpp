// The viewers' comment stream on the headless scene with the real template, tables and
// terms: the five rows step by step, the comment each takes, AddFans after every wait, and
// what Hide leaves behind.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/EventCenter.h"
#include "game/live/SpeakToast.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

using Row = SpeakToast::SpeaKItem;
// The height a waiting row stands at. The tests below tell a free row from a placed one by
// comparing with it.
constexpr float kRest = Row::kRestY;

// Drives the comment stream by frame count. Start opens it, At moves to a moment after a numbered
// step, and the listener counts the AddFans events that went out on the way.
class SpeakToastTest : public testsupport::FrameSceneTest {
protected:
    // The listener is added before a stream can start, so the counter misses no event of the test.
    SpeakToastTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        GlobalExcelData::LoadConfigDataTable();
        EventCenter::AddListener(FunctionType::AddFans, fansListener);
        StepFrames(30);
    }
    // The listener captures this fixture and EventCenter is reached through static calls, so it
    // has to be taken out before the fixture dies. A later event would otherwise call into a
    // destroyed test.
    ~SpeakToastTest() override { EventCenter::RemoveListener(FunctionType::AddFans, fansListener); }

    // Starts a stream; its first step comes a frame later.
    SpeakToast* Start() {
        SpeakToast* s = SpeakToast::Ins();
        s->SetShow();
        // At counts from the start of the stream, so its frame count goes back to zero together
        // with the stream.
        frames_ = 0;
        return s;
    }
    // Runs the stream to `seconds` after its step `step` (1 the first comment). Steps come
    // every 300 frames; a moment clear of the step itself is asked for.
    void At(int step, double seconds) {
        // The leading 1 is the frame the first step waits for, and 300 frames are 5 s at 60 a
        // second. At(2, 0.6) gives 1 + 300 + 36 = 337, and At(1, 0.1) gives 7.
        const int target = 1 + (step - 1) * 300 + static_cast<int>(seconds * 60 + 0.5);
        // Time only runs forward, so the moments of one stream must be asked for in rising order.
        // A failure here returns from At alone; the calling test carries on.
        ASSERT_GE(target, frames_);
        StepFrames(target - frames_);
        frames_ = target;
    }
    // The rows' local heights.
    static std::vector<float> Heights(SpeakToast* s) {
        std::vector<float> out;
        for (const auto& row : s->items) out.push_back(row->GetTransform()->localPosition().y);
        return out;
    }
    static float Alpha(const Row& row) {
        return row._obj->GetComponent<eng::CanvasGroup>()->alpha();
    }
    static std::string TextOf(const Row& row, const char* path) {
        return row._obj->transform()->Find(path)->gameObject()->GetComponent<eng::Text>()->text();
    }

    int frames_ = 0;
    int fans = 0;
    // Kept as a member so that the destructor hands RemoveListener the same delegate the
    // constructor added.
    Delegate<> fansListener = Delegate<>::Lambda([this] { ++fans; });
};

TEST_F(SpeakToastTest, FiveRowsJoinOnePerStepRiseAndFadeAtTheTop) {
    SpeakToast* s = Start();
    ASSERT_EQ(s->items.size(), 5u);
    for (float y : Heights(s)) EXPECT_EQ(y, kRest);
    // Where each row rests 0.6 s after each step (the move takes 0.5 s, a fade too).
    const std::vector<std::array<float, 5>> expected = {
        {51, kRest, kRest, kRest, kRest},  // step 1: row 0 only, its first comment
        {143, 51, kRest, kRest, kRest},    // step 2: rows 0 and 1
        {235, 143, 51, kRest, kRest},     {327, 235, 143, 51, kRest},
        {kRest, 327, 235, 143, 51},  // step 5: row 0 rose above the top and faded
        {51, kRest, 327, 235, 143},  // step 6: row 0 takes a new comment
        {143, 51, kRest, 327, 235},
    };
    // A row is free before its first comment and again once it has faded. At step 5 that is row 0,
    // at step 6 row 1, while row 0 is already back in use.
    const std::vector<std::array<bool, 5>> inUse = {
        {true, false, false, false, false}, {true, true, false, false, false},
        {true, true, true, false, false},   {true, true, true, true, false},
        {false, true, true, true, true},    {true, false, true, true, true},
        {true, true, false, true, true},
    };
    for (size_t step = 0; step < expected.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step + 1));
        // At 0.6 s both the 0.5 s move and a fade are over, so the heights can be compared with
        // resting places, which lie 92 apart from 51 up to 327.
        At(static_cast<int>(step) + 1, 0.6);
        // The counter follows the number of steps up to the five rows and then stays there: step 3
        // gives 3, step 7 gives 5.
        EXPECT_EQ(s->UiId, static_cast<int>(std::min<size_t>(step + 1, 5)));
        const std::vector<float> heights = Heights(s);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(heights[i], expected[step][i], 0.01f) << "row " << i;
            EXPECT_EQ(s->items[i]->isuse, inUse[step][i]) << "row " << i;
            // A row that has just faded counts too: its alpha is back at 1 by now, ready for the
            // next comment.
            EXPECT_EQ(Alpha(*s->items[i]), 1.f) << "row " << i;
        }
    }
}

TEST_F(SpeakToastTest, ARowFadesOnItsFifthStepAndComesBackFree) {
    SpeakToast* s = Start();
    // Half way between two steps nothing moves, so row 0 can be read at rest in the top place.
    At(4, 2.5);
    const Row& row0 = *s->items[0];
    EXPECT_NEAR(row0.GetLocolPos().y, 327, 0.01f);
    At(5, 0.25);  // into the fifth step's fade
    // The row stays in use until its fade ends; freed earlier, it could be handed a new comment
    // while still on screen.
    EXPECT_TRUE(row0.isuse);
    EXPECT_GT(Alpha(row0), 0.f);
    EXPECT_LT(Alpha(row0), 1.f);
    EXPECT_GT(row0.GetLocolPos().y, 327.f);
    At(5, 0.75);
    EXPECT_FALSE(row0.isuse);
    // The step count starts over with the row. Left at its old value, the next comment would fade
    // too early.
    EXPECT_EQ(row0.steps, 0);
    EXPECT_EQ(row0.GetLocolPos().x, Row::kRestX);
    EXPECT_EQ(row0.GetLocolPos().y, kRest);
}

TEST_F(SpeakToastTest, ACommentShowsAnAvatarANameAndATermOfTheList) {
    SpeakToast* s = Start();
    At(1, 0.1);
    const Row& row = *s->items[0];
    ASSERT_TRUE(row.isuse);
    std::vector<std::string> texts;
    // The comment is drawn at random, so the test accepts any of the twenty terms 8001 to 8020,
    // both ends included.
    for (int id = 8001; id <= 8020; ++id)
        texts.push_back(eng::Localization::Translate(std::to_string(id)));
    EXPECT_NE(std::find(texts.begin(), texts.end(), TextOf(row, "Value")), texts.end())
        << TextOf(row, "Value");
    const std::string name = TextOf(row, "name");
    // Two characters at least: the colon checked next and something in front of it.
    ASSERT_GE(name.size(), 2u);
    EXPECT_EQ(name.back(), ':');
    const auto* head =
        row._obj->transform()->Find("headImg")->gameObject()->GetComponent<eng::Image>();
    ASSERT_TRUE(head->sprite());
    const std::string avatar = head->sprite()->name;
    ASSERT_EQ(avatar.rfind("avatar", 0), 0u) << avatar;
    // "avatar" has six characters, so the rest of the sprite name is the number: "avatar12" gives
    // 12. The prefix check above has to come first, as stoi throws on text without a number.
    const int id = std::stoi(avatar.substr(6));
    EXPECT_GE(id, 1);
    EXPECT_LE(id, 20);
    EXPECT_FALSE(row._obj->transform()->Find("emojiBan")->gameObject()->activeSelf());
}

TEST_F(SpeakToastTest, ALongCommentBreaksIntoLinesAndTheRowGrows) {
    SpeakToast* s = Start();
    At(1, 0.1);
    // Row 1 is still free after the first step, so filling it by hand does not disturb row 0,
    // which is on its way up.
    Row& row = *s->items[1];
    const float oneLine = row.GetRectTransfrom()->sizeDelta().y;
    // 20046: 74 characters.
    row.SetItem("20046");
    const std::string text = TextOf(row, "Value");
    const std::string plain = eng::Localization::Translate("20046");
    ASSERT_EQ(plain.size(), 74u);
    // The lines hold 28, 27 and the remaining 19 characters, 74 together, so the breaks are added
    // between characters and none is lost.
    EXPECT_EQ(text, plain.substr(0, 28) + "\n" + plain.substr(28, 27) + "\n" + plain.substr(55));
    EXPECT_GT(row.GetRectTransfrom()->sizeDelta().y, oneLine * 1.5f);
}

TEST_F(SpeakToastTest, AnEmojiTakesThePlaceOfTheText) {
    SpeakToast* s = Start();
    At(1, 1);
    // Called by hand between two steps, this takes the next free row, raises UiId from 1 to 2 and
    // sends one AddFans itself. The stream's own first event is not due until the second step.
    s->AddSpeakToast("2", 2);
    const Row& row = *s->items[1];
    EXPECT_TRUE(row.isuse);
    EXPECT_FALSE(row._obj->transform()->Find("Value")->gameObject()->activeSelf());
    EXPECT_TRUE(row._obj->transform()->Find("emojiBan")->gameObject()->activeSelf());
    const auto* image =
        row._obj->transform()->Find("emojiBan/Image")->gameObject()->GetComponent<eng::Image>();
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name, "2");
    EXPECT_EQ(s->UiId, 2);
    EXPECT_EQ(fans, 1);
}

TEST_F(SpeakToastTest, AddFansGoesOutAfterEveryWait) {
    Start();
    // The first comment sends no AddFans; the event comes with each later step, so the count runs
    // one behind the steps.
    At(1, 4.9);
    EXPECT_EQ(fans, 0);
    At(2, 0.1);
    EXPECT_EQ(fans, 1);
    At(2, 4.9);
    EXPECT_EQ(fans, 1);
    At(3, 0.1);
    EXPECT_EQ(fans, 2);
}

TEST_F(SpeakToastTest, HideEndsTheStreamEvenMidFadeAndANewOneStartsReset) {
    SpeakToast* s = Start();
    At(5, 0.25);  // row 0 fading on the fifth step
    ASSERT_LT(Alpha(*s->items[0]), 1.f);
    // A handle does not keep the object alive, so it can be asked after Hide whether the row is
    // gone.
    eng::Handle<eng::GameObject> row0 = s->items[0]->_obj;
    const int before = fans;
    s->Hide();
    EXPECT_EQ(SpeakToast::Live(), nullptr);
    // Two full step lengths, in which a routine that survived Hide would have sent more events.
    StepFrames(2 * 300);
    EXPECT_FALSE(row0.IsAlive());
    EXPECT_EQ(fans, before);  // no routine left

    SpeakToast* again = Start();
    EXPECT_EQ(again->UiId, 0);
    for (const auto& row : again->items) {
        EXPECT_FALSE(row->isuse);
        EXPECT_EQ(row->steps, 0);
        EXPECT_EQ(Alpha(*row), 1.f);
        EXPECT_EQ(row->GetLocolPos().y, kRest);
    }
    At(1, 0.1);
    EXPECT_TRUE(again->items[0]->isuse);
}

TEST_F(SpeakToastTest, ASecondStartBeginsAgainWithOneStream) {
    SpeakToast* s = Start();
    At(3, 1);
    s->SetShow();
    for (float y : Heights(s)) EXPECT_EQ(y, kRest);
    EXPECT_EQ(s->UiId, 0);
    const int before = fans;
    // SetShow was called directly, so the frame count must be reset here as Start does it. It
    // stands at 661 from At(3, 1), and At(1, 0.6) asks for 37, which At would refuse.
    frames_ = 0;
    At(1, 0.6);
    EXPECT_EQ(s->UiId, 1);
    EXPECT_NEAR(s->items[0]->GetLocolPos().y, 51, 0.01f);
    At(2, 0.1);
    EXPECT_EQ(fans, before + 1);  // one routine, not two
    EXPECT_EQ(s->UiId, 2);
}

TEST_F(SpeakToastTest, HidingWithoutAStreamLeavesNothing) {
    // Ins makes the toast without starting a stream, so Hide has to cope with no routine running.
    SpeakToast::Ins()->Hide();
    StepFrames(2);
    EXPECT_EQ(SpeakToast::Live(), nullptr);
    EXPECT_EQ(eng::GameObject::Find("SpeakToast"), nullptr);
}

}  // namespace
