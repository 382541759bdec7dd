/*
 * Opens the tips dialog in a frame-stepped scene, taps its buttons and checks which of the two
 * actions each SetShow form runs. A test takes the dialog from Ins(), fills it with SetShow and
 * taps a child found by path; Live() turning null afterwards shows that it closed. Child and
 * TextAt go through Live(), so they can be used only while a dialog is up.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/overlays/GeneralTips.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

class GeneralTipsTest : public testsupport::FrameSceneTest {
protected:
    eng::Transform* Child(const char* path) {
        return GeneralTips::Live()->_obj->transform()->Find(path);
    }
    std::string TextAt(const char* path) {
        return Child(path)->gameObject()->GetComponent<eng::Text>()->text();
    }
    // Taps the button's centre through the event system, once the opening pop is over.
    void Tap(const char* path) {
        StepFrames(30);
        eng::Vec3 p = Child(path)->position();
        eng::EventSystem::current()->Click({p.x, p.y});
        Step();
    }
};

TEST_F(GeneralTipsTest, YesRunsItsActionWhileTheDialogIsStillUp) {
    GeneralTips* dialog = GeneralTips::Ins();
    EXPECT_EQ(GeneralTips::Ins(), dialog);  // one at a time
    bool sawDialog = false;
    int no = 0;
    // The yes action inspects the dialog from inside its own call, so sawDialog becomes true only
    // if the action runs before the dialog is taken down.
    dialog->SetShow(
        90101, 90102, 90102, 90103,
        [&] { sawDialog = GeneralTips::Live() == dialog && dialog->_obj->activeSelf(); },
        [&] { ++no; });
    EXPECT_EQ(TextAt("bg/Text"), "Yes");
    EXPECT_EQ(TextAt("bg/titleText"), "Tip");
    EXPECT_EQ(TextAt("bg/noBtn/Text"), "No");
    Tap("bg/yesBtn");
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(no, 0);
    EXPECT_FALSE(GeneralTips::Live());
    EXPECT_TRUE(UiManager::_instance->PanelDic.empty());
    EXPECT_FALSE(eng::GameObject::Find("UICanvas/GeneralTips"));
}

TEST_F(GeneralTipsTest, CloseRunsTheNoActionOnlyInTheSixArgumentForm) {
    int no = 0;
    GeneralTips::Ins()->SetShow(90101, 90101, 90102, 90103, {}, [&] { ++no; });
    Tap("bg/closeBtn");
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(GeneralTips::Live());

    // In the three-argument form the close button dismisses without running the no action, so the
    // count stays at 1; the no button of the same form then raises it to 2.
    GeneralTips::Ins()->SetShow(90101, {}, [&] { ++no; });
    Tap("bg/closeBtn");
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(GeneralTips::Live());

    GeneralTips::Ins()->SetShow(90101, {}, [&] { ++no; });
    Tap("bg/noBtn");
    EXPECT_EQ(no, 2);
}

TEST_F(GeneralTipsTest, TheOneButtonFormOffersOnlyTheInertVideoButton) {
    int yes = 0;
    GeneralTips::Ins()->SetShow(90101, 90103, 90102, [&] { ++yes; });
    EXPECT_FALSE(Child("bg/yesBtn")->gameObject()->activeSelf());
    EXPECT_TRUE(Child("bg/videoBtn")->gameObject()->activeSelf());
    Tap("bg/videoBtn");
    EXPECT_TRUE(GeneralTips::Live());
    EXPECT_EQ(yes, 0);
}

}  // namespace
