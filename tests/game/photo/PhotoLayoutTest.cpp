/*
 * Checks how PhotoLayout turns a photo scene into a record and its JSON text. The fixture builds a
 * small layer, Scene gathers it into a Composition, Build makes one entry for each shown element,
 * and Entries flattens these into index/id/pos/scale strings for comparison. Positions are written
 * in hundredths, with y measured from the shown frame unless the export form is asked for. The
 * frame is picked when Scene runs, so a test must arrange its frames before calling it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/data/DressRoleData.h"
#include "game/photo/PhotoLayout.h"
#include "tests/game/photo/PhotoSceneFixture.h"

namespace {

// The studio's photo layer in small: the doll holder "panel", two stickers and the three
// frames under "middle".
class PhotoLayoutTest : public phototest::PhotoSceneTest {
public:  // the case table arranges through a reference
    PhotoLayoutTest() {
        doll = Element("panel", {0, -50});
        a = Element("PhotoMove1", {-160, 160});
        a->id = 2001;
        b = Element("PhotoMove2", {160, 160});
        b->id = 2002;
        middle = Rect("middle", canvas, {1080, 1920});
        // All three frames start active at y 40, and the first active one counts as shown, so an
        // untouched scene uses cut1.
        for (const char* name : {"cut1", "cut2", "cut3"})
            frames.push_back(Rect(name, middle, {540, 540}, {0, 40}));
        outfit.dressData()[1] = 2;
        outfit.dressData()[2] = 24301001;
        outfit.dressData()[3] = -1;
    }

    PhotoLayout::Composition Scene(int postId = 0) {
        PhotoLayout::Composition c;
        c.photoLayer = layer;
        c.frame = PhotoLayout::ShownFrame(middle);
        c.sizeIndex = 0;
        c.bgId = 101;
        c.poseId = 1002;
        c.outfit = &outfit;
        c.postId = postId;
        return c;
    }
    // A missing pos prints as a dash, so a comparison fails readably instead of reading an empty
    // optional.
    static std::string Entry(const MomentsRecords::MomentsMoveData& e) {
        return std::to_string(e.index) + "/" + std::to_string(e.id) + "/" + e.pos.value_or("-") +
               "/" + std::to_string(e.scale);
    }
    std::vector<std::string> Entries(bool frameOffset = true) {
        std::vector<std::string> out;
        auto record = PhotoLayout::Build(Scene(), frameOffset);
        for (auto& e : *record->moveDataList) out.push_back(Entry(*e));
        return out;
    }

    MoveItem *doll = nullptr, *a = nullptr, *b = nullptr;
    eng::RectTransform* middle = nullptr;
    std::vector<eng::RectTransform*> frames;
    DressRoleData outfit;
};

// The text is compared whole, so key order and spacing count. With cut1 at y 40 the doll at -50
// gives (-50 - 40) * 100 = -9000 and the stickers at 160 give 12000.
TEST_F(PhotoLayoutTest, TheRecordIsTheFeedsJsonText) {
    frames[1]->gameObject()->SetActive(false);
    frames[2]->gameObject()->SetActive(false);
    auto record = PhotoLayout::Build(Scene(3));
    EXPECT_EQ(PhotoLayout::ToJson(*record),
              R"({"id":3,"sizePath":0,"bgPath":101,"posePath":1002,"dressPath":"2#24301001#-1",)"
              R"("momentsInfo":null,"moveDataList":[)"
              R"({"index":0,"id":0,"pos":"0#-9000","scale":100},)"
              R"({"index":1,"id":2001,"pos":"-16000#12000","scale":100},)"
              R"({"index":2,"id":2002,"pos":"16000#12000","scale":100}]})");
}

TEST_F(PhotoLayoutTest, EntriesFollowDrawOrderPlaceAndMirror) {
    struct Case {
        const char* name;
        std::function<void(PhotoLayoutTest&)> arrange;
        std::vector<std::string> want;  // index/id/pos/scale
    };
    const Case cases[] = {
        {"the doll behind two stickers",
         [](PhotoLayoutTest&) {},
         {"0/0/0#-9000/100", "1/2001/-16000#12000/100", "2/2002/16000#12000/100"}},
        {"a sticker sent to the back",
         [](PhotoLayoutTest& t) { t.b->transform()->SetAsFirstSibling(); },
         {"0/2002/16000#12000/100", "1/0/0#-9000/100", "2/2001/-16000#12000/100"}},
        {"a hidden sticker is left out",
         [](PhotoLayoutTest& t) { t.a->gameObject()->SetActive(false); },
         {"0/0/0#-9000/100", "1/2002/16000#12000/100"}},
        {"mirrored at 1.5, x 0.375",
         [](PhotoLayoutTest& t) {
             // 0.375 becomes 37.5 and rounds to 38; 40.125 - 40 is 0.125, which becomes 12.5 and
             // rounds to 12. These fractions are exact in binary, so each product is a true half.
             // The mirror shows only as the sign of -150.
             t.a->transform()->SetLocalScale({-1.5f, 1.5f, 1.5f});
             t.a->SetPosition(0.375f, 40.125f);
             t.b->SetPosition(-0.125f, 39.875f);
         },
         {"0/0/0#-9000/100", "1/2001/38#12/-150", "2/2002/-12#-12/100"}},
        {"frame size 2 moved to y 100",
         [](PhotoLayoutTest& t) {
             // The loop turns frames[1] off after this, which leaves frames[2] as the shown one: a
             // gives (150 - 100) * 100 = 5000.
             t.frames[0]->gameObject()->SetActive(false);
             t.frames[2]->SetAnchoredPosition({0, 100});
             t.a->SetPosition(0, 150);
         },
         {"0/0/0#-15000/100", "1/2001/0#5000/100", "2/2002/16000#6000/100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        frames[1]->gameObject()->SetActive(false);
        EXPECT_EQ(Entries(), c.want);
        // Put the scene back.
        for (auto* f : frames) {
            f->gameObject()->SetActive(true);
            f->SetAnchoredPosition({0, 40});
        }
        a->gameObject()->SetActive(true);
        a->transform()->SetLocalScale({1, 1, 1});
        a->SetPosition(-160, 160);
        b->SetPosition(160, 160);
        // Doll first and a at 1 leaves b at 2, whichever order the case left.
        doll->transform()->SetAsFirstSibling();
        a->transform()->SetSiblingIndex(1);
    }
}

TEST_F(PhotoLayoutTest, TheExportWritesYWithoutTheFrame) {
    // Only y depends on the frame: 160 is written as 16000 without it and as 60 * 100 = 6000 with
    // it.
    frames[0]->SetAnchoredPosition({0, 100});
    EXPECT_EQ(Entries(false)[1], "1/2001/-16000#16000/100");
    EXPECT_EQ(Entries(true)[1], "1/2001/-16000#6000/100");
}

TEST_F(PhotoLayoutTest, TheShownFrameIsFound) {
    frames[0]->gameObject()->SetActive(false);
    EXPECT_EQ(PhotoLayout::ShownFrame(middle), frames[1]);
    frames[1]->gameObject()->SetActive(false);
    EXPECT_EQ(PhotoLayout::ShownFrame(middle), frames[2]);
    frames[2]->gameObject()->SetActive(false);
    EXPECT_EQ(PhotoLayout::ShownFrame(middle), frames[2]);  // none shown: the third
    EXPECT_EQ(PhotoLayout::ShownFrame(nullptr), nullptr);
}

// 12.5 goes down to 12 and 37.5 up to 38; rounding halves away from zero would give 13 for the
// first.
TEST(PhotoLayoutRounding, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(PhotoLayout::Times100(0.125f), 12);
    EXPECT_EQ(PhotoLayout::Times100(0.375f), 38);
    EXPECT_EQ(PhotoLayout::Times100(-0.125f), -12);
    EXPECT_EQ(PhotoLayout::Times100(-1.5f), -150);
    EXPECT_EQ(PhotoLayout::Times100(0.0f), 0);
}

}  // namespace
