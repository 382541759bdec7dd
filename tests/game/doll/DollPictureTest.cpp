// The dressed doll as drawn, compared with stored pictures (UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include "tests/engine/render/GoldenImage.h"
#include "tests/game/doll/DollFixture.h"

namespace {

class DollPicture : public dolltest::DollTest {
protected:
    DollPicture() : DollTest(300, 600) { stage.Backdrop({0.996f, 0.953f, 0.969f, 1}); }

    const eng::Texture& DrawDressed(const std::string& outfit) {
        auto doll = Make();
        doll->SetScale(0.36f);
        doll->SetPosition({0, -130, 0});
        Dress(*doll, outfit);
        stage.Step();  // the clash routines run
        doll_ = doll;
        return stage.Draw();
    }
    std::shared_ptr<DollView> doll_;
};

TEST_F(DollPicture, DefaultOutfit) {
    EXPECT_TRUE(rendertest::MatchesGolden(DrawDressed(DefaultText()), "doll_default"));
}

TEST_F(DollPicture, LayeredOutfit) {
    // Skin 4, twin tails, a dress under a coat, boots, a bag, a hat, the cape with its front
    // part and the halo behind.
    const std::string outfit =
        "4#100204#-1#-1#100502#100601#-1#100803#100903#101001#101102#-1#101301#101402#-1#"
        "101601#-1#101803#101907#102005#102102#102202#102302#102402#102502#102602";
    EXPECT_TRUE(rendertest::MatchesGolden(DrawDressed(outfit), "doll_layered"));
}

}  // namespace
