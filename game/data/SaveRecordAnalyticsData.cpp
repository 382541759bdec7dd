/*
 * Answers the analytics events' questions from live game state: each call goes to the currency
 * data, the save record or a config table, and nothing is cached here. Missing data turns into a
 * neutral value instead of failing.
 */
#include "game/data/SaveRecordAnalyticsData.h"

#include "game/data/CurrencyData.h"
#include "game/data/PersistentDataManager.h"
#include "game/tables/GlobalExcelData.h"

int64_t SaveRecordAnalyticsData::DiamondBalance() {
    return CurrencyData::Instance()->Diamond();
}

int64_t SaveRecordAnalyticsData::TrophyBalance() {
    return CurrencyData::Instance()->Trophy();
}

int SaveRecordAnalyticsData::GiftStock(int giftIndex) {
    const auto& gifts = PersistentDataManager::Instance()->Data().giftList;
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (!gifts || giftIndex < 0 || static_cast<size_t>(giftIndex) >= gifts->size()) return 0;
    return (*gifts)[static_cast<size_t>(giftIndex)];
}

int SaveRecordAnalyticsData::GuideEventID() {
    const auto& stats = PersistentDataManager::Instance()->Data().gameStatistical;
    return stats ? stats->GuideEventID : 0;
}

// Changes the record in memory only, creating the statistics if absent; it does not save.
void SaveRecordAnalyticsData::SetGuideEventID(int step) {
    auto& stats = PersistentDataManager::Instance()->Data().gameStatistical;
    if (!stats) stats = std::make_shared<GameStatistical>();
    stats->GuideEventID = step;
}

int SaveRecordAnalyticsData::DressSlotID(int itemId) {
    const auto& table = GlobalExcelData::dressupData;
    const DressUpExcelItem* row = table ? table->GetDressUpExcelItem(itemId) : nullptr;
    return row ? row->SlotID : 0;
}

int SaveRecordAnalyticsData::DressUnlockType(int itemId) {
    const auto& table = GlobalExcelData::dressupData;
    const DressUpExcelItem* row = table ? table->GetDressUpExcelItem(itemId) : nullptr;
    return row ? row->UnlockType : 0;
}

std::optional<int> SaveRecordAnalyticsData::StickerType(int stickerId) {
    const auto& table = GlobalExcelData::stickerData;
    const stickerExcelItem* row = table ? table->GetstickerExcelItem(stickerId) : nullptr;
    // None keeps a missing row or table apart from a row whose type is 0.
    if (!row) return std::nullopt;
    return row->stickerType;
}
