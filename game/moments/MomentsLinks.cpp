/*
 * Defines the feed's slots and the default day-tag rule, which asks the rankPhase slot for its
 * phase and so follows whatever is installed there.
 */
#include "game/moments/MomentsLinks.h"

#include "game/tables/GlobalExcelData.h"

namespace MomentsLinks {

NavSlot<int()> rankPhase{"Moments.rankPhase", [] { return 1; }};
NavSlot<bool(int)> GetIsDayTag{"Moments.GetIsDayTag", [](int tagId) { return DayTagRule(tagId); }};
NavSlot<int> RankListChange{"Moments.RankListChange"};

bool DayTagRule(int tagId) {
    const auto* ootd = GlobalExcelData::ootdData.get();
    // A missing table or row answers false.
    if (!ootd || !ootd->GetootdExcelItem(rankPhase())) return false;
    const auto* tags = GlobalExcelData::tagData.get();
    const auto* tag = tags ? tags->GettagExcelItem(tagId) : nullptr;
    return tag && tag->tagType == 0;
}

}  // namespace MomentsLinks
