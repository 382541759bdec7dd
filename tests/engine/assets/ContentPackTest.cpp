/*
 * Packs small content trees built in a temporary directory, then checks either the archives that
 * come out or the messages that refuse the tree. A test writes sources and bundle.json rules under
 * content, runs the packer with that as its one root, and looks at what lies under
 * out/AssetBundle/Android. Both trees live in the fixture's directory, so a second pack in the
 * same test starts from what the first one left there. The refusal test hands the fixture to a
 * function per case and removes both trees in between. A separate table checks which strings count
 * as asset paths.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Archive.h"
#include "engine/assets/ArchiveManifest.h"
#include "engine/assets/ArchiveWriter.h"
#include "engine/assets/ByteIO.h"
#include "engine/assets/ContentPacker.h"
#include "tests/support/AssetFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::TempDir;

class ContentPackTest : public testing::Test {
public:  // the refusal cases build their trees through these
    std::string content() const { return dir / "content"; }
    std::string out() const { return dir / "out"; }
    // Writes the rule file of one folder under content. Sources named in the rule are relative to
    // that folder, and a second call for the same folder is how a test changes its rules between
    // packs.
    void Rule(const std::string& folder, const nlohmann::json& j) {
        dir.Write("content/" + folder + "/bundle.json", j.dump(2));
    }
    // Here rel starts at content, not at the rule's folder: the file written as "a/x.bytes" is
    // "x.bytes" in the rule of folder "a".
    void Source(const std::string& rel, const std::vector<uint8_t>& bytes) {
        dir.Write("content/" + rel, bytes);
    }

    // Sets the root and the output directory and leaves any other option at its default. Returns
    // the packer's verdict; the reasons for a refusal land in report.errors.
    bool Pack(eng::PackReport& report) {
        eng::PackOptions o;
        o.contentRoots = {content()};
        o.outDir = out();
        return eng::PackContent(o, report);
    }
    // Joins the messages, one to a line, so that a single find can search them together and a
    // failed assertion can print them.
    std::string Errors(const eng::PackReport& r) {
        std::string all;
        for (auto& e : r.errors) all += e + "\n";
        return all;
    }

    // Public because the bad JSON case writes through it directly: Rule takes a json value and so
    // cannot produce broken text.
    TempDir dir;
};

TEST_F(ContentPackTest, PacksTheTreeWhereTheGameLooks) {
    Source("art/common/white.png", testsupport::MakePicture(2, 2, 255, 255, 255));
    Source("art/common/icons/star.png", testsupport::MakePicture(4, 4, 255, 200, 0));
    Source("art/common/icons/moon.png", testsupport::MakePicture(4, 4, 90, 90, 200));
    Source("ui/home.json", testsupport::Bytes(R"({"name":"Home"})"));
    // In nlohmann::json a braced list whose items are all pairs starting with a string becomes an
    // object, any other list an array. Hence the extra braces around the objects in "archives",
    // "assets" and "folders": without them a lone object would stand where an array of one is
    // meant.
    Rule("art/common", {{"archives",
                         {{{"name", "common"},
                           {"assets",
                            {{{"path", "Assets/Marquetta/DynamicAssets/Sprite/Common/white.png"},
                              {"source", "white.png"},
                              {"settings", {{"border", {1, 1, 1, 1}}}}}}},
                           {"folders",
                            {{{"source", "icons"},
                              {"path", "Assets/Marquetta/DynamicAssets/Sprite/Icons"},
                              {"match", {".png"}},
                              {"settings", {{"pivot", {0, 0}}}}}}}}}}});
    // The dependency names an asset of the other archive by its asset path, not by its source file
    // or archive. It is the one link from ui to common, and the manifest checks below rest on it.
    Rule("ui",
         {{"archives",
           {{{"name", "ui"},
             {"folders",
              {{{"source", "."},
                {"path", "Assets/Marquetta/Prefabs"},
                {"extension", ".prefab"},
                {"dependencies", {"Assets/Marquetta/DynamicAssets/Sprite/Icons/star.png"}}}}}}}}});
    eng::PackReport report;
    ASSERT_TRUE(Pack(report)) << Errors(report);
    // white, star, moon and home. The ui rule maps its own folder with no "match" filter, and
    // bundle.json lies in that folder too, so the count also shows that the rule file is not
    // packed as an asset.
    EXPECT_EQ(report.assets, 4u);

    const std::string folder = out() + "/AssetBundle/Android/";
    // Ordinary archives and manifest.ab sit 8 bytes into their files.
    for (const char* name : {"common", "ui", "manifest.ab"}) {
        auto bytes = TempDir::Read(folder + name);
        // The slices below reach byte 12, so a shorter file must end the test here, before the
        // iterators run past the buffer.
        ASSERT_GT(bytes.size(), 12u) << name;
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VMPK") << name;
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "VMAR") << name;
    }
    // Offset 8 skips what precedes the "VMAR" mark checked above.
    auto common = eng::Archive::Open(folder + "common", 8);
    ASSERT_TRUE(common);
    // The comparison includes the order: moon.png comes before star.png although it was written
    // second.
    EXPECT_EQ(common->GetAllAssetNames(),
              (std::vector<std::string>{"Assets/Marquetta/DynamicAssets/Sprite/Common/white.png",
                                        "Assets/Marquetta/DynamicAssets/Sprite/Icons/moon.png",
                                        "Assets/Marquetta/DynamicAssets/Sprite/Icons/star.png"}));
    // The pivot was set once on the folder rule and must reach a file found through it; the border
    // of white.png was set on the asset itself.
    auto star =
        common->LoadAsset<eng::Sprite>("Assets/Marquetta/DynamicAssets/Sprite/Icons/star.png");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->pivot, (eng::Vec2{0, 0}));
    EXPECT_EQ(
        common->LoadAsset<eng::Sprite>("Assets/Marquetta/DynamicAssets/Sprite/Common/white.png")
            ->border,
        (eng::Vec4{1, 1, 1, 1}));

    // The platform manifest, at offset 0: ui needs common through the template's dependency.
    auto platform = eng::Archive::Open(folder + "Android", 0);
    ASSERT_TRUE(platform);
    // The cast gives null when the first asset is of another type, which the assertion below
    // catches; at(0) throws if the archive holds nothing.
    auto manifest =
        std::dynamic_pointer_cast<eng::ArchiveManifest>(platform->LoadAllAssets().at(0));
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetDirectDependencies("ui"), (std::vector<std::string>{"common"}));
    EXPECT_TRUE(manifest->GetDirectDependencies("common").empty());

    // manifest.ab: four paths, two archives, one dependency entry (n = 2).
    auto tables = eng::Archive::Open(folder + "manifest.ab", 8);
    ASSERT_TRUE(tables);
    auto res = tables->LoadAsset<eng::BytesAsset>(eng::kResourceTableName);
    auto dep = tables->LoadAsset<eng::BytesAsset>(eng::kDependencyTableName);
    ASSERT_TRUE(res && dep && tables->LoadAsset<eng::BytesAsset>(eng::kBundleTableName));
    eng::ByteReader r(res->bytes);
    uint16_t count = 0;
    ASSERT_TRUE(r.U16(count));
    // One table covers the whole pack: three paths from common and one from ui.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(dep->bytes, (std::vector<uint8_t>{1, 0, 2, 0, 3, 0, 2, 0}));  // home needs star
}

// Packs twice into the same output directory with just the archive's name changed. The first run's
// file is still there when the second begins, and must go because no rule names it any more.
TEST_F(ContentPackTest, StaleArchivesAreRemoved) {
    Source("a/x.bytes", testsupport::Bytes("x"));
    Rule("a", {{"archives",
                {{{"name", "first"},
                  {"assets", {{{"path", "Assets/x.bytes"}, {"source", "x.bytes"}}}}}}}});
    eng::PackReport r1;
    ASSERT_TRUE(Pack(r1)) << Errors(r1);
    Rule("a", {{"archives",
                {{{"name", "second"},
                  {"assets", {{{"path", "Assets/x.bytes"}, {"source", "x.bytes"}}}}}}}});
    eng::PackReport r2;
    ASSERT_TRUE(Pack(r2)) << Errors(r2);
    EXPECT_FALSE(std::filesystem::exists(out() + "/AssetBundle/Android/first"));
    EXPECT_TRUE(std::filesystem::exists(out() + "/AssetBundle/Android/second"));
}

// Each bad tree is refused as a whole, with messages that name the files involved.
TEST_F(ContentPackTest, RefusesBadTreesNamingTheFiles) {
    // make builds the tree through the fixture it is given. The strings in expect are fragments
    // that must occur somewhere in the joined messages, in any order and not necessarily in the
    // same message.
    struct Case {
        const char* name;
        std::function<void(ContentPackTest&)> make;
        std::vector<std::string> expect;
    };
    // Builds a rule with a single archive. The cases about archive names pass an empty asset
    // array, which leaves the name as the one thing to object to.
    auto one = [](const char* archive, nlohmann::json assets) {
        return nlohmann::json{{"archives", {{{"name", archive}, {"assets", assets}}}}};
    };
    std::vector<Case> cases = {
        {"duplicate asset path",
         [&](ContentPackTest& t) {
             // Two rule files claim one asset path with different sources. The message must name
             // both rules and both sources, so that either side can be found.
             t.Source("a/x.bytes", testsupport::Bytes("1"));
             t.Source("b/y.bytes", testsupport::Bytes("2"));
             t.Rule("a", one("a", {{{"path", "Assets/same.bytes"}, {"source", "x.bytes"}}}));
             t.Rule("b", one("b", {{{"path", "Assets/same.bytes"}, {"source", "y.bytes"}}}));
         },
         {"duplicate asset path \"Assets/same.bytes\"", "a/bundle.json", "b/bundle.json", "x.bytes",
          "y.bytes"}},
        {"asset dependency cycle",
         [&](ContentPackTest& t) {
             // Both assets lie in one archive, so the loop p -> q -> p runs between assets and not
             // between archives.
             t.Source("a/p.bytes", testsupport::Bytes("1"));
             t.Source("a/q.bytes", testsupport::Bytes("2"));
             t.Rule("a", one("a", {{{"path", "Assets/p.bytes"},
                                    {"source", "p.bytes"},
                                    {"dependencies", {"Assets/q.bytes"}}},
                                   {{"path", "Assets/q.bytes"},
                                    {"source", "q.bytes"},
                                    {"dependencies", {"Assets/p.bytes"}}}}));
         },
         {"dependency cycle: \"Assets/p.bytes\"", "-> \"Assets/q.bytes\"", "p.bytes", "q.bytes",
          "a/bundle.json"}},
        {"asset needs itself",
         [&](ContentPackTest& t) {
             // The shortest loop: an asset that lists its own path.
             t.Source("a/p.bytes", testsupport::Bytes("1"));
             t.Rule("a", one("a", {{{"path", "Assets/p.bytes"},
                                    {"source", "p.bytes"},
                                    {"dependencies", {"Assets/p.bytes"}}}}));
         },
         {"dependency cycle", "Assets/p.bytes"}},
        {"archive cycle",
         [&](ContentPackTest& t) {
             // No asset loop here: a names b outright, while b needs a just through q, which
             // depends on p. The cycle a -> b -> a appears when declared and derived archive
             // dependencies are looked at together.
             t.Source("a/p.bytes", testsupport::Bytes("1"));
             t.Source("b/q.bytes", testsupport::Bytes("2"));
             t.Rule("a", {{"archives",
                           {{{"name", "a"},
                             {"dependencies", {"b"}},
                             {"assets", {{{"path", "Assets/p.bytes"}, {"source", "p.bytes"}}}}}}}});
             t.Rule("b", one("b", {{{"path", "Assets/q.bytes"},
                                    {"source", "q.bytes"},
                                    {"dependencies", {"Assets/p.bytes"}}}}));
         },
         {"archive dependency cycle", "\"a\"", "\"b\"", "a/bundle.json", "b/bundle.json"}},
        {"archive name with a slash",
         [&](ContentPackTest& t) { t.Rule("a", one("sub/a", nlohmann::json::array())); },
         {"archive name \"sub/a\"", "a/bundle.json"}},
        {"archive name with ..",
         [&](ContentPackTest& t) { t.Rule("a", one("..", nlohmann::json::array())); },
         {"archive name \"..\""}},
        {"archive named like the platform manifest",
         [&](ContentPackTest& t) { t.Rule("a", one("Android", nlohmann::json::array())); },
         {"reserved"}},
        {"source outside the folder",
         [&](ContentPackTest& t) {
             // The file does exist, one level above folder a, so the refusal must come from the
             // path leaving the folder and not from a missing source.
             t.Source("x.bytes", testsupport::Bytes("1"));
             t.Rule("a", one("a", {{{"path", "Assets/x.bytes"}, {"source", "../x.bytes"}}}));
         },
         {"source \"../x.bytes\"", "a/bundle.json"}},
        {"missing source",
         [&](ContentPackTest& t) {
             t.Rule("a", one("a", {{{"path", "Assets/x.bytes"}, {"source", "gone.bytes"}}}));
         },
         {"gone.bytes", "does not exist"}},
        {"unknown dependency",
         [&](ContentPackTest& t) {
             t.Source("a/x.bytes", testsupport::Bytes("1"));
             t.Rule("a", one("a", {{{"path", "Assets/x.bytes"},
                                    {"source", "x.bytes"},
                                    {"dependencies", {"Assets/none.png"}}}}));
         },
         {"\"Assets/none.png\", which no rule file packs"}},
        {"not an asset path",
         [&](ContentPackTest& t) {
             // The source is present, which leaves the ".." inside the asset path as the reason.
             t.Source("a/x.bytes", testsupport::Bytes("1"));
             t.Rule("a", one("a", {{{"path", "Assets/../x.bytes"}, {"source", "x.bytes"}}}));
         },
         {"is not an asset path"}},
        {"broken picture",
         [&](ContentPackTest& t) {
             // The name ends in .png but the bytes are text, so the packer has to look at the
             // contents to notice.
             t.Source("a/x.png", testsupport::Bytes("not a picture"));
             t.Rule("a", one("a", {{{"path", "Assets/x.png"}, {"source", "x.png"}}}));
         },
         {"x.png", "not a PNG or JPG"}},
        {"bad JSON",
         [&](ContentPackTest& t) { t.dir.Write("content/a/bundle.json", std::string("{ nope")); },
         {"a/bundle.json", "not valid JSON"}},
    };
    for (auto& c : cases) {
        // A rule file left in b by one case would join the tree of the next. remove_all accepts a
        // path that does not exist, as in the first round.
        std::filesystem::remove_all(content());
        std::filesystem::remove_all(out());
        c.make(*this);
        eng::PackReport report;
        // EXPECT rather than ASSERT, so one failing case does not hide those after it.
        EXPECT_FALSE(Pack(report)) << c.name;
        std::string all = Errors(report);
        for (auto& e : c.expect)
            EXPECT_NE(all.find(e), std::string::npos) << c.name << ": wants " << e << " in\n"
                                                      << all;
        // This is the platform manifest, the file the first test opens at offset 0. A refused tree
        // must not leave one behind.
        EXPECT_FALSE(std::filesystem::exists(out() + "/AssetBundle/Android/Android")) << c.name;
    }
}

// An accepted path begins with exactly "Assets/", uses forward slashes, has no empty or dot
// segment, and ends in a file name with both a stem and an extension. Each refused row breaks one
// of these rules.
TEST(AssetPathTest, Shapes) {
    struct Case {
        const char* path;
        bool ok;
    } cases[] = {
        {"Assets/Marquetta/DynamicAssets/Shader/UIGray.mat", true},
        {"Assets/x.png", true},
        {"Assets/.png", false},
        {"Assets/x", false},
        {"assets/x.png", false},
        {"Assets//x.png", false},
        {"Assets/./x.png", false},
        {"Assets\\x.png", false},
        {"/Assets/x.png", false},
    };
    for (auto& c : cases) EXPECT_EQ(eng::IsValidAssetPath(c.path), c.ok) << c.path;
}

}  // namespace
