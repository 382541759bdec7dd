/*
 * These cases load CSV or JSON text into Localization and read terms back by current or by named
 * language. Everything goes through static calls, so the table, the current language and the
 * listeners are reached without an object. NothingLoadedTranslatesToTheId and
 * MalformedSourcesAddNothing count on an empty table at their start. Later cases cover merging of
 * sources, change listeners and warnings for missing terms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/i18n/Localization.h"
#include "tests/support/LogCapture.h"

using eng::Localization;
using eng::LogLevel;

namespace {

// One table holds the awkward CSV forms together: a byte order mark that must not stick to "Key",
// CRLF next to plain LF, a quoted comma, doubled quotes, a line break inside quotes, a blank line
// and empty cells.
const char* kTable =
    "\xEF\xBB\xBF"
    "Key,English,ChineseSimplified,French\r\n"
    "1,Hello,你好,Bonjour\r\n"
    "2,\"Yes, please\",\"好,的\",\r\n"
    "3,\"Say \"\"hi\"\"\",,\r\n"
    "\r\n"
    "4,\"two\nlines\",两行,deux\n"
    "84,{0}d {1}h,{0}天{1}小时,{0}j {1}h\n";

std::vector<std::string> Languages() {
    return Localization::GetAllLanguages();
}

}  // namespace

TEST(LocalizationTest, CsvTermsAndLanguages) {
    ASSERT_TRUE(Localization::LoadCsv(kTable, "table.csv"));
    EXPECT_EQ(Languages(), (std::vector<std::string>{"English", "ChineseSimplified", "French"}));
    // The first language is current once a table is loaded.
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    // Indexes count the languages after the Key column, so English is 0 and French is 2.
    EXPECT_EQ(Localization::CurrentLanguageIndex(), 0);

    struct Case {
        const char* language;
        const char* term;
        const char* want;
    } cases[] = {
        {"English", "1", "Hello"},
        {"English", "2", "Yes, please"},
        {"English", "3", "Say \"hi\""},
        {"English", "4", "two\nlines"},
        {"ChineseSimplified", "1", "你好"},
        {"ChineseSimplified", "2", "好,的"},
        {"ChineseSimplified", "3", "Say \"hi\""},  // empty cell: the English text
        {"French", "4", "deux"},
        {"French", "2", "Yes, please"},
    };
    for (const auto& c : cases) {
        // Translate reads the current language, so it has to be set first; TryGetTranslation takes
        // the language as an argument and must agree.
        ASSERT_TRUE(Localization::SetLanguage(c.language));
        EXPECT_EQ(Localization::Translate(c.term), c.want) << c.language << " " << c.term;
        EXPECT_EQ(Localization::TryGetTranslation(c.term, c.language), c.want);
    }
    ASSERT_TRUE(Localization::SetLanguage("ChineseSimplified"));
    // Arguments fill the holes as given, so the strings keep their leading zeros.
    EXPECT_EQ(Localization::TranslateFormat("84", "01", "02"), "01天02小时");
}

TEST(LocalizationTest, SwitchingLanguageNotifiesOnChangeOnly) {
    ASSERT_TRUE(Localization::LoadCsv(kTable));
    int calls = 0;
    // Added after the load, so the count starts with English already current.
    auto id = Localization::AddLanguageChanged([&] { ++calls; });

    EXPECT_TRUE(Localization::SetLanguageIndex(2));
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    EXPECT_EQ(calls, 1);
    // Choosing the current language again succeeds but is no change, so the count stays at 1.
    EXPECT_TRUE(Localization::SetLanguage("French"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Localization::SetLanguageAndCode("ChineseSimplified", "zh-CN"));
    EXPECT_EQ(Localization::CurrentLanguageCode(), "zh-CN");
    EXPECT_EQ(calls, 2);

    {
        testsupport::LogCapture log;
        EXPECT_FALSE(Localization::SetLanguage("Klingon"));
        // Three languages are loaded, so 0 to 2 are valid and 3 is the first index past the end.
        // Each refusal warns and leaves the language and the count alone.
        EXPECT_FALSE(Localization::SetLanguageIndex(3));
        EXPECT_FALSE(Localization::SetLanguageIndex(-1));
        EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    }
    EXPECT_EQ(Localization::CurrentLanguage(), "ChineseSimplified");
    EXPECT_EQ(calls, 2);

    Localization::RemoveLanguageChanged(id);
    EXPECT_TRUE(Localization::SetLanguageIndex(0));
    EXPECT_EQ(calls, 2);
}

TEST(LocalizationTest, ListenersMayRemoveListenersDuringABroadcast) {
    ASSERT_TRUE(Localization::LoadCsv(kTable));
    std::vector<int> order;
    // Both ids are captured by reference, because the first listener needs ids that are known only
    // after the listeners are added.
    Localization::ListenerId second = 0;
    Localization::ListenerId first = Localization::AddLanguageChanged([&] {
        // During the first broadcast this listener removes itself and the one still due after it,
        // then adds a third. The removed one must not run any more, and the new one must wait for
        // the next broadcast, so the order is 1 and then 3.
        order.push_back(1);
        Localization::RemoveLanguageChanged(first);
        Localization::RemoveLanguageChanged(second);
        Localization::AddLanguageChanged([&] { order.push_back(3); });
    });
    second = Localization::AddLanguageChanged([&] { order.push_back(2); });

    Localization::SetLanguageIndex(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    Localization::SetLanguageIndex(2);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(LocalizationTest, MissingTermAnswersItsIdAndWarnsOncePerId) {
    ASSERT_TRUE(Localization::LoadCsv(kTable));
    testsupport::LogCapture log;
    EXPECT_EQ(Localization::Translate("999"), "999");
    EXPECT_EQ(Localization::Translate("999"), "999");
    // The second lookup of "999" adds no warning, while the new id "1000" below brings the count
    // to 2.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"999\""));
    EXPECT_EQ(Localization::Translate("1000"), "1000");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    // TryGetTranslation reports a missing term as no value, where Translate falls back to the id.
    EXPECT_FALSE(Localization::TryGetTranslation("999", "English").has_value());
    // A missing pattern still formats: the id has no holes.
    EXPECT_EQ(Localization::TranslateFormat("85", 1, 2), "85");
}

TEST(LocalizationTest, NothingLoadedTranslatesToTheId) {
    testsupport::LogCapture log;
    // With no table the language is empty and its index is -1, yet Translate still answers the id
    // and warns as for any missing term.
    EXPECT_EQ(Localization::CurrentLanguage(), "");
    EXPECT_EQ(Localization::CurrentLanguageIndex(), -1);
    EXPECT_EQ(Localization::Translate("84"), "84");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// A bad source is refused as a whole, even where some of its rows could be read: "unnamed
// language" has a good English cell for term 1, yet the term must not exist afterwards.
TEST(LocalizationTest, MalformedSourcesAddNothing) {
    struct Case {
        const char* name;
        const char* text;
        bool csv;
    } cases[] = {
        {"unclosed quote", "Key,English\n1,\"open\n2,x\n", true},
        {"text after quote", "Key,English\n1,\"a\"b\n", true},
        {"no language column", "Key\n1\n", true},
        {"empty", "", true},
        {"unnamed language", "Key,English,\n1,a,b\n", true},
        {"language twice", "Key,English,English\n1,a,b\n", true},
        {"not json", "{\"terms\":", false},
        {"terms not an object", "{\"terms\": []}", false},
        {"text not a string", "{\"terms\": {\"1\": {\"English\": 5}}}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        const bool ok =
            c.csv ? Localization::LoadCsv(c.text, "bad") : Localization::LoadJson(c.text, "bad");
        EXPECT_FALSE(ok);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // The name passed to the loader must appear in the message, so that the faulty source can
        // be found.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[Localization] bad"));
        // All cases share one table, so anything left behind by one would make the next ones fail
        // too.
        EXPECT_TRUE(Localization::GetAllLanguages().empty());
        EXPECT_FALSE(Localization::HasTerm("1"));
    }
}

TEST(LocalizationTest, RowProblemsWarnAndKeepTheRest) {
    testsupport::LogCapture log;
    ASSERT_TRUE(Localization::LoadCsv("Key,English\n1,a,extra\n1,b\n,orphan\n2,c,\n", "t.csv"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "t.csv line 2: more cells"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "t.csv line 3: term \"1\" appears again"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(Localization::Translate("1"), "b");
    EXPECT_EQ(Localization::Translate("2"), "c");
}

TEST(LocalizationTest, LaterSourcesAddLanguagesAndOverrideTexts) {
    ASSERT_TRUE(Localization::LoadCsv("Key,English,ChineseSimplified\n1,One,一\n2,Two,二\n"));
    ASSERT_TRUE(Localization::LoadJson(R"({
        "languages": ["German", "English"],
        "terms": {"2": {"English": "Second", "German": "Zwei"}, "3": {"German": "Drei"}}
    })"));
    // Known languages keep their places and new ones go to the end, so German comes third although
    // the JSON lists it first, and English is not added twice.
    EXPECT_EQ(Languages(), (std::vector<std::string>{"English", "ChineseSimplified", "German"}));
    // English is still current after the second load, and its text "Two" was replaced; the Chinese
    // text, which the JSON does not mention, stays.
    EXPECT_EQ(Localization::Translate("2"), "Second");
    EXPECT_EQ(Localization::TryGetTranslation("2", "ChineseSimplified"), "二");
    EXPECT_EQ(Localization::TryGetTranslation("3", "German"), "Drei");
    // Neither the language nor English has a text.
    EXPECT_FALSE(Localization::TryGetTranslation("3", "English").has_value());
    // An empty cell of a later source keeps the earlier text.
    ASSERT_TRUE(Localization::LoadCsv("Key,English,ChineseSimplified\n1,,壹\n"));
    EXPECT_EQ(Localization::Translate("1"), "One");
    EXPECT_EQ(Localization::TryGetTranslation("1", "ChineseSimplified"), "壹");

    // Clear drops the languages as well as the terms.
    Localization::Clear();
    EXPECT_TRUE(Localization::GetAllLanguages().empty());
    EXPECT_FALSE(Localization::HasTerm("1"));
}

TEST(LocalizationTest, LoadsTheShippedTermsFile) {
    ASSERT_TRUE(Localization::LoadFile(TEST_DATA_DIR "/../../content/i18n/terms.csv"));
    ASSERT_FALSE(Localization::GetAllLanguages().empty());
    EXPECT_EQ(Localization::GetAllLanguages()[0], "English");
    EXPECT_TRUE(Localization::HasLanguage("ChineseSimplified"));
    for (const std::string& language : Localization::GetAllLanguages()) {
        // An empty cell would answer with the English text, so a value here means there is
        // something to show, not that the term was translated.
        auto text = Localization::TryGetTranslation("84", language);
        ASSERT_TRUE(text.has_value()) << language;
        // A translation that lost a hole would silently drop the days or the hours from the
        // formatted text.
        EXPECT_NE(text->find("{0}"), std::string::npos) << language;
        EXPECT_NE(text->find("{1}"), std::string::npos) << language;
    }
    EXPECT_EQ(Localization::TranslateFormat("84", "01", "05"), "01d 05h");
}

TEST(LocalizationTest, LoadFileFailures) {
    testsupport::LogCapture log;
    EXPECT_FALSE(Localization::LoadFile(TEST_DATA_DIR "/no-such-terms.csv"));
    EXPECT_FALSE(Localization::LoadFile(TEST_DATA_DIR "/terms.txt"));
    // One error for each of the two failed loads.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}
