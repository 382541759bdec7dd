// The wardrobe rules on the game's own tables: ownership and new marks, twelve-hour
// rentals and their sweep, each mode's lists, defaults, never-empty slots, conflicts,
// the random outfit, scores, sticker lists, and the copy of an outfit fit to store.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/platform/StandIns.h"
#include "game/data/CommonData.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/services/GameServicesManager.h"
#include "game/tables/GlobalExcelData.h"
#include "game/tables/StringUtility.h"
#include "game/time/Timer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/game/Outfits.h"

using testsupport::LogCapture;

namespace {

// The settings text the achievement tests count against: three ids for owning a piece, and one
// more for a piece of slot 10, 12 or 18. A slot without a list here adds nothing to the three.
constexpr const char* kAchievements =
    R"({"piecesOwned":["own1","own2","own3"],"slot10Pieces":["s10"],)"
    R"("slot12Pieces":["s12"],"slot18Pieces":["s18"]})";

// What the rules asked of the doll, one line per call: "on 100301", "off 100501".
class RecordingDoll : public IDressDoll {
public:
    // The suffix appears only when clashCheck is true, so an expected "on 100301" also asserts
    // that the rule asked for no clash check.
    void WearOn(const std::string& id, bool clashCheck) override {
        calls.push_back("on " + id + (clashCheck ? " clash" : ""));
    }
    // The plain form here means restore is true and " keep" marks false, so an expected "off
    // 100302" also asserts that the doll was asked to restore.
    void TakeOff(const std::string& id, bool restore) override {
        calls.push_back("off " + id + (restore ? "" : " keep"));
    }
    // Kept in call order; the tests compare the whole vector, so an extra call or a changed order
    // fails as well as a missing one.
    std::vector<std::string> calls;
};

// Gtest constructs the fixture anew for each test, so the tables are loaded and Init has run
// before each body. The helpers work on the live singletons: a test arranges state by writing the
// manager's or the record's own fields and then asks the manager.
class DressManagerTest : public testsupport::WorldTest {
protected:
    // The order matters: the tables are read from the resource root, and Init builds its category
    // lists from the loaded slot table.
    DressManagerTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        GlobalExcelData::LoadConfigDataTable();
        world->resources().AddText(GameServicesManager::kSettingsName, kAchievements);
        dm().Init();
    }

    static DressManager& dm() { return *DressManager::Instance(); }
    // A live reference, not a copy: a field a test resets here is what the manager finds at its
    // next call.
    static PersistentDataJson& record() { return PersistentDataManager::Instance()->Data(); }

    // The log is cleared last, so that nothing logged while signing in is counted by Reports. A
    // failed ASSERT returns from this helper alone; the calling test runs on.
    void SignIn() {
        GameServicesManager::InitGameServices();
        Step();
        ASSERT_TRUE(GameServicesManager::IsAuthenticated());
        eng::platform::StandIns().log().Clear();
    }
    // The achievement ids reported since sign-in, in order.
    std::vector<std::string> Reports() {
        // Counts from the latest Clear of the log, so a test that clears it for each case gets
        // that case's reports alone.
        std::vector<std::string> ids;
        for (const auto& c :
             eng::platform::StandIns().log().Calls("gameServices", "IncrementAchievement"))
            ids.push_back(c.args[0].get<std::string>());
        return ids;
    }

    static std::vector<int> Ids(const DressManager::DressList& list) {
        std::vector<int> ids;
        for (const DressUpExcelItem* row : list) ids.push_back(row->id);
        return ids;
    }
    // The dressup rows of a slot in table order.
    static std::vector<int> TableSlot(int slot) {
        // Filters on SlotID and nothing else, so rows that are not active, such as 100208, are
        // included.
        std::vector<int> ids;
        for (const DressUpExcelItem& row : GlobalExcelData::dressupData->items)
            if (row.SlotID == slot) ids.push_back(row.id);
        return ids;
    }
    // The id must have a row, since the pointer is dereferenced after the check. The result refers
    // into the loaded table and is not a copy.
    static const DressUpExcelItem& Row(int id) {
        const DressUpExcelItem* row = GlobalExcelData::dressupData->GetDressUpExcelItem(id);
        EXPECT_NE(row, nullptr) << id;
        return *row;
    }
    static DressRoleData Outfit(const std::map<int, int>& pieces) {
        return testsupport::Outfit(pieces);
    }
    // Replaces the whole edited outfit instead of merging into it, so no piece of an earlier case
    // stays on.
    static void Edit(std::map<int, int> pieces) { dm().dressRoleData = Outfit(std::move(pieces)); }

    // The number is captured by value because the link is called after this helper has returned. A
    // later call takes over, which the loops over cases rely on.
    static void Theme(int theme) {
        DressLinks::duelThemeId.Install([theme] { return theme; });
    }
    static void Phase(int phase) {
        DressLinks::ootdRankPhase.Install([phase] { return phase; });
    }
    // Whole seconds, the unit in which rental expiries are stored; the division drops the rest, so
    // 5,999,999 microseconds give 5.
    int64_t Now() { return wall().UtcMicros() / 1000000; }
};

// --- ownership and new marks -------------------------------------------------------------

TEST_F(DressManagerTest, GrantingAPieceOwnsItMarksItNewAndCountsItsAchievements) {
    struct Case {
        int id;
        int slot;
        std::vector<std::string> reports;
    };
    const std::vector<std::string> own = {"own1", "own2", "own3"};
    // Works on a copy of the three common ids and appends the slot's id, so the expectation also
    // fixes the order: common ids first, the slot's own last.
    auto with = [&](const char* extra) {
        auto r = own;
        r.push_back(extra);
        return r;
    };
    const Case cases[] = {
        {101002, 10, with("s10")},
        {101202, 12, with("s12")},
        {101802, 18, with("s18")},
        {100203, 2, own},
    };
    SignIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Without this the second case would see its own four ids behind the first case's four.
        eng::platform::StandIns().log().Clear();
        dm().AddUnlockDress(c.id, true);
        EXPECT_TRUE(dm().IsUnlockDress(c.id));
        // Piece ids and slot numbers are marked in the same list: the piece's mark is asked for by
        // its id, and its tab's mark by the slot number.
        EXPECT_TRUE(dm().IsUnlockNewDress(c.id));
        EXPECT_TRUE(dm().IsUnlockNewDress(c.slot));
        EXPECT_EQ(Reports(), c.reports);
    }
    // The owned list keeps the order of the grants and is not sorted, which is why 100203 stands
    // last.
    EXPECT_EQ(*record().unlockDressIDList, (std::vector<int>{101002, 101202, 101802, 100203}));
}

TEST_F(DressManagerTest, AnOwnedPieceIsNotGrantedTwice) {
    SignIn();
    // Granted without the new flag, so a mark found later could come only from the second call.
    dm().AddUnlockDress(100203, false);
    dm().AddUnlockDress(100203, true);  // already owned: no marks, no reports
    EXPECT_EQ(
        std::count(record().unlockDressIDList->begin(), record().unlockDressIDList->end(), 100203),
        1);
    EXPECT_TRUE(record().unlockNewDressIDList->empty());
    // Three reports are those of the first grant; a second round would make six.
    EXPECT_EQ(Reports().size(), 3u);
}

TEST_F(DressManagerTest, IdsWithoutAPieceRowAreOwnedWithoutNewMarks) {
    SignIn();
    // With no dressup row there is no slot to mark and no slot achievement to count, but ownership
    // and the three common reports still follow.
    dm().AddUnlockDress(2002, true);  // a sticker
    EXPECT_TRUE(dm().IsUnlockDress(2002));
    EXPECT_TRUE(record().unlockNewDressIDList->empty());
    EXPECT_EQ(Reports(), (std::vector<std::string>{"own1", "own2", "own3"}));
}

TEST_F(DressManagerTest, AGrantedSkinColourLightsTheSkinTabOnly) {
    // Skin 5 shares its number with slot 5 (the dresses); its own mark would light that tab.
    dm().AddUnlockDress(5, true);
    // 1 is the slot number of the skins; it is the single mark, and the colour's own id is left
    // out.
    EXPECT_EQ(*record().unlockNewDressIDList, std::vector<int>{1});
    EXPECT_FALSE(dm().IsUnlockNewDress(5));
}

TEST_F(DressManagerTest, NewMarksAreKeptOnceAndRemoved) {
    dm().AddUnlockNewDress(3);
    dm().AddUnlockNewDress(3);
    dm().AddUnlockNewDress(100301);
    EXPECT_EQ(*record().unlockNewDressIDList, (std::vector<int>{3, 100301}));
    dm().RemoveUnlockNewDress(3);
    // Removing a mark that is not there leaves the list as it was.
    dm().RemoveUnlockNewDress(7);
    EXPECT_EQ(*record().unlockNewDressIDList, std::vector<int>{100301});

    // A null list reads as "nothing marked" and a removal on it does nothing; the next added mark
    // creates the list again.
    record().unlockNewDressIDList.reset();  // a record that stored null
    EXPECT_FALSE(dm().IsUnlockNewDress(100301));
    dm().RemoveUnlockNewDress(100301);
    dm().AddUnlockNewDress(4);
    EXPECT_EQ(*record().unlockNewDressIDList, std::vector<int>{4});
}

// --- rentals -----------------------------------------------------------------------------

TEST_F(DressManagerTest, ARentalCountsDownTwelveHoursAndEndsOnItsLastSecond) {
    // The dictionary does not exist before the first rental, and a validity check on it answers
    // false. The first AddRentalDress creates it.
    ASSERT_EQ(record().rentalDressExpireDict, nullptr);
    EXPECT_FALSE(dm().IsRentalDressValid(100304));
    const int64_t start = Now();
    dm().AddRentalDress(100304);
    ASSERT_NE(record().rentalDressExpireDict, nullptr);
    // The entry holds the moment of expiry, not a duration: 12 * 3600 = 43200 seconds from now.
    EXPECT_EQ(*record().rentalDressExpireDict->Get(100304), start + 43200);

    struct Case {
        int64_t elapsed;
        bool valid;
        int hours, minutes;
    };
    // Hours and minutes are rounded down. After 1 second 43199 remain, which is 11 h 59 m 59 s and
    // reads 11, 59. With 5400 left it is 1, 30. With 59 or 1 left it reads 0, 0 and the rental is
    // still valid; at 43200 nothing is left and it has ended.
    const Case cases[] = {
        {0, true, 12, 0},         {1, true, 11, 59},       {43200 - 5400, true, 1, 30},
        {43200 - 59, true, 0, 0}, {43200 - 1, true, 0, 0}, {43200, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // Set from the start and not advanced, so the cases do not add up. The expired case has to
        // come last, as its check erases the entry.
        wall().SetUtcSeconds(start + c.elapsed);
        // Starting at -1 shows that both outputs are written even when the answer is false, where
        // 0 and 0 are expected.
        int h = -1, m = -1;
        EXPECT_EQ(dm().GetRentalCountdown(100304, h, m), c.valid);
        EXPECT_EQ(h, c.hours);
        EXPECT_EQ(m, c.minutes);
    }
    // The check at the last second removed the entry.
    EXPECT_FALSE(record().rentalDressExpireDict->contains(100304));
    EXPECT_FALSE(dm().GetRentalCountdown(100304));
}

TEST_F(DressManagerTest, RentingAgainRestartsTheTwelveHours) {
    const int64_t start = Now();
    dm().AddRentalDress(100304);
    wall().SetUtcSeconds(start + 40000);
    dm().AddRentalDress(100304);
    // The new expiry is counted from the second rental and replaces the first: start + 83200, not
    // the first expiry plus another twelve hours, which would be start + 86400.
    EXPECT_EQ(*record().rentalDressExpireDict->Get(100304), start + 40000 + 43200);
    // 100 seconds past the first expiry, with 39900 still to run on the renewed one.
    wall().SetUtcSeconds(start + 43200 + 100);
    EXPECT_TRUE(dm().IsRentalDressValid(100304));
    EXPECT_TRUE(dm().IsOwnedOrRented(100304));
}

TEST_F(DressManagerTest, TheSweepRemovesExpiredRentalsWhileTheWardrobeIsOpen) {
    const int64_t start = Now();
    dm().AddRentalDress(100304);
    dm().AddRentalDress(100404);
    wall().SetUtcSeconds(start + 20000);
    dm().AddRentalDress(100504);  // runs longer
    // Bound after the first rental, as there is no dictionary before it. The test looks through
    // this reference because asking IsRentalDressValid would itself erase an expired entry and
    // hide whether the sweep did.
    auto& rentals = *record().rentalDressExpireDict;

    dm().InitDressExcelData(0);
    dm().InitDressExcelData(0);  // opened again without a close: still one sweep
    EXPECT_EQ(Timer::PendingCount(), 1u);
    // The exact expiry of the first two rentals; 100504, rented 20000 seconds later, has 20000
    // left.
    wall().SetUtcSeconds(start + 43200);
    StepFrames(50);  // expired, but the sweep runs once a game second
    EXPECT_EQ(rentals.size(), 3u);
    // 65 frames since the clock was moved, enough for the sweep's next pass, which 50 were not.
    StepFrames(15);
    EXPECT_FALSE(rentals.contains(100304));
    EXPECT_FALSE(rentals.contains(100404));
    EXPECT_TRUE(rentals.contains(100504));

    // Closed: the sweep stops and an expired entry waits for its next check.
    dm().Clean();
    EXPECT_EQ(Timer::PendingCount(), 0u);
    // start + 63200 is the exact expiry of 100504. The 180 frames that follow would give a running
    // sweep time to remove it.
    wall().SetUtcSeconds(start + 20000 + 43200);
    StepFrames(180);
    EXPECT_TRUE(rentals.contains(100504));
    // This check erases the entry as well as answering, so the dictionary is empty on the next
    // line.
    EXPECT_FALSE(dm().IsRentalDressValid(100504));
    EXPECT_TRUE(rentals.empty());
}

TEST_F(DressManagerTest, TheOotdModeWithoutItsTopicRunsNoSweep) {
    // Phase 99 has no topic row, so opening mode 6 starts no timer; the same call with phase 1
    // does.
    Phase(99);
    dm().InitDressExcelData(6);
    EXPECT_EQ(Timer::PendingCount(), 0u);
    Phase(1);
    dm().InitDressExcelData(6);
    EXPECT_EQ(Timer::PendingCount(), 1u);
}

// --- each mode's lists -------------------------------------------------------------------

TEST_F(DressManagerTest, PlainModesListEveryRowInTableOrder) {
    // Theme 5 would move pieces of slot 3 to the front in modes 1 and 5, and phase 1 a piece of
    // slot 2 in mode 6. Setting both shows that the modes below ignore them.
    Theme(5);
    Phase(1);
    for (int mode : {0, 3, 4, 7}) {
        SCOPED_TRACE(mode);
        dm().InitDressExcelData(mode);
        for (int slot : {1, 2, 3, 18, 26})
            EXPECT_EQ(Ids(dm().GetDressExcelList(slot)), TableSlot(slot));
        // Rows not listed in the wardrobe are in the list too; the cell hides them.
        const std::vector<int> hair = Ids(dm().GetDressExcelList(2));
        EXPECT_NE(std::find(hair.begin(), hair.end(), 100208), hair.end());
        // The slot table ends at 26; asking for a slot without a list gives an empty list.
        EXPECT_TRUE(dm().GetDressExcelList(27).empty());
    }
}

TEST_F(DressManagerTest, DuelAndPostModesPutTheThemesPiecesFirst) {
    struct Case {
        int theme;
        int slot;
        std::vector<int> first;
    };
    // Theme numbers are compared whole, between the underscores. "6_10" names 6 and 10, so theme
    // 10 brings 100501 forward, while theme 1 does not and finds 100510 through "1_8".
    const Case cases[] = {
        {5, 3, {100302, 100304, 100316}},  // themes "5"
        {7, 2, {100205}},                  // "5_7"
        {10, 5, {100501}},                 // "6_10"
        {1, 5, {100510}},                  // "1_8"; "6_10" does not name theme 1
    };
    for (int mode : {1, 5}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " theme " << c.theme);
            Theme(c.theme);
            dm().InitDressExcelData(mode);
            // The theme's pieces come first, then the slot's other rows in table order, each once.
            // For theme 7 and slot 2 that is 100205 followed by the slot's rows without 100205.
            std::vector<int> expected = c.first;
            for (int id : TableSlot(c.slot))
                if (std::find(c.first.begin(), c.first.end(), id) == c.first.end())
                    expected.push_back(id);
            EXPECT_EQ(Ids(dm().GetDressExcelList(c.slot)), expected);
        }
    }
}

TEST_F(DressManagerTest, TheRankingModeListsOnlyTheEventThemesShownPieces) {
    Theme(11);
    dm().InitDressExcelData(2);
    std::vector<int> listed;
    for (const auto& [slot, list] : dm().slotDressLists)
        for (const DressUpExcelItem* row : list) {
            // Every listed row must stand under its own slot.
            EXPECT_EQ(row->SlotID, slot);
            listed.push_back(row->id);
        }
    std::vector<int> shown = {101603, 100204, 100503, 100402, 100403,
                              101002, 100504, 100903, 100303, 101101};
    // Both sides are sorted because the order across slots is not the point here; the order inside
    // one slot is checked on slot 4 below.
    std::sort(listed.begin(), listed.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(listed, shown);
    EXPECT_EQ(Ids(dm().GetDressExcelList(4)), (std::vector<int>{100402, 100403}));
    EXPECT_TRUE(dm().GetDressExcelList(21).empty());
    // No piece of slot 21 belongs to this theme, so the draw has nothing to choose from and
    // answers -1, the value of an empty slot.
    EXPECT_EQ(dm().GetRandomDressBySlotID(21, 0), -1);
}

TEST_F(DressManagerTest, TheOotdModePutsTheTopicsPiecesFirst) {
    Phase(1);  // 100202#100701#100904#...
    dm().InitDressExcelData(6);
    // The topic names pieces of several slots, but each slot's list moves only its own: 100202
    // leads slot 2, and slot 3, with none named, keeps table order.
    std::vector<int> topicFirst = {100202};
    for (int id : TableSlot(2))
        if (id != 100202) topicFirst.push_back(id);
    EXPECT_EQ(Ids(dm().GetDressExcelList(2)), topicFirst);
    EXPECT_EQ(Ids(dm().GetDressExcelList(3)), TableSlot(3));

    Phase(99);  // no topic: table order
    dm().InitDressExcelData(6);
    EXPECT_EQ(Ids(dm().GetDressExcelList(2)), TableSlot(2));
}

TEST_F(DressManagerTest, LikedMarksFollowTheModesThemeOrTopic) {
    struct Case {
        int mode;
        int theme, phase;
        int id;
        bool answered, liked;
    };
    // "Answered" and "liked" are separate results: a missing topic row gives no answer, while a
    // piece outside the theme gets the answer false. Modes 0, 2 and 5 answer false for 100302 even
    // under its own theme 5, although mode 5 sorts its lists by theme.
    const Case cases[] = {
        {6, 0, 1, 100202, true, true},    {6, 0, 1, 100201, true, false},
        {6, 0, 99, 100202, false, false},  // the topic's row is missing
        {1, 5, 0, 100302, true, true},    {1, 8, 0, 101001, true, true},  // "5_8"
        {1, 1, 0, 100501, true, false},                                   // "6_10" names 10, not 1
        {1, 10, 0, 100501, true, true},   {0, 5, 1, 100302, true, false},
        {5, 5, 1, 100302, true, false},   {2, 5, 1, 100302, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " id " << c.id);
        Theme(c.theme);
        Phase(c.phase);
        // The mode is set directly, without building any list, since the liked state depends on
        // the mode, the theme or topic, and the row.
        dm().panelType = c.mode;
        // Starts true so that each expected false has to be written by the call, including the
        // case that gives no answer.
        bool liked = true;
        EXPECT_EQ(dm().TryGetDressLikeState(Row(c.id), liked), c.answered);
        EXPECT_EQ(liked, c.liked);
    }
}

TEST_F(DressManagerTest, ARandomPieceOfASlotFitsItsUnlockClass) {
    dm().InitDressExcelData(0);
    // Class 0 draws free pieces, 1 reward pieces, -1 the rest (gems and trophies).
    std::map<int, std::set<int>> byClass;
    for (int id : TableSlot(3)) {
        // Any unlock type other than 0 and 1 falls into class -1, as the draw is expected to group
        // them.
        const int kind = Row(id).UnlockType;
        byClass[kind == 0 || kind == 1 ? kind : -1].insert(id);
    }
    // Slot 3 must have pieces of all three classes, or the loop below would leave a class
    // untested.
    ASSERT_EQ(byClass.size(), 3u);
    for (const auto& [cls, ids] : byClass) {
        std::set<int> drawn;
        // Enough draws for every piece to turn up: with ten pieces drawn evenly, a given one would
        // be missed with chance 0.9^400, less than 1e-18. Set equality also fails on a piece of
        // another class.
        for (int i = 0; i < 400; ++i) drawn.insert(dm().GetRandomDressBySlotID(3, cls));
        EXPECT_EQ(drawn, ids) << "class " << cls;
    }
    EXPECT_EQ(dm().GetRandomDressBySlotID(27, 0), -1);
    // Slot 3 has pieces, but none of class 2; that answers -1 just as a slot without a list does.
    EXPECT_EQ(dm().GetRandomDressBySlotID(3, 2), -1);
}

// --- defaults, never-empty slots, conflicts ----------------------------------------------

TEST_F(DressManagerTest, DefaultPiecesFillOnlyTheirOwnEmptySlots) {
    struct Case {
        std::map<int, int> worn;
        int slot;
        std::vector<std::string> doll;
        std::map<int, int> after;  // slots checked afterwards
    };
    const Case cases[] = {
        // Slot 5's defaults are a top and a bottom: each goes to its own slot.
        {{}, 5, {"on 100301", "on 100401"}, {{3, 100301}, {4, 100401}, {5, -1}}},
        {{{3, 100302}}, 5, {"on 100401"}, {{3, 100302}, {4, 100401}}},
        {{{3, 100302}, {4, 100402}}, 5, {}, {{3, 100302}, {4, 100402}}},
        {{}, 2, {"on 100201"}, {{2, 100201}}},
        {{}, 8, {}, {{8, -1}}},    // no default pieces
        {{}, 40, {}, {{40, -1}}},  // no slot row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Edit(c.worn);
        RecordingDoll doll;
        dm().TakeOffCallBack(c.slot, &doll);
        // An empty expectation means the doll was asked nothing, either because the default's slot
        // is already filled or because there is no default to put on.
        EXPECT_EQ(doll.calls, c.doll);
        for (const auto& [slot, id] : c.after) EXPECT_EQ(dm().GetDressID(slot), id) << slot;
    }
}

TEST_F(DressManagerTest, NeverEmptySlotsAreRefilledInTheirOrder) {
    struct Case {
        const char* name;
        std::map<int, int> worn;
        std::vector<std::string> doll;
    };
    // The order is by slot 2, 24, 23, 26, 21, 22, 25, not by number. Comparing the vectors fixes
    // it.
    const std::vector<std::string> basics = {"on 100201", "on 102401", "on 102301", "on 102601",
                                             "on 102101", "on 102201", "on 102501"};
    // Top and bottom follow the seven basics, and only when no dress is worn.
    auto plus = [&](std::vector<std::string> more) {
        auto all = basics;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const Case cases[] = {
        {"bare", {}, plus({"on 100301", "on 100401"})},
        {"dress worn: top and bottom may stay empty", {{5, 100502}}, basics},
        {"top worn", {{3, 100302}}, plus({"on 100401"})},
        {"bottom worn", {{4, 100402}}, plus({"on 100301"})},
        {"all worn",
         {{2, 100202},
          {21, 102102},
          {22, 102202},
          {23, 102302},
          {24, 102402},
          {25, 102502},
          {26, 102602},
          {3, 100302},
          {4, 100402}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Edit(c.worn);
        RecordingDoll doll;
        dm().WearOnDetection(&doll);
        EXPECT_EQ(doll.calls, c.doll);
        for (int slot : {2, 21, 22, 23, 24, 25, 26}) EXPECT_NE(dm().GetDressID(slot), -1);
        // The rule that must hold after every call: a dress, or both a top and a bottom.
        EXPECT_TRUE(dm().GetDressID(5) != -1 ||
                    (dm().GetDressID(3) != -1 && dm().GetDressID(4) != -1));
    }
}

TEST_F(DressManagerTest, WearingASlotPushesOutItsConflictingSlots) {
    // All six slots are filled at once, which wearing pieces one by one would not allow, so that
    // every conflict has something to push out.
    const std::map<int, int> all = {{3, 100302}, {4, 100402}, {5, 100502},
                                    {6, 100602}, {7, 100702}, {8, 100802}};
    struct Case {
        int slot;
        std::vector<int> emptied;
    };
    // The conflicts run both ways: 5 empties 3, 4 and 6, and each of those empties 5; 6 and 7
    // empty each other. Slot 8 has none, and 40 has no slot row.
    const Case cases[] = {
        {3, {5}}, {4, {5}}, {5, {3, 4, 6}}, {6, {5, 7}}, {7, {6}}, {8, {}}, {40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Edit(all);
        RecordingDoll doll;
        dm().WearOnForConflict(c.slot, &doll);
        std::vector<std::string> expected;
        for (int slot : c.emptied) expected.push_back("off " + std::to_string(all.at(slot)));
        EXPECT_EQ(doll.calls, expected);
        for (const auto& [slot, id] : all) {
            const bool emptied =
                std::find(c.emptied.begin(), c.emptied.end(), slot) != c.emptied.end();
            // The slot being worn keeps its piece too; only its conflicting slots become -1.
            EXPECT_EQ(dm().GetDressID(slot), emptied ? -1 : id) << slot;
        }
    }
    // An empty conflicting slot asks nothing of the doll; a given outfit is changed instead
    // of the edited one.
    Edit({{5, 100502}});
    // Slot 4 is already empty here, so wearing slot 5 gives one doll call, for the top, and the
    // edited outfit keeps its dress.
    DressRoleData other = Outfit({{3, 100302}, {4, -1}});
    RecordingDoll doll;
    dm().WearOnForConflict(5, &doll, other);
    EXPECT_EQ(doll.calls, std::vector<std::string>{"off 100302"});
    EXPECT_EQ(dm().GetDressID(5), 100502);
    EXPECT_EQ(*other.dressData().Get(3), -1);
}

// --- random outfit -----------------------------------------------------------------------

TEST_F(DressManagerTest, TheRandomOutfitUsesFreeListedPiecesOfTheTemplatesSlots) {
    // Each template's randomWear is a list of slot numbers joined by '#'; the union over all
    // templates is every slot a draw may touch.
    std::set<int> templateSlots;
    for (const auto& row : GlobalExcelData::randomData->items)
        for (std::string_view piece : StringUtility::Split(row.randomWear, '#'))
            templateSlots.insert(std::stoi(std::string(piece)));
    std::set<int> seen;
    for (int draw = 0; draw < 40; ++draw) {
        // Pieces placed in advance in slots 18 to 20, so that a draw clearing or replacing what no
        // template lists would show.
        Edit({{18, 101802}, {19, 101902}, {20, 102002}});
        dm().RandomForDress();
        for (const auto& [slot, id] : dm().dressRoleData.dressData()) {
            if (slot >= 18 && slot <= 20) {
                EXPECT_NE(templateSlots.count(slot), 1u);
                continue;
            }
            // A draw may leave a slot empty, so -1 is skipped and not looked up in the table.
            if (id == -1) continue;
            const DressUpExcelItem& row = Row(id);
            EXPECT_EQ(row.SlotID, slot);
            EXPECT_EQ(row.UnlockType, 0) << id;
            EXPECT_TRUE(row.isActive) << id;
            EXPECT_TRUE(templateSlots.count(slot)) << slot;
            seen.insert(id);
        }
        // Slots no template lists keep what they held.
        EXPECT_EQ(dm().GetDressID(18), 101802);
        EXPECT_EQ(dm().GetDressID(19), 101902);
        EXPECT_EQ(dm().GetDressID(20), 102002);
    }
    // Both free tops turn up, and the skin colour is drawn from the free skins.
    EXPECT_TRUE(seen.count(100301) && seen.count(100302));
    EXPECT_TRUE(seen.count(1) || seen.count(2) || seen.count(3));
    EXPECT_FALSE(seen.count(100208) || seen.count(4));
}

// --- categories, scores, the unlock column -----------------------------------------------

TEST_F(DressManagerTest, CategoriesGroupTheSlotsByMainType) {
    EXPECT_EQ(dm().bigTypeConflictList,
              (std::vector<std::vector<int>>{{1, 2, 21, 22, 23, 24, 25, 26},
                                             {3, 4, 5, 6, 7},
                                             {8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                                             {18, 19, 20}}));
    // Init also leaves 26 empty slots in slot order.
    std::vector<std::pair<int, int>> slots(dm().dressRoleData.dressData().begin(),
                                           dm().dressRoleData.dressData().end());
    // Compared as a sequence of pairs, so this checks the order in which the slots are stored as
    // well as their values.
    ASSERT_EQ(slots.size(), 26u);
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(slots[static_cast<size_t>(i)], std::make_pair(i + 1, -1));
}

TEST_F(DressManagerTest, ACategoryOutOfOrderIsLoggedAndSkipped) {
    auto slots = std::make_shared<SlotExcelData>();
    // Slot 1 opens category 1. Slot 2 asks for category 3 before there is a 2, so it is logged and
    // left out. Slot 3 opens category 2 and slot 4 joins 1. Slot 5 has type 0 and is logged. Slot
    // 6 can now open category 3. The result is {1, 4}, {3}, {6} with two errors.
    for (auto [id, type] : {std::pair{1, 1}, {2, 3}, {3, 2}, {4, 1}, {5, 0}, {6, 3}}) {
        SlotExcelItem row;
        row.id = id;
        row.mainType = type;
        slots->items.push_back(row);
    }
    slots->Init();
    GlobalExcelData::slotData = slots;
    LogCapture log;
    // Init already ran in the fixture; running it again rebuilds the category lists from the new
    // table instead of adding to them.
    dm().Init();
    EXPECT_EQ(dm().bigTypeConflictList, (std::vector<std::vector<int>>{{1, 4}, {3}, {6}}));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "slot 2: category 3"));
}

TEST_F(DressManagerTest, TheRentalScoreReadsTheLastPermittedOutfit) {
    EXPECT_EQ(dm().GetRentalScore(3), 0);  // none kept yet
    dm().rentalDressRoleData = Outfit({{3, 100301}, {4, 100403}, {5, 100504}, {6, 100605}});
    // Slot 7 now has no entry at all, which must score 0 like an empty slot.
    dm().rentalDressRoleData->dressData().erase(7);
    // The edited outfit previews something else in slot 3; the score ignores it.
    Edit({{3, 100304}});
    struct Case {
        int slot, score;
    };
    // Slots 3 to 6 give the scores of the pieces kept in them: 100403 gives 6, 100504 gives 10. A
    // slot holding no piece, or without a slot row, gives 0.
    for (Case c : {Case{3, 3}, {4, 6}, {5, 10}, {6, 10}, {7, 0}, {8, 0}, {40, 0}}) {
        EXPECT_EQ(dm().GetRentalScore(c.slot), c.score) << c.slot;
    }
}

TEST_F(DressManagerTest, TheSwitchChoosesTheColumnOfTheMarksAndNothingElse) {
    struct Case {
        std::optional<std::string> column;
        int reward;  // 100206: 1, 0, 1
        int gems;    // 100207: 2, 1, 2
    };
    // Each column value gives one position of the triples noted above. With no value stored the
    // result is the same as under "C".
    const Case cases[] = {{"A", 1, 2}, {"B", 0, 1}, {"C", 1, 2}, {std::nullopt, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.value_or("none"));
        CommonData::Instance()->dressupAD = c.column;
        EXPECT_EQ(DressManager::GetShowUnlockType(Row(100206)), c.reward);
        EXPECT_EQ(DressManager::GetShowUnlockType(Row(100207)), c.gems);
        // Wearing reads UnlockType whatever the switch: not permitted while unowned.
        EXPECT_FALSE(dm().IsDressPermitted(100206));
    }
    EXPECT_TRUE(dm().IsDressPermitted(100201));
    EXPECT_TRUE(dm().IsDressPermitted(999));  // no piece row: nothing to lock
    // Ownership alone lifts the lock; the table row is unchanged.
    dm().AddUnlockDress(100206, false);
    EXPECT_TRUE(dm().IsDressPermitted(100206));
}

// --- the copy fit to store ---------------------------------------------------------------

TEST_F(DressManagerTest, AStoredOutfitHoldsOnlyWhatThePlayerMayWear) {
    const int64_t start = Now();
    dm().AddUnlockDress(100903, false);
    dm().AddRentalDress(101003);
    dm().AddRentalDress(101103);
    wall().SetUtcSeconds(start + 100);
    dm().AddRentalDress(101203);  // still running when the others end
    // The first two rentals ended 50 seconds ago. 101203 was rented 100 seconds after them and has
    // 50 seconds left.
    wall().SetUtcSeconds(start + 43200 + 50);

    // The last permitted outfit, from which a locked slot takes its fallback. The fallback is
    // checked as well: the piece in slot 2 is itself locked.
    dm().rentalDressRoleData = Outfit({{1, 2},
                                       {2, 100204},  // locked as well
                                       {3, 100301},
                                       {4, 100401},
                                       {11, 101101},
                                       {12, 101201}});
    const DressRoleData edited = Outfit({
        {1, 5},       // a locked skin colour
        {2, 100204},  // locked, and so is the last permitted value
        {3, 100304},  // locked: the permitted top comes back
        {4, 100401},
        {9, 100903},   // owned
        {10, 101003},  // its rental ended: no permitted value, emptied
        {11, 101103},  // rental ended: the permitted piece comes back
        {12, 101203},  // rented
    });
    const DressRoleData copy = dm().GetPermittedCopy(edited);
    // Slot 2 has neither a permitted piece nor a permitted fallback, so it is emptied and then
    // refilled with its default 100201. Slot 21 is never empty and gets 102101 although neither
    // outfit names it. Slot 10 may be empty and stays -1.
    const std::map<int, int> expected = {{1, 2},       {2, 100201},  {3, 100301},
                                         {4, 100401},  {9, 100903},  {10, -1},
                                         {11, 101101}, {12, 101203}, {21, 102101}};
    for (const auto& [slot, id] : expected) EXPECT_EQ(*copy.dressData().Get(slot), id) << slot;
    EXPECT_EQ(*edited.dressData().Get(3), 100304);  // the edited outfit stays a preview
}

TEST_F(DressManagerTest, AStoredOutfitWithoutItsLockedDressGetsTopAndBottomBack) {
    // The kept outfit has no dress, top or bottom, so once the locked dress is gone nothing covers
    // slots 3 and 4 and their defaults are put on.
    dm().rentalDressRoleData = Outfit({{2, 100201}});
    const DressRoleData copy = dm().GetPermittedCopy(Outfit({{2, 100201}, {5, 100504}}));
    EXPECT_EQ(*copy.dressData().Get(5), -1);
    EXPECT_EQ(*copy.dressData().Get(3), 100301);
    EXPECT_EQ(*copy.dressData().Get(4), 100401);

    // With nothing kept (the screen is closed) a locked piece simply leaves.
    dm().rentalDressRoleData.reset();
    // 100502 is free and stays without any kept outfit; 100604 is locked and has no fallback, so
    // its slot becomes -1.
    const DressRoleData bare = dm().GetPermittedCopy(Outfit({{5, 100502}, {6, 100604}}));
    EXPECT_EQ(*bare.dressData().Get(5), 100502);
    EXPECT_EQ(*bare.dressData().Get(6), -1);
}

// Mended: what a locked preview changed never reaches storage, whatever follows it; the
// permitted changes made meanwhile do. Top 100302, bottom 100402 and coat 100601 are worn
// when the locked dress 100504 is put on; then one step, then the store.
TEST_F(DressManagerTest, APreviewsChangesStayOutOfTheStoredOutfit) {
    // A negative id stands for buying that piece; a positive one is put on or taken off according
    // to worn.
    struct Step {
        int id;
        bool worn;
    };
    struct Case {
        const char* what;
        std::vector<Step> after;
        std::map<int, int> stored;
    };
    // The kept pieces as they were before the preview, with slot 5 empty; a case whose step
    // touches none of these slots must store exactly this.
    const std::map<int, int> before = {{3, 100302}, {4, 100402}, {6, 100601}, {5, -1}};
    const std::vector<Case> cases = {
        {"nothing", {}, before},
        {"the dress taken off again", {{100504, false}}, before},
        {"free hair", {{100202, true}}, {{2, 100202}, {3, 100302}, {4, 100402}, {6, 100601}}},
        {"a skin colour", {{2, true}}, {{1, 2}, {3, 100302}, {4, 100402}, {6, 100601}}},
        {"a free dress", {{100502, true}}, {{5, 100502}, {3, -1}, {4, -1}, {6, -1}}},
        {"the dress bought", {{-100504, true}}, {{5, 100504}, {3, -1}, {4, -1}, {6, -1}}},
    };
    for (const Case& c : cases) {
        // Clears ownership so that the purchase in one case cannot make the dress permitted in
        // another.
        record().unlockDressIDList.reset();
        Edit({{1, 1}, {2, 100201}, {3, 100302}, {4, 100402}, {6, 100601}});
        // Takes the edited outfit as the permitted one before the preview starts; this is what the
        // locked dress must not change.
        dm().SetLastPermitted();
        // The two calls belong together: ApplyChange edits the outfit with its conflicts, then
        // KeepLastPermitted carries the same change into the permitted outfit if the piece may be
        // worn. There is no doll here, so null is passed.
        auto change = [](int id, bool worn) {
            dm().ApplyChange(dm().dressRoleData, id, worn, nullptr);
            dm().KeepLastPermitted(id, worn);
        };
        change(100504, true);
        // Makes sure the preview really pushed the coat out; otherwise finding the coat in the
        // stored outfit would prove nothing.
        ASSERT_EQ(dm().GetDressID(6), -1) << c.what;
        for (Step s : c.after) {
            if (s.id < 0) {
                // The dress is already on, so buying it changes ownership and not the edited
                // outfit. Telling KeepLastPermitted again is what brings the dress and its
                // conflicts into the permitted outfit: 5 is filled, and 3, 4 and 6 are emptied.
                dm().AddUnlockDress(-s.id, false);
                dm().KeepLastPermitted(-s.id, s.worn);
            } else {
                change(s.id, s.worn);
            }
        }
        const DressRoleData stored = dm().GetPermittedOutfit();
        for (const auto& [slot, id] : c.stored)
            EXPECT_EQ(*stored.dressData().Get(slot), id) << c.what << ", slot " << slot;
    }
}

// --- closing, sticker lists, the shuffled copy -------------------------------------------

TEST_F(DressManagerTest, CleanEmptiesWhatTheScreenBuilt) {
    dm().InitDressExcelData(0);
    dm().InitPhotoData();
    dm().rentalDressRoleData = Outfit({{2, 100201}});
    Edit({{2, 100202}});
    dm().Clean();
    EXPECT_TRUE(dm().slotDressLists.empty());
    EXPECT_TRUE(dm().stickerLists.empty());
    EXPECT_FALSE(dm().rentalDressRoleData.has_value());
    EXPECT_EQ(dm().GetDressID(2), -1);
    // The edited outfit goes back to its 26 empty slots and is not left without entries.
    EXPECT_EQ(dm().dressRoleData.dressData().size(), 26u);
}

TEST_F(DressManagerTest, StickerListsPutTheTopicsStickersFirstWithoutRepeats) {
    std::map<int, std::vector<int>> table;
    for (const auto& row : GlobalExcelData::stickerData->items)
        table[row.stickerType].push_back(row.id);
    auto ids = [](const DressManager::StickerList& list) {
        std::vector<int> out;
        for (const stickerExcelItem* row : list) out.push_back(row->id);
        return out;
    };

    dm().InitPhotoData();
    // Without a topic each sticker type lists its rows in table order.
    for (const auto& [type, rows] : table) EXPECT_EQ(ids(dm().GetPhotoDressExcelList(type)), rows);
    dm().CleanPhoto();
    EXPECT_TRUE(dm().GetPhotoDressExcelList(2).empty());

    Phase(1);  // 2002#2007#2013
    dm().InitOOTDPhotoData();
    // The topic's stickers lead in the topic's own order, and the loop leaves them out of the
    // rest, so none is listed twice. Type 0 has none of them and keeps table order.
    std::vector<int> expected = {2002, 2007, 2013};
    for (int id : table[2])
        if (id != 2002 && id != 2007 && id != 2013) expected.push_back(id);
    EXPECT_EQ(ids(dm().GetPhotoDressExcelList(2)), expected);
    EXPECT_EQ(ids(dm().GetPhotoDressExcelList(0)), table[0]);
    dm().CleanPhoto();

    Phase(99);  // no topic: the plain lists
    dm().InitOOTDPhotoData();
    EXPECT_EQ(ids(dm().GetPhotoDressExcelList(2)), table[2]);
}

TEST_F(DressManagerTest, TheShuffledCopyHoldsEveryRowOnce) {
    DressManager::DressList shuffled = dm().CreateShuffledDressupItemsCopy();
    std::vector<int> got = Ids(shuffled);
    std::vector<int> table;
    for (const auto& row : GlobalExcelData::dressupData->items) table.push_back(row.id);
    // A shuffle can return the table order by chance, but with n rows that is one case in n
    // factorial. The sorted comparison below then shows that no row was lost or repeated.
    EXPECT_NE(got, table);
    std::sort(got.begin(), got.end());
    std::sort(table.begin(), table.end());
    EXPECT_EQ(got, table);
}

// A fair shuffle: any row can come first, and any can come last.
TEST_F(DressManagerTest, AnyRowCanComeFirstOrLastInTheShuffledCopy) {
    const size_t rows = GlobalExcelData::dressupData->items.size();
    std::set<int> first, last;
    // Stops as soon as every row has been seen at both ends. With a fair shuffle a given row
    // misses the first place in all 40 * rows draws with a chance of about e^-40, so reaching the
    // limit points to a row that cannot get there.
    for (size_t i = 0; i < 40 * rows && (first.size() < rows || last.size() < rows); ++i) {
        const DressManager::DressList shuffled = dm().CreateShuffledDressupItemsCopy();
        first.insert(shuffled.front()->id);
        last.insert(shuffled.back()->id);
    }
    EXPECT_EQ(first.size(), rows);
    EXPECT_EQ(last.size(), rows);
}

}  // namespace
