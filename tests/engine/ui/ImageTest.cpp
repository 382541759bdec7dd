/*
 * Checks the meshes an Image builds for its simple, sliced and filled types, the sizes it reports
 * to layout, and how mesh modifiers and canvas shader channels shape what reaches the draw list.
 * Most tests call a setter and then GetMesh() directly, without a frame in between, so a mesh must
 * be up to date whenever it is asked for. Those positions are local to the rectangle, with the
 * pivot at the origin. The last test also steps frames and reads the UiSystem's draw list, where
 * positions are in screen space.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

// A 64 x 32 texture; the sprite is its middle 32 x 16 (uvs 0.25..0.75 both ways) with a
// border of left 4, bottom 2, right 6, top 3 pixels.
class ImageTest : public uitest::UiTest {
protected:
    ImageTest() {
        canvas = MakeCanvas();
        sprite = MakeSprite(64, 32, {16, 8, 32, 16}, {4, 2, 6, 3});
        // With the pivot in the centre, the 100 x 50 rectangle spans -50..50 by -25..25 in mesh
        // coordinates; the expected values below build on that.
        image = MakeRect("img", canvas, {100, 50})->gameObject()->AddComponent<Image>();
        image->SetSprite(sprite);
    }

    // Lowest and highest corner, used for positions and for texture coordinates alike.
    struct Box {
        float x0, y0, x1, y1;
    };
    static Box Bounds(const UIMesh& m, bool uv) {
        // Starts inside out so that the first vertex replaces all four limits. An empty mesh
        // leaves it that way, so test for emptiness separately.
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (auto& v : m.vertices) {
            float x = uv ? v.uv0.x : v.position.x, y = uv ? v.uv0.y : v.position.y;
            b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
        }
        return b;
    }
    // Adds up half the absolute cross product of each index triple. Winding does not matter, and
    // overlapping triangles count twice, so an overlap shows up as too large an area.
    static float Area(const UIMesh& m) {
        float a = 0;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            Vec3 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                 r = m.vertices[m.indices[i + 2]].position;
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return a;
    }
    static void ExpectVertex(const UIVertex& v, Vec2 pos, Vec2 uv) {
        EXPECT_NEAR(v.position.x, pos.x, 1e-4);
        EXPECT_NEAR(v.position.y, pos.y, 1e-4);
        EXPECT_NEAR(v.uv0.x, uv.x, 1e-5);
        EXPECT_NEAR(v.uv0.y, uv.y, 1e-5);
    }

    RectTransform* canvas;
    // Shared with the image, so a test can alter the sprite after it was set.
    std::shared_ptr<Sprite> sprite;
    Image* image;
};

TEST_F(ImageTest, SimpleDrawsTheSpriteRegionOverTheRectangle) {
    const UIMesh& m = image->GetMesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    ExpectVertex(m.vertices[0], {-50, -25}, {0.25f, 0.25f});
    ExpectVertex(m.vertices[1], {-50, 25}, {0.25f, 0.75f});
    ExpectVertex(m.vertices[2], {50, 25}, {0.75f, 0.75f});
    ExpectVertex(m.vertices[3], {50, -25}, {0.75f, 0.25f});
    // The vertices run clockwise from the bottom left, and the two triangles share the diagonal
    // from 0 to 2.
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteShapeAtThePivot) {
    image->rectTransform()->SetSizeDelta({100, 100});
    image->SetPreserveAspect(true);
    // The sprite is 2:1, so in a 100 x 100 rectangle it becomes 100 x 50, centred on the middle
    // pivot.
    Box b = Bounds(image->GetMesh(), false);
    EXPECT_FLOAT_EQ(b.y0, -25);
    EXPECT_FLOAT_EQ(b.y1, 25);
    image->rectTransform()->SetPivot({0.5f, 0});
    b = Bounds(image->GetMesh(), false);
    // Pivot at the bottom: the rectangle spans 0..100 and the sprite sits on its bottom.
    EXPECT_FLOAT_EQ(b.y0, 0);
    EXPECT_FLOAT_EQ(b.y1, 50);
}

TEST_F(ImageTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    image->SetType(Image::Type::Sliced);
    const UIMesh& m = image->GetMesh();
    // Nine quads with four vertices of their own each. Vertex 16 is the first of the fifth quad,
    // at -50 + 4 and -25 + 2, with uv 0.25 + 4/64 and 0.25 + 2/32.
    ASSERT_EQ(m.vertices.size(), 36u);
    // Quads go column by column from the bottom left; the fifth is the centre.
    ExpectVertex(m.vertices[16], {-46, -23}, {0.3125f, 0.3125f});
    ExpectVertex(m.vertices[18], {44, 22}, {0.65625f, 0.65625f});
    ExpectVertex(m.vertices[35], {50, 22}, {0.75f, 0.65625f});

    image->SetFillCenter(false);
    // Leaving out the centre quad takes away its four vertices.
    EXPECT_EQ(image->GetMesh().vertices.size(), 32u);

    // Narrower than both side borders: they shrink in proportion and the middle goes.
    image->SetFillCenter(true);
    image->rectTransform()->SetSizeDelta({5, 50});
    Box b = Bounds(image->GetMesh(), false);
    // The borders of 4 and 6 need 10 but get 5, so they become 2 and 3. The middle column has no
    // width left, and two columns of three quads remain.
    EXPECT_EQ(image->GetMesh().vertices.size(), 24u);
    EXPECT_FLOAT_EQ(b.x0, -2.5f);
    EXPECT_FLOAT_EQ(b.x1, 2.5f);
}

TEST_F(ImageTest, FilledHorizontalAndVerticalCutPositionsAndUvs) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Box pos, uv;
    };
    using F = Image::FillMethod;
    // Origin 0 starts at the left or bottom, 1 at the right or top. A quarter from the right
    // covers 25 of 100 units, and its uvs the last quarter of 0.25..0.75, from 0.625 on.
    const Case cases[] = {
        {F::Horizontal, 0, 0.25f, {-50, -25, -25, 25}, {0.25f, 0.25f, 0.375f, 0.75f}},
        {F::Horizontal, 1, 0.25f, {25, -25, 50, 25}, {0.625f, 0.25f, 0.75f, 0.75f}},
        {F::Vertical, 0, 0.5f, {-50, -25, 50, 0}, {0.25f, 0.25f, 0.75f, 0.5f}},
        {F::Vertical, 1, 0.5f, {-50, 0, 50, 25}, {0.25f, 0.5f, 0.75f, 0.75f}},
    };
    image->SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        Box p = Bounds(image->GetMesh(), false), t = Bounds(image->GetMesh(), true);
        SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin);
        EXPECT_FLOAT_EQ(p.x0, c.pos.x0);
        EXPECT_FLOAT_EQ(p.y0, c.pos.y0);
        EXPECT_FLOAT_EQ(p.x1, c.pos.x1);
        EXPECT_FLOAT_EQ(p.y1, c.pos.y1);
        EXPECT_FLOAT_EQ(t.x0, c.uv.x0);
        EXPECT_FLOAT_EQ(t.y0, c.uv.y0);
        EXPECT_FLOAT_EQ(t.x1, c.uv.x1);
        EXPECT_FLOAT_EQ(t.y1, c.uv.y1);
    }
    // Nothing filled means no vertices at all, not a quad of zero size.
    image->SetFillAmount(0);
    EXPECT_TRUE(image->GetMesh().vertices.empty());
}

TEST_F(ImageTest, RadialFillsSweepFromTheirOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;  // of the 100 x 50 rectangle (5000)
        Box pos;
    };
    using F = Image::FillMethod;
    // Angles are taken in a unit square that is then stretched to the rectangle, so 45 degrees
    // runs through the opposite corner although the sides are 100 and 50. A quarter of Radial90
    // thus reaches 41.42 along the top, with an area of 41.42 * 50 / 2, about 1035.5.
    const Case cases[] = {
        // Bottom-left corner, clockwise from the left edge: half is the upper-left triangle.
        {F::Radial90, 0, true, 0.5f, 2500, {-50, -25, 50, 25}},
        // A quarter of the sweep (22.5 degrees in the unit square) reaches tan(22.5) along the top.
        {F::Radial90, 0, true, 0.25f, 5000 * 0.5f * 0.41421356f, {-50, -25, -50 + 41.421356f, 25}},
        // Counter-clockwise from the bottom edge instead.
        {F::Radial90, 0, false, 0.25f, 5000 * 0.5f * 0.41421356f, {-50, -25, 50, -25 + 20.710678f}},
        // Half turn about the bottom middle, clockwise from the left: the left half.
        {F::Radial180, 0, true, 0.5f, 2500, {-50, -25, 0, 25}},
        // Whole turn about the centre, clockwise from the bottom: the bottom-left quarter.
        {F::Radial360, 0, true, 0.25f, 1250, {-50, -25, 0, 0}},
        {F::Radial360, 2, false, 0.25f, 1250, {-50, 0, 0, 25}},
        // More than half a turn: the top half and the bottom-left quarter.
        {F::Radial360, 0, true, 0.75f, 3750, {-50, -25, 50, 25}},
        {F::Radial360, 0, true, 1.0f, 5000, {-50, -25, 50, 25}},
    };
    image->SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        SCOPED_TRACE(testing::Message()
                     << "method " << int(c.method) << " origin " << c.origin << " amount "
                     << c.amount << (c.clockwise ? " cw" : " ccw"));
        const UIMesh& m = image->GetMesh();
        // The bounds alone cannot tell a half-filled Radial90 from a full rectangle, since both
        // touch all four sides; the area can.
        EXPECT_NEAR(Area(m), c.area, 0.5f);
        Box p = Bounds(m, false);
        EXPECT_NEAR(p.x0, c.pos.x0, 1e-3);
        EXPECT_NEAR(p.y0, c.pos.y0, 1e-3);
        EXPECT_NEAR(p.x1, c.pos.x1, 1e-3);
        EXPECT_NEAR(p.y1, c.pos.y1, 1e-3);
        // Texture coordinates follow the positions linearly.
        for (auto& v : m.vertices) {
            // Holds for vertices made by the cut as well: x = -50 gives 0.25, x = 0 gives 0.5 and
            // x = 50 gives 0.75.
            EXPECT_NEAR(v.uv0.x, 0.25f + (v.position.x + 50) / 100 * 0.5f, 1e-5);
            EXPECT_NEAR(v.uv0.y, 0.25f + (v.position.y + 25) / 50 * 0.5f, 1e-5);
        }
    }
}

TEST_F(ImageTest, NativeSizeAndLayoutSizesComeFromTheSprite) {
    image->rectTransform()->SetAnchors({0, 0}, {1, 1});
    image->SetNativeSize();
    // With stretched anchors sizeDelta would add to the parent's size, so the maximum anchor has
    // to fall back onto the minimum for 32 x 16 to be the real size.
    EXPECT_EQ(image->rectTransform()->anchorMax(), (Vec2{0, 0}));
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vec2{32, 16}));
    EXPECT_FLOAT_EQ(image->preferredWidth(), 32);
    image->SetType(Image::Type::Sliced);
    // A sliced image can shrink until only its borders are left: 4 + 6 across and 2 + 3 up.
    EXPECT_FLOAT_EQ(image->preferredWidth(), 10);
    EXPECT_FLOAT_EQ(image->preferredHeight(), 5);
    sprite->pixelsPerUnit = 200;
    image->SetType(Image::Type::Simple);
    EXPECT_FLOAT_EQ(image->preferredWidth(), 16);
}

// Moves every vertex and fills uv1, as outline-style effects do.
class Shift : public UIBehaviour, public IMeshModifier {
public:
    float dx = 5;
    void ModifyMesh(VertexHelper& vh) override {
        std::vector<UIVertex> stream;
        // The stream holds three vertices per triangle without sharing, so a quad arrives as six
        // vertices.
        vh.GetUIVertexStream(stream);
        for (auto& v : stream) {
            v.position.x += dx;
            v.uv1 = {v.uv0.x, v.uv0.y, 9, 9};
        }
        // Without clearing, the shifted triangles would be added to the unshifted ones.
        vh.Clear();
        vh.AddUIVertexTriangleStream(stream);
    }
};

TEST_F(ImageTest, MeshModifiersRewriteTheStreamAndCanvasesPassChannelsTheyAskFor) {
    auto* shift = image->gameObject()->AddComponent<Shift>();
    image->SetVerticesDirty();
    const UIMesh& m = image->GetMesh();
    ASSERT_EQ(m.vertices.size(), 6u);
    EXPECT_FLOAT_EQ(m.vertices[0].position.x, -45);
    EXPECT_EQ(m.vertices[0].uv1, (Vec4{0.25f, 0.25f, 9, 9}));

    Step();
    const DrawList& dl = world->Extension<UiSystem>().drawList();
    ASSERT_EQ(dl.vertices.size(), 6u);
    EXPECT_FLOAT_EQ(dl.vertices[0].position.x, 540 - 45);
    // The modifier did fill uv1, but the canvas has not asked for that channel, so it arrives as
    // zero.
    EXPECT_EQ(dl.vertices[0].uv1, (Vec4{}));
    canvas->gameObject()->GetComponent<Canvas>()->SetAdditionalShaderChannels(
        ShaderChannels::TexCoord1 | ShaderChannels::TexCoord2);
    Step();
    EXPECT_EQ(dl.vertices[0].uv1, (Vec4{0.25f, 0.25f, 9, 9}));

    // A plain field tells nobody that it changed, so the image has to be marked dirty by hand. The
    // reference dl is read again after each frame and shows that frame's vertices: 540 - 50 + 7.
    shift->dx = 7;
    image->SetVerticesDirty();
    Step();
    EXPECT_FLOAT_EQ(dl.vertices[0].position.x, 540 - 43);
}

}  // namespace
