// The outfit record and the outfit text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/data/DressRoleData.h"
#include "game/data/OutfitText.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestTables.h"
#include "tests/support/WorldFixture.h"

using testsupport::LogCapture;
using Json = nlohmann::ordered_json;

namespace {

// Lists an outfit map as pairs in iteration order, so the comparisons below check the order of the
// slots as well as their contents. The map keeps the order of insertion, and several tests depend
// on that, from copying another map to writing the same JSON text back.
std::vector<std::pair<int, int>> Entries(const DressRoleData& d) {
    return {d.dressData().begin(), d.dressData().end()};
}

// Builds a full outfit text from its first values and fills the remaining slots with -1: {2,
// 100001} becomes "2#100001" followed by 24 times "#-1".
std::string Outfit26(std::initializer_list<int> first) {
    std::vector<int> v(first);
    v.resize(OutfitText::kSlotCount, -1);
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "#" : "") + std::to_string(v[i]);
    return s;
}

TEST(DressRoleData, ReadsAnOutfitTextByPosition) {
    DressRoleData d;
    // Slots are numbered from 1, so the first piece goes to slot 1. A -1 is stored as an entry
    // like any other value.
    EXPECT_TRUE(d.InitData("3#150#-1"));
    EXPECT_EQ(Entries(d), (std::vector<std::pair<int, int>>{{1, 3}, {2, 150}, {3, -1}}));

    DressRoleData full;
    full.InitData(Outfit26({2, 100001}));
    EXPECT_EQ(full.dressData().size(), 26u);
    EXPECT_EQ(OutfitText::Join(full.dressData()), Outfit26({2, 100001}));
}

TEST(DressRoleData, NoTextLeavesTheRecordAlone) {
    DressRoleData d;
    d.dressData()[5] = 7;
    // Having nothing to read counts as success, and the map is not cleared.
    EXPECT_TRUE(d.InitData(""));
    EXPECT_TRUE(d.InitData(std::string_view()));
    // The cast selects the overload that takes a pointer to a map.
    d.InitData(static_cast<const DressRoleData::Map*>(nullptr));
    d.DeepCopy(nullptr);
    EXPECT_EQ(Entries(d), (std::vector<std::pair<int, int>>{{5, 7}}));
}

TEST(DressRoleData, BadPiecesAreLoggedAndKeepTheOthersInPlace) {
    DressRoleData d;
    LogCapture log;
    // The "x" and the empty piece each log an error and become -1. They still use up a position,
    // so 4 lands in slot 4 and not in slot 2.
    EXPECT_FALSE(d.InitData("1#x##4"));
    EXPECT_EQ(Entries(d), (std::vector<std::pair<int, int>>{{1, 1}, {2, -1}, {3, -1}, {4, 4}}));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);

    // A slot already held keeps its value.
    log.Clear();
    // Reading a text does not clear the map first: slot 1 still holds 1, so the 9 is refused and
    // the call returns false.
    EXPECT_FALSE(d.InitData("9"));
    EXPECT_EQ(d.dressData()[1], 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "slot 1 is already set"));
}

TEST(DressRoleData, ZeroTakesTheDefaultOfItsSlot) {
    DressRoleData home;
    home.InitData("5#200#300");
    DressRoleData d;
    // Slots 1 and 3 ask for their defaults and get 5 and 300. The -1 in slot 2 is a value of its
    // own, so the default 200 is not used.
    EXPECT_TRUE(d.InitData("0#-1#0", home.dressData()));
    EXPECT_EQ(Entries(d), (std::vector<std::pair<int, int>>{{1, 5}, {2, -1}, {3, 300}}));

    DressRoleData missing;
    LogCapture log;
    // The defaults end at slot 3, so slot 4 falls back to -1 and the call reports failure.
    EXPECT_FALSE(missing.InitData("1#0#0#0", home.dressData()));
    EXPECT_EQ(missing.dressData()[4], -1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "slot 4 asks for its default"));
}

TEST(DressRoleData, MapIsMadeFromThePairListOnFirstRead) {
    DressRoleData d;
    // Key 1 appears twice: the later value 4 wins, but the entry keeps its first place in the
    // order.
    d.dressDataList = {{1, 3}, {2, 150}, {1, 4}};
    EXPECT_EQ(Entries(d), (std::vector<std::pair<int, int>>{{1, 4}, {2, 150}}));
    d.dressDataList.push_back({9, 9});  // later pairs are not read again
    EXPECT_EQ(d.dressData().size(), 2u);
    // Each read returns the same map, so changes made through the reference stay in the record.
    EXPECT_EQ(&d.dressData(), &d.dressData());
}

TEST(DressRoleData, MapCopyClearsFirstAndKeepsTheSourceOrder) {
    DressRoleData::Map source;
    // Inserted as 3 before 1, so a copy that sorted its keys would be noticed.
    source[3] = 30;
    source[1] = 10;
    DressRoleData d;
    d.InitData("7#7#7#7");
    // Unlike reading a text, copying a map replaces everything: the four sevens are gone.
    d.InitData(source);
    EXPECT_EQ(Entries(d), (std::vector<std::pair<int, int>>{{3, 30}, {1, 10}}));
    // Since a copy clears its target first, copying the map onto itself has to be caught or the
    // outfit would be lost.
    d.InitData(d.dressData());  // itself: unchanged
    EXPECT_EQ(d.dressData().size(), 2u);
}

TEST(DressRoleData, DeepCopySharesNothing) {
    DressRoleData a;
    a.hairColorID = "50#200#100#100";
    a.InitData("1#100001#100002");
    DressRoleData b;
    b.DeepCopy(a);
    EXPECT_EQ(b, a);
    // Changes the copy after the two compared equal, to show that neither the map nor the hair
    // colour is shared.
    b.dressData()[2] = -1;
    b.hairColorID = "x";
    EXPECT_EQ(a.dressData()[2], 100001);
    EXPECT_EQ(a.hairColorID, "50#200#100#100");
    b.DeepCopy(b);
    EXPECT_EQ(b.dressData()[2], -1);
}

class DressRoleDataRent : public testsupport::WorldTest {
protected:
    // The rent copy looks pieces up in the tables, so they have to be loaded first.
    void SetUp() override { testsupport::LoadTestTables(); }
};

// Test pieces: 100001 slot 2 free, 100002 slot 3 reward, 100003 slot 2 gems, 100004 slot 4 trophy.
TEST_F(DressRoleDataRent, IntoAnEmptyMapEverythingIsCopied) {
    DressRoleData src;
    src.hairColorID = "h";
    src.InitData("1#100003#100002");
    DressRoleData d;
    // The callback owns nothing, yet the gem piece and the reward piece are copied, and the hair
    // colour with them: an empty target skips the ownership check.
    d.DeepCopyFoRent(&src, [](int) { return false; });
    EXPECT_EQ(d, src);
}

TEST_F(DressRoleDataRent, LockedPiecesKeepTheOwnSlot) {
    DressRoleData src;
    src.hairColorID = "h";
    src.InitData("2#100003#100002#100004");
    struct Case {
        const char* what;
        std::function<bool(int)> ownedOrRented;
        std::vector<std::pair<int, int>> expected;
    };
    // The target starts as 1, 100001, -1, -1. A piece that is neither owned nor rented leaves the
    // target's own value in its slot, so with nothing owned the result equals the start.
    const std::vector<Case> cases = {
        {"nothing owned", [](int) { return false; }, {{1, 1}, {2, 100001}, {3, -1}, {4, -1}}},
        {"the reward piece owned",
         [](int id) { return id == 100002; },
         {{1, 1}, {2, 100001}, {3, 100002}, {4, -1}}},
        {"everything rented",
         [](int) { return true; },
         {{1, 1}, {2, 100003}, {3, 100002}, {4, 100004}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DressRoleData d;
        d.InitData("1#100001#-1#-1");
        d.DeepCopyFoRent(&src, c.ownedOrRented);
        // The skin colour (2) has no dressup row and is skipped; the hair colour stays.
        EXPECT_EQ(Entries(d), c.expected);
        // Only a copy into an empty map brings the hair colour along.
        EXPECT_FALSE(d.hairColorID.has_value());
    }
}

TEST_F(DressRoleDataRent, PieceGoesToItsOwnSlot) {
    DressRoleData src;
    src.InitData("1#-1#-1#100001");  // a free slot-2 piece written at slot 4
    DressRoleData d;
    d.InitData("1#-1#-1#-1");
    // A free piece needs no ownership, so it is copied even without a callback.
    d.DeepCopyFoRent(&src, nullptr);
    // The slot comes from the piece's table row, not from its position in the source; slot 4 keeps
    // its own -1.
    EXPECT_EQ(d.dressData()[2], 100001);
    EXPECT_EQ(d.dressData()[4], -1);
}

TEST(DressRoleDataJson, NewRecordWritesNullEmptyListAndEmptyMap) {
    Json j = DressRoleData();
    // All three members are written even when empty, and an unset hair colour is null, not empty
    // text.
    EXPECT_EQ(j.dump(), R"({"hairColorID":null,"dressDataList":[],"dressData":{}})");
}

TEST(DressRoleDataJson, ReadsAndWritesTheSameText) {
    const std::string text =
        R"({"hairColorID":"50#200","dressDataList":[],"dressData":{"1":3,"2":150}})";
    DressRoleData d = Json::parse(text).get<DressRoleData>();
    EXPECT_EQ(Entries(d), (std::vector<std::pair<int, int>>{{1, 3}, {2, 150}}));
    // Reading a map does not fill the pair list, so the list is written back empty.
    EXPECT_EQ(Json(d).dump(), text);

    // Map order is the text's, not the numbers'.
    const std::string unordered =
        R"({"hairColorID":null,"dressDataList":[],"dressData":{"10":1,"2":2}})";
    EXPECT_EQ(Json(Json::parse(unordered).get<DressRoleData>()).dump(), unordered);
}

TEST(DressRoleDataJson, ListSeedsTheMapBeforeTheMapMembers) {
    const std::string text =
        R"({"dressDataList":[{"k":1,"v":5},{"k":2,"v":6}],"dressData":{"2":7},"extra":1})";
    DressRoleData d = Json::parse(text).get<DressRoleData>();
    // The list gives slot 1 the value 5 and slot 2 the value 6; then "dressData" overwrites slot 2
    // with 7. The unknown member "extra" is ignored.
    EXPECT_EQ(Entries(d), (std::vector<std::pair<int, int>>{{1, 5}, {2, 7}}));
    EXPECT_EQ(d.dressDataList.size(), 2u);

    // Without "dressData" the map is made from the list when first read.
    DressRoleData onlyList =
        Json::parse(R"({"dressDataList":[{"k":4,"v":8}]})").get<DressRoleData>();
    EXPECT_EQ(Entries(onlyList), (std::vector<std::pair<int, int>>{{4, 8}}));
}

TEST(DressRoleDataJson, MalformedOutfitsThrow) {
    // Covers wrong JSON types, a slot key that is no number, a fraction, and 99999999999, which
    // does not fit in 32 bits. Such values must throw instead of being rounded or cut.
    for (const char* bad : {R"([])", R"({"hairColorID":5})", R"({"dressData":[]})",
                            R"({"dressData":{"x":1}})", R"({"dressData":{"1":1.5}})",
                            R"({"dressData":{"1":99999999999}})", R"({"dressDataList":{}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_ANY_THROW(Json::parse(bad).get<DressRoleData>());
    }
}

TEST(OutfitText, JoinsAndSplitsByPosition) {
    DressRoleData::Map empty;
    EXPECT_EQ(OutfitText::Join(empty), "");
    EXPECT_EQ(OutfitText::Split(""), std::vector<int>{});
    // The blank before the 7 is accepted.
    EXPECT_EQ(OutfitText::Split("1#-1# 7"), (std::vector<int>{1, -1, 7}));
    // ValueAt counts from 0, unlike the slots of the record: index 2 is the third piece. Past the
    // end it returns the fallback, which is -1 unless the caller gives one.
    EXPECT_EQ(OutfitText::ValueAt("1#2#3", 2), 3);
    EXPECT_EQ(OutfitText::ValueAt("1#2#3", 3), -1);
    EXPECT_EQ(OutfitText::ValueAt("1#2#3", 3, 0), 0);
    LogCapture log;
    EXPECT_EQ(OutfitText::Split("1#a"), (std::vector<int>{1, -1}));
    // The fallback 0 is only for a position that does not exist; a piece that cannot be read is -1
    // in any case. Split and ValueAt each log an error for it, which makes two.
    EXPECT_EQ(OutfitText::ValueAt("1#a", 1, 0), -1);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

}  // namespace
