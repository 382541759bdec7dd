// The photo studio on the headless scene with the real templates and tables: its two looks,
// frames and their ranges, templates, stickers and the counter, the edit bar, the clean
// view, back and done, the export and import, and the capture through the real screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/events/EventCenter.h"
#include "game/nav/Nav.h"
#include "game/photo/PhotoLinks.h"
#include "game/photo/PhotoPanel.h"
#include "tests/game/photo/PhotoMainFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using phototest::PhotoMainTest;

// Hands out the shared table's own row, so a test can rewrite its text before a click reads it. An
// unknown id throws, which ends the test as failed.
stickerExcelItem& Row(int id) {
    for (auto& row : GlobalExcelData::stickerData->items)
        if (row.id == id) return row;
    throw std::runtime_error("no sticker row " + std::to_string(id));
}

// Active sticker elements as "id@x,y" in element order.
std::vector<std::string> Stickers() {
    std::vector<std::string> out;
    PhotoMain* s = PhotoMain::Live();
    // Starts past slot 0, the doll holder; slots that hold no sticker are inactive and skipped.
    for (size_t k = 1; k < s->moveRectList.size(); ++k) {
        MoveItem* m = s->MoveItemAt(static_cast<int>(k));
        if (!m->gameObject()->activeSelf()) continue;
        const eng::Vec2 p = static_cast<eng::RectTransform*>(m->transform())->anchoredPosition();
        // The casts cut toward zero, so 120.5 prints as 120 and halves must be checked elsewhere.
        out.push_back(std::to_string(m->id) + "@" + std::to_string(static_cast<int>(p.x)) + "," +
                      std::to_string(static_cast<int>(p.y)));
    }
    return out;
}

// Look A opens on the backgrounds with cell 1 marked and its photo button at the top; look B opens
// on the templates with the button below. The marked value -1 matches no cell there, so every
// check must be off.
TEST_F(PhotoMainTest, EachLookOpensOnItsTab) {
    struct Case {
        const char* look;
        int tab;
        bool templateTab, topButton;
        int marked;  // the cell marked on the opening tab; the blank template changes nothing
    };
    for (const Case c : {Case{"A", PhotoMain::kBgTab, false, true, 1},
                         Case{"B", PhotoMain::kTemplateTab, true, false, -1}}) {
        SCOPED_TRACE(c.look);
        PhotoMain* s = Open(c.look);
        EXPECT_EQ(s->dressTypeIndex, c.tab);
        EXPECT_EQ(Visible("down/typeScroll/Viewport/Content/TypeItem (0)"), c.templateTab);
        EXPECT_EQ(Visible("up/photoBtn"), c.topButton);
        EXPECT_EQ(Visible("down/photoBtn2"), !c.topButton);
        for (auto& cell : s->photoItemList)
            EXPECT_EQ(cell->check->activeSelf(), cell->id == c.marked) << cell->id;
        EXPECT_EQ(s->bgId, 1);
        EXPECT_EQ(s->sizeIndex, 0);
        EXPECT_EQ(s->templateId, 10000);
        EXPECT_EQ(s->poseId, -1);
        EXPECT_FALSE(Visible("rentVideoBan"));
        EXPECT_FALSE(Visible("middle/exportBtn"));
        EXPECT_FALSE(Visible("middle/ban"));  // nothing selected on these tabs
        Tap("up/backBtn");
        StepFrames(2);
        EXPECT_EQ(PhotoMain::Live(), nullptr);
    }
    // One close for each look and no done: the back button runs the close action only.
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "close"}));
}

TEST_F(PhotoMainTest, FramesSizeTheMaskWindowAndTakeTouchesOnlyOnTheirTab) {
    PhotoMain* s = Open();
    struct Case {
        int size;
        const char* shown;
        float w, h;
    };
    // Size 0 comes last so that cut1 is the shown frame for the touch checks below.
    for (const Case c : {Case{1, "middle/cut2", 468, 624}, Case{2, "middle/cut3", 540, 405},
                         Case{0, "middle/cut1", 540, 540}}) {
        s->OnSizeClick(c.size);
        for (const char* cut : {"middle/cut1", "middle/cut2", "middle/cut3"})
            EXPECT_EQ(Visible(cut), std::string(cut) == c.shown) << cut;
        const auto& m = *s->maskItem->material;
        // The window's width and height follow the frame size, while its centre stays at y 40 for
        // all three.
        EXPECT_EQ(m.GetFloat("_SliderX"), c.w);
        EXPECT_EQ(m.GetFloat("_SliderY"), c.h);
        EXPECT_EQ(m.GetVector("_Center"), (eng::Vec4{0, 40, 0, 0}));
    }
    // The frame reports its place while it moves; the window follows.
    EventCenter::Broadcast(FunctionType::PhotoUpdateMaskPos, 0.0f, 90.0f);
    // No frame was moved here: the broadcast alone carries the window to y 90.
    EXPECT_EQ(s->maskItem->material->GetVector("_Center"), (eng::Vec4{0, 90, 0, 0}));
    auto touchable = [&] { return At("middle/cut1")->GetComponent<eng::Image>()->raycastTarget(); };
    EXPECT_FALSE(touchable());
    s->OnTypeClick(PhotoMain::kSizeTab);
    EXPECT_TRUE(touchable());
    EXPECT_TRUE(Visible(Cells() + "0/check"));
    EXPECT_FALSE(Visible(Cells() + "0/suo"));
    s->OnTypeClick(PhotoMain::kBgTab);
    EXPECT_FALSE(touchable());
}

// Half the height above 1920 is added at each end: at 2000 that is 40, so size 0 goes from
// -57..115 to -97..155. Size 1 is fixed at 40 on 1920 and gets 0..80. At 1800 it stays 40..40;
// taking 60 off each end would put the minimum above the maximum.
TEST(PhotoFrameRange, TallCanvasesLetTheFramesTravelFurther) {
    struct Case {
        int size;
        float height, minY, maxY;
    };
    for (const Case c : {Case{0, 1920, -57, 115}, Case{1, 1920, 40, 40}, Case{2, 1920, -192, 250},
                         Case{0, 2000, -97, 155}, Case{1, 2000, 0, 80}, Case{2, 2000, -232, 290},
                         Case{1, 1800, 40, 40}}) {
        float lo = 0, hi = 0;
        PhotoMain::FrameRange(c.size, c.height, 1920, lo, hi);
        EXPECT_EQ(lo, c.minY) << c.size << " at " << c.height;
        EXPECT_EQ(hi, c.maxY) << c.size << " at " << c.height;
    }
}

class PhotoTallTest : public PhotoMainTest {
protected:
    PhotoTallTest() : PhotoMainTest(1080, 2000) {}
};

TEST_F(PhotoTallTest, TheUprightFrameMovesBetweenZeroAndEighty) {
    PhotoMain* s = Open();
    s->OnSizeClick(1);
    MoveItem* cut = s->cuts[1].get();
    EXPECT_FALSE(cut->canMoveX);
    EXPECT_EQ(cut->minY, 0);
    EXPECT_EQ(cut->maxY, 80);
    // With canMoveX off x comes out as 0, and y 500 stops at 80.
    EXPECT_EQ(cut->ClampPosition(300, 500), (eng::Vec2{0, 80}));
    EXPECT_EQ(cut->ClampPosition(-300, -500), (eng::Vec2{0, 0}));
}

// The doll's holder follows a drag on both axes but never leaves the canvas.
TEST_F(PhotoMainTest, TheDollDraggedPastAnEdgeStopsAtIt) {
    Open();
    MoveItem* panel = At("photoBan/panel")->GetComponent<MoveItem>();
    ASSERT_TRUE(panel);
    const eng::Vec2 start = Pos(panel);
    struct Case {
        const char* edge;
        eng::Vec2 drag, want;
    };
    // The origin is the middle of the 1080 by 1920 canvas, so the edges lie at 540 and 960 on
    // either side. Each drag exceeds the full width or height, so it passes the edge from any
    // starting point.
    for (const Case c :
         {Case{"right", {1500, 0}, {540, start.y}}, Case{"left", {-1500, 0}, {-540, start.y}},
          Case{"top", {0, 2500}, {start.x, 960}}, Case{"bottom", {0, -2500}, {start.x, -960}},
          Case{"bottom right", {1500, -2500}, {540, -960}}}) {
        SCOPED_TRACE(c.edge);
        // The case before left the holder at an edge, so the start is set again before the press
        // point is read.
        panel->SetPosition(start.x, start.y);
        const eng::Vec3 p = panel->transform()->position();
        const eng::Vec2 press{p.x, p.y};
        eng::EventSystem* events = eng::EventSystem::current();
        events->PointerDown(0, press);
        // Shows that the press landed on the holder; otherwise the moves below would prove
        // nothing.
        ASSERT_TRUE(panel->isDragging);
        for (int i = 1; i <= 4; ++i) {
            events->PointerMove(0, press + c.drag * (i / 4.f));
            Step();
        }
        events->PointerUp(0, press + c.drag);
        EXPECT_FLOAT_EQ(Pos(panel).x, c.want.x);
        EXPECT_FLOAT_EQ(Pos(panel).y, c.want.y);
    }
}

TEST_F(PhotoMainTest, TheSliderScalesBetweenHalfAndTwiceAndKeepsTheMirror) {
    PhotoMain* s = Open();
    s->OnTypeClick(PhotoMain::kStickerTab);
    s->OnItemClick(2001);
    MoveItem* m = Element(s->itemIndex);
    ASSERT_NE(m, nullptr);
    auto* slider = At("middle/ban/sliderBan")->GetComponent<eng::Slider>();
    struct Case {
        float value, scale;
    };
    // The scale is 0.5 + 1.5 * value: 1/3 gives 1, and 0.5 gives 1.25.
    for (const Case c : {Case{1.0f / 3, 1.0f}, Case{0, 0.5f}, Case{1, 2.0f}, Case{0.5f, 1.25f}}) {
        slider->SetValue(c.value);
        EXPECT_NEAR(m->transform()->localScale().x, c.scale, 1e-5) << c.value;
        EXPECT_NEAR(m->transform()->localScale().y, c.scale, 1e-5) << c.value;
    }
    // Values past the ends are clamped the same way.
    s->OnSliderChanged(-0.2f);
    // Unclamped, -0.2 would give 0.2 and 1.5 would give 2.75.
    EXPECT_FLOAT_EQ(m->transform()->localScale().x, 0.5f);
    s->OnSliderChanged(1.5f);
    EXPECT_FLOAT_EQ(m->transform()->localScale().x, 2.0f);

    // The flip turns the sign of x, and the slider then changes the size only: value 0 gives -0.5.
    Tap("middle/ban/filpBtn");
    EXPECT_FLOAT_EQ(m->transform()->localScale().x, -2.0f);
    slider->SetValue(0);
    EXPECT_FLOAT_EQ(m->transform()->localScale().x, -0.5f);
    // Reset returns the size to 1 and the slider to 1/3, but leaves the mirror on.
    Tap("middle/ban/resetBtn");
    EXPECT_EQ(m->transform()->localScale(), (eng::Vec3{-1, 1, 1}));
    EXPECT_NEAR(slider->value(), 1.0f / 3, 1e-6);
    // The handles stay readable on a mirrored sticker.
    EXPECT_EQ(m->front->localScale(), (eng::Vec3{-1, 1, 1}));
    // Selecting an element puts the slider at its scale.
    m->transform()->SetLocalScale({-1.25f, 1.25f, 1});
    // The scale was set past the slider, so this call works the value back from the size without
    // the sign: (1.25 - 0.5) / 1.5 = 0.5.
    s->UpdateItemUI(m->index);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-6);
}

TEST_F(PhotoMainTest, TheEditBarLayersTheSelectionAndNeverLosesItsIndex) {
    PhotoMain* s = Open();
    s->OnTypeClick(PhotoMain::kStickerTab);
    s->OnItemClick(2001);
    // Kept because the second click moves the selection. The index names the element, not its
    // place in the layer, and must survive the reordering below.
    const int first = s->itemIndex;
    s->OnItemClick(2002);
    eng::Transform* layer = s->photoBan->transform();
    // The doll holder, then the stickers in the order they came.
    EXPECT_EQ(layer->GetChild(layer->childCount() - 1)->name(), "PhotoMove2");
    s->UpdateItemUI(first);
    Tap("middle/ban/upBtn");  // to the back, under the doll
    EXPECT_EQ(layer->GetChild(0)->name(), "PhotoMove1");
    Tap("middle/ban/downBtn");  // to the front
    EXPECT_EQ(layer->GetChild(layer->childCount() - 1)->name(), "PhotoMove1");
    // 2001 has been first and last among the children, yet its element index still finds it.
    EXPECT_EQ(Element(first)->id, 2001);
    // The doll holder may be the selection too.
    s->UpdateItemUI(0);
    Tap("middle/ban/upBtn");
    EXPECT_EQ(layer->GetChild(0)->name(), "panel");
    // Nothing selected: the bar does nothing.
    s->UpdateItemUI(-1);
    EXPECT_FALSE(Visible("middle/ban"));
    // Called directly because the bar is hidden. With index -1 both must return without touching
    // an element or the order.
    s->FlipItem();
    s->BringItemToFront();
    EXPECT_EQ(layer->GetChild(0)->name(), "panel");
}

TEST_F(PhotoMainTest, TenStickersFillTheCounterAndTheEleventhShowsTheTip) {
    PhotoMain* s = Open();
    s->OnTypeClick(PhotoMain::kStickerTab);
    EXPECT_TRUE(Visible("down/typeScroll/Viewport/Content/TypeItem (3)/dialogItem"));
    auto counter = [&] {
        return At("down/typeScroll/Viewport/Content/TypeItem (3)/dialogItem/Text")
            ->GetComponent<eng::Text>()
            ->text();
    };
    EXPECT_EQ(counter(), "Stickers 0/10");
    // The doll is the selection on the sticker tab, and no cell is marked.
    EXPECT_EQ(s->itemIndex, 0);
    EXPECT_TRUE(Visible("middle/ban"));
    for (auto& cell : s->photoItemList) EXPECT_FALSE(cell->check->activeSelf()) << cell->id;
    for (int i = 0; i < 10; ++i) Tap(Cells() + std::to_string(2001 + i) + "/clickBtn");
    EXPECT_EQ(s->GetRectCount(), 10);
    EXPECT_EQ(counter(), "Stickers 10/10");
    // The newest sticker is the selection and shows its handles alone.
    EXPECT_EQ(Element(s->itemIndex)->id, 2010);
    EXPECT_TRUE(Element(s->itemIndex)->front->gameObject()->activeSelf());
    EXPECT_FALSE(Element(1)->front->gameObject()->activeSelf());
    Tap(Cells() + "2013/clickBtn");
    EXPECT_EQ(s->GetRectCount(), 10);
    bool tip = false;
    eng::Transform* load = eng::GameObject::Find("LoadCanvas")->transform();
    // The tip is searched for by its text among all the children, so its place and object name do
    // not matter.
    for (int i = 0; i < load->childCount(); ++i)
        if (auto* t = load->GetChild(i)->Find("Text"))
            if (auto* text = t->gameObject()->GetComponent<eng::Text>())
                tip |= text->text() == "You can place up to ten stickers.";
    EXPECT_TRUE(tip);
    // Deleting a sticker makes the doll the selection; the bar stays open on it.
    Element(3)->OnClose();
    // 2010 was selected and another sticker went, yet the selection still moves to the doll.
    EXPECT_EQ(s->itemIndex, 0);
    EXPECT_TRUE(Visible("middle/ban"));
    EXPECT_EQ(counter(), "Stickers 9/10");
    // The sticker tab goes: no selection, no counter.
    s->OnTypeClick(PhotoMain::kBgTab);
    EXPECT_EQ(s->itemIndex, -1);
    EXPECT_FALSE(Visible("down/typeScroll/Viewport/Content/TypeItem (3)/dialogItem"));
}

// The text is split at each bar: first the background id, then one entry per element as
// id#scale#mirror#x#y, with id 0 for the doll. Scale and position are in hundredths, so
// 0#120#-1#1000#-5000 gives scale 1.2, mirrored, at (10, -50). A negative mirror flips x; 0 does
// not.
TEST_F(PhotoMainTest, TemplatesPlaceTheDollAndStickersFromTheirText) {
    PhotoMain* s = Open("B");
    MoveItem* holder = Element(0);
    struct Case {
        const char* name;
        const char* info;
        int bg;
        std::vector<std::string> stickers;
        eng::Vec3 dollScale;
        eng::Vec2 dollPos;
    };
    // The cases run in order on one studio and lean on each other: the second and third name no
    // doll, so it keeps the scale and place from the first, and the second also keeps background
    // 103. Stickers do not carry over; each template replaces them.
    const Case cases[] = {
        {"the doll moved and mirrored, two stickers",
         "103|0#120#-1#1000#-5000|2001#90#1#-16000#16000|2002#50#-3#16050.5#-100",
         103,
         {"2001@-160,160", "2002@160,-1"},
         {-1.2f, 1.2f, 1.2f},
         {10, -50}},
        {"a background that is no number keeps the background; empty and short parts are skipped",
         "x||2005#100#1#0#0|7#1|2006#100#1#5|",
         103,
         {"2005@0,0"},
         {-1.2f, 1.2f, 1.2f},
         {10, -50}},
        {"an unreadable entry stops the template and keeps what it placed",
         "101|2001#100#1#0#0|2002#1x0#1#0#0|2003#100#1#0#0",
         101,
         {"2001@0,0"},
         {-1.2f, 1.2f, 1.2f},
         {10, -50}},
        {"a mirror of 0 does not flip", "103|0#100#0#0#-5000", 103, {}, {1, 1, 1}, {0, -50}},
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row(10002).templateInfo = c.info;
        s->OnTemplateClick(10002);
        EXPECT_EQ(s->bgId, c.bg);
        EXPECT_EQ(Stickers(), c.stickers);
        EXPECT_EQ(holder->transform()->localScale(), c.dollScale);
        EXPECT_EQ(Pos(holder), c.dollPos);
        // A template leaves nothing selected, even when it stops at an unreadable entry.
        EXPECT_EQ(s->itemIndex, -1);
        EXPECT_EQ(s->templateId, 10002);
        EXPECT_TRUE(Visible(Cells() + "10002/check"));
    }
    // Eleven stickers asked: the ten elements take the first ten.
    std::string many = "101";
    for (int i = 0; i < 11; ++i) many += "|" + std::to_string(2001 + i) + "#100#1#0#0";
    Row(10002).templateInfo = many;
    s->OnTemplateClick(10002);
    EXPECT_EQ(s->GetRectCount(), 10);
    EXPECT_EQ(Element(10)->id, 2010);
    // A sticker the list hides comes only by template, locked.
    Row(10002).templateInfo = "101|2027#100#1#0#0";
    s->OnTemplateClick(10002);
    EXPECT_TRUE(Element(1)->isLock);
    // No row, or no text: nothing changes.
    s->OnTemplateClick(99999);
    Row(10002).templateInfo = "";
    s->OnTemplateClick(10002);
    EXPECT_EQ(Stickers(), std::vector<std::string>{"2027@0,0"});
}

TEST_F(PhotoMainTest, TheBlankTemplateClearsOnlyAfterAnotherAndBringsBackTheTopicBackground) {
    // Installed before Open, because the topic's background is already in place when the studio
    // has opened.
    DressLinks::ootdRankPhase.Install([] { return 1; });
    PhotoMain* s = Open("B", PhotoMain::kOOTDMode);
    // The topic's background (bg_112 of ootd row 1) and its stickers listed first.
    EXPECT_EQ(s->ootdBgId, 112);
    EXPECT_EQ(s->bgId, 112);
    s->OnTypeClick(PhotoMain::kStickerTab);
    ASSERT_GE(s->photoItemList.size(), 3u);
    EXPECT_EQ(s->photoItemList[0]->id, 2002);
    EXPECT_EQ(s->photoItemList[1]->id, 2007);
    EXPECT_TRUE(s->photoItemList[0]->like->activeSelf());
    EXPECT_FALSE(s->photoItemList[3]->like->activeSelf());
    // Placed by hand, so that a blank template that did clear would be noticed.
    s->OnItemClick(2001);
    // Blank again: nothing at all changes.
    s->OnTemplateClick(10000);
    // 10000 is the template from the opening, so choosing it again is no change of template and
    // the hand-placed sticker stays.
    EXPECT_EQ(Stickers().size(), 1u);
    s->OnTemplateClick(10001);
    EXPECT_EQ(s->bgId, 101);
    EXPECT_EQ(Stickers().size(), 2u);
    // Now the blank follows 10001, so it clears the stickers and goes back to the topic's 112
    // rather than to background 1.
    s->OnTemplateClick(10000);
    EXPECT_TRUE(Stickers().empty());
    EXPECT_EQ(s->bgId, 112);
}

TEST_F(PhotoMainTest, TheCleanViewHidesTheBarsTheMiddleAndTheMask) {
    for (const char* look : {"A", "B"}) {
        SCOPED_TRACE(look);
        PhotoMain* s = Open(look);
        // The flag is set before the broadcast: the event carries no value, so listeners have to
        // learn the direction from the flag.
        CommonData::Instance()->isHideDressUI = true;
        EventCenter::Broadcast(FunctionType::HideDressUI);
        EXPECT_FALSE(Visible("up"));
        EXPECT_FALSE(Visible("middle"));
        EXPECT_FALSE(Visible("maskBan"));
        EXPECT_FALSE(Visible("down/photoBtn2"));
        CommonData::Instance()->isHideDressUI = false;
        EventCenter::Broadcast(FunctionType::HideDressUI);
        EXPECT_TRUE(Visible("up"));
        EXPECT_TRUE(Visible("maskBan"));
        // Coming back shows only the button of the look, not both.
        EXPECT_EQ(Visible("up/photoBtn"), std::string(look) == "A");
        EXPECT_EQ(Visible("down/photoBtn2"), std::string(look) == "B");
        s->Hide();
        StepFrames(2);
    }
}

TEST_F(PhotoMainTest, PosesLoopOnTheDoll) {
    PhotoMain* s = Open();
    s->OnTypeClick(PhotoMain::kPoseTab);
    Tap(Cells() + "1003/clickBtn");
    EXPECT_EQ(s->poseId, 1003);
    ASSERT_TRUE(s->dressRole);
    // Track 0 carries the pose: id 1003 plays pose3 and must loop, or the doll would stop when it
    // ends.
    auto entry = s->dressRole->graphic()->animationState()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->AnimationName(), "pose3");
    EXPECT_TRUE(entry->Loop);
    EXPECT_TRUE(Visible(Cells() + "1003/check"));
}

TEST_F(PhotoMainTest, TheExportedLayoutImportsBackIntoTheStudio) {
    PhotoMain* s = Open();
    s->OnSizeClick(2);
    // With the frame at y 100, an export measured from it would write -20000 for the sticker at
    // -100 instead of -10000.
    s->cuts[2]->SetPosition(0, 100);
    s->OnPhotoClick(103);
    s->OnPoseClick(1002);
    s->OnItemClick(2001);
    Element(1)->SetPosition(120.5f, 210);
    Element(1)->transform()->SetLocalScale({-1.5f, 1.5f, 1.5f});
    s->OnItemClick(2002);
    Element(2)->SetPosition(-200, -100);
    // Element 2 goes to the back, so 2002 gets index 0, ahead of the doll and of 2001.
    s->UpdateItemUI(2);
    s->SendItemToBack();
    testsupport::LogCapture log;
    s->ExportLayoutToClipboard();
    const std::string text = eng::Clipboard::GetText();
    EXPECT_NE(text.find(R"("sizePath":2,"bgPath":103,"posePath":1002)"), std::string::npos);
    // The export writes y as it is, without the frame.
    EXPECT_NE(text.find(R"({"index":0,"id":2002,"pos":"-20000#-10000","scale":100})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("id":2001,"pos":"12050#21000","scale":-150)"), std::string::npos);

    // Another composition, then the import.
    s->OnSizeClick(0);
    // Frame, background and stickers are all made to differ from the text, so each has to come
    // from the import, and 2009 must go. The pose stays at 1002.
    s->OnPhotoClick(1);
    s->CloseAllStickers();
    s->OnItemClick(2009);
    s->ImportLayoutFromClipboard();
    EXPECT_EQ(s->sizeIndex, 2);
    EXPECT_EQ(s->bgId, 103);
    EXPECT_EQ(s->poseId, 1002);
    // Elements are filled in the order of the list, so 2002, which was at the back, is now element
    // 1 and 2001 element 2; before the export it was the other way round.
    EXPECT_EQ(Stickers(), (std::vector<std::string>{"2002@-200,-100", "2001@120,210"}));
    EXPECT_EQ(Element(2)->transform()->localScale(), (eng::Vec3{-1.5f, 1.5f, 1.5f}));
    // The round trip gives the same text, the places in the layer included.
    s->ExportLayoutToClipboard();
    // Comparing whole texts also covers what Stickers leaves out: the scales, the half in 120.5
    // and the draw order.
    EXPECT_EQ(eng::Clipboard::GetText(), text);

    // Bad input leaves the studio as it is.
    eng::Clipboard::SetText("{not json");
    s->ImportLayoutFromClipboard();
    eng::Clipboard::SetText("");
    s->ImportLayoutFromClipboard();
    EXPECT_EQ(s->bgId, 103);
    EXPECT_EQ(Stickers().size(), 2u);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "数据解析失败"));
}

TEST_F(PhotoMainTest, TheImportPlacesEveryStickerThatHasAnElement) {
    // Ten stickers behind the doll: the old count test stopped at the tenth sticker.
    std::string list;
    for (int i = 0; i < 10; ++i)
        list += R"({"index":)" + std::to_string(i) + R"(,"id":)" + std::to_string(2001 + i) +
                R"(,"pos":"0#0","scale":100},)";
    list += R"({"index":10,"id":0,"pos":"0#-5000","scale":100})";
    // A twelfth sticker has no element left and stops the import.
    list += R"(,{"index":11,"id":2012,"pos":"0#0","scale":100})";
    // The list has twelve entries now: ten stickers, the doll at index 10, and an eleventh sticker
    // for which no element is free.
    PhotoMain* s = Open();
    eng::Clipboard::SetText(R"({"id":0,"sizePath":0,"bgPath":1,"posePath":-1,"dressPath":"",)"
                            R"("momentsInfo":null,"moveDataList":[)" +
                            list + "]}");
    s->ImportLayoutFromClipboard();
    EXPECT_EQ(s->GetRectCount(), 10);
    EXPECT_EQ(Element(10)->id, 2010);
    // The doll's entry comes after the tenth sticker and is still read: -5000 is y -50.
    EXPECT_EQ(Pos(Element(0)), (eng::Vec2{0, -50}));
}

// Asks for the software renderer, which the capture test uses to get a texture.
class PhotoDrawnTest : public PhotoMainTest {
protected:
    PhotoDrawnTest() : PhotoMainTest(1080, 1920, true) {}
};

TEST_F(PhotoDrawnTest, TheCaptureRecordsTheStudioAndItsDoneActionRuns) {
    // The record takes its id from this count, hence the 3 below.
    PhotoLinks::OwnPostCount.Install([] { return 3; });
    PhotoMain* s = Open();
    s->OnSizeClick(2);
    s->OnItemClick(2001);
    s->OnItemClick(2002);
    Tap("up/photoBtn");
    EXPECT_FALSE(Visible("up"));
    EXPECT_FALSE(Visible("down"));
    EXPECT_FALSE(Visible("middle"));
    StepFrames(3);
    PhotoPanel* panel = PhotoPanel::Live();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->record);
    EXPECT_EQ(panel->record->id, 3);
    EXPECT_EQ(panel->record->sizePath, 2);
    ASSERT_TRUE(panel->texture);
    // The picture has the size of the mask window for size 2, 540 by 405, not that of the screen.
    EXPECT_EQ(panel->texture->width, 540);
    EXPECT_EQ(panel->texture->height, 405);
    // Each entry's index counts the shown elements only: the eight empty sticker slots
    // behind the two stickers are not counted.
    std::vector<std::pair<int, int>> entries;  // index, id
    for (const auto& e : *panel->record->moveDataList) entries.emplace_back(e->index, e->id);
    EXPECT_EQ(entries, (std::vector<std::pair<int, int>>{{0, 0}, {1, 2001}, {2, 2002}}));
    // Closing the finished photo brings the studio's bars back.
    panel->OnCloseBtnClick();
    EXPECT_TRUE(Visible("up"));
    EXPECT_TRUE(Visible("down"));
    // Posting closes the studio and runs its done action, never its close action.
    s->CloseForDone();
    StepFrames(2);
    EXPECT_EQ(PhotoMain::Live(), nullptr);
    // calls holds this one entry, so neither the capture nor closing the panel ran an action.
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

}  // namespace
