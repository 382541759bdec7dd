#pragma once
// A doll on the real packed content (the build tree's data folder), on a small headless
// stage. Outfits are built from the default outfit with pieces put into their slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonDataAsset.h"
#include "game/data/OutfitText.h"
#include "game/doll/DollManager.h"
#include "game/resources/ResourcesTools.h"
#include "tools/dollgallery/DollStage.h"

namespace dolltest {

inline int Piece(int slot, int n) {
    return 100000 + slot * 100 + n;
}
inline std::string Id(int slot, int n) {
    return std::to_string(Piece(slot, n));
}

class DollTest : public testing::Test {
protected:
    explicit DollTest(int width = 240, int height = 400)
        : stage(PACKAGED_DATA_DIR, width, height) {}

    std::shared_ptr<DollView> Make(bool animate = false) {
        return DollManager::Instance()->CreateDollDress(stage.Holder("Holder", {0, -150}), animate);
    }
    static std::string DefaultText() {
        return GlobalExcelData::globalExcelData->GetParam1("Default_dressup");
    }
    // Emptied and dressed as the screens do it.
    static void Dress(DollView& doll, const std::string& outfit) {
        doll.ClearAllSlot();
        doll.BodyColorID(1);
        doll.WearOn("24301001", true);
        doll.WearOnForDress(outfit);
    }
    static const eng::skel::RegionAttachment* Shown(DollView& doll, const std::string& slot) {
        eng::skel::Slot* s = doll.GetSlot(slot);
        return s ? s->attachment() : nullptr;
    }
    // The attachment a piece's own skeleton gives a slot.
    static const eng::skel::RegionAttachment* OfPiece(const DollView& doll, int id,
                                                      const std::string& slot) {
        auto asset = std::dynamic_pointer_cast<eng::skel::SkeletonDataAsset>(
            ResourcesTools::Instance()->GetSkeletonDataAsset(doll.GetDataPath(id) +
                                                             "fashion_SkeletonData"));
        if (!asset || !asset->GetSkeletonData()) return nullptr;
        const auto* data = asset->GetSkeletonData().get();
        const auto* s = data->FindSlot(slot);
        return s ? data->GetAttachment(s->index, s->attachmentName).get() : nullptr;
    }
    void Frames(int n, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) stage.Step(seconds);
    }

    dollstage::DollStage stage;
};

}  // namespace dolltest
