/*
 * Checks that materials read from JSON are held to the parameters their shader has, that writing
 * and cloning keep the values, and that the registered decoders turn asset bytes into materials or
 * report why they can't. Failures come back as an empty result with a message in the error string,
 * and the tests compare that text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDecoders.h"
#include "engine/ui/Font.h"
#include "engine/ui/Material.h"
#include "engine/ui/UiAssets.h"

using namespace eng;

namespace {

TEST(MaterialTest, ReadsParametersByShaderAndRefusesWhatTheShaderLacks) {
    std::string error;
    auto m = Material::FromJson(
        R"({"shader": "UI/MaskedWindow", "floats": {"_SliderX": 540, "_SliderY": 405},
                                    "vectors": {"_Center": [0, 40]}, "textures": {"_MaskTex": "Shader/Window.png"}})",
        error);
    ASSERT_TRUE(m) << error;
    EXPECT_FLOAT_EQ(m->GetFloat("_SliderY"), 405);
    // Two numbers are enough for a vector; the missing ones read as 0.
    EXPECT_EQ(m->GetVector("_Center"), (Vec4{0, 40, 0, 0}));
    // A texture is named by its path, and the material gives back that text as written.
    EXPECT_EQ(m->GetTextureRef("_MaskTex"), "Shader/Window.png");

    struct Bad {
        const char* json;
        const char* message;
    };
    // Goes from the outside in: the document itself, the shader name, a parameter the shader
    // lacks, one of the wrong type, a list of the wrong length and a member that is not known at
    // all. Each message names the offending part.
    const Bad bad[] = {
        {"[1]", "material is not a JSON object"},
        {R"({"floats": {}})", "material has no \"shader\" text"},
        {R"({"shader": "UI/Glow"})", "unknown shader \"UI/Glow\""},
        {R"({"shader": "UI/Outline", "floats": {"_Width": 2}})",
         "unknown parameter \"_Width\" for shader UI/Outline"},
        {R"({"shader": "UI/Outline", "floats": {"_OutlineColor": 2}})",
         "parameter \"_OutlineColor\" of shader UI/Outline is a colour, not a float"},
        {R"({"shader": "UI/Outline", "colors": {"_OutlineColor": [1]}})",
         "parameter \"_OutlineColor\" is not a list of 2 to 4 numbers"},
        {R"({"shader": "UI/Default", "extras": {}})", "unknown member \"extras\""},
    };
    for (const Bad& b : bad) {
        std::string e;
        EXPECT_FALSE(Material::FromJson(b.json, e)) << b.json;
        EXPECT_EQ(e, b.message) << b.json;
    }
}

TEST(MaterialTest, WritesWhatItReadsAndClonesApart) {
    auto outline = Material::CreateOutline(Color{1, 0, 0, 1}, 3);
    std::string error;
    // Writing and reading back must lose neither the colour nor the whole-number width.
    auto back = Material::FromJson(outline->ToJson(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->GetColor("_OutlineColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(back->GetInt("_OutlineWidth"), 3);

    auto copy = outline->Clone();
    copy->SetInt("_OutlineWidth", 5);
    // The clone has its own values, so setting its width to 5 leaves the 3 of the first one.
    EXPECT_EQ(outline->GetInt("_OutlineWidth"), 3);
    // A change through a setter shows in the revision.
    EXPECT_NE(copy->revision(), 0u);
    // Three components read as an opaque colour.
    auto rgb = Material::FromJson(
        R"({"shader": "UI/Outline", "colors": {"_OutlineColor": [0, 1, 0]}})", error);
    ASSERT_TRUE(rgb) << error;
    // Unlike a vector, a colour fills its missing fourth number with 1.
    EXPECT_EQ(rgb->GetColor("_OutlineColor"), (Color{0, 1, 0, 1}));
}

TEST(MaterialTest, ArchiveDecodersReadMaterialsAndRefuseBrokenFonts) {
    // The decoders are shared by the whole process. Taking each one out hands back what was
    // registered, so that it can be put back at the end of the test.
    auto previousMaterial = AssetDecoders::Register(AssetKind::Material, nullptr, false);
    auto previousFont = AssetDecoders::Register(AssetKind::Font, nullptr, false);
    RegisterUiAssetDecoders();
    nlohmann::json settings = nlohmann::json::object();
    std::string text = R"({"shader": "UI/Grey"})";
    std::vector<uint8_t> bytes(text.begin(), text.end());
    std::string path = "Assets/Shader/UIGray.mat", error;
    auto asset = AssetDecoders::Decode(AssetKind::Material, {bytes, settings, path}, error);
    // Points into asset, which has to stay alive as long as m is used.
    auto* m = dynamic_cast<Material*>(asset.get());
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->shader(), Shaders::kGrey);

    std::vector<uint8_t> junk{0, 1, 2, 3};
    std::string fontPath = "Assets/Fonts/Broken.ttf";
    EXPECT_FALSE(AssetDecoders::Decode(AssetKind::Font, {junk, settings, fontPath}, error));
    // Just the start of the message, with the asset's kind and path, is compared.
    EXPECT_NE(error.find("font Assets/Fonts/Broken.ttf: "), std::string::npos) << error;

    AssetDecoders::Restore(AssetKind::Material, previousMaterial);
    AssetDecoders::Restore(AssetKind::Font, previousFont);
}

}  // namespace
