// The photo studio's item list through real taps: the cells' marks, the unlocks by reward
// request, gems and rental with what each saves, the preview of a locked item and how a
// tab change or a capture ends it, and the pool of cells.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/data/CurrencyData.h"
#include "game/dress/DressPanel.h"
#include "game/photo/PhotoPanel.h"
#include "game/time/TimeTool.h"
#include "tests/game/photo/PhotoMainFixture.h"

namespace {

using phototest::PhotoMainTest;

class PhotoItemTest : public PhotoMainTest {
protected:
    explicit PhotoItemTest(bool draw = false) : PhotoMainTest(1080, 1920, draw) {}
    static DressManager& dm() { return *DressManager::Instance(); }
    static PersistentDataJson& record() { return PersistentDataManager::Instance()->Data(); }
    std::string Stored() {
        world->prefs().Commit();
        return world->prefs().GetString("PersistentData", "");
    }
    static bool Mark(int id, const char* mark) {
        return Visible(Cells() + std::to_string(id) + "/" + mark);
    }
    static int Diamonds() { return CurrencyData::Instance()->Get(CurrencyType::Diamond); }
};

TEST_F(PhotoItemTest, CellsShowTheirUnlockKindRentalAndOwnership) {
    struct Case {
        int tab, id;
        bool coin, video;
    };
    PhotoMain* s = Open();
    const Case cases[] = {
        {PhotoMain::kBgTab, 101, false, false},       {PhotoMain::kBgTab, 105, false, true},
        {PhotoMain::kBgTab, 108, true, false},        {PhotoMain::kBgTab, 111, false, false},
        {PhotoMain::kPoseTab, 1001, false, false},    {PhotoMain::kPoseTab, 1004, false, true},
        {PhotoMain::kPoseTab, 1006, true, false},     {PhotoMain::kPoseTab, 1008, false, false},
        {PhotoMain::kStickerTab, 2001, false, false}, {PhotoMain::kStickerTab, 2003, false, true},
        {PhotoMain::kStickerTab, 2004, true, false},  {PhotoMain::kStickerTab, 2008, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        s->OnTypeClick(c.tab);
        EXPECT_EQ(Mark(c.id, "coinBtn"), c.coin);
        EXPECT_EQ(Mark(c.id, "videoBtn"), c.video);
        EXPECT_FALSE(Mark(c.id, "rentBan"));
        EXPECT_FALSE(Mark(c.id, "like"));  // outside the OOTD look
    }
    // Rows the list hides have no cell; frame sizes have three and no marks.
    s->OnTypeClick(PhotoMain::kStickerTab);
    EXPECT_FALSE(Visible(Cells() + "2027"));
    s->OnTypeClick(PhotoMain::kSizeTab);
    EXPECT_EQ(s->photoItemList.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Mark(i, "coinBtn") || Mark(i, "videoBtn") || Mark(i, "suo"));

    // Rented: the badge replaces the gem mark, never the reward mark; owned: no marks.
    dm().AddRentalDress(2004);
    dm().AddRentalDress(2003);
    dm().AddUnlockDress(2006, false);
    s->OnTypeClick(PhotoMain::kStickerTab);
    EXPECT_TRUE(Mark(2004, "rentBan"));
    EXPECT_FALSE(Mark(2004, "coinBtn"));
    EXPECT_EQ(At(Cells() + "2004/rentBan/Text")->GetComponent<eng::Text>()->text(), "12h 0m");
    EXPECT_TRUE(Mark(2003, "rentBan"));
    EXPECT_TRUE(Mark(2003, "videoBtn"));
    EXPECT_FALSE(Mark(2006, "coinBtn"));
    // An expired rental gives the gem mark back at the next refresh.
    record().rentalDressExpireDict->insert_or_assign(2004,
                                                     TimeTool::GetCurrentLocalTimeStamp() - 1);
    s->InitItemScroll();
    EXPECT_FALSE(Mark(2004, "rentBan"));
    EXPECT_TRUE(Mark(2004, "coinBtn"));

    // Pooled cells taken for frame sizes drop every mark: a gem cell and a rented one.
    eng::GameObject* gemCell = At(Cells() + "2004");
    eng::GameObject* rentedCell = At(Cells() + "2003");
    ASSERT_TRUE(Mark(2003, "rentBan"));
    s->dressTypeIndex = PhotoMain::kSizeTab;
    gemCell->GetComponent<PhotoItem>()->InitItem(gemCell->transform(), 1);
    rentedCell->GetComponent<PhotoItem>()->InitItem(rentedCell->transform(), 2);
    for (int i : {1, 2})
        EXPECT_FALSE(Mark(i, "coinBtn") || Mark(i, "videoBtn") || Mark(i, "rentBan"));
}

TEST_F(PhotoItemTest, TheOOTDLookMarksTheTopicsStickers) {
    DressLinks::ootdRankPhase.Install([] { return 2; });
    PhotoMain* s = Open("B");
    s->OnTypeClick(PhotoMain::kStickerTab);
    for (int id : {2015, 2016, 2025}) EXPECT_TRUE(Mark(id, "like")) << id;
    EXPECT_FALSE(Mark(2001, "like"));
}

TEST_F(PhotoItemTest, ARewardRequestOwnsTheItemSavesAndApplies) {
    PhotoMain* s = Open();
    s->OnTypeClick(PhotoMain::kStickerTab);
    Tap(Cells() + "2003/videoBtn");
    StepFrames(3);
    EXPECT_TRUE(dm().IsUnlockDress(2003));
    EXPECT_FALSE(Mark(2003, "videoBtn"));
    EXPECT_NE(Stored().find("2003"), std::string::npos);
    ASSERT_GE(s->itemIndex, 1);
    EXPECT_EQ(Element(s->itemIndex)->id, 2003);
    // The same on the pose tab: the pose is put on.
    s->OnTypeClick(PhotoMain::kPoseTab);
    Tap(Cells() + "1004/videoBtn");
    StepFrames(3);
    EXPECT_TRUE(dm().IsUnlockDress(1004));
    EXPECT_EQ(s->poseId, 1004);
}

TEST_F(PhotoItemTest, GemsBuyForGoodAndAShortPurseChangesNothing) {
    PhotoMain* s = Open();
    s->OnTypeClick(PhotoMain::kStickerTab);
    const int before = Diamonds();
    Tap(Cells() + "2004/coinBtn");
    EXPECT_TRUE(Visible("rentVideoBan"));
    EXPECT_EQ(At("rentVideoBan/title")->GetComponent<eng::Text>()->text(),
              "Unlock for 20 diamonds?");
    EXPECT_EQ(At("rentVideoBan/coinBtn/Text")->GetComponent<eng::Text>()->text(), "20");
    // The locked sticker shows as a preview meanwhile.
    ASSERT_GE(s->itemIndex, 1);
    EXPECT_EQ(Element(s->itemIndex)->id, 2004);
    Tap("rentVideoBan/coinBtn");
    EXPECT_FALSE(Visible("rentVideoBan"));
    EXPECT_EQ(Diamonds(), before - 20);
    EXPECT_TRUE(dm().IsUnlockDress(2004));
    EXPECT_NE(Stored().find("2004"), std::string::npos);
    EXPECT_FALSE(Mark(2004, "coinBtn"));
    EXPECT_EQ(s->GetRectCount(), 1);  // the bought sticker stays

    CurrencyData::Instance()->Spend(CurrencyType::Diamond, Diamonds() - 10);
    Tap(Cells() + "2006/coinBtn");
    Tap("rentVideoBan/coinBtn");
    EXPECT_TRUE(Visible("rentVideoBan"));
    EXPECT_EQ(Diamonds(), 10);
    EXPECT_FALSE(dm().IsUnlockDress(2006));
}

TEST_F(PhotoItemTest, ARentalRunsTwelveHoursAndIsSavedAtOnce) {
    PhotoMain* s = Open();
    s->OnTypeClick(PhotoMain::kBgTab);
    const std::string stored = Stored();
    Tap(Cells() + "109/coinBtn");
    EXPECT_EQ(s->bgId, 109);  // previewed
    Tap("rentVideoBan/videoBtn");
    StepFrames(3);
    EXPECT_FALSE(Visible("rentVideoBan"));
    EXPECT_TRUE(dm().IsRentalDressValid(109));
    EXPECT_EQ(record().gameStatistical->rentalDressCount, 1);
    EXPECT_TRUE(Mark(109, "rentBan"));
    EXPECT_EQ(s->bgId, 109);
    EXPECT_NE(Stored(), stored);
    EXPECT_NE(Stored().find("\"rentalDressExpireDict\":{\"109\":"), std::string::npos) << Stored();
    // A tab change keeps what is rented.
    s->OnTypeClick(PhotoMain::kPoseTab);
    EXPECT_EQ(s->bgId, 109);
}

TEST_F(PhotoItemTest, ATabChangeEndsThePreviewOfTheTabLeft) {
    PhotoMain* s = Open();
    // Pose: back to the first pose, even though the doll had none before.
    s->OnTypeClick(PhotoMain::kPoseTab);
    EXPECT_EQ(s->poseId, -1);
    Tap(Cells() + "1006/coinBtn");
    EXPECT_EQ(s->poseId, 1006);
    s->OnTypeClick(PhotoMain::kStickerTab);
    EXPECT_EQ(s->poseId, 1001);
    EXPECT_FALSE(Visible("rentVideoBan"));
    // Background: back to background 1.
    s->OnTypeClick(PhotoMain::kBgTab);
    Tap(Cells() + "110/coinBtn");
    EXPECT_EQ(s->bgId, 110);
    s->OnTypeClick(PhotoMain::kSizeTab);
    EXPECT_EQ(s->bgId, 1);
    // Sticker: the previewed sticker goes, even when the player selected another meanwhile.
    s->OnTypeClick(PhotoMain::kStickerTab);
    Tap(Cells() + "2001/clickBtn");
    const int free = s->itemIndex;
    Tap(Cells() + "2012/coinBtn");
    s->UpdateItemUI(free);
    s->OnTypeClick(PhotoMain::kBgTab);
    ASSERT_EQ(s->GetRectCount(), 1);
    EXPECT_EQ(Element(free)->id, 2001);
    EXPECT_TRUE(Element(free)->gameObject()->activeSelf());
    // A cell tap with the popup open drops the previewed sticker, not the selection.
    s->OnTypeClick(PhotoMain::kStickerTab);
    Tap(Cells() + "2012/coinBtn");
    s->UpdateItemUI(0);
    Tap(Cells() + "2002/clickBtn");
    EXPECT_FALSE(Visible("rentVideoBan"));
    EXPECT_EQ(s->GetRectCount(), 2);
    for (size_t k = 1; k < s->moveRectList.size(); ++k) {
        MoveItem* m = Element(static_cast<int>(k));
        if (m->gameObject()->activeSelf()) {
            EXPECT_NE(m->id, 2012);
        }
    }
}

TEST_F(PhotoItemTest, ACaptureNeverRecordsAPreview) {
    PhotoMain* s = Open();
    s->OnTypeClick(PhotoMain::kBgTab);
    Tap(Cells() + "108/coinBtn");
    s->PrepareCapture();
    EXPECT_EQ(s->CurrentComposition().bgId, 1);
    EXPECT_FALSE(Visible("rentVideoBan"));
    s->ShowEditUI();
    // A gem-priced template brings a locked background; both go before the picture.
    s->OnTypeClick(PhotoMain::kTemplateTab);
    s->OnTemplateClick(10004);  // the list's tab is hidden in this look; applied directly
    EXPECT_EQ(s->bgId, 108);
    s->OnPoseClick(1007);
    s->OnItemClick(2004);
    s->PrepareCapture();
    const PhotoLayout::Composition c = s->CurrentComposition();
    EXPECT_EQ(c.bgId, 1);
    EXPECT_EQ(c.poseId, 1001);
    auto record = PhotoLayout::Build(c);
    for (const auto& e : *record->moveDataList) EXPECT_NE(e->id, 2004);
    // What is owned or rented stays.
    s->ShowEditUI();
    dm().AddUnlockDress(108, false);
    dm().AddRentalDress(1007);
    s->OnPhotoClick(108);
    s->OnPoseClick(1007);
    s->PrepareCapture();
    EXPECT_EQ(s->CurrentComposition().bgId, 108);
    EXPECT_EQ(s->CurrentComposition().poseId, 1007);
}

// A template the player may use keeps what it placed in the photo, paid pieces included;
// only what is previewed while the rent-or-buy popup is open is left out. Each case takes
// the photo through the button, in the look that shows the template tab.
struct TemplateShot {
    const char* name;
    std::function<void()> play;
    int bg;
    std::vector<int> ids;  // the record's elements in draw order
};
void PrintTo(const TemplateShot& shot, std::ostream* out) {
    *out << shot.name;
}

class PhotoTemplateShotTest : public PhotoItemTest,
                              public testing::WithParamInterface<TemplateShot> {
protected:
    PhotoTemplateShotTest() : PhotoItemTest(true) {}
};

TEST_P(PhotoTemplateShotTest, TheRecordKeepsWhatTheTemplateGrants) {
    const TemplateShot& shot = GetParam();
    CurrencyData::Instance()->Set(CurrencyType::Diamond, 500);
    PhotoMain* s = Open("B");
    ASSERT_EQ(s->dressTypeIndex, PhotoMain::kTemplateTab);
    shot.play();
    StepFrames(3);
    Tap("down/photoBtn2");
    StepFrames(3);
    PhotoPanel* panel = PhotoPanel::Live();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->record);
    EXPECT_EQ(panel->record->bgPath, shot.bg);
    std::vector<int> ids;
    for (const auto& e : *panel->record->moveDataList) ids.push_back(e->id);
    EXPECT_EQ(ids, shot.ids);
}

using T = PhotoMainTest;
INSTANTIATE_TEST_SUITE_P(
    Templates, PhotoTemplateShotTest,
    testing::Values(
        // Background 105 asks for a reward request, sticker 2006 for gems.
        TemplateShot{"the reward template unlocked",
                     [] { T::Tap(T::Cells() + "10003/videoBtn"); },
                     105,
                     {0, 2028, 2005, 2006}},
        // Background 108 and sticker 2012 are gem-priced.
        TemplateShot{"the gem template bought",
                     [] {
                         T::Tap(T::Cells() + "10004/coinBtn");
                         T::Tap("rentVideoBan/coinBtn");
                     },
                     108,
                     {0, 2029, 2030, 2012}},
        TemplateShot{"a locked sticker previewed over the bought template",
                     [] {
                         T::Tap(T::Cells() + "10004/coinBtn");
                         T::Tap("rentVideoBan/coinBtn");
                         T::Tap("down/typeScroll/Viewport/Content/TypeItem (4)/bg");  // stickers
                         T::Tap(T::Cells() + "2014/coinBtn");
                     },
                     108,
                     {0, 2029, 2030, 2012}},
        TemplateShot{"the gem template previewed, not bought",
                     [] { T::Tap(T::Cells() + "10004/coinBtn"); },
                     1,
                     {0}},
        // Tapping the cell closes the popup and applies the template again, still not bought:
        // its free stickers stay, the paid background and sticker go.
        TemplateShot{"the gem template previewed, then tapped",
                     [] {
                         T::Tap(T::Cells() + "10004/coinBtn");
                         T::Tap(T::Cells() + "10004/clickBtn");
                     },
                     1,
                     {0, 2029, 2030}},
        // A locked background applied with the popup closed over a bought template is a
        // preview still: the template grants its own background only.
        TemplateShot{"a locked background tapped over the bought template",
                     [] {
                         T::Tap(T::Cells() + "10004/coinBtn");
                         T::Tap("rentVideoBan/coinBtn");
                         T::Tap("down/typeScroll/Viewport/Content/TypeItem (1)/bg");  // scenes
                         T::Tap(T::Cells() + "109/coinBtn");
                         T::Tap(T::Cells() + "109/clickBtn");
                     },
                     1,
                     {0, 2029, 2030, 2012}}));

TEST_F(PhotoItemTest, ThePoolKeepsAtMostItsCapOfIdleCells) {
    PhotoMain* s = Open();
    PhotoViewPool& pool = *PhotoViewPool::Instance();
    std::vector<eng::Handle<PhotoItem>> cells;
    for (int i = 0; i < 102; ++i) cells.emplace_back(pool.Get(2001));
    const size_t idle = pool.pool().idleCount();
    for (auto& c : cells) pool.Remove(c.get());
    StepFrames(1);
    // 101 are kept; a return past them is destroyed.
    EXPECT_EQ(pool.pool().idleCount(), idle + 101);
    EXPECT_FALSE(cells.back().IsAlive());
    // A reused cell keeps its bindings: one tap applies once.
    s->OnTypeClick(PhotoMain::kStickerTab);
    Tap(Cells() + "2001/clickBtn");
    EXPECT_EQ(s->GetRectCount(), 1);
}

TEST_F(PhotoItemTest, ClosingTheDressUpScreenEndsItsModeSoHomePhotosAreNoOOTDEntries) {
    DressLinks::ootdRankPhase.Install([] { return 1; });
    CommonData::Instance()->ootdShow = "B";
    DressPanel::Ins()->SetShow(6);
    StepFrames(45);
    EXPECT_EQ(dm().panelType, 6);
    DressPanel::Live()->Hide();
    StepFrames(2);
    EXPECT_EQ(dm().panelType, 0);
    // The studio opened from home then lists in table order, without the topic first.
    PhotoMain* s = PhotoMain::Ins();
    s->SetShow({}, DressRoleData{}, {});
    EXPECT_EQ(s->ootdBgId, -1);
    s->OnTypeClick(PhotoMain::kStickerTab);
    EXPECT_EQ(s->photoItemList.front()->id, 2001);
}

}  // namespace
