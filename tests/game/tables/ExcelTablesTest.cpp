// The config tables as the game loads them: lookups and their defaults on the test set,
// the load order, Ranking's reward lists, and what a broken asset does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tables/AutoBuildGMDataBase.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/game/tables/TableTestEnums.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestTables.h"
#include "tests/support/WorldFixture.h"
#include "testtables/AllTypes.h"
#include "tools/tablegen/TablePack.h"

using testsupport::LogCapture;

namespace {

// A test picks where tables come from by setting the root of `world->resources()`, and this must
// happen before it calls LoadConfigDataTable. The loaded tables hang off static members of
// GlobalExcelData, so a test that reads them loads its own set first.
class ExcelTables : public testsupport::WorldTest {
protected:
    // Resources from memory only: every table not added is missing.
    void UseMemoryResources() { world->resources().SetRoot(""); }
    // The packed table is binary data held in a std::string. Copying by iterator range keeps zero
    // bytes, which a copy through c_str() would cut off. The name must be the asset name the
    // loader asks for, such as "dressup", with the same case.
    void AddAsset(const std::string& name, const std::string& packed) {
        world->resources().Add(name, std::vector<uint8_t>(packed.begin(), packed.end()));
    }
};

TEST_F(ExcelTables, RowsAndCellsOfTheTestSet) {
    testsupport::LoadTestTables();
    const auto& dress = *GlobalExcelData::dressupData;
    const DressUpExcelItem* row = dress.GetDressUpExcelItem(100002);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->SlotID, 3);
    EXPECT_EQ(row->UnlockType, 1);
    EXPECT_EQ(row->themeID, "1#2");
    EXPECT_TRUE(row->isActive);
    // Key 100002 is the second row, so its address is that of items[1]. Such a pointer is good
    // only while the items vector is neither resized nor replaced by another load.
    EXPECT_EQ(row, &dress.items[1]);  // lookups hand out the row itself
    EXPECT_EQ(dress.GetSlotID(100003), 2);
    EXPECT_FALSE(dress.GetIsActive(100003));

    // This table is keyed by text, so the key must match the sheet letter for letter,
    // "defaultCion" included. The cell getters hand back the raw text: "10#20#30" is not split
    // here.
    EXPECT_EQ(GlobalExcelData::globalExcelData->GetParam1("defaultCion"), "100");
    EXPECT_EQ(GlobalExcelData::globalExcelData->GetParam2("giftValue"), "10#20#30");
    EXPECT_EQ(GlobalExcelData::clashEquipData->GetEquipped("lsts_body"), "skirt");
    EXPECT_EQ(GlobalExcelData::peopleData->GetName(1), 5001);  // an int column named Name
    EXPECT_EQ(GlobalExcelData::randomNameData->GetName(1), "Mia");
    EXPECT_EQ(GlobalExcelData::slotData->GetSlotExcelItem(4)->UnlockCost, 70);
    EXPECT_EQ(GlobalExcelData::asyLoadingEffectData->GetType(1), 0);
    EXPECT_EQ(GlobalExcelData::momentData->items.size(), 1u);
}

// A cell getter answers 0, false or "" for an unknown key, which looks the same as a row that
// holds that value. Only the row getter's nullptr tells the two apart, so code that cares must ask
// for the row.
TEST_F(ExcelTables, KeysWithoutARowGiveTheDefaults) {
    testsupport::LoadTestTables();
    const auto& dress = *GlobalExcelData::dressupData;
    EXPECT_EQ(dress.GetDressUpExcelItem(999), nullptr);
    EXPECT_EQ(dress.GetSlotID(999), 0);
    EXPECT_FALSE(dress.GetIsActive(999));
    EXPECT_EQ(dress.GetThemeID(999), "");
    EXPECT_EQ(GlobalExcelData::globalExcelData->GetGlobalsExcelItem("nope"), nullptr);
    EXPECT_EQ(GlobalExcelData::globalExcelData->GetParam1("nope"), "");
    EXPECT_EQ(GlobalExcelData::globalExcelData->GetParam3("defaultCion"), "");  // an empty cell
    EXPECT_EQ(GlobalExcelData::eventThemeData->GetEventType(99), 0);
    EXPECT_EQ(GlobalExcelData::ootdData->GetTagID(99), 0);
    // TryGetRewards reports a missing row through its return value instead of a default. The list
    // starts with an entry, so false is expected even when the caller passes a list that is not
    // empty.
    std::vector<std::pair<int, int>> rewards{{9, 9}};
    EXPECT_FALSE(GlobalExcelData::rankingData->TryGetRewards(99, rewards));
}

TEST_F(ExcelTables, RowsKeepSheetOrderWithoutCommentAndBlankRows) {
    testsupport::LoadTestTables();
    std::vector<int> events, tasks;
    for (const auto& row : GlobalExcelData::eventThemeData->items) events.push_back(row.id);
    for (const auto& row : GlobalExcelData::dailyTaskData->items) tasks.push_back(row.id);
    // Neither expected list is sorted by id, so a loader that ordered rows by key would fail here.
    // Code that walks items may rely on the order of the sheet.
    EXPECT_EQ(events, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(tasks, (std::vector<int>{5, 2, 9}));
}

// A piece is split at "_" into the kind first and the amount second, so "3_50" becomes {3, 50}.
// Several pieces in one cell are joined by "&".
TEST_F(ExcelTables, RankingRewardsArePairsOfKindAndAmount) {
    testsupport::LoadTestTables();
    const auto& ranking = *GlobalExcelData::rankingData;
    struct Case {
        int id;
        std::vector<std::pair<int, int>> rewards;
    };
    const std::vector<Case> cases = {
        {1, {{1, 100}, {2, 5}}},
        {2, {{3, 50}}},  // "3_50"
        {3, {{4, 10}}},  // "4_10_99": a piece of three parts uses its first two
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> got;
        EXPECT_TRUE(ranking.TryGetRewards(c.id, got)) << c.id;
        EXPECT_EQ(got, c.rewards) << c.id;
    }
}

// With no assets at all, each table logs one "missing" error when its turn comes, so the captured
// lines spell out the load order.
TEST_F(ExcelTables, TablesLoadInTheGamesOrder) {
    UseMemoryResources();
    // The capture has to exist before the load, because it is the only record of the order.
    LogCapture log;
    GlobalExcelData::LoadConfigDataTable();
    // A table that is added to the load or moved within it must get the same place in this list.
    const std::vector<std::string> order = {"default_language",
                                            "dressup",
                                            "slot",
                                            "ClashEquip",
                                            "random_dressup",
                                            "Skin",
                                            "RandomName",
                                            "EventTheme",
                                            "Ranking",
                                            "Globals",
                                            "random_characterA",
                                            "Theme",
                                            "liveTheme",
                                            "People",
                                            "collection",
                                            "DailyTask",
                                            "sticker",
                                            "moment",
                                            "tag",
                                            "AsyLoadingEffect",
                                            "ootd",
                                            "ootdRank"};
    // A fatal check, because the loop below indexes the log by the positions of `order` and would
    // run past its end if there were fewer lines.
    ASSERT_EQ(log.lines().size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(log.lines()[i].second,
                  "[GlobalExcelData] table \"" + order[i] + "\" not loaded: the asset is missing");
    // A table that failed is empty, never missing: lookups answer "no row".
    ASSERT_NE(GlobalExcelData::ootdRankExcelData, nullptr);
    // The pointer is set even though the asset is missing, so callers can look up keys without
    // checking first whether the table loaded.
    EXPECT_EQ(GlobalExcelData::ootdRankExcelData->GetootdRankExcelItem(1), nullptr);
}

// Only Ranking is supplied, so its neighbours in the load order, EventTheme and Globals, each log
// a "missing" line. Those two lines act as markers around the errors that come from building the
// rewards.
TEST_F(ExcelTables, RankingRewardsAreBuiltBeforeGlobalsIsRead) {
    UseMemoryResources();
    // The columns must agree with those the game's Ranking type expects, or the asset would be
    // refused before any reward is read. Cells are passed as text, even in int columns.
    AddAsset("Ranking", tablegen::PackTable({{"id", "int"},
                                             {"VipChance", "int"},
                                             {"RandomAvatar", "string"},
                                             {"RandomName", "string"},
                                             {"PointInterval", "int"},
                                             {"RankReward", "string"},
                                             {"PointUpChance", "int"},
                                             {"PointUpAmount", "string"},
                                             {"extraScore", "string"}},
                                            {{"1", "0", "", "", "0", "5_1&oops&6", "0", "", ""}}));
    LogCapture log;
    GlobalExcelData::LoadConfigDataTable();
    // Gives the index of the first captured line that contains the text, or -1 if there is none.
    auto at = [&](const std::string& text) {
        for (size_t i = 0; i < log.lines().size(); ++i)
            if (log.lines()[i].second.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    int eventTheme = at("table \"EventTheme\" not loaded");
    int bad = at("[Ranking] bad reward \"oops\" in row 1");
    int badToo = at("[Ranking] bad reward \"6\" in row 1");
    int globals = at("table \"Globals\" not loaded");
    // These checks are needed because -1 is smaller than every real index: a missing EventTheme
    // line would otherwise satisfy the comparison below. `globals` needs no such check, since -1
    // there already fails against badToo, which is at least 0.
    ASSERT_GE(eventTheme, 0);
    ASSERT_GE(bad, 0);
    ASSERT_GE(badToo, 0);
    // Together the three comparisons give the order EventTheme, "oops", "6", Globals. Bad pieces
    // are thus reported from left to right, and all within Ranking's own turn.
    EXPECT_LT(eventTheme, bad);
    EXPECT_LT(badToo, globals);
    EXPECT_LT(bad, badToo);
    std::vector<std::pair<int, int>> rewards;
    // The cell "5_1&oops&6" splits into three pieces. "5_1" gives {5, 1}, while "oops" and "6"
    // have no second part and are logged. One bad piece costs neither the row nor its good pieces,
    // so the call still returns true.
    EXPECT_TRUE(GlobalExcelData::rankingData->TryGetRewards(1, rewards));
    EXPECT_EQ(rewards, (std::vector<std::pair<int, int>>{{5, 1}}));  // bad pieces left out
}

TEST_F(ExcelTables, RepeatedKeyFailsTheTable) {
    DressUpExcelData table;
    table.items.resize(2);
    table.items[0].id = 7;
    table.items[1].id = 7;
    // Called directly, Init lets the exception out. In the full load below, the same error ends up
    // as a log line and an empty table, and no exception reaches the caller.
    EXPECT_THROW(table.Init(), ExcelDataError);

    // An asset that slipped past the build: the table is logged and left empty.
    UseMemoryResources();
    // The two rows differ in SlotID, 2 against 3, but share the id 5. The key alone decides that
    // they clash.
    AddAsset("dressup", tablegen::PackTable({{"id", "int"},
                                             {"SlotID", "int"},
                                             {"UnlockType", "int"},
                                             {"UnlockType2", "int"},
                                             {"UnlockType3", "int"},
                                             {"themeID", "string"},
                                             {"isActive", "bool"}},
                                            {{"5", "2", "0", "0", "0", "", "true"},
                                             {"5", "3", "0", "0", "0", "", "true"}}));
    LogCapture log;
    GlobalExcelData::LoadConfigDataTable();
    EXPECT_TRUE(log.ContainsExact(
        eng::LogLevel::Error,
        "[GlobalExcelData] table \"dressup\" not loaded: repeated key 5 in the table \"dressup\""));
    // The first of the two rows is not kept either: one repeated key drops the whole table, so key
    // 5 finds nothing.
    EXPECT_TRUE(GlobalExcelData::dressupData->items.empty());
    EXPECT_EQ(GlobalExcelData::dressupData->GetDressUpExcelItem(5), nullptr);
}

// Two different refusals: "tag" is a well-formed packed table whose columns are not the ones its
// type expects, while "sticker" is not a packed table at all.
TEST_F(ExcelTables, AssetWithOtherColumnsIsRefused) {
    UseMemoryResources();
    AddAsset("tag", tablegen::PackTable({{"id", "int"}, {"tagType", "string"}}, {{"1", "x"}}));
    AddAsset("sticker", "not a table");
    LogCapture log;
    GlobalExcelData::LoadConfigDataTable();
    // Matched in part only, so the wording after "columns" can change without breaking the test.
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error, "table \"tag\" not loaded: the asset's columns"));
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error, "table \"sticker\" not loaded: not a packed table"));
    EXPECT_TRUE(GlobalExcelData::tagData->items.empty());
}

TEST_F(ExcelTables, TheRealContentLoads) {
    world->resources().SetRoot(BUILT_RESOURCES_DIR);
    GlobalExcelData::LoadConfigDataTable();  // any error fails the test
    // A failed table is just left empty, so each listed name is also looked up as an asset. The
    // name is printed to show which one the build did not produce.
    for (auto name : GlobalExcelData::kTableNames)
        EXPECT_TRUE(world->resources().LoadBytes(std::string(name))) << name;
    EXPECT_FALSE(GlobalExcelData::dressupData->items.empty());
}

// Loads one table straight through LoadExcelData, without touching the static tables of
// GlobalExcelData. On failure the result is null and `error` holds the reason, which the assertion
// prints.
TEST_F(ExcelTables, EveryTypeWordReadsBack) {
    world->resources().SetRoot(TEST_TABLES_DIR);
    std::string error;
    auto t = LoadExcelData<AllTypesExcelData>(world->resources(), "AllTypes", error);
    ASSERT_NE(t, nullptr) << error;
    ASSERT_EQ(t->items.size(), 2u);
    const AllTypesExcelItem& r = *t->GetAllTypesExcelItem(1);
    EXPECT_EQ(r.i, -7);
    EXPECT_FLOAT_EQ(r.f, 2.5f);
    EXPECT_TRUE(r.b);
    EXPECT_EQ(r.s, "text, with a comma");
    EXPECT_EQ(r.is, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.fs, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(r.bs, (std::vector<bool>{true, false}));
    EXPECT_EQ(r.ss, (std::vector<std::string>{"a", "", "b"}));
    // The braces nest as outer list, then IntArr, then its `array` member. {{1, 2}} is therefore
    // one IntArr holding two numbers, and {{3}} another holding one.
    EXPECT_EQ(r.i2, (std::vector<IntArr>{{{1, 2}}, {{3}}}));
    EXPECT_EQ(r.f2, (std::vector<FloatArr>{{{0.5f}}, {{1, 2}}}));
    EXPECT_EQ(r.b2, (std::vector<BoolArr>{{{true}}, {{false, true}}}));
    EXPECT_EQ(r.s2, (std::vector<StringArr>{{{"x", "y"}}, {{"z"}}}));
    EXPECT_EQ(r.v2, eng::Vec2(1, 2));
    EXPECT_EQ(r.v3, eng::Vec3(1, 2, 3));
    EXPECT_EQ(r.v2i, (Vector2Int{4, 5}));
    EXPECT_EQ(r.v3i, (Vector3Int{6, 7, 8}));
    EXPECT_EQ(r.v2a, (std::vector<eng::Vec2>{{1, 2}, {3, 4}}));
    EXPECT_EQ(r.v3ia, (std::vector<Vector3Int>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(r.v2aa, (std::vector<Vector2Arr>{{{{1, 2}, {3, 4}}}, {{{5, 6}}}}));
    EXPECT_EQ(r.v2iaa, (std::vector<Vector2IntArr>{{{{1, 2}}}, {{{3, 4}, {5, 6}}}}));
    EXPECT_EQ(r.c, eng::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(r.c32, (Color32{255, 128, 0, 64}));
    EXPECT_EQ(r.ca, (std::vector<eng::Color>{{1, 0, 0, 1}, {0, 1, 0, 0.5f}}));
    EXPECT_EQ(r.c32aa,
              (std::vector<Color32Arr>{{{{1, 2, 3, 255}}}, {{{4, 5, 6, 255}, {7, 8, 9, 255}}}}));
    EXPECT_EQ(r.e, Kind::Blue);
    EXPECT_EQ(r.ea, (std::vector<Kind>{Kind::Red, Kind::Blue, Kind::None}));
    EXPECT_EQ(r.eaa, (std::vector<EnumArr<Kind>>{{{Kind::Red}}, {{Kind::Blue, Kind::Red}}}));
    EXPECT_EQ(r.lng, "12345678901");  // an unknown type word is text

    // Getters of lists guard their indexes; a missing row gives the type's default.
    EXPECT_EQ(t->GetIs(1, 2), 3);
    EXPECT_EQ(t->GetIs(1, 3), 0);
    EXPECT_EQ(t->GetIs(1, -1), 0);
    EXPECT_EQ(t->GetSs(1, 9), "");
    // The arguments are key, outer index, inner index. The cell holds {1, 2} and {3}, so (0, 1)
    // gives 2, and (1, 1) is past the end of the second list and gives 0.
    EXPECT_EQ(t->GetI2(1, 0, 1), 2);
    EXPECT_EQ(t->GetI2(1, 1, 1), 0);
    EXPECT_EQ(t->GetI2(1, 5).array.size(), 0u);
    EXPECT_EQ(t->GetC32a(1, 1), (Color32{4, 5, 6, 7}));
    // A missing row gives the all-zero colour, but an empty cell in an existing row reads as
    // white, as checked further down. The two cases must not be merged.
    EXPECT_EQ(t->GetC(42), eng::Color(0, 0, 0, 0));
    EXPECT_EQ(t->GetV2(42), eng::Vec2());
    EXPECT_EQ(t->GetE(42), Kind::None);
    EXPECT_TRUE(t->GetIs(42).empty());

    // Empty cells: no list, white colours, zero numbers.
    const AllTypesExcelItem& e = *t->GetAllTypesExcelItem(2);
    EXPECT_EQ(e.i, 0);
    EXPECT_FALSE(e.b);
    EXPECT_TRUE(e.is.empty());
    EXPECT_TRUE(e.i2.empty());
    EXPECT_EQ(e.c, eng::Color::White());
    EXPECT_EQ(e.c32, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(e.e, Kind::None);
}

}  // namespace

namespace {

class TableBuildFlag : public testsupport::WorldTest {};

TEST_F(TableBuildFlag, ReadsTheFlagOrNothing) {
    auto& res = world->resources();
    // The empty root leaves only what the test adds by hand, so the first Load finds no flag and
    // returns null.
    res.SetRoot("");
    EXPECT_EQ(AutoBuildGMDataBase::Load(res), nullptr);
    res.AddText("AutoBuildGMDataBase", R"({"isGM": true})");
    auto flag = AutoBuildGMDataBase::Load(res);
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->isGM);
    // Adding text under the same name takes the place of the earlier text. A string where a bool
    // belongs is not converted: Load returns null and logs exactly one error.
    res.AddText("AutoBuildGMDataBase", R"({"isGM": "yes"})");
    LogCapture log;
    EXPECT_EQ(AutoBuildGMDataBase::Load(res), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

TEST_F(TableBuildFlag, TheBuildWritesIt) {
    world->resources().SetRoot(BUILT_RESOURCES_DIR);
    // Only the presence of a readable flag is checked, not its value, so the test holds for builds
    // with either setting.
    EXPECT_NE(AutoBuildGMDataBase::Load(world->resources()), nullptr);
}

}  // namespace
