#pragma once
// What the analytics events read from the game data: balances, gift stock and the
// tutorial mark of the save record, and the item columns of the config tables.
// PersistentDataManager::Init installs it (AnalyticsController::SetGameData).
#include "game/services/AnalyticsController.h"

class SaveRecordAnalyticsData final : public AnalyticsGameData {
public:
    int64_t DiamondBalance() override;
    int64_t TrophyBalance() override;
    // 0 for a gift id past the stock list.
    int GiftStock(int giftIndex) override;
    int GuideEventID() override;
    void SetGuideEventID(int step) override;
    // 0 for an item without a "dressup" row.
    int DressSlotID(int itemId) override;
    int DressUnlockType(int itemId) override;
    std::optional<int> StickerType(int stickerId) override;
};
