/*
 * Checks the skeleton without any UI: bone transforms, the setup pose, attachments, and the mesh
 * built from them. The tests change local values on bones and slots, call UpdateWorldTransform
 * where bones moved, and read world positions or pass the skeleton to BuildSkeletonMesh. That
 * order matters, because the update is what carries local changes into the world transforms the
 * mesh is placed by. Each test makes its own skeletons, so no pose carries over between them.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonMesh.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"
#include "tests/support/LogCapture.h"

using namespace eng;
using namespace eng::skel;

namespace {

struct WorldCase {
    const char* bone;
    Vec2 skeletonPos;
    float skeletonScaleX;
    Vec2 position;
    float rotation;
};

// hip (0, 100); arm 50 to the right of it, turned 90 degrees; hand 20 along the arm.
TEST(SkeletonPose, WorldTransformsOfABoneChain) {
    const WorldCase cases[] = {
        {"root", {0, 0}, 1, {0, 0}, 0},
        {"hip", {0, 0}, 1, {0, 100}, 0},
        {"arm", {0, 0}, 1, {50, 100}, 90},
        {"hand", {0, 0}, 1, {50, 120}, 90},
        {"hand", {5, -5}, 1, {55, 115}, 90},
        {"hand", {0, 0}, -1, {-50, 120}, 90},  // mirrored: x flips, the bone points up still
    };
    auto data = skeltest::LoadDoll();
    for (const WorldCase& c : cases) {
        SCOPED_TRACE(c.bone);
        Skeleton s(data);
        s.x = c.skeletonPos.x;
        s.y = c.skeletonPos.y;
        s.scaleX = c.skeletonScaleX;
        s.UpdateWorldTransform();
        Bone* b = s.FindBone(c.bone);
        ASSERT_TRUE(b);
        // The skeleton's offset is part of the world position: the hand at (50, 120) moves to (55,
        // 115) when the skeleton stands at (5, -5).
        EXPECT_NEAR(b->worldPosition().x, c.position.x, 1e-4);
        EXPECT_NEAR(b->worldPosition().y, c.position.y, 1e-4);
        EXPECT_NEAR(b->worldRotation(), c.rotation, 1e-3);
    }
}

TEST(SkeletonPose, ChildScaleAndRotationCompose) {
    Skeleton s(skeltest::LoadDoll());
    // No update call is needed yet: a new skeleton already has world transforms for its setup
    // pose.
    Bone* hand = s.FindBone("hand");
    // The hand's x axis (scale 2) points along the arm, which points up.
    Vec2 tip = hand->worldTransform().Apply({1, 0});
    // The hand is at (50, 120) and one unit of its x axis is 2 long, so the tip is at 122.
    EXPECT_NEAR(tip.x, 50, 1e-4);
    EXPECT_NEAR(tip.y, 122, 1e-4);
    s.FindBone("arm")->rotation = 0;
    s.UpdateWorldTransform();
    EXPECT_NEAR(hand->worldPosition().x, 70, 1e-4);
    EXPECT_NEAR(hand->worldPosition().y, 100, 1e-4);
}

TEST(SkeletonPose, SetupPoseRestoresBonesAndSlotsSeparately) {
    Skeleton s(skeltest::LoadDoll());
    Bone* arm = s.FindBone("arm");
    Slot* sleeve = s.FindSlot("sleeve");
    arm->rotation = 5;
    arm->x = 1;
    sleeve->color = Color::Black();
    sleeve->SetAttachment(nullptr);

    s.SetSlotsToSetupPose();
    EXPECT_EQ(arm->rotation, 5);
    EXPECT_EQ(sleeve->color, (Color{1, 0, 0, 128 / 255.0f}));
    ASSERT_TRUE(sleeve->attachment());
    EXPECT_EQ(sleeve->attachment()->name, "sleeve");

    // Spoiled again, to show that the bone reset leaves slots alone; it also stays black for the
    // full reset below to restore.
    sleeve->color = Color::Black();
    s.SetBonesToSetupPose();
    EXPECT_EQ(arm->rotation, 90);
    EXPECT_EQ(arm->x, 50);
    EXPECT_EQ(sleeve->color, Color::Black());

    arm->scaleY = 3;
    s.FindSlot("dress_body")->SetAttachment(s.GetAttachment("body", "body"));
    s.SetToSetupPose();
    EXPECT_EQ(arm->scaleY, 1);
    EXPECT_FALSE(s.FindSlot("dress_body")->attachment());  // no setup attachment
    EXPECT_EQ(sleeve->color, (Color{1, 0, 0, 128 / 255.0f}));
}

TEST(SkeletonPose, AttachmentsByNameAndUnknownNamesAreLoggedNoOps) {
    Skeleton s(skeltest::LoadDoll());
    s.SetAttachment("hand", "hand_open");
    EXPECT_EQ(s.FindSlot("hand")->attachment()->name, "hand_open");
    s.SetAttachment("hand", "");
    EXPECT_FALSE(s.FindSlot("hand")->attachment());

    // Put back so that the failed calls below have something they could wrongly replace.
    s.SetAttachment("hand", "hand");
    testsupport::LogCapture log;
    s.SetAttachment("tail", "hand");
    s.SetAttachment("hand", "glove");
    EXPECT_TRUE(log.ContainsExact(LogLevel::Warning, "[Skeleton] doll.json: no slot \"tail\""));
    EXPECT_TRUE(log.ContainsExact(
        LogLevel::Warning, "[Skeleton] doll.json: slot \"hand\" has no attachment \"glove\""));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(s.FindSlot("hand")->attachment()->name, "hand");
    EXPECT_FALSE(s.FindSlot("tail"));
    EXPECT_FALSE(s.FindBone("tail"));
}

// The doll copies a piece's attachments onto its own slots of the same names; they must
// keep their pictures and follow the doll's bones after the piece's data is gone.
TEST(SkeletonPose, AttachmentTakenFromAnotherSkeletonsDataOutlivesIt) {
    skeltest::FakeTextures tex;
    auto dressTex = tex.Add("dress.png", 16, 16);
    std::string error;
    // The piece's hip is at 999, far from the doll's 100, so a dress that followed the wrong hip
    // would show at once.
    auto piece = SkeletonData::FromJson(R"({
        "bones": [{"name": "root"}, {"name": "hip", "parent": "root", "y": 999}],
        "slots": [{"name": "dress_body", "bone": "hip", "attachment": "dress"}],
        "skin": {"dress_body": {"dress": {"texture": "dress.png", "width": 30, "height": 60}}}
    })",
                                        "dress.json", {"", tex.Resolver()}, error);
    ASSERT_TRUE(piece) << error;
    Skeleton doll(skeltest::LoadDoll());
    for (const SlotData& slot : piece->slots()) {
        // Slots without a setup attachment are skipped here, those the doll lacks by the null
        // check below. slot.index counts in the piece's data, so the doll's slot is found by name
        // instead.
        if (slot.attachmentName.empty()) continue;
        if (Slot* target = doll.FindSlot(slot.name))
            target->SetAttachment(piece->GetAttachment(slot.index, slot.attachmentName));
    }
    // A weak pointer shows that the reset really frees the data: the attachment on the doll must
    // not keep it alive, or the checks after it would prove nothing.
    std::weak_ptr<const SkeletonData> watch = piece;
    piece.reset();
    EXPECT_TRUE(watch.expired());

    doll.UpdateWorldTransform();
    SkeletonMesh mesh;
    BuildSkeletonMesh(doll, Color::White(), mesh);
    // body, sleeve, hand, then the dress on the doll's hip (0, 100), not the piece's.
    ASSERT_EQ(mesh.vertices.size(), 16u);
    EXPECT_EQ(mesh.batches.back().texture.get(), dressTex->texture.get());
    // The dress is the fourth quad, so its corners are 12 to 15. At 30 x 60 around (0, 100) it
    // spans -15 to 15 and 70 to 130.
    EXPECT_EQ(mesh.vertices[12].position, (Vec2{-15, 70}));
    EXPECT_EQ(mesh.vertices[14].position, (Vec2{15, 130}));
}

TEST(SkeletonMesh, QuadsInSlotOrderWithColoursAndBatchesByTexture) {
    skeltest::FakeTextures tex;
    auto body = tex.Add("body.png", 8, 8);
    auto hand = tex.Add("hand_closed", 8, 8);
    tex.Add("hand_open", 8, 8);
    std::string error;
    auto data =
        SkeletonData::FromJson(skeltest::kDollJson, "doll.json", {"", tex.Resolver()}, error);
    ASSERT_TRUE(data) << error;
    Skeleton s(data);
    s.color = {1, 1, 1, 0.5f};
    SkeletonMesh mesh;
    BuildSkeletonMesh(s, Color{0.5f, 1, 1, 1}, mesh);

    ASSERT_EQ(mesh.vertices.size(), 12u);
    ASSERT_EQ(mesh.indices.size(), 18u);
    // The second quad starts at vertex 4 and is split into two triangles that share the diagonal
    // from 4 to 6.
    EXPECT_EQ(std::vector<uint32_t>(mesh.indices.begin() + 6, mesh.indices.begin() + 12),
              (std::vector<uint32_t>{4, 5, 6, 6, 7, 4}));
    // body and sleeve share body.png: one batch; the hand its own.
    ASSERT_EQ(mesh.batches.size(), 2u);
    EXPECT_EQ(mesh.batches[0].texture.get(), body->texture.get());
    EXPECT_EQ(mesh.batches[0].indexCount, 12u);
    EXPECT_EQ(mesh.batches[1].texture.get(), hand->texture.get());
    EXPECT_EQ(mesh.batches[1].firstIndex, 12u);
    // tint x skeleton x slot (sleeve is red, half transparent).
    Color sleeve = mesh.vertices[4].color;
    // Red is 0.5 x 1 x 1, green 1 x 1 x 0, alpha 1 x 0.5 x 128/255, about 0.251.
    EXPECT_FLOAT_EQ(sleeve.r, 0.5f);
    EXPECT_FLOAT_EQ(sleeve.g, 0);
    EXPECT_NEAR(sleeve.a, 0.5f * 128 / 255.0f, 1e-6);
    // The body quad: 40 x 80 around the hip at (0, 100); bottom-left corner first.
    EXPECT_EQ(mesh.vertices[0].position, (Vec2{-20, 60}));
    // Corners run clockwise: bottom left, top left, top right, bottom right.
    EXPECT_EQ(mesh.vertices[1].position, (Vec2{-20, 140}));

    // A slot of alpha 0 draws nothing; an empty slot neither.
    s.FindSlot("sleeve")->color.a = 0;
    s.FindSlot("hand")->SetAttachment(nullptr);
    // The mesh from before is reused: building replaces its contents, so 4 vertices remain and not
    // 12 + 4.
    BuildSkeletonMesh(s, Color::White(), mesh);
    EXPECT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.batches.size(), 1u);
}

}  // namespace
