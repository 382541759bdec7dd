// The baked doll content fits the tables: every dressup row has its skeleton and its cell
// icon, every doll slot a piece or a ClashEquip row names is a slot of the base doll, and
// every animation the game plays is in the base doll and in every layer skeleton.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/resources/Loader.h"
#include "game/tables/StringUtility.h"
#include "tests/game/doll/DollFixture.h"

namespace {

using dolltest::DollTest;

// The file name is appended directly, so the folder must end with a slash. The result is null when
// nothing loads or the asset is of another type, so callers test it before use.
std::shared_ptr<eng::skel::SkeletonDataAsset> Skeleton(const std::string& folder) {
    return std::dynamic_pointer_cast<eng::skel::SkeletonDataAsset>(
        Loader::LoadAsset<eng::SkeletonDataAsset>(folder + "fashion_SkeletonData.asset"));
}

// Empty pieces are dropped: "a##b" split at '#' gives two names, and an empty cell gives none, so
// callers can loop over optional cells without a check.
std::vector<std::string> Names(std::string_view text, char separator) {
    std::vector<std::string> out;
    for (auto piece : StringUtility::Split(text, separator))
        if (!piece.empty()) out.emplace_back(piece);
    return out;
}

// Every animation a screen asks a doll for.
std::set<std::string> AnimationsTheGamePlays() {
    std::set<std::string> names{"idle1",    "idle0",    "fankui1", "fankui2",
                                "dazhaohu", "xingfeng", "shibai",  "feiwen"};
    const auto* globals = GlobalExcelData::globalExcelData.get();
    for (const auto& n : Names(globals->GetParam1("clickFeedback"), '_')) names.insert(n);
    for (const auto& n : Names(globals->GetParam1("liveShow"), '_')) names.insert(n);
    for (const auto& n : Names(globals->GetParam2("defaultModel"), '_')) names.insert(n);
    // Stickers of type 1 stand for poses numbered from their id: 1003 asks for "pose3". Other
    // types add no animation.
    for (const auto& row : GlobalExcelData::stickerData->items)
        if (row.stickerType == 1) names.insert("pose" + std::to_string(row.id - 1000));
    return names;
}

class DollContent : public DollTest {};

TEST_F(DollContent, EveryPieceHasItsSkeletonIconAndSlotsOfTheBaseDoll) {
    auto doll = Make();
    const auto& base = doll->skeleton()->data();
    int pieces = 0;
    for (const auto& row : GlobalExcelData::dressupData->items) {
        SCOPED_TRACE("piece " + std::to_string(row.id));
        // A fatal check, because the slot's name is dereferenced for the icon path just below.
        const SlotExcelItem* slot = GlobalExcelData::slotData->GetSlotExcelItem(row.SlotID);
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(Loader::LoadAsset<eng::Sprite>(std::string(DollView::kDataRoot) + "Ui/Dress/" +
                                                   slot->SlotName + "/" + std::to_string(row.id) +
                                                   ".png"))
            << "no icon";
        // These rows have had their icon checked by now; they are left out of the skeleton checks
        // and of the piece count.
        if (row.SlotID == 1) continue;  // skin colours tint the body
        std::string folder = row.SlotID == 18 ? std::string(DollView::kDataRoot) + "brevan/" +
                                                    std::to_string(row.id) + "/"
                                              : doll->GetDataPath(row.id);
        auto data = Skeleton(folder);
        ASSERT_TRUE(data && data->GetSkeletonData()) << folder;
        // Counts the slots that carry an attachment in the setup pose. A skeleton whose slots are
        // all empty would load and pass the name check, yet draw nothing.
        int shown = 0;
        for (const auto& s : data->GetSkeletonData()->slots()) {
            EXPECT_TRUE(base.FindSlot(s.name)) << "slot " << s.name << " is not on the doll";
            if (!s.attachmentName.empty()) ++shown;
        }
        EXPECT_GT(shown, 0) << "the piece shows nothing";
        ++pieces;
    }
    // A floor on the count, since an empty or cut-off table would run the loop without a single
    // failure.
    EXPECT_GT(pieces, 300);
}

TEST_F(DollContent, TableSlotNamesAreSlotsOfTheBaseDoll) {
    auto doll = Make();
    const auto& base = doll->skeleton()->data();
    for (const auto& row : GlobalExcelData::clashEquipData->items) {
        SCOPED_TRACE("ClashEquip " + row.id);
        EXPECT_TRUE(base.FindSlot(row.id));
        // The word "null" in this cell is not a slot name, so it is the one value that is not
        // looked up.
        if (row.equipped != "null") {
            EXPECT_TRUE(base.FindSlot(row.equipped)) << row.equipped;
        }
        for (const auto& name : Names(row.unload, '#')) EXPECT_TRUE(base.FindSlot(name)) << name;
    }
    // The row of slot 1 lists the body's own slots in seven cells, separated by '&'. Each name
    // must exist on the base doll and have an attachment there without any piece worn.
    const SlotExcelItem* body = GlobalExcelData::slotData->GetSlotExcelItem(1);
    for (const std::string* cell :
         {&body->SlotPieces, &body->SlotPieces0, &body->SlotPieces1, &body->SlotPieces2,
          &body->SlotPieces3, &body->SlotPieces4, &body->SlotPieces5})
        for (const auto& name : Names(*cell, '&')) {
            const auto* slot = base.FindSlot(name);
            ASSERT_TRUE(slot) << name;
            EXPECT_FALSE(slot->attachmentName.empty()) << name << " shows nothing on the bare doll";
        }
}

TEST_F(DollContent, EveryDollAndLayerSkeletonHasEveryAnimationTheGamePlays) {
    // The base doll comes first, then the slot 18 and 19 pieces, which are separate skeletons
    // playing beside it and so need the same animations.
    std::vector<std::string> folders{DollManager::kBaseDollFolder};
    for (const auto& row : GlobalExcelData::dressupData->items) {
        std::string id = std::to_string(row.id);
        if (row.SlotID == 18) {
            folders.push_back(std::string(DollView::kDataRoot) + "brevan/" + id + "/");
            // The second skeleton is optional: for piece 101803 the folder would be
            // "brevan/101803f/", and it joins the list only if it loads.
            if (Skeleton(std::string(DollView::kDataRoot) + "brevan/" + id + "f/"))
                folders.push_back(std::string(DollView::kDataRoot) + "brevan/" + id + "f/");
        } else if (row.SlotID == 19) {
            folders.push_back(std::string(DollView::kDataRoot) + "brevan/" + id + "/");
        }
    }
    EXPECT_GT(folders.size(), 20u);
    const std::set<std::string> wanted = AnimationsTheGamePlays();
    // The names form a set, so an animation listed in several places counts once towards this
    // floor.
    EXPECT_GE(wanted.size(), 22u);
    for (const std::string& folder : folders) {
        auto data = Skeleton(folder);
        // A skeleton that does not load ends the test, while missing animations are reported one
        // by one for the whole list.
        ASSERT_TRUE(data && data->GetSkeletonData()) << folder;
        for (const std::string& name : wanted)
            EXPECT_TRUE(data->GetSkeletonData()->FindAnimation(name)) << folder << ": " << name;
    }
}

}  // namespace
