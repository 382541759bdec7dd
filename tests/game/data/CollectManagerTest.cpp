// The suit collections' records: made once per row and never rebuilt, listed by kind with
// the incomplete first, completeness, the affordable trophy suits, advert unlocks for
// video suits, the two write-backs and the discounted price.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/data/CollectManager.h"
#include "game/data/CurrencyData.h"
#include "game/data/JsonRecord.h"
#include "tests/support/game/SaveRecordFixture.h"

namespace {

using Pieces = std::vector<std::pair<int, int>>;

struct Suit {
    int id, suitType, peopleId;
    int suitValue = 0;
    std::string adItem = "";
};

class CollectManagerTest : public savetest::SaveRecordTest {
protected:
    CollectManagerTest() {
        // Character 11 wears 0 (take the home piece) and -1 (nothing) in some slots.
        SetPeople(
            {{11, "2#100001#0#100004#-1#7001"}, {12, "1#100002#-1#100003"}, {13, "1#-1#-1#-1"}});
    }

    static CollectManager& cm() { return *CollectManager::Instance(); }

    static void SetPeople(const std::vector<std::pair<int, std::string>>& rows) {
        auto table = std::make_shared<PeopleExcelData>();
        for (const auto& [id, outfit] : rows) {
            PeopleExcelItem row;
            row.id = id;
            row.InitialDressUp = outfit;
            table->items.push_back(row);
        }
        table->Init();
        GlobalExcelData::peopleData = table;
    }
    static void SetSuits(const std::vector<Suit>& suits) {
        auto table = std::make_shared<collectionExcelData>();
        for (const Suit& s : suits) {
            collectionExcelItem row;
            row.id = s.id;
            row.suitType = s.suitType;
            row.peopleId = s.peopleId;
            row.suitValue = s.suitValue;
            row.adItem = s.adItem;
            table->items.push_back(row);
        }
        table->Init();
        GlobalExcelData::collectData = table;
    }

    // A suit's pieces as (id, value), in the record's order.
    Pieces PiecesOf(int suitId) {
        Pieces out;
        if (auto record = cm().GetRecord(suitId))
            for (const auto& [id, value] : *record->rewardList) out.push_back({id, value});
        return out;
    }
    void Collect(int suitId, int itemId) { (*cm().GetRecord(suitId)->rewardList)[itemId] = 1; }
    void CollectAll(int suitId) {
        for (auto& [id, value] : *cm().GetRecord(suitId)->rewardList) value = 1;
    }
    std::vector<int> Ids(const std::vector<CollectManager::RecordPtr>& list) {
        std::vector<int> out;
        for (const auto& r : list) out.push_back(r->id);
        return out;
    }
    void Launch() {
        manager().Init();
        cm().Init();
    }
};

TEST_F(CollectManagerTest, FirstLaunchMakesOneRecordPerRowEveryPieceMissing) {
    SetSuits({{1, 0, 11, 500}, {2, 1, 12}, {3, 2, 11, 0, "7001#100004#7001"}, {4, 1, 13}});
    Launch();
    ASSERT_TRUE(cm().records);
    EXPECT_EQ(cm().records, data().collectItemDataList);  // the save's own map
    ASSERT_EQ(cm().records->size(), 4u);
    // Worn pieces in outfit order, 0 and -1 skipped; a video suit's own list, once each.
    EXPECT_EQ(PiecesOf(1), (Pieces{{2, 0}, {100001, 0}, {100004, 0}, {7001, 0}}));
    EXPECT_EQ(PiecesOf(2), (Pieces{{1, 0}, {100002, 0}, {100003, 0}}));
    EXPECT_EQ(PiecesOf(3), (Pieces{{7001, 0}, {100004, 0}}));
    EXPECT_EQ(PiecesOf(4), (Pieces{{1, 0}}));
    for (const auto& [id, record] : *cm().records) {
        EXPECT_EQ(record->id, id);
        EXPECT_EQ(record->buyType, 0);
    }
    EXPECT_EQ(cm().GetRecord(3)->suitType, 2);
    EXPECT_TRUE(cm().isFirstMain);
    // Saved as the save's map, keyed by suit id and piece id in their order.
    manager().Save();
    EXPECT_NE(Stored().find(
                  R"("3":{"id":3,"suitType":2,"buyType":0,"rewardList":{"7001":0,"100004":0}})"),
              std::string::npos)
        << Stored();
}

TEST_F(CollectManagerTest, LaterLaunchesAddOnlyNewRowsAndNeverRebuildRecords) {
    SetSuits({{1, 0, 11, 500}, {2, 2, 0, 0, "100002#100003"}});
    Launch();
    Collect(2, 100003);
    manager().Save();

    Relaunch();
    SetPeople({{11, "1#100002"}, {12, "1#100003"}});
    // Suit 1's character now wears other pieces, suit 2 lists others, suit 5 is new, and
    // a null record reads as missing.
    SetSuits({{1, 0, 11, 500}, {2, 2, 0, 0, "100001"}, {5, 1, 12}, {6, 1, 12}});
    std::string text = Stored();
    text.replace(text.find(R"("collectItemDataList":{)"), 23,
                 R"("collectItemDataList":{"6":null,)");
    StoreText(text);
    Launch();
    EXPECT_EQ(PiecesOf(1), (Pieces{{2, 0}, {100001, 0}, {100004, 0}, {7001, 0}}));
    EXPECT_EQ(PiecesOf(2), (Pieces{{100002, 0}, {100003, 1}}));
    EXPECT_EQ(PiecesOf(5), (Pieces{{1, 0}, {100003, 0}}));
    EXPECT_EQ(PiecesOf(6), (Pieces{{1, 0}, {100003, 0}}));

    // A row taken out of the table leaves its record in the save, unlisted.
    SetSuits({{5, 1, 12}});
    cm().InitData();
    EXPECT_TRUE(cm().GetRecord(1));
    EXPECT_EQ(Ids(cm().GetCollectItemData(0)), (std::vector<int>{}));
}

TEST_F(CollectManagerTest, WithoutARecordsMapInitDataMakesOneTheSaveKeeps) {
    SetSuits({{1, 1, 12}});
    data().collectItemDataList.reset();
    EXPECT_FALSE(cm().IsAllSuitsFullyUnlocked(-1));
    EXPECT_EQ(cm().HasPurchasableTrophySuit(), -1);
    cm().UpdateTrophyList();
    cm().InitData();
    ASSERT_TRUE(cm().records);
    EXPECT_EQ(data().collectItemDataList, cm().records);
    EXPECT_EQ(cm().records->size(), 1u);
}

TEST_F(CollectManagerTest, ListsByKindPutIncompleteSuitsFirstInTableOrder) {
    SetSuits({{7, 1, 12}, {3, 0, 11, 10}, {5, 1, 13}, {4, 1, 12}, {9, 2, 0, 0, "100001"}});
    Launch();
    CollectAll(5);  // A = 7, B = 5, C = 4
    EXPECT_EQ(Ids(cm().GetCollectItemData(1)), (std::vector<int>{7, 4, 5}));
    EXPECT_EQ(Ids(cm().GetCollectItemData(0)), (std::vector<int>{3}));
    EXPECT_EQ(Ids(cm().GetCollectItemData(2)), (std::vector<int>{9}));
    EXPECT_TRUE(cm().GetCollectItemData(3).empty());
    // The manager's own records, not copies.
    EXPECT_EQ(cm().GetCollectItemData(1)[0], cm().GetRecord(7));
}

TEST_F(CollectManagerTest, CompletenessBySuitAndOverAll) {
    SetSuits({{1, 1, 12}, {2, 1, 13}});
    Launch();
    cm().GetRecord(2)->rewardList->clear();  // no pieces counts as complete
    struct Case {
        int suit;
        bool unlocked, fully;
    };
    auto check = [&](std::vector<Case> cases, bool all) {
        for (const Case& c : cases) {
            EXPECT_EQ(cm().IsUnlockDress(c.suit), c.unlocked) << c.suit;
            EXPECT_EQ(cm().IsAllSuitsFullyUnlocked(c.suit), c.fully) << c.suit;
        }
        EXPECT_EQ(cm().IsAllSuitsFullyUnlocked(-1), all);
    };
    check({{1, false, false}, {2, true, true}, {8, false, true}}, false);
    Collect(1, 1);
    Collect(1, 100002);
    check({{1, false, false}}, false);
    Collect(1, 100003);
    check({{1, true, true}, {2, true, true}}, true);
}

TEST_F(CollectManagerTest, TrophySuitsAreAffordableWhileIncompleteAndPaidFor) {
    // Suit 2 has no row any more; suit 4 is a diamond suit.
    SetSuits({{2, 0, 11, 100}, {1, 0, 11, 500}, {3, 0, 12, 400}, {4, 1, 12}});
    Launch();
    SetSuits({{1, 0, 11, 500}, {3, 0, 12, 400}, {4, 1, 12, 10}});
    CollectAll(3);
    struct Case {
        int trophies;
        std::vector<int> affordable;
        int first;
    };
    for (Case c : {Case{399, {}, -1}, Case{499, {}, -1}, Case{500, {1}, 1}, Case{900, {1}, 1}}) {
        SCOPED_TRACE(c.trophies);
        data().trophy = c.trophies;
        cm().UpdateTrophyList();
        EXPECT_EQ(cm().canTrophyList, c.affordable);
        EXPECT_EQ(cm().HasPurchasableTrophySuit(), c.first);
        EXPECT_EQ(cm().isCanTrophy(1), c.first == 1);
        EXPECT_FALSE(cm().isCanTrophy(3));  // complete: never
    }
    // In the map's order, not the table's.
    SetSuits({{3, 0, 12, 400}, {1, 0, 11, 500}, {5, 0, 11, 5}});
    cm().InitData();  // suit 5 joins the end of the map
    (*cm().GetRecord(3)->rewardList)[1] = 0;
    cm().UpdateTrophyList();
    EXPECT_EQ(cm().canTrophyList, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(cm().HasPurchasableTrophySuit(), 1);

    EXPECT_TRUE(cm().isCanTrophyDict.empty());
    cm().AddCanTrophy(3);
    EXPECT_EQ(cm().isCanTrophyDict, (std::map<int, bool>{{3, true}}));
}

TEST_F(CollectManagerTest, AdvertUnlocksCountOnlyInVideoSuits) {
    // 7001 is in video suits 3 and 5 and in diamond suit 1 and trophy suit 2.
    SetSuits({{1, 1, 11},
              {2, 0, 11, 10},
              {3, 2, 0, 0, "100002#7001"},
              {4, 2, 0, 0, "100003"},
              {5, 2, 0, 0, "7001"}});
    Launch();
    cm().AddAdDress(7001);
    EXPECT_EQ(PiecesOf(3), (Pieces{{100002, 0}, {7001, 1}}));
    EXPECT_EQ(PiecesOf(5), (Pieces{{7001, 1}}));
    EXPECT_EQ(PiecesOf(1)[3], (std::pair{7001, 0}));
    EXPECT_EQ(PiecesOf(2)[3], (std::pair{7001, 0}));
    cm().AddAdDress(424242);  // no suit holds it
    EXPECT_EQ(PiecesOf(4), (Pieces{{100003, 0}}));
    EXPECT_EQ(cm().records->size(), 5u);
}

TEST_F(CollectManagerTest, ThePackMarksItsPiecesAndRemovesNone) {
    SetSuits({{1, 1, 11}, {3, 2, 0, 0, "100004#7001#100002"}});
    Launch();
    // The pack sells the character's worn pieces.
    cm().AddUnlockDress(1, std::vector<int>{2, 100001, 100004, 7001});
    EXPECT_EQ(PiecesOf(1), (Pieces{{2, 1}, {100001, 1}, {100004, 1}, {7001, 1}}));
    EXPECT_TRUE(cm().IsUnlockDress(1));
    // A video suit keeps its own list: what the pack names is marked, the rest waits.
    cm().AddUnlockDress(3, std::vector<int>{2, 100001, 100004, 7001});
    EXPECT_EQ(PiecesOf(3), (Pieces{{100004, 1}, {7001, 1}, {100002, 0}}));
    EXPECT_FALSE(cm().IsUnlockDress(3));
    cm().AddUnlockDress(9, std::vector<int>{2});  // no record: nothing
    EXPECT_FALSE(cm().GetRecord(9));
}

TEST_F(CollectManagerTest, ACellsCopyIsWrittenBackWhole) {
    SetSuits({{1, 1, 12}});
    Launch();
    CollectManager::CollectItemData copy;
    copy.DeepCopy(cm().GetRecord(1).get());
    (*copy.rewardList)[100002] = 1;
    copy.buyType = 1;
    EXPECT_EQ(PiecesOf(1)[1].second, 0);  // a copy, not the record
    cm().AddUnlockDress(1, copy);
    EXPECT_EQ(PiecesOf(1), (Pieces{{1, 0}, {100002, 1}, {100003, 0}}));
    EXPECT_EQ(cm().GetRecord(1)->buyType, 1);
    EXPECT_NE(cm().GetRecord(1)->rewardList, copy.rewardList);  // its own map
    (*copy.rewardList)[1] = 1;
    EXPECT_EQ(PiecesOf(1)[0].second, 0);
    cm().AddUnlockDress(2, copy);  // no record: nothing
    EXPECT_FALSE(cm().GetRecord(2));
}

TEST_F(CollectManagerTest, DiscountedPricesRoundHalfToEven) {
    struct Case {
        int sum, discount, price;
    };
    const Case cases[] = {
        {250, 70, 175},
        {200, 70, 140},
        {25, 10, 2},  // 2.5 -> 2
        {35, 10, 4},  // 3.5 -> 4
        {8638, 1, 86},
        {250, 0, 0},
        {0, 70, 0},
        {100, 100, 100},
        {2147483647, 100, 21474836},  // the product saturates instead of wrapping
    };
    for (const Case& c : cases)
        EXPECT_EQ(CollectManager::DiscountPrice(c.sum, c.discount), c.price)
            << c.sum << " x " << c.discount;
    // The slot's price: hair 50, top 60; no row, 0.
    EXPECT_EQ(CollectManager::PiecePrice(100001), 50);
    EXPECT_EQ(CollectManager::PiecePrice(100002), 60);
    EXPECT_EQ(CollectManager::PiecePrice(424242), 0);
    GlobalExcelData::slotData.reset();  // a table that did not load
    EXPECT_EQ(CollectManager::PiecePrice(100001), 0);
}

}  // namespace
