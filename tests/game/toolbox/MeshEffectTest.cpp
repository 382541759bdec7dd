/*
 * Checks the mesh effects OutlineEx and Gradient at three levels. Some tests hand vertex lists
 * built here straight to the rebuild code or to ModifyMesh and compare positions, uvs and colours
 * with worked numbers. The fixture tests put an outline on an image under a canvas and run a
 * frame, once with the outline shader among the content and once without it. The last test builds
 * both effects from a JSON template and looks at the parsed fields before it runs a frame. The
 * vertex helpers use distinct filler values, so that a field changed by mistake shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/templates/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Shader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAssets.h"
#include "game/resources/Loader.h"
#include "game/toolbox/OutlineEx.h"
#include "game/toolbox/Tools.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/game/FrameSceneFixture.h"

using eng::Color32;
using eng::Gradient;
using eng::UIVertex;
using eng::Vec2;
using eng::Vec4;

namespace {

// The fixed values are markers: z 7, uv3 (9, 8, 7, 6) and colour (10, 20, 30, 40) must come
// through an outline rebuild unchanged. The gradient tests use the same colour to tell an
// untouched vertex from a recoloured one.
UIVertex Vert(float x, float y, float u, float v) {
    UIVertex out;
    out.position = {x, y, 7};
    out.uv0 = {u, v, 0.5f, 0.25f};  // z and w are cleared by the outline
    out.uv3 = {9, 8, 7, 6};
    out.color = {10, 20, 30, 40};
    return out;
}

// A quad as images and glyphs give it: corners bottom-left, top-left, top-right,
// bottom-right, drawn as the triangles (0, 1, 2) and (2, 3, 0).
std::vector<UIVertex> QuadStream(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax) {
    // Positions run from min up to max, but the uvs may run the other way: uvMin.y = 1 with
    // uvMax.y = 0 gives a texture drawn upside down.
    UIVertex bl = Vert(min.x, min.y, uvMin.x, uvMin.y);
    UIVertex tl = Vert(min.x, max.y, uvMin.x, uvMax.y);
    UIVertex tr = Vert(max.x, max.y, uvMax.x, uvMax.y);
    UIVertex br = Vert(max.x, min.y, uvMax.x, uvMin.y);
    // Six entries for two triangles: bl sits at 0 and 5, tr at 2 and 3. Tests that pick vertices
    // by index depend on this order.
    return {bl, tl, tr, tr, br, bl};
}

// Covers x and y of the position and of uv0 to uv2. A division by a zero width or height would
// show up here as infinity or NaN.
bool Finite(const UIVertex& v) {
    for (float f :
         {v.position.x, v.position.y, v.uv0.x, v.uv0.y, v.uv1.x, v.uv1.y, v.uv2.x, v.uv2.y})
        if (!std::isfinite(f)) return false;
    return true;
}

// One quad, one outline width and the result worked out by hand. Two opposite corners are enough
// to pin the growth on both axes.
struct OutlineCase {
    const char* name;
    Vec2 min, max;      // quad corners
    Vec2 uvMin, uvMax;  // uv of the bottom-left and top-right corners
    int width;
    // Expected bottom-left and top-right corners after the rebuild (position, uv0).
    Vec2 blPos, blUv, trPos, trUv;
};

TEST(OutlineExTest, GrowsEachQuadAndItsUvsByTheWidth) {
    const OutlineCase cases[] = {
        {"sprite in an atlas",
         {-50, -25},
         {50, 25},
         {0.25f, 0.5f},
         {0.75f, 1},
         4,
         {-54, -29},
         {0.23f, 0.46f},
         {54, 29},
         {0.77f, 1.04f}},
        {"texture drawn upside down",
         {0, 0},
         {100, 50},
         {0, 1},
         {1, 0},
         5,
         {-5, -5},
         {-0.05f, 1.1f},
         {105, 55},
         {1.05f, -0.1f}},
        {"width 0 keeps the shape",
         {-50, -25},
         {50, 25},
         {0.25f, 0.5f},
         {0.75f, 1},
         0,
         {-50, -25},
         {0.25f, 0.5f},
         {50, 25},
         {0.75f, 1}},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UIVertex> list = QuadStream(c.min, c.max, c.uvMin, c.uvMax);
        // The rebuild moves vertices in place, so this copy is what tells which corner an index
        // stood for, and what the untouched fields held.
        const std::vector<UIVertex> before = list;
        OutlineEx::RebuildOutlineMesh(list, c.width);
        ASSERT_EQ(list.size(), 6u);
        // uv1 and uv2 hold the uv rectangle as it was before the growth, lowest and highest value
        // per axis. In the upside-down case uvMin.y is 1 and uvMax.y is 0, so the corners can't be
        // used as they are; min and max give (0, 0) and (1, 1).
        Vec2 lo{std::min(c.uvMin.x, c.uvMax.x), std::min(c.uvMin.y, c.uvMax.y)};
        Vec2 hi{std::max(c.uvMin.x, c.uvMax.x), std::max(c.uvMin.y, c.uvMax.y)};
        for (size_t i = 0; i < list.size(); ++i) {
            const UIVertex& v = list[i];
            // Both triangles of the quad agree on every corner they share.
            bool isBl = before[i].position.xy() == c.min;
            bool isTr = before[i].position.xy() == c.max;
            if (isBl || isTr) {
                Vec2 pos = isBl ? c.blPos : c.trPos, uv = isBl ? c.blUv : c.trUv;
                EXPECT_FLOAT_EQ(v.position.x, pos.x) << i;
                EXPECT_FLOAT_EQ(v.position.y, pos.y) << i;
                // The expected uvs are decimals such as 0.23 that a float can't hold exactly,
                // hence a tolerance rather than equality.
                EXPECT_NEAR(v.uv0.x, uv.x, 1e-6) << i;
                EXPECT_NEAR(v.uv0.y, uv.y, 1e-6) << i;
            }
            EXPECT_EQ(v.uv0.z, 0);
            EXPECT_EQ(v.uv0.w, 0);
            EXPECT_EQ(v.uv1, (Vec4{lo.x, lo.y, 0, 0})) << i;
            EXPECT_EQ(v.uv2, (Vec4{hi.x, hi.y, 0, 0})) << i;
            // Everything else is the graphic's own.
            EXPECT_EQ(v.position.z, 7);
            EXPECT_EQ(v.normal, before[i].normal);
            EXPECT_EQ(v.tangent, before[i].tangent);
            EXPECT_EQ(v.color, before[i].color);
            EXPECT_EQ(v.uv3, before[i].uv3);
        }
    }
}

// With a quad size of 0 the uv growth would divide by zero. These shapes must still give finite
// numbers, and since both uv corners are equal here, the uv bounds must collapse to one point too.
TEST(OutlineExTest, ZeroSizeQuadsStayFinite) {
    struct Case {
        const char* name;
        Vec2 min, max;
    };
    const Case cases[] = {
        {"a point (a space glyph)", {10, 10}, {10, 10}},
        {"no width", {10, 0}, {10, 40}},
        {"no height", {0, 10}, {40, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UIVertex> list = QuadStream(c.min, c.max, {0.5f, 0.5f}, {0.5f, 0.5f});
        OutlineEx::RebuildOutlineMesh(list, 3);
        for (const UIVertex& v : list) {
            EXPECT_TRUE(Finite(v));
            // No texture area to grow into: the uvs stay on the glyph's point.
            EXPECT_FLOAT_EQ(v.uv0.x, 0.5f);
            EXPECT_FLOAT_EQ(v.uv0.y, 0.5f);
            EXPECT_EQ(v.uv1, v.uv2);
        }
    }
    // A point on both centre lines moves in the negative direction on both axes.
    std::vector<UIVertex> point = QuadStream({10, 10}, {10, 10}, {0, 0}, {0, 0});
    OutlineEx::RebuildOutlineMesh(point, 3);
    // x and y are 10 - 3 = 7. The third 7 is the z that Vert sets, not a result of the growth.
    EXPECT_EQ(point[0].position, (eng::Vec3{7, 7, 7}));
}

// Lists of 7 and 8 vertices: the first six form whole triangles and are rebuilt, and the one or
// two left over keep every field.
TEST(OutlineExTest, APartialTriangleAtTheEndIsLeftAlone) {
    for (size_t extra : {1u, 2u}) {
        std::vector<UIVertex> list = QuadStream({0, 0}, {10, 10}, {0, 0}, {1, 1});
        for (size_t i = 0; i < extra; ++i) list.push_back(Vert(3, 4, 0.3f, 0.4f));
        const std::vector<UIVertex> before = list;
        OutlineEx::RebuildOutlineMesh(list, 2);
        // Proves that the rebuild ran at all; without it, a function that gave up on odd lengths
        // would pass.
        EXPECT_NE(list[0], before[0]);
        for (size_t i = 6; i < list.size(); ++i) EXPECT_EQ(list[i], before[i]) << extra;
    }
}

TEST(OutlineExTest, TheMeshBecomesATriangleListOfTheGrownQuads) {
    eng::VertexHelper vh;
    for (float x : {0.0f, 200.0f}) {
        std::vector<UIVertex> q = QuadStream({x, 0}, {x + 100, 50}, {0, 0}, {1, 1});
        // A quad wants its four distinct corners. q[3] repeats the top-right one, so the
        // bottom-right comes from q[4].
        const UIVertex quad[4] = {q[0], q[1], q[2], q[4]};
        vh.AddUIVertexQuad(quad);
    }
    eng::World world;
    world.MakeCurrent();
    auto* go = eng::GameObject::Create("text");
    auto* outline = go->AddComponent<OutlineEx>();
    outline->OutlineWidth = 2;
    // Called directly, with no graphic on the object and no frame run, so the result depends on
    // the width and the mesh alone.
    outline->ModifyMesh(vh);
    // The two quads went in as 8 shared vertices with 12 indices. The outline needs separate
    // vertices per triangle, so 12 come out, with index i pointing at vertex i.
    ASSERT_EQ(vh.currentVertCount(), 12);
    ASSERT_EQ(vh.currentIndexCount(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(vh.mesh().indices[static_cast<size_t>(i)], i);
    EXPECT_EQ(vh.mesh().vertices[0].position.xy(), (Vec2{-2, -2}));
    // The second quad starts at vertex 6, so vertex 8 is its top-right corner: (300, 50) grown by
    // 2.
    EXPECT_EQ(vh.mesh().vertices[8].position.xy(), (Vec2{302, 52}));
}

// An image with an outline under a canvas, fully set up before the first frame. No frame has run
// when a test body starts, so a test can still decide whether the shader is there when the outline
// starts.
class OutlineExOnAGraphic : public testsupport::WorldTest {
protected:
    OutlineExOnAGraphic() {
        eng::RegisterUiAssetDecoders();
        eng::Screen::SetResolution(1080, 1920);
        canvasObject = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<eng::Canvas>();
        // One channel is switched on beforehand, so a test can tell whether the outline adds its
        // channels or overwrites the set.
        canvas->SetAdditionalShaderChannels(eng::ShaderChannels::TexCoord3);
        auto* go =
            eng::GameObject::CreateWith<eng::RectTransform>("label", canvasObject->transform());
        static_cast<eng::RectTransform*>(go->transform())
            ->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40}, {});
        image = go->AddComponent<eng::Image>();
        outline = go->AddComponent<OutlineEx>();
        outline->OutlineWidth = 3;
        outline->SetOutlineColor({1, 0, 0, 1});
    }

    // The outline shader as loose content of an editor run.
    void PackTheShader() {
        content.Write("art/shader/ImageLine.shader", "UI/Outline\n");
        // Each extra pair of braces makes an array with one object in it, for "archives" and again
        // for "assets". The source names the file written just before, in the same folder as this
        // manifest.
        content.Write(
            "art/shader/bundle.json",
            nlohmann::json{{"archives",
                            {{{"name", "shader"},
                              {"assets",
                               {{{"path", "Assets/Marquetta/DynamicAssets/Shader/ImageLine.shader"},
                                 {"source", "ImageLine.shader"}}}}}}}}
                .dump());
        world->app().isEditor = true;
        world->app().contentPath = content.path();
        Loader::SetAppRoot([] { return true; });
    }

    testsupport::TempDir content;
    eng::GameObject* canvasObject = nullptr;
    eng::Canvas* canvas = nullptr;
    eng::Image* image = nullptr;
    OutlineEx* outline = nullptr;
};

TEST_F(OutlineExOnAGraphic, StartGivesTheGraphicAnOutlineMaterialAndTheCanvasItsChannels) {
    PackTheShader();
    Step();
    ASSERT_TRUE(image->hasOwnMaterial());
    // The handle is kept for the whole test. Reading the later colour through it shows that the
    // outline updates this material instead of putting a new one on the image.
    auto material = image->material();
    EXPECT_EQ(material->shader(), eng::Shaders::kOutline);
    EXPECT_EQ(material->GetColor(OutlineEx::kColorProperty), (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(material->GetInt(OutlineEx::kWidthProperty), 3);
    EXPECT_EQ(canvas->additionalShaderChannels(), eng::ShaderChannels::TexCoord1 |
                                                      eng::ShaderChannels::TexCoord2 |
                                                      eng::ShaderChannels::TexCoord3);
    // The image's 100 x 40 rectangle, grown by 3 on each side.
    const eng::UIMesh& mesh = image->GetMesh();
    ASSERT_EQ(mesh.vertices.size(), 6u);
    // The rectangle is centred, so it spans -50 to 50 and -20 to 20; growing by 3 gives a left
    // edge of -53 and a top edge of 23.
    float minX = 1e9f, maxY = -1e9f;
    for (const UIVertex& v : mesh.vertices) {
        minX = std::min(minX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_FLOAT_EQ(minX, -53);
    EXPECT_FLOAT_EQ(maxY, 23);

    // A colour within rounding of the current one leaves the material as it is.
    uint32_t revision = material->revision();
    // Green differs from the current 0 by a millionth. An unchanged revision shows that nothing
    // was written.
    outline->SetOutlineColor({1, 1e-6f, 0, 1});
    EXPECT_EQ(material->revision(), revision);
    outline->SetOutlineColor({0, 0, 1, 1});
    EXPECT_EQ(material->GetColor(OutlineEx::kColorProperty), (eng::Color{0, 0, 1, 1}));
    EXPECT_TRUE(image->verticesDirty());
}

TEST_F(OutlineExOnAGraphic, WithoutTheShaderTheSharedMaterialIsNotTouched) {
    testsupport::LogCapture log;
    // Taken before the frame, so the comparison at the end covers both the outline's start and the
    // later colour change. A write here would tint every graphic that draws with the default
    // material.
    const uint32_t revision = eng::Material::DefaultUI()->revision();
    Step();
    EXPECT_FALSE(image->hasOwnMaterial());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "outline shader is not available"));
    outline->SetOutlineColor({0, 1, 0, 1});
    EXPECT_EQ(eng::Material::DefaultUI()->revision(), revision);
    EXPECT_FALSE(eng::Material::DefaultUI()->HasProperty(OutlineEx::kColorProperty));
}

// Vertices of a 100 x 200 quad from (0, 0), with a point in the middle.
std::vector<UIVertex> GradientMesh() {
    // Same corner order as a quad, then the middle; the expected colours of each GradientCase
    // follow this order.
    return {Vert(0, 0, 0, 0), Vert(0, 200, 0, 1), Vert(100, 200, 1, 1), Vert(100, 0, 1, 0),
            Vert(50, 100, 0.5f, 0.5f)};
}

struct GradientCase {
    const char* name;
    eng::Gradient::Dir dir;
    float range;
    bool flip;
    Color32 expected[5];
};

TEST(GradientTest, RecoloursAlongTheAxis) {
    eng::World world;
    world.MakeCurrent();
    auto* go = eng::GameObject::Create("title");
    auto* gradient = go->AddComponent<Gradient>();
    gradient->color1 = {255, 0, 0, 255};
    gradient->color2 = {0, 0, 255, 55};
    using D = eng::Gradient::Dir;
    // Halfway, 127.5 is truncated to 127, and alpha is 55 + 200 / 2 = 155. The vertices' own
    // colour has no part in the result: it is replaced, not multiplied.
    const Color32 c1{255, 0, 0, 255}, c2{0, 0, 255, 55}, mid{127, 0, 127, 155};
    // Without a flip, color2 sits at the bottom or left and color1 at the far edge. A range of 0
    // spreads the colours over the full size, while 0.5 halves each step. Flipped with 0.5, the
    // middle has gone a quarter of the way from color1: red 191.25 to 191, blue 63.75 to 63, alpha
    // 255 - 50 = 205.
    const GradientCase cases[] = {
        {"vertical", D::Vertical, 0, false, {c2, c1, c1, c2, mid}},
        {"horizontal", D::Horizontal, 0, false, {c2, c2, c1, c1, mid}},
        {"flipped", D::Vertical, 0, true, {c1, c2, c2, c1, mid}},
        // The far edge stops halfway; the middle at a quarter (63.75 truncated).
        {"range 0.5", D::Vertical, 0.5f, false, {c2, mid, mid, c2, {63, 0, 191, 105}}},
        {"flipped, range 0.5", D::Vertical, 0.5f, true, {c1, mid, mid, c1, {191, 0, 63, 205}}},
    };
    for (const GradientCase& c : cases) {
        SCOPED_TRACE(c.name);
        gradient->dir = c.dir;
        gradient->range = c.range;
        gradient->isFlip = c.flip;
        eng::VertexHelper vh;
        for (const UIVertex& v : GradientMesh()) vh.AddVert(v);
        gradient->ModifyMesh(vh);
        for (int i = 0; i < 5; ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            EXPECT_EQ(v.color, c.expected[i]) << i;
            EXPECT_EQ(v.position, GradientMesh()[static_cast<size_t>(i)].position);
        }
    }
}

// Three inputs with nothing to spread: a disabled effect, an empty mesh and a mesh without height.
// The direction is left at its default, and the flat mesh shows that this is the vertical one, as
// its vertices differ in x and still get one colour, color2.
TEST(GradientTest, LeavesTheMeshAloneWhenOffAndFlatMeshesTakeOneColour) {
    eng::World world;
    world.MakeCurrent();
    auto* go = eng::GameObject::Create("title");
    auto* gradient = go->AddComponent<Gradient>();
    gradient->color1 = {255, 255, 255, 255};
    gradient->color2 = {0, 100, 0, 255};

    gradient->SetEnabled(false);
    eng::VertexHelper vh;
    for (const UIVertex& v : GradientMesh()) vh.AddVert(v);
    gradient->ModifyMesh(vh);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(vh.mesh().vertices[static_cast<size_t>(i)].color, (Color32{10, 20, 30, 40}));

    gradient->SetEnabled(true);
    eng::VertexHelper empty;
    gradient->ModifyMesh(empty);
    EXPECT_EQ(empty.currentVertCount(), 0);

    // Every vertex on one line: no height to spread over.
    eng::VertexHelper flat;
    for (float x : {0.0f, 50.0f, 100.0f}) flat.AddVert(Vert(x, 30, 0, 0));
    gradient->ModifyMesh(flat);
    for (const UIVertex& v : flat.mesh().vertices) EXPECT_EQ(v.color, (Color32{0, 100, 0, 255}));
}

class MeshEffectTemplateTest : public testsupport::FrameSceneTest {};

TEST_F(MeshEffectTemplateTest, TemplatesCarryTheEffectsAndThePackedShaderDrawsOutlines) {
    // The cast gives null when the asset is missing or isn't a shader, so the assertion covers
    // both.
    auto shader = std::dynamic_pointer_cast<eng::Shader>(Tools::Instance()->GetImageLine());
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->shaderName(), eng::Shaders::kOutline);

    std::string error;
    auto tmpl = eng::Template::FromJson(
        R"({"name": "title", "rect": {"sizeDelta": [300, 80]},
            "components": [{"Text": {"text": "Hi"}},
                           {"OutlineEx": {"OutlineColor": "#FF0000", "OutlineWidth": 3}},
                           {"Gradient": {"dir": "Horizontal", "color1": "#00FF00",
                                         "color2": [0, 0, 1, 0.5], "range": 0.25, "isFlip": true}}]})",
        "title.json", error);
    ASSERT_TRUE(tmpl) << error;
    eng::GameObject* go = tmpl->Instantiate(eng::GameObject::Find("UICanvas")->transform());
    auto* outline = go->GetComponent<OutlineEx>();
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->OutlineWidth, 3);
    EXPECT_EQ(outline->OutlineColor(), (eng::Color{1, 0, 0, 1}));
    auto* gradient = go->GetComponent<Gradient>();
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->dir, eng::Gradient::Dir::Horizontal);
    EXPECT_EQ(gradient->color1, (Color32{0, 255, 0, 255}));
    // Alpha 0.5 is 127.5 and is rounded up to 128 when parsed, whereas the gradient itself
    // truncates when it blends.
    EXPECT_EQ(gradient->color2, (Color32{0, 0, 255, 128}));
    EXPECT_FLOAT_EQ(gradient->range, 0.25f);
    EXPECT_TRUE(gradient->isFlip);
    // The fields above come from the template alone. The outline material reaches the text once a
    // frame has run.
    Step();
    EXPECT_EQ(go->GetComponent<eng::Text>()->material()->shader(), eng::Shaders::kOutline);
}

}  // namespace
