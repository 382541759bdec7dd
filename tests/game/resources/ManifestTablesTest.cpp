/*
 * Feeds ManifestTables::Read three byte tables, well formed and damaged, and checks the maps it
 * fills or the error it raises. Tables usually come from encoding a small eng::AssetTables, and
 * damage is done either to that model before encoding or to the bytes afterwards. ReadError turns
 * a ResourceError into text so that many bad inputs can share one loop. Paths are referred to by
 * their index in the path table, so archives and dependencies only make sense together with it.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/assets/ArchiveWriter.h"
#include "engine/assets/ByteIO.h"
#include "game/resources/ManifestTables.h"
#include "game/resources/ResourceError.h"

namespace {

using Paths = std::unordered_map<std::string, std::string>;
using Deps = std::unordered_map<std::string, std::vector<std::string>>;

// Filled by position as resource, bundle, dependency. The three vectors share a type, so a swapped
// order still compiles.
struct Tables {
    std::vector<uint8_t> res, bun, dep;
};

Tables Sample() {
    eng::AssetTables t;
    t.paths = {"Assets/a.png", "Assets/A.png", "Assets/b.prefab", "Assets/c.mat"};
    t.archives = {{"one", {0, 1}}, {"empty", {}}, {"two", {2, 3}}};
    // Asset 2 (b.prefab) needs assets 0 and 3, so the reader must give a.png and c.mat in that
    // order.
    t.dependencies = {{2, {0, 3}}};
    return {t.EncodeResource(), t.EncodeBundle(), t.EncodeDependency()};
}

// Returns an empty string when the read succeeds, so a case that expects a message fails.
// Exceptions of other types pass through and fail the test.
std::string ReadError(const Tables& t) {
    Paths p;
    Deps d;
    try {
        ManifestTables::Read(t.res, t.bun, t.dep, p, d);
    } catch (const ResourceError& e) {
        return e.what();
    }
    return "";
}

TEST(ManifestTablesTest, ReadsPathsArchivesAndDependencies) {
    Tables t = Sample();
    Paths p;
    Deps d;
    ManifestTables::Read(t.res, t.bun, t.dep, p, d);
    // Paths differing only in case are two keys; the empty archive adds nothing.
    EXPECT_EQ(p, (Paths{{"Assets/a.png", "one"},
                        {"Assets/A.png", "one"},
                        {"Assets/b.prefab", "two"},
                        {"Assets/c.mat", "two"}}));
    EXPECT_EQ(d, (Deps{{"Assets/b.prefab", {"Assets/a.png", "Assets/c.mat"}}}));
}

TEST(ManifestTablesTest, EntriesOfZeroAndOneIndexGiveEmptyLists) {
    Tables t = Sample();
    eng::ByteWriter w;
    // Entry count first, then per entry n and its indices. The described asset comes first and is
    // included in n.
    w.U16(2);
    w.U16(0);  // n = 0 still reads the asset index
    w.U16(1);
    w.U16(1);  // n = 1: the asset alone
    w.U16(3);
    t.dep = w.Take();
    t.dep.push_back(0xEE);  // bytes after the last entry are ignored
    Paths p;
    Deps d;
    ManifestTables::Read(t.res, t.bun, t.dep, p, d);
    EXPECT_EQ(d, (Deps{{"Assets/A.png", {}}, {"Assets/c.mat", {}}}));
}

TEST(ManifestTablesTest, A200BytePathHasATwoByteLength) {
    eng::AssetTables t;
    // 7 + 189 + 4 characters make 200, past the 127 that one length byte can hold.
    t.paths = {"Assets/" + std::string(189, 'x') + ".png"};
    ASSERT_EQ(t.paths[0].size(), 200u);
    auto res = t.EncodeResource();
    ASSERT_GE(res.size(), 4u);
    // Bytes 0 and 1 are the path count. The length has seven bits per byte, low part first: 200
    // leaves 0x48, plus the continuation bit 0x80 gives 0xC8, and 200 >> 7 gives 0x01.
    EXPECT_EQ(res[2], 0xC8);
    EXPECT_EQ(res[3], 0x01);
    EXPECT_EQ(res.size(), 2u + 2u + 200u);
    t.archives = {{"a", {0}}};
    Paths p;
    Deps d;
    ManifestTables::Read(res, t.EncodeBundle(), t.EncodeDependency(), p, d);
    EXPECT_EQ(p.at(t.paths[0]), "a");
}

TEST(ManifestTablesTest, InconsistenciesReachTheCaller) {
    // The edit runs before encoding, so these tables are well formed as bytes and wrong only in
    // what they say.
    auto withTables = [](auto edit) {
        eng::AssetTables t;
        t.paths = {"Assets/a.png", "Assets/b.png"};
        t.archives = {{"one", {0}}, {"two", {1}}};
        t.dependencies = {{1, {0}}};
        edit(t);
        return Tables{t.EncodeResource(), t.EncodeBundle(), t.EncodeDependency()};
    };
    struct Case {
        const char* name;
        Tables tables;
        const char* expect;
    };
    Tables cut = Sample();
    Tables cutRes = cut, cutBun = cut, cutDep = cut;
    cutRes.res.resize(cutRes.res.size() - 3);
    cutBun.bun.resize(cutBun.bun.size() - 1);
    cutDep.dep.resize(cutDep.dep.size() - 1);
    Tables longLength = Sample();
    // Path count 1, then five 0xFF bytes that each announce another length byte.
    longLength.res = {1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};  // a length over 5 bytes
    // Each expected text is a fragment searched for in the message. With two paths, indices 0 and
    // 1 are valid, so 2 is the first one rejected.
    std::vector<Case> cases = {
        {"archive index past the paths", withTables([](auto& t) { t.archives[1].assets = {2}; }),
         "asset index 2 is past the end of the path table (2 paths)"},
        {"dependency index past the paths",
         withTables([](auto& t) { t.dependencies[0].needs = {7}; }),
         "asset index 7 is past the end"},
        {"described asset past the paths", withTables([](auto& t) { t.dependencies[0].asset = 9; }),
         "asset index 9"},
        {"one path in two archives", withTables([](auto& t) {
             t.archives[1].assets = {1, 0};
         }),
         "duplicate key: \"Assets/a.png\" is listed in archive \"one\" and in \"two\""},
        {"one path twice in an archive", withTables([](auto& t) {
             t.archives[0].assets = {0, 0};
         }),
         "duplicate key"},
        {"one asset described twice", withTables([](auto& t) {
             // The base tables already describe asset 1, so this second entry clashes even with no
             // needs.
             t.dependencies.push_back({1, {}});
         }),
         "duplicate key: \"Assets/b.png\" is described by two entries"},
        {"archive name with a slash", withTables([](auto& t) { t.archives[0].name = "ui/home"; }),
         "archive name \"ui/home\" is not a plain file name"},
        {"archive name with ..", withTables([](auto& t) { t.archives[0].name = ".."; }),
         "not a plain file name"},
        {"truncated path table", cutRes, "Resource.bytes: truncated (end of data)"},
        {"truncated archive table", cutBun, "Bundle.bytes: truncated (end of data)"},
        {"truncated dependency table", cutDep, "Dependency.bytes: truncated (end of data)"},
        {"empty tables", Tables{}, "truncated"},
        {"length prefix too long", longLength, "truncated"},
    };
    for (auto& c : cases) {
        std::string error = ReadError(c.tables);
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ManifestTablesTest, FailureLeavesTheCallersMapsAlone) {
    Tables bad = Sample();
    // Only the last table is damaged. A reader that filled the caller's map while parsing the
    // intact ones could already have changed it.
    bad.dep.resize(bad.dep.size() - 1);
    Paths p{{"kept", "x"}};
    Deps d;
    EXPECT_THROW(ManifestTables::Read(bad.res, bad.bun, bad.dep, p, d), ResourceError);
    EXPECT_EQ(p.size(), 1u);
}

TEST(ManifestTablesTest, RandomAndTruncatedBytesOnlyEverRaiseTheError) {
    const Tables good = Sample();
    // Success and ResourceError are both accepted, since random bytes may happen to parse. Another
    // exception type escapes and fails the test.
    auto tryRead = [](const Tables& t) {
        Paths p;
        Deps d;
        try {
            ManifestTables::Read(t.res, t.bun, t.dep, p, d);
        } catch (const ResourceError&) {
        }
    };
    // Tries each shorter prefix, from no bytes up to one byte missing.
    for (size_t n = 0; n < good.res.size(); ++n) {
        Tables t = good;
        t.res.resize(n);
        tryRead(t);
    }
    for (size_t n = 0; n < good.bun.size(); ++n) {
        Tables t = good;
        t.bun.resize(n);
        tryRead(t);
    }
    for (size_t n = 0; n < good.dep.size(); ++n) {
        Tables t = good;
        t.dep.resize(n);
        tryRead(t);
    }
    // The fixed seed makes a failing input come back on the next run.
    std::mt19937 rng(4242);
    auto noise = [&](size_t max) {
        // Lengths run from 0 to max - 1, so an empty table can occur too.
        std::vector<uint8_t> b(rng() % max);
        for (auto& x : b) x = static_cast<uint8_t>(rng());
        return b;
    };
    for (int i = 0; i < 3000; ++i) {
        Tables t = good;
        switch (i % 4) {
            case 0:
                t.res = noise(80);
                break;
            case 1:
                t.bun = noise(80);
                break;
            case 2:
                t.dep = noise(80);
                break;
            default:
                // Changing one byte in place keeps the size and most of the structure, which gets
                // the reader further than pure noise does.
                t.bun[rng() % t.bun.size()] ^= static_cast<uint8_t>(rng());
                t.dep[rng() % t.dep.size()] ^= static_cast<uint8_t>(rng());
        }
        tryRead(t);
    }
}

}  // namespace
