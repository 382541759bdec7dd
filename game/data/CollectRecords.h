#pragma once
// The suit collections' per-suit record, which the save record stores in its
// collectItemDataList. The collections' manager derives from CollectRecords.
#include <memory>

#include "game/util/OrderedMap.h"

struct CollectRecords {
    // One suit's collection progress.
    struct CollectItemData {
        int id = 0;
        int suitType = 0;
        int buyType = 0;  // 1 once bought whole
        // Piece id to 0 (not collected) or 1, in the order the pieces were added.
        std::shared_ptr<OrderedMap<int, int>> rewardList = std::make_shared<OrderedMap<int, int>>();

        // Copies id, kinds and a new map holding the source's entries; nothing for none.
        void DeepCopy(const CollectItemData* source) {
            if (!source) return;
            id = source->id;
            suitType = source->suitType;
            buyType = source->buyType;
            rewardList = source->rewardList
                             ? std::make_shared<OrderedMap<int, int>>(*source->rewardList)
                             : std::make_shared<OrderedMap<int, int>>();
        }

        template <class Self, class Visit>
        static void Fields(Self& s, Visit& v) {
            v("id", s.id);
            v("suitType", s.suitType);
            v("buyType", s.buyType);
            v("rewardList", s.rewardList);
        }
    };
};
