#pragma once
// The suit collections: one record per "collection" row telling which of the suit's pieces
// are collected, and the questions the collection screen, its cells, the outfit-pack popup
// and the home screen ask of them.
//
// The records are the save record's own collectItemDataList, bound at Init: a change here
// reaches the disk with the next PersistentDataManager::Save, which the callers run.
// Records are the collection's bookkeeping, not the wardrobe's: a piece owned in the
// wardrobe still counts as missing here until the suit or the piece is got here, except
// that a video suit learns of advert unlocks elsewhere (AddAdDress).
//   CollectManager::Instance()->Init();                          // the title's data boot
//   for (auto& suit : CollectManager::Instance()->GetCollectItemData(1)) { ... }
//
// Main thread only.
#include <map>
#include <memory>
#include <vector>

#include "game/data/CollectRecords.h"
#include "game/data/PersistentDataJson.h"
#include "game/util/SingleTon.h"

struct collectionExcelItem;

class CollectManager : public CollectRecords, public SingleTon<CollectManager> {
public:
    enum SuitType { kTrophySuit = 0, kDiamondSuit = 1, kVideoSuit = 2 };
    using Records = PersistentDataJson::Collections;
    using RecordPtr = std::shared_ptr<CollectItemData>;

    // The suit records by suit id: the save record's map itself once bound.
    std::shared_ptr<Records> records;
    // True from the manager's creation (once a launch) until the collection screen shows.
    bool isFirstMain = true;
    // Incomplete trophy suits the player can pay for now (UpdateTrophyList).
    std::vector<int> canTrophyList;
    // Suits bought with trophies in this launch.
    std::map<int, bool> isCanTrophyDict;

    // LoadPlayerData, then InitData. Once, at the data boot, after the save record loaded.
    void Init();
    // Binds the save record's collectItemDataList (made empty when the record has none).
    void LoadPlayerData();
    // Makes a record, every piece uncollected, for each row that has none. Existing records
    // are never rebuilt.
    void InitData();

    // The records of one kind in table order, incomplete suits first. The manager's own
    // record objects.
    std::vector<RecordPtr> GetCollectItemData(int suitType);
    // The suit has a record and no piece of it is missing (no pieces: complete).
    bool IsUnlockDress(int suitId);
    // No piece is missing in the record whose id is the argument (true when there is
    // none), or, with -1, in any record. False without a records map.
    bool IsAllSuitsFullyUnlocked(int suitId);

    // Rebuilds canTrophyList, walking the records in the map's order.
    void UpdateTrophyList();
    bool isCanTrophy(int suitId);
    // The first affordable incomplete trophy suit, else -1.
    int HasPurchasableTrophySuit();
    void AddCanTrophy(int suitId);

    // An item unlocked by an advert elsewhere counts as collected in every video suit
    // that holds it. The caller saves.
    void AddAdDress(int itemId);
    // The pack's pieces marked collected in the suit's record; entries it does not name
    // stay as they are. Nothing for a suit without a record.
    void AddUnlockDress(int suitId, const std::vector<int>& itemIds);
    // A cell's copy written back into the suit's record. Nothing for a suit without one.
    void AddUnlockDress(int suitId, const CollectItemData& record);

    // The record of a suit, or none.
    RecordPtr GetRecord(int suitId);
    // A whole-suit diamond price: the sum of the missing pieces' slot prices times the
    // percentage, divided in single precision and rounded half to even (2.5 -> 2).
    static int DiscountPrice(int sum, int discountPercent);
    // The slot price (UnlockCost) of a piece; 0 without a dressup or slot row.
    static int PiecePrice(int itemId);

private:
    static bool HasMissingPiece(const CollectItemData& record);
    bool IsAffordable(const CollectItemData& record);
    static RecordPtr MakeRecord(const collectionExcelItem& row);
};
