// Cell parsers and text helpers of StringUtility.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/tables/StringUtility.h"
#include "tests/game/tables/TableTestEnums.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using testsupport::LogCapture;
using SU = StringUtility;

namespace {

// A parser takes the whole text or nothing: one that cannot be read in full gives 0 or false,
// never the part that did parse.
TEST(TableStringUtility, NumbersThatDoNotParseReadAsZero) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
        uint8_t asByte;
    };
    // Each type has its own limits. "1.5" and "1e3" are floats but not ints. "2147483648" is one
    // above the largest int and gives 0, and "300" fits an int but not a byte. Spaces around a
    // value are ignored. Only the word makes a bool true, so "1" reads as false.
    const Case cases[] = {
        {"42", 42, 42, false, 42},   {" -3 ", -3, -3, false, 0},
        {"+7", 7, 7, false, 7},      {"1.5", 0, 1.5f, false, 0},
        {"abc", 0, 0, false, 0},     {"", 0, 0, false, 0},
        {"True", 0, 0, true, 0},     {" false ", 0, 0, false, 0},
        {"1", 1, 1, false, 1},       {"2147483648", 0, 2147483648.0f, false, 0},
        {"300", 300, 300, false, 0}, {"1e3", 0, 1000, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SU::StringToInt(c.text), c.asInt);
        EXPECT_FLOAT_EQ(SU::StringToFloat(c.text), c.asFloat);
        EXPECT_EQ(SU::StringToBool(c.text), c.asBool);
        EXPECT_EQ(SU::StringToByte(c.text), c.asByte);
    }
}

TEST(TableStringUtility, ListsAndListsOfLists) {
    EXPECT_TRUE(SU::StringToIntArray("").empty());
    // A piece that does not parse keeps its place as 0, so the positions of the others do not
    // shift. Empty pieces are kept in the same way, but an empty text gives no elements at all.
    EXPECT_EQ(SU::StringToIntArray("1|x|3"), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(SU::StringToStringArray("a||b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SU::StringToIntArray("1_2", '_'), (std::vector<int>{1, 2}));
    // "&" separates the outer lists and "|" the elements inside one, so "1|2&3" is {1, 2} and {3}.
    // A trailing "&" in the next check adds an empty list at the end.
    EXPECT_EQ(SU::StringToIntArray2D("1|2&3"), (std::vector<IntArr>{{{1, 2}}, {{3}}}));
    EXPECT_EQ(SU::StringToBoolArray2D("true&"), (std::vector<BoolArr>{{{true}}, {}}));
    EXPECT_TRUE(SU::StringToFloatArray2D("").empty());
}

TEST(TableStringUtility, VectorsWarnWhenShortAndReadZero) {
    EXPECT_EQ(SU::StringToVector2("1.5,2"), eng::Vec2(1.5f, 2));
    // Parts beyond those needed are dropped without harm, so the 4 is ignored. Too few parts give
    // the zero vector as a whole: "1" does not become (1, 0).
    EXPECT_EQ(SU::StringToVector3Int("1,2,3,4"), (Vector3Int{1, 2, 3}));
    EXPECT_EQ(SU::StringToVector2Array("1,2|3,4"), (std::vector<eng::Vec2>{{1, 2}, {3, 4}}));
    struct Case {
        const char* text;
        int which;  // 0 Vector2, 1 Vector3, 2 Vector2Int, 3 Vector3Int
        const char* warning;
    };
    const Case cases[] = {
        {"", 0, "String to Vector2 error"},    {"1", 0, "String to Vector2 error"},
        {"1,2", 1, "String to Vector3 error"}, {"", 2, "String to Vector2Int error"},
        {"1,2", 3, "String to Vector3 error"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so a warning from an earlier text cannot satisfy the
        // check for a later one.
        LogCapture log;
        switch (c.which) {
            case 0:
                EXPECT_EQ(SU::StringToVector2(c.text), eng::Vec2());
                break;
            case 1:
                EXPECT_EQ(SU::StringToVector3(c.text), eng::Vec3());
                break;
            case 2:
                EXPECT_EQ(SU::StringToVector2Int(c.text), Vector2Int());
                break;
            default:
                EXPECT_EQ(SU::StringToVector3Int(c.text), Vector3Int());
                break;
        }
        EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Warning, c.warning)) << c.text;
    }
}

TEST(TableStringUtility, ColoursNeedThreeParts) {
    EXPECT_EQ(SU::StringToColor(""), eng::Color::White());
    // Two parts are too few, and the whole colour falls back to white; the parts that were given
    // are not used.
    EXPECT_EQ(SU::StringToColor("1,0.5"), eng::Color::White());
    // A missing fourth part means full alpha, which is 1 here and 255 for Color32.
    EXPECT_EQ(SU::StringToColor("1,0.5,0"), eng::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(SU::StringToColor("0,0,0,0.25"), eng::Color(0, 0, 0, 0.25f));
    EXPECT_EQ(SU::StringToColor32("1,2"), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(SU::StringToColor32("1,2,3"), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(SU::StringToColorArray2D("1,0,0&0,1,0|0,0,1").size(), 2u);
}

// A number counts only if a member of the enum has that value: "5" is Blue, while "3" is refused.
// Names are trimmed but case matters, so " Red " works and "red" does not.
TEST(TableStringUtility, EnumsByNumberOrNameElseDefaultWithAnError) {
    EXPECT_EQ(SU::StringToEnum<Kind>(""), Kind::None);
    EXPECT_EQ(SU::StringToEnum<Kind>("5"), Kind::Blue);
    EXPECT_EQ(SU::StringToEnum<Kind>(" Red "), Kind::Red);
    EXPECT_EQ(SU::StringToEnumArray<Kind>("Red|Blue"), (std::vector<Kind>{Kind::Red, Kind::Blue}));
    for (const char* bad : {"Green", "3", "red"}) {
        LogCapture log;
        EXPECT_EQ(SU::StringToEnum<Kind>(bad), Kind::None);
        // The match is exact and ends with the rejected text. Any change to the message, its
        // Chinese part included, has to be made on both sides.
        EXPECT_TRUE(
            log.ContainsExact(eng::LogLevel::Error, std::string("解析枚举错误 Kind : ") + bad));
    }
}

// Each ideograph is two wide, so the four together are 8. With a limit of 5, two of them take 4
// and a third would reach 6, so the cut falls after the second. The suffix is not counted: "abcd~"
// is wider than its limit of 4. A limit of 0 leaves the text whole.
TEST(TableStringUtility, AbbreviatesByWidthWithIdeographsCountingTwo) {
    const std::string four = "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B";  // 一二三四
    EXPECT_EQ(SU::AbbrevStringWithinLength(four, 5, ".."), "\xE4\xB8\x80\xE4\xBA\x8C..");
    EXPECT_EQ(SU::AbbrevStringWithinLength(four, 8, ".."), four);
    EXPECT_EQ(SU::AbbrevStringWithinLength("abcdef", 4, "~"), "abcd~");
    EXPECT_EQ(SU::AbbrevStringWithinLength("abc", 0, "~"), "abc");
    EXPECT_EQ(SU::AbbrevStringWithinLength("", 3, "~"), "");
}

TEST(TableStringUtility, TextHelpers) {
    // Channels go from 0..1 to two hex digits with rounding: 0.5 * 255 is 127.5, which becomes
    // 128, or 80 in hex.
    EXPECT_EQ(SU::AddColor("hi", 1, 0.5f, 0, 1), "<color=#FF8000FF>hi</color>");
    EXPECT_EQ(SU::AddColor("a", "b", 0, 0, 0, 0), "<color=#00000000>ab</color>");
    // Full-width "ＡＢ！" and the ideographic space.
    EXPECT_EQ(SU::ToDBC("\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\x81\xE3\x80\x80x"), "AB! x");
    EXPECT_EQ(SU::Join(std::vector<int>{1, 2, 3}), "1,2,3");
    EXPECT_EQ(SU::Join(std::vector<std::string>{"a", "b"}, "#"), "a#b");
    // An empty list gives no value rather than an empty string, so callers must check before they
    // use the result.
    EXPECT_FALSE(SU::Join(std::vector<int>{}).has_value());

    auto s = SU::Get3Segment("pre_name12", "pre_");
    EXPECT_EQ(s.prefix, "pre_");
    EXPECT_EQ(s.middle, "name");
    EXPECT_EQ(s.digits, "12");
    // The text does not start with the prefix, so all of it lands in `prefix` and the digits are
    // not split off.
    auto bare = SU::Get3Segment("12", "pre_long");
    EXPECT_EQ(bare.prefix, "12");
    EXPECT_EQ(bare.middle, "");
    EXPECT_EQ(bare.digits, "");

    OrderedMap<std::string, int> map;
    map["p_a1"] = 10;
    map["x_b1"] = 99;
    map["p_b2"] = 20;
    map["p_c1"] = 30;
    // Keys are split as by Get3Segment: "p_a1" loses "p_", its digits "1" name the group and "a"
    // labels the value. "x_b1" lacks the prefix and is left out, so 99 appears nowhere. Within a
    // group the entries keep the map's order.
    auto grouped = SU::GetValuesWithoutPrefix(map, "p_");
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(*grouped.Get("1"), (std::vector<std::pair<std::string, int>>{{"a", 10}, {"c", 30}}));
    EXPECT_EQ(*grouped.Get("2"), (std::vector<std::pair<std::string, int>>{{"b", 20}}));
}

TEST(TableStringUtility, AsciiCodesAndTheirErrors) {
    EXPECT_EQ(SU::Asc("A"), 65);
    EXPECT_EQ(SU::Chr(97), "a");
    // Asc takes exactly one character. Its failure value, -1, lies outside the range that Chr
    // accepts.
    for (const char* bad : {"", "ab"}) {
        LogCapture log;
        EXPECT_EQ(SU::Asc(bad), -1);
        EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Error, "Character is not valid."));
    }
    // The values just outside 0..255, so both ends of the range are covered.
    for (int bad : {-1, 256}) {
        LogCapture log;
        EXPECT_EQ(SU::Chr(bad), "");
        EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Error, "ASCII Code is not valid."));
    }
}

TEST(TableStringUtility, FiltersEmojiPrivateUseAndUnassigned) {
    const std::string emoji = "\xF0\x9F\x98\x80";   // U+1F600, outside the BMP
    const std::string dingbat = "\xE2\x9C\x82";     // U+2702
    const std::string privateUse = "\xEE\x80\x80";  // U+E000
    const std::string unassigned = "\xEF\xBF\xBE";  // U+FFFE, a noncharacter
    const std::string han = "\xE4\xB8\xAD";         // 中
    // The stray byte \xff is not valid UTF-8 and is dropped as well. It stands apart from "b"
    // because a hex escape takes in every hex digit that follows, and "\xffb" would be read as a
    // single escape.
    EXPECT_EQ(SU::FilterEmoji("a" + emoji + dingbat + han + privateUse + unassigned + "\xff" + "b"),
              "a" + han + "b");
    EXPECT_TRUE(SU::IsFilterEmoji("x" + emoji));
    EXPECT_TRUE(SU::IsFilterEmoji(dingbat));
    EXPECT_FALSE(SU::IsFilterEmoji("plain " + han));
}

class TableStringUtilityWorld : public testsupport::WorldTest {};

// GetRandomString takes no generator and draws from the world's, so it needs the fixture's world.
TEST_F(TableStringUtilityWorld, RandomStringsComeFromTheWorldsSource) {
    std::string a = SU::GetRandomString(12);
    ASSERT_EQ(a.size(), 12u);
    for (char c : a)
        EXPECT_NE(std::string_view("abcdefghijklmnopqrstuvwxyz0123456789QWERTYUIOPASDFGHJKLZXCVBMN")
                      .find(c),
                  std::string::npos);
    // The same seed is set before each call and must give the same string. This holds only while
    // nothing else draws from the world's source between seeding and the call.
    world->random().Seed(1);
    std::string b = SU::GetRandomString(12);
    world->random().Seed(1);
    EXPECT_EQ(SU::GetRandomString(12), b);
}

}  // namespace
