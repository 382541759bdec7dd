#include <gtest/gtest.h>

#include <string>

#include "game/services/CurrentBundleVersion.h"
#include "game/services/DeviceUtils.h"
#include "game/services/ServiceJson.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

using ojson = nlohmann::ordered_json;

TEST(ServiceJson, EscapesEverythingOutsidePrintableAscii) {
    struct Case {
        const char* name;
        std::string in;
        const char* out;
    };
    const Case cases[] = {
        {"quote and backslash", "q\"b\\c", R"("q\"b\\c")"},
        {"slash stays", "a/b", R"("a/b")"},
        {"two-character escapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"other controls", std::string("\x01\x1f", 2), R"("\u0001\u001F")"},
        {"delete", "\x7f", R"("\u007F")"},
        {"latin", "caf\xC3\xA9", R"("caf\u00E9")"},
        {"chinese", "\xE4\xB8\xAD\xE6\x96\x87", R"("\u4E2D\u6587")"},
        {"beyond the first plane", "\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},
        {"broken UTF-8",
         "a\xFF"
         "b\xE4\xB8",
         R"("a\uFFFDb\uFFFD\uFFFD")"},
        {"NUL", std::string("a\0b", 3), R"("a\u0000b")"},
    };
    for (const Case& c : cases) EXPECT_EQ(ServiceJson::Quote(c.in), c.out) << c.name;
}

TEST(ServiceJson, WritesCompactlyInInsertionOrder) {
    ojson v = ojson::object();
    v["z"] = 1;
    v["a"] = true;
    v["m"] = nullptr;
    v["n"] = ojson::object({{"y", -2}, {"b", "t"}});
    v["l"] = ojson::array({1, "x", false});
    v["f"] = 1.5;
    v["w"] = 2.0;
    EXPECT_EQ(
        ServiceJson::Write(v),
        R"({"z":1,"a":true,"m":null,"n":{"y":-2,"b":"t"},"l":[1,"x",false],"f":1.5,"w":2.0})");
}

TEST(VersionCode, DigitsOfTheVersionRead) {
    struct Case {
        const char* version;
        int code;
    };
    for (Case c : {Case{"1.2.3", 123}, Case{"1.10", 110}, Case{"1.0.12", 1012}, Case{"7", 7}})
        EXPECT_EQ(CurrentBundleVersion::VersionCodeOf(c.version), c.code) << c.version;
    testsupport::LogCapture log;
    EXPECT_EQ(CurrentBundleVersion::VersionCodeOf("1.2-beta"), 0);
    EXPECT_EQ(CurrentBundleVersion::VersionCodeOf("99999999999"), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

TEST(DeviceMemory, WholeGigabytesRoundedUp) {
    struct Case {
        int megabytes;
        int gigabytes;
    };
    for (Case c :
         {Case{3800, 4}, Case{4096, 4}, Case{4097, 5}, Case{2048, 2}, Case{2049, 3}, Case{0, 0}})
        EXPECT_EQ(DeviceUtils::GigabytesOf(c.megabytes), c.gigabytes) << c.megabytes;
}

}  // namespace
