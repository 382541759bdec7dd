/*
 * Draws the fixture's doll through the UI system and checks what arrives in the draw list. The
 * fixture loads the doll from JSON with fake textures and makes a canvas; the tests build a
 * graphic, change it or its skeleton, and step the world with Frame(). Draw list positions are in
 * screen space, those in skeletonMesh() relative to the skeleton's origin. Where Update and
 * UpdateMesh are called by hand, the pose comes first because the mesh is built from it.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

using namespace eng;
using namespace eng::skel;

namespace {

class SkeletonGraphicTest : public uitest::UiTest {
protected:
    SkeletonGraphicTest() {
        // The body picture is keyed by the folder of the asset path below, so it is found beside
        // the asset, while the hands go by bare names.
        body = textures.Add("Assets/Dyn/brevan_slt/24301001/body.png", 8, 8);
        hand = textures.Add("hand_closed", 8, 8);
        textures.Add("hand_open", 8, 8);
        std::string text = skeltest::kDollJson;
        std::string error;
        asset = skel::SkeletonDataAsset::FromBytes(
            {text.begin(), text.end()}, "Assets/Dyn/brevan_slt/24301001/fashion_SkeletonData.asset",
            textures.Resolver(), error);
        EXPECT_TRUE(asset) << error;
        canvas = MakeCanvas();
    }
    SkeletonGraphic* Make() {
        return SkeletonGraphic::NewSkeletonGraphicGameObject(asset, canvas, material);
    }
    const DrawList& Frame(double dt = 0.25) {
        Step(dt);
        return world->Extension<UiSystem>().drawList();
    }
    // Screen position of vertex i of the draw list's batch b.
    static Vec2 Vertex(const DrawList& dl, size_t b, size_t i) {
        // The batch's first index names the first corner of its first quad, and i counts vertices
        // from there, not indices: i = 2 is the corner opposite the first.
        return dl.vertices[dl.indices[dl.batches[b].firstIndex] + i].position;
    }

    skeltest::FakeTextures textures;
    std::shared_ptr<Sprite> body, hand;
    std::shared_ptr<skel::SkeletonDataAsset> asset;
    std::shared_ptr<Material> material = std::make_shared<Material>(kSkeletonGraphicShader);
    RectTransform* canvas = nullptr;
};

TEST_F(SkeletonGraphicTest, FactoryMakesARectOfTheDataSizeUnderTheParent) {
    SkeletonGraphic* g = Make();
    ASSERT_TRUE(g->IsValid());
    EXPECT_EQ(g->transform()->parent(), canvas);
    // The number is the folder of the asset path, not the file name.
    EXPECT_EQ(g->gameObject()->name(), "SkeletonGraphic (24301001)");
    auto* rt = g->rectTransform();
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->rect().width, 200);
    EXPECT_EQ(rt->rect().height, 400);
    EXPECT_EQ(g->material(), material);
    EXPECT_FALSE(g->raycastTarget());
    EXPECT_EQ(g->skeletonDataAsset(), asset);
    EXPECT_EQ(&g->skeleton()->data(), asset->GetSkeletonData().get());
}

TEST_F(SkeletonGraphicTest, DrawsSlotsInOrderWithOneBatchPerTexture) {
    SkeletonGraphic* g = Make();
    g->SetColor({1, 1, 1, 0.5f});
    const DrawList& dl = Frame();
    // body + sleeve on body.png, then the hand on its own texture (a submesh object).
    ASSERT_EQ(dl.batches.size(), 2u);
    EXPECT_EQ(dl.batches[0].texture, body->texture);
    EXPECT_EQ(dl.batches[0].indexCount, 12u);
    EXPECT_EQ(dl.batches[1].texture, hand->texture);
    EXPECT_EQ(dl.batches[1].indexCount, 6u);
    EXPECT_EQ(dl.batches[0].material, material);
    EXPECT_EQ(dl.batches[1].material, material);
    // The graphic draws the first batch itself, so two textures need just one submesh child.
    EXPECT_EQ(g->submeshCount(), 1);
    EXPECT_EQ(g->transform()->GetChild(0)->name(), "SkeletonSubmesh 1");
    // The skeleton's origin is the pivot: the canvas centre (540, 960). The body is 40 x 80
    // around the hip, 100 above the origin.
    EXPECT_EQ(Vertex(dl, 0, 0), (Vec2{520, 1020}));
    EXPECT_EQ(Vertex(dl, 0, 2), (Vec2{560, 1100}));
    // Slot colour x graphic colour: the sleeve is red at half alpha, halved again.
    Color32 sleeve = dl.vertices[dl.indices[dl.batches[0].firstIndex + 6]].color;
    EXPECT_EQ(sleeve.r, 255);
    EXPECT_EQ(sleeve.g, 0);
    // 128 x 0.5 = 64; the hand has no tint of its own, so its 255 x 0.5 = 127.5 rounds up to 128.
    EXPECT_EQ(sleeve.a, 64);
    EXPECT_EQ(dl.vertices[dl.indices[dl.batches[1].firstIndex]].color.a, 128);
}

TEST_F(SkeletonGraphicTest, AnimatesWithTheFramesOnScaledOrUnscaledTime) {
    struct Case {
        bool unscaled;
        bool freeze;
        float expectedHipY;
    };
    const Case cases[] = {{false, false, 106.25f}, {true, false, 112.5f}, {false, true, 100}};
    // The jump lifts the hip by 50 per second from 100. A step of 0.25 s at half speed advances
    // 0.125 s and gives 106.25; unscaled time advances the full 0.25 s and gives 112.5; a frozen
    // graphic stays at 100.
    world->SetTimeScale(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unscaled " << c.unscaled << " freeze " << c.freeze);
        SkeletonGraphic* g = Make();
        g->unscaledTime = c.unscaled;
        g->freeze = c.freeze;
        g->animationState()->SetAnimation(0, "jump", false);
        Frame();
        EXPECT_NEAR(g->skeleton()->FindBone("hip")->y, c.expectedHipY, 1e-4);
        GameObject::Destroy(g->gameObject());
    }
}

TEST_F(SkeletonGraphicTest, ZeroTimeUpdateAndMeshUpdateShowAPoseWithoutAFrame) {
    SkeletonGraphic* g = Make();
    auto entry = g->animationState()->SetAnimation(0, "jump", false);
    entry->SetTrackTime(1);
    // A zero step applies the pose at track time 1 without moving on, and UpdateMesh then builds
    // the mesh from it.
    g->Update(0);
    g->UpdateMesh();
    // The body quad's bottom-left corner: hip at 150, minus half the body's height.
    EXPECT_EQ(g->skeletonMesh().vertices[0].position, (Vec2{-20, 110}));
}

TEST_F(SkeletonGraphicTest, DressingDuringAFrameShowsInThatFrame) {
    SkeletonGraphic* g = Make();
    // Drawn once undressed, so the change below has to replace a mesh and a submesh that already
    // exist.
    Frame();
    // A piece's attachment put on the doll's empty slot, as the doll does.
    g->skeleton()
        ->FindSlot("dress_body")
        ->SetAttachment(asset->GetSkeletonData()->GetAttachment("body", "body"));
    // The hand lies between sleeve and dress in slot order; with it gone the three body.png quads
    // are neighbours and fit one batch of 3 x 6 indices.
    g->skeleton()->FindSlot("hand")->SetAttachment(nullptr);
    const DrawList& dl = Frame();
    ASSERT_EQ(dl.batches.size(), 1u);
    EXPECT_EQ(dl.batches[0].indexCount, 18u);  // body, sleeve, dress
}

TEST_F(SkeletonGraphicTest, DisablingOrDestroyingTakesTheSubmeshesAlong) {
    SkeletonGraphic* g = Make();
    EXPECT_EQ(Frame().batches.size(), 2u);
    g->SetEnabled(false);
    EXPECT_TRUE(Frame().batches.empty());
    g->SetEnabled(true);
    EXPECT_EQ(Frame().batches.size(), 2u);
    GameObject::Destroy(g->gameObject());
    EXPECT_TRUE(Frame().batches.empty());
    EXPECT_FALSE(GameObject::Find("SkeletonSubmesh 1"));

    // The component alone: its object stays, the submesh objects go.
    g = Make();
    Frame();
    GameObject* holder = g->gameObject();
    GameObject::Destroy(static_cast<Component*>(g));
    Frame();  // the component goes at the end of this frame, its submeshes at the next
    EXPECT_TRUE(Frame().batches.empty());
    EXPECT_EQ(holder->transform()->childCount(), 0);
}

TEST_F(SkeletonGraphicTest, MissingDataGivesAnEmptyGraphicAndAWarning) {
    // Has to listen before the factory runs, which is where the warning is logged.
    testsupport::LogCapture log;
    SkeletonGraphic* g = SkeletonGraphic::NewSkeletonGraphicGameObject(nullptr, canvas, nullptr);
    EXPECT_FALSE(g->IsValid());
    EXPECT_FALSE(g->skeleton());
    EXPECT_FALSE(g->animationState());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no skeleton data"));
    EXPECT_TRUE(Frame().batches.empty());
    // Nothing to expect here: both calls just have to return without a skeleton to work on.
    g->Update(1);
    g->UpdateMesh();
}

}  // namespace
