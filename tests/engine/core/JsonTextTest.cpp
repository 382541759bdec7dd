// Outside JSON through every reader that takes it: bad numbers and deep nesting are
// answered with an error naming the file, never with an exception or a stack overflow.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/JsonText.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/templates/Template.h"

using namespace eng;

namespace {

// Nested(2, "[", "1", "]") gives "[[1]]". It loops rather than recursing, so 100000 levels cost no
// stack here.
std::string Nested(int levels, const std::string& open, const std::string& inner,
                   const std::string& close) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += open;
    s += inner;
    for (int i = 0; i < levels; ++i) s += close;
    return s;
}

// One way into the JSON code. The read function hands the text to a parser under the same file
// name as in the file field, because the test expects errors to begin with that name.
struct Reader {
    const char* name;
    const char* file;
    // Reads the text; the error it gave, or "" when it read it.
    std::function<std::string(const std::string&)> read;
};

const Reader kReaders[] = {
    {"template", "Main/X.json",
     [](const std::string& text) {
         std::string error;
         auto t = Template::FromJson(text, "Main/X.json", TemplateAssetResolver(), error);
         return t ? std::string() : error;
     }},
    {"skeleton", "doll.json",
     [](const std::string& text) {
         std::string error;
         auto d = skel::SkeletonData::FromJson(text, "doll.json", {}, error);
         return d ? std::string() : error;
     }},
    {"controller", "Anim/X.json",
     [](const std::string& text) {
         std::string error;
         auto c = AnimatorController::FromJson(text, "Anim/X.json", error);
         return c ? std::string() : error;
     }},
};

}  // namespace

TEST(JsonText, DepthIsCountedOutsideStringsOnly) {
    // The limit is inclusive: three levels pass at 3, a fourth does not.
    EXPECT_TRUE(JsonDepthWithin(Nested(3, "[", "", "]"), 3));
    EXPECT_FALSE(JsonDepthWithin(Nested(4, "[", "", "]"), 3));
    EXPECT_FALSE(JsonDepthWithin(Nested(4, "{\"a\":", "1", "}"), 3));
    // Brackets in texts, escaped quotes included, are not nesting.
    EXPECT_TRUE(JsonDepthWithin(R"(["[[[[", "\"[[[[", {"{{{{": 1}])", 2));
    // Closers before openers buy no depth.
    EXPECT_FALSE(JsonDepthWithin("]]]]" + Nested(4, "[", "", "]"), 3));
}

TEST(JsonText, ParseNeverThrows) {
    std::string error;
    // 1e400 is valid JSON but past the largest double, about 1.8e308. The message must quote the
    // number and must not carry the JSON library's own exception prefix.
    EXPECT_FALSE(ParseJson(R"({"x":1e400})", &error));
    EXPECT_NE(error.find("1e400"), std::string::npos) << error;
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    EXPECT_FALSE(ParseJson(Nested(100000, "[", "", "]"), &error));
    EXPECT_EQ(error, "nested deeper than 512 levels");
    EXPECT_TRUE(ParseJsonOrDiscarded("{\"x\":").is_discarded());
    EXPECT_EQ(ParseJson("[1]")->size(), 1u);
}

TEST(JsonText, NumbersPastTheTargetTypeAreRefused) {
    using nlohmann::json;
    EXPECT_EQ(JsonFloat(json(1.5)), 1.5f);
    // 1e300 fits a double but not a float, which ends near 3.4e38.
    EXPECT_FALSE(JsonFloat(json(1e300)));
    EXPECT_FALSE(JsonFloat(json("1")));
    EXPECT_EQ(JsonInt(json(-7)), -7);
    // 2^40 is past a 32-bit int, and 2^63 is past even a signed 64-bit one, so neither may be
    // narrowed into a wrong value.
    EXPECT_FALSE(JsonInt(json(int64_t{1} << 40)));
    EXPECT_FALSE(JsonInt(json(uint64_t{1} << 63)));
    EXPECT_FALSE(JsonInt(json(2.5)));
}

TEST(JsonText, EveryReaderAnswersHostileTextWithAnError) {
    const std::string hostile[] = {
        R"({"name":"a","x":1e400})",
        R"({"states":[{"name":"A","length":1e400}]})",
        R"({"bones":[{"name":"root","x":1e400}]})",
        Nested(10000, "{\"a\":", "1", "}"),
        Nested(50000, "[", "", "]"),
        "{\"name\":\"a\",\"children\":" +
            Nested(20000, "[{\"name\":\"b\",\"children\":", "[]", "}]") + "}",
    };
    for (const Reader& r : kReaders)
        for (const std::string& text : hostile) {
            // The nested texts run to many thousands of characters, so the trace shows just the
            // first 40.
            SCOPED_TRACE(std::string(r.name) + ": " + text.substr(0, 40));
            std::string error = r.read(text);
            // rfind from position 0 can match at the very start alone, so 0 means the error begins
            // with "file: ". A text that was accepted gives an empty error and fails here too.
            EXPECT_EQ(error.rfind(std::string(r.file) + ": ", 0), 0u) << error.substr(0, 200);
        }
}
