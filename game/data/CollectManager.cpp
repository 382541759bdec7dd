/*
 * Tracks which pieces of each suit the player has collected, as a map from piece id to 0 (missing)
 * or 1. The records are shared with the save data, so a mark made here needs no copying back,
 * though nothing here calls Save. Init comes before the queries: it attaches the stored records
 * and adds one for each table row that lacks it. Whether a suit is complete or affordable is
 * worked out from the marks on demand; only the trophy list is a snapshot, renewed by
 * UpdateTrophyList.
 */
#include "game/data/CollectManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/log/Log.h"
#include "game/data/CurrencyData.h"
#include "game/data/OutfitText.h"
#include "game/data/PersistentDataManager.h"
#include "game/tables/GlobalExcelData.h"

namespace {

const collectionExcelItem* Row(int suitId) {
    const auto& table = GlobalExcelData::collectData;
    return table ? table->GetcollectionExcelItem(suitId) : nullptr;
}

}  // namespace

// LoadPlayerData goes first so that InitData only fills the gaps in the stored records.
void CollectManager::Init() {
    LoadPlayerData();
    InitData();
}

void CollectManager::LoadPlayerData() {
    PersistentDataJson& d = PersistentDataManager::Instance()->Data();
    if (!d.collectItemDataList) d.collectItemDataList = std::make_shared<Records>();
    records = d.collectItemDataList;
}

// Every piece starts at 0. A video suit lists its own pieces in adItem; any other suit takes the
// initial outfit of its peopleId. With try_emplace a repeated id counts once.
CollectManager::RecordPtr CollectManager::MakeRecord(const collectionExcelItem& row) {
    auto record = std::make_shared<CollectItemData>();
    record->id = row.id;
    record->suitType = row.suitType;
    record->buyType = 0;
    OrderedMap<int, int>& pieces = *record->rewardList;
    if (row.suitType == kVideoSuit) {
        std::string_view text = row.adItem;
        while (!text.empty()) {
            const size_t cut = text.find(OutfitText::kSeparator);
            const std::string_view part = text.substr(0, cut);
            if (std::optional<int> id = OutfitText::ParseValue(part))
                pieces.try_emplace(*id, 0);
            else
                eng::Log::Warning("CollectManager: suit " + std::to_string(row.id) +
                                  " names a piece that is not a number: \"" + std::string(part) +
                                  "\"");
            // The last part has no separator after it. Going on would remove npos + 1 characters,
            // which wraps to 0, and the loop would never end.
            if (cut == std::string_view::npos) break;
            text.remove_prefix(cut + 1);
        }
    } else {
        const auto& people = GlobalExcelData::peopleData;
        const std::string outfit = people ? people->GetInitialDressUp(row.peopleId) : "";
        for (int id : OutfitText::Split(outfit))
            if (id > 0) pieces.try_emplace(id, 0);
    }
    return record;
}

void CollectManager::InitData() {
    const auto& table = GlobalExcelData::collectData;
    if (!records) {
        // Kept in the save record too, so what is collected reaches the disk.
        records = std::make_shared<Records>();
        PersistentDataManager::Instance()->Data().collectItemDataList = records;
    }
    // Tested only after the records are set up, so records is not null from here on even without a
    // table.
    if (!table) return;
    // Records already held are left as they are, so progress survives and only rows without a
    // record get a fresh one.
    for (const collectionExcelItem& row : table->items) {
        // A record stored as null is made anew, as if it were missing.
        if (const RecordPtr* held = records->Get(row.id); held && *held) continue;
        records->insert_or_assign(row.id, MakeRecord(row));
    }
}

// Hands out the live record, not a copy: changing it changes the save data.
CollectManager::RecordPtr CollectManager::GetRecord(int suitId) {
    if (!records) return nullptr;
    const RecordPtr* held = records->Get(suitId);
    return held ? *held : nullptr;
}

// One piece at 0 is enough. A record with no list, or an empty one, has nothing missing and so
// counts as complete.
bool CollectManager::HasMissingPiece(const CollectItemData& record) {
    if (!record.rewardList) return false;
    for (const auto& [id, value] : *record.rewardList)
        if (value == 0) return true;
    return false;
}

// Unfinished suits come first, with table order kept inside both groups: if 1 and 3 are complete
// and 2 is not, the result is 2, 1, 3.
std::vector<CollectManager::RecordPtr> CollectManager::GetCollectItemData(int suitType) {
    std::vector<RecordPtr> incomplete;
    std::vector<RecordPtr> complete;
    const auto& table = GlobalExcelData::collectData;
    if (!table) return incomplete;
    for (const collectionExcelItem& row : table->items) {
        if (row.suitType != suitType) continue;
        RecordPtr record = GetRecord(row.id);
        if (!record) continue;
        (HasMissingPiece(*record) ? incomplete : complete).push_back(std::move(record));
    }
    incomplete.insert(incomplete.end(), complete.begin(), complete.end());
    return incomplete;
}

bool CollectManager::IsUnlockDress(int suitId) {
    RecordPtr record = GetRecord(suitId);
    return record && !HasMissingPiece(*record);
}

// With -1 all records are checked, otherwise just that suit's. An id without a record gives true
// here once records exist, while IsUnlockDress gives false.
bool CollectManager::IsAllSuitsFullyUnlocked(int suitId) {
    if (!records) return false;
    for (const auto& [id, record] : *records) {
        if (!record || (suitId != -1 && record->id != suitId)) continue;
        if (HasMissingPiece(*record)) return false;
    }
    return true;
}

// Each suit is measured alone against the full balance: with 100 trophies, two unfinished suits at
// 80 both pass.
bool CollectManager::IsAffordable(const CollectItemData& record) {
    if (record.suitType != kTrophySuit || !HasMissingPiece(record)) return false;
    const collectionExcelItem* row = Row(record.id);
    return row && CurrencyData::Instance()->HasEnough(CurrencyType::Trophy, row->suitValue);
}

void CollectManager::UpdateTrophyList() {
    if (!records) return;
    canTrophyList.clear();
    for (const auto& [id, record] : *records)
        if (record && IsAffordable(*record)) canTrophyList.push_back(record->id);
}

// Answers from the last UpdateTrophyList call, so trophies earned or spent since are not seen.
// HasPurchasableTrophySuit checks the current balance instead.
bool CollectManager::isCanTrophy(int suitId) {
    return std::find(canTrophyList.begin(), canTrophyList.end(), suitId) != canTrophyList.end();
}

int CollectManager::HasPurchasableTrophySuit() {
    if (!records) return -1;
    for (const auto& [id, record] : *records)
        if (record && IsAffordable(*record)) return record->id;
    return -1;
}

void CollectManager::AddCanTrophy(int suitId) {
    isCanTrophyDict[suitId] = true;
}

// A piece may belong to several video suits, so the search goes on after a hit.
void CollectManager::AddAdDress(int itemId) {
    const auto& table = GlobalExcelData::collectData;
    if (!table) return;
    for (const collectionExcelItem& row : table->items) {
        RecordPtr record = GetRecord(row.id);
        if (!record || record->suitType != kVideoSuit || !record->rewardList) continue;
        if (int* value = record->rewardList->Get(itemId)) *value = 1;
    }
}

// For a suit of pieces 11, 12 and 13, granting 11 and 99 marks 11 and ignores 99.
void CollectManager::AddUnlockDress(int suitId, const std::vector<int>& itemIds) {
    RecordPtr record = GetRecord(suitId);
    if (!record) return;
    // Only the pieces the suit lists: a video suit's own pieces stay its own, and what the
    // pack did not grant stays to be collected.
    if (!record->rewardList) record->rewardList = std::make_shared<OrderedMap<int, int>>();
    for (int id : itemIds)
        if (int* value = record->rewardList->Get(id)) *value = 1;
}

// Writes into the held record and keeps its pointer, so the save data and other holders see the
// change.
void CollectManager::AddUnlockDress(int suitId, const CollectItemData& copy) {
    if (RecordPtr record = GetRecord(suitId)) record->DeepCopy(&copy);
}

// discountPercent is the share still to be paid: 200 at 80 gives 160. Halves go to the even
// neighbour: 25 at 50 is 12.5 and gives 12, while 27 at 50 is 13.5 and gives 14.
int CollectManager::DiscountPrice(int sum, int discountPercent) {
    // The product saturates rather than wrap; the division is in single precision.
    const int64_t wide = static_cast<int64_t>(sum) * discountPercent;
    const int64_t product = std::clamp<int64_t>(wide, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max());
    const float quotient = static_cast<float>(product) / 100.0f;
    return static_cast<int>(std::nearbyint(quotient));  // the default mode: half to even
}

// The price belongs to the slot, so all pieces of one slot cost the same. It is 0 when a table is
// not loaded or the piece is unknown.
int CollectManager::PiecePrice(int itemId) {
    const auto& dressup = GlobalExcelData::dressupData;
    const auto& slots = GlobalExcelData::slotData;
    if (!dressup || !slots) return 0;
    const DressUpExcelItem* piece = dressup->GetDressUpExcelItem(itemId);
    return piece ? slots->GetUnlockCost(piece->SlotID) : 0;
}
