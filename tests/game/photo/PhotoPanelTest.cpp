/*
 * Runs one photo from capture to its end on a software-drawn scene and checks the pixels, the
 * stored record, the tips and the files. The constructor lays out a tiny studio whose positions
 * and colours the expectations are worked out from. Capture() hands that studio to PhotoCapture,
 * steps three frames and returns the live panel, or null if none opened. Tests then press the
 * panel's buttons through Tap() and read the outcome from the studio's call list, the album folder
 * or the hooks installed in PhotoLinks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/ImageHelper.h"
#include "engine/platform/StandIns.h"
#include "engine/render/Presenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/CommonData.h"
#include "game/data/DressRoleData.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/photo/MoveItem.h"
#include "game/photo/PhotoCapture.h"
#include "game/photo/PhotoLinks.h"
#include "game/photo/PhotoPanel.h"
#include "game/photo/PhotoStudio.h"
#include "game/ui/GameTipsPool.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

namespace plat = eng::platform;
namespace fs = std::filesystem;

// The studio in small: a photo layer with the doll holder and one sticker, one frame, and a
// record of what the capture asked of it.
class StandInStudio : public eng::Script, public PhotoStudio {
public:
    eng::Transform* layer = nullptr;
    eng::Transform* middle = nullptr;
    DressRoleData outfit;
    std::vector<std::string> calls;

    eng::Script* StudioScript() override { return this; }
    // Built afresh on each call, so the frame is the one shown at that moment. The outfit is
    // passed as a pointer to the member, so the composition must not outlive this component.
    PhotoLayout::Composition CurrentComposition() override {
        PhotoLayout::Composition c;
        c.photoLayer = layer;
        c.frame = PhotoLayout::ShownFrame(middle);
        c.sizeIndex = 0;
        c.bgId = 101;
        c.poseId = -1;
        c.outfit = &outfit;
        return c;
    }
    void PrepareCapture() override { calls.push_back("prepare"); }
    void ShowEditUI() override { calls.push_back("showEditUI"); }
    void CloseForDone() override { calls.push_back("closeForDone"); }
};

class PhotoPanelTest : public testsupport::FrameSceneTest {
protected:
    PhotoPanelTest() {
        // Points saved data at the temporary folder, which is where AlbumFiles() later counts the
        // pictures.
        world->app().persistentDataPath = data.path();
        plat::SetImageHelper(helper);
        // No direct write into the shared folder after both helper saves fail.
        plat::StandIns().settings().Set("/native/buildVersion", "33");
        eng::render::Presenter::Create(*world, eng::render::BackendKind::Software, 1080, 1920);
        StepFrames(15);
        auto* canvas = eng::GameObject::Find("Canvas")->transform();
        auto* root = Rect("PhotoMain", canvas, {1080, 1920}, {});
        studio = root->gameObject()->AddComponent<StandInStudio>();
        studio->layer = Rect("photoBan", root, {1080, 1920}, {});
        auto* doll = Rect("panel", studio->layer, {300, 600}, {0, -50});
        // Pure blue for the doll and pure red for the sticker let a single pixel tell which of the
        // two was drawn there.
        doll->gameObject()->AddComponent<eng::Image>()->SetColor({0, 0, 1, 1});
        doll->gameObject()->AddComponent<MoveItem>();
        // The sticker covers x 50 to 150 and y 50 to 150, which lies inside the doll's x -150 to
        // 150 and y -350 to 250. It is created after the doll and so drawn over it, and a red
        // pixel there also proves the drawing order.
        auto* sticker = Rect("PhotoMove1", studio->layer, {100, 100}, {100, 100});
        sticker->gameObject()->AddComponent<eng::Image>()->SetColor({1, 0, 0, 1});
        sticker->gameObject()->AddComponent<MoveItem>()->id = 2001;
        studio->middle = Rect("middle", root, {1080, 1920}, {});
        // The frame's centre is 40 above the layer's, so a height in the photo is the layer height
        // less 40: the doll's -50 becomes -90 and the sticker's 100 becomes 60.
        Rect("cut1", studio->middle, {540, 540}, {0, 40});
        studio->outfit.dressData()[1] = 2;
    }

    static eng::RectTransform* Rect(const std::string& name, eng::Transform* parent, eng::Vec2 size,
                                    eng::Vec2 pos) {
        auto* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
        auto* r = static_cast<eng::RectTransform*>(go->transform());
        r->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
        return r;
    }

    // Takes the photo and lets the end-of-frame read and its hand-over run.
    PhotoPanel* Capture() {
        // Callers check the result for null first, since a capture that goes straight to the feed
        // leaves no panel.
        PhotoCapture::CapturePhoto(*studio);
        StepFrames(3);
        return PhotoPanel::Live();
    }
    // Invokes the click handler directly, without a pointer event, so nothing lying over the
    // button matters. The path must name an existing object with a Button, as the lookups are used
    // without a check.
    static void Tap(PhotoPanel* p, const char* path) {
        p->gameObject()
            ->transform()
            ->Find(path)
            ->gameObject()
            ->GetComponent<eng::Button>()
            ->onClick.Invoke();
    }
    // Texts of the toast tips on screen.
    static std::vector<std::string> Tips() {
        std::vector<std::string> out;
        eng::Transform* load = eng::GameObject::Find("LoadCanvas")->transform();
        for (int i = 0; i < load->childCount(); ++i) {
            eng::Transform* c = load->GetChild(i);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test that also accepts names with a suffix. Inactive tips are skipped.
            if (c->gameObject()->activeSelf() && c->name().rfind("GameTips", 0) == 0)
                if (auto* t = c->Find("Text"))
                    out.push_back(t->gameObject()->GetComponent<eng::Text>()->text());
        }
        return out;
    }
    std::vector<std::string> AlbumFiles() {
        std::vector<std::string> out;
        std::error_code ec;
        // With the error code, a missing album folder gives an empty list instead of an exception.
        // The order of the entries is unspecified, so tests rely on the count.
        for (auto& e : fs::directory_iterator(data / "album", ec))
            out.push_back(e.path().filename());
        return out;
    }

    testsupport::TempDir data;
    // Kept here as well as installed on the platform, so that a test can make chosen saves fail
    // midway.
    std::shared_ptr<plat::StandInImageHelper> helper = std::make_shared<plat::StandInImageHelper>();
    StandInStudio* studio = nullptr;
};

TEST_F(PhotoPanelTest, TheCaptureReadsTheFrameIntoTheFinishedPhoto) {
    PhotoPanel* panel = Capture();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(studio->calls, std::vector<std::string>{"prepare"});
    ASSERT_TRUE(panel->texture);
    EXPECT_EQ(panel->texture->width, 540);
    EXPECT_EQ(panel->texture->height, 540);
    // The sticker at (100, 100) sits 60 above the frame's centre, 100 right of it.
    // Rows count from the top.
    const eng::Color sticker = panel->texture->GetPixel(270 + 100, 269 - 60);
    // The doll's centre is 90 below the frame's, hence row 269 + 90 = 359 in the middle column,
    // which the sticker does not reach.
    const eng::Color doll = panel->texture->GetPixel(270, 269 + 90);
    EXPECT_GT(sticker.r, 0.95f);
    EXPECT_LT(sticker.b, 0.05f);
    EXPECT_GT(doll.b, 0.95f);
    EXPECT_LT(doll.r, 0.05f);
    // Positions are stored in hundredths from the frame's centre: -90 becomes -9000, and the
    // sticker's (100, 60) becomes 10000#6000. The dressPath of 2 comes from the one outfit entry
    // set in the constructor.
    EXPECT_EQ(
        PhotoLayout::ToJson(*panel->record),
        R"({"id":0,"sizePath":0,"bgPath":101,"posePath":-1,"dressPath":"2","momentsInfo":null,)"
        R"("moveDataList":[{"index":0,"id":0,"pos":"0#-9000","scale":100},)"
        R"({"index":1,"id":2001,"pos":"10000#6000","scale":100}]})");
    EXPECT_TRUE(panel->panel->activeSelf());
    EXPECT_FALSE(panel->cutPanel->activeSelf());
    EXPECT_EQ(panel->front->sizeDelta(), (eng::Vec2{1103, 1103}));
    EXPECT_FALSE(UiManager::_instance->NoMask->activeSelf());  // the blocker is off again
    Tap(panel, "panel/closeBtn");
    EXPECT_EQ(PhotoPanel::Live(), nullptr);
    EXPECT_EQ(studio->calls, (std::vector<std::string>{"prepare", "showEditUI"}));
}

TEST_F(PhotoPanelTest, TheSuccessTipShowsOnlyWhenThePictureWasStored) {
    PhotoPanel* panel = Capture();
    ASSERT_NE(panel, nullptr);
    Tap(panel, "panel/saveBtn");
    EXPECT_EQ(Tips(), std::vector<std::string>{"Saved to the album."});
    ASSERT_EQ(AlbumFiles().size(), 1u);
    EXPECT_TRUE(AlbumFiles()[0].ends_with(".png"));
    // A second save in the same second keeps both files.
    Tap(panel, "panel/saveBtn");
    EXPECT_EQ(AlbumFiles().size(), 2u);
    StepFrames(120);  // the tips go

    // Both saves have to fail here, because one that succeeds would still store the picture.
    helper->Fail("SaveImageToPublicGallery");
    helper->Fail("SaveImageToPrivateDir");
    testsupport::LogCapture log;
    Tap(panel, "panel/saveBtn");
    EXPECT_EQ(Tips(), std::vector<std::string>{"Failed to save the picture."});
    // Still the two files from before, so the failed save left nothing behind in the album.
    EXPECT_EQ(AlbumFiles().size(), 2u);
    EXPECT_NE(PhotoPanel::Live(), nullptr);  // the screen stays open
}

TEST_F(PhotoPanelTest, ReleaseHandsTheRecordAndPhotoToThePostComposer) {
    std::shared_ptr<PhotoLinks::Record> handed;
    std::shared_ptr<eng::Sprite> sprite;
    std::function<void()> done;
    // The hook holds references to the three locals above, so it may run only while this test's
    // body does.
    PhotoLinks::MomentsAddSetShow.Install([&](std::shared_ptr<PhotoLinks::Record> r,
                                              std::shared_ptr<eng::Sprite> s,
                                              std::function<void()> d) {
        handed = std::move(r);
        sprite = std::move(s);
        done = std::move(d);
    });
    PhotoPanel* panel = Capture();
    ASSERT_NE(panel, nullptr);
    Tap(panel, "panel/releaseBtn");
    // Shared pointers compare by address, so this asks for the very same record and not an equal
    // copy.
    EXPECT_EQ(handed, panel->record);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture, panel->texture);
    ASSERT_TRUE(done);
    // Stands for the composer finishing. The studio is then closed for good, where the close
    // button would have brought its edit controls back.
    done();
    EXPECT_EQ(studio->calls, (std::vector<std::string>{"prepare", "closeForDone"}));
}

TEST_F(PhotoPanelTest, TheOOTDEntryGoesToTheFeedWithoutAPhoto) {
    struct Case {
        int mode;
        const char* look;
        bool submitted;
    };
    // Mode 6 and look B are both needed for the direct entry; the second and third cases change
    // one of them at a time.
    for (Case c : {Case{6, "B", true}, Case{6, "A", false}, Case{4, "B", false}}) {
        SCOPED_TRACE(std::to_string(c.mode) + c.look);
        DressManager::Instance()->panelType = c.mode;
        CommonData::Instance()->ootdShow = std::string(c.look);
        std::vector<std::shared_ptr<PhotoLinks::Record>> entries;
        std::vector<int> feedTabs;
        // The hooks are installed again in each round because they refer to that round's locals,
        // which are gone once it ends.
        PhotoLinks::AddPlayerOOTDMomentsData.Install(
            [&](std::shared_ptr<PhotoLinks::Record> r) { entries.push_back(std::move(r)); });
        PhotoLinks::SavePlayerMomentsData.Install([] {});
        PhotoLinks::MomentsPanel2SetShow.Install([&](int tab, bool) { feedTabs.push_back(tab); });
        // The number of own posts becomes the new record's id, so 3 is expected on both branches
        // below.
        PhotoLinks::OwnPostCount.Install([] { return 3; });
        int marks = 0;
        PhotoLinks::MarkOOTDPhoto.Install([&] { ++marks; });
        // The studio lives through all three rounds, unlike the entries and counters, so its list
        // must be emptied by hand.
        studio->calls.clear();
        PhotoPanel* panel = Capture();
        StepFrames(180);  // the curtain comes down and lifts
        if (c.submitted) {
            EXPECT_EQ(panel, nullptr);
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0]->id, 3);
            ASSERT_TRUE(entries[0]->momentsInfo);
            EXPECT_TRUE(entries[0]->momentsInfo->isPlayer);
            EXPECT_EQ(entries[0]->momentsInfo->tagPath, std::string("0"));  // no topic row
            EXPECT_EQ(PersistentDataManager::Instance()->Data().ootdMomentsID, 3);
            EXPECT_EQ(feedTabs, std::vector<int>{0});
            EXPECT_EQ(marks, 1);
            EXPECT_EQ(studio->calls, (std::vector<std::string>{"prepare", "closeForDone"}));
        } else {
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->record->id, 3);
            EXPECT_TRUE(entries.empty());
            EXPECT_EQ(marks, 0);
            // The panel has to be gone before the next round, or Live() could return this one
            // there.
            panel->Hide();
            Step();
        }
    }
}

}  // namespace
