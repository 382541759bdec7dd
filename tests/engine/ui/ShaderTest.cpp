/*
 * Checks that shader text is trimmed to a known name, that materials made from it are separate
 * objects, and that bad text gives an exact message.
 */
#include <gtest/gtest.h>

#include "engine/ui/Material.h"
#include "engine/ui/Shader.h"

namespace {

TEST(ShaderTest, NamesOneOfTheRenderersShaders) {
    std::string error;
    auto shader = eng::Shader::FromText(" UI/Outline\r\n", error);
    ASSERT_TRUE(shader) << error;
    EXPECT_EQ(shader->shaderName(), "UI/Outline");
    auto a = shader->CreateMaterial(), b = shader->CreateMaterial();
    EXPECT_EQ(a->shader(), "UI/Outline");
    EXPECT_NE(a, b);  // each graphic gets its own

    const std::pair<const char*, const char*> bad[] = {{"", "empty shader name"},
                                                       {" \n", "empty shader name"},
                                                       {"UI/Glow", "unknown shader 'UI/Glow'"}};
    for (auto [text, message] : bad) {
        // Two rows expect the same message, so one left from the previous row could pass for this
        // one.
        error.clear();
        EXPECT_FALSE(eng::Shader::FromText(text, error)) << text;
        EXPECT_EQ(error, message);
    }
}

}  // namespace
