/*
 * Builds small canvas scenes, runs a frame and checks the draw list that UiSystem hands back: its
 * order, batches, clipping, colours, texture coordinates and transforms. Scenes are put together
 * with the fixture's MakeCanvas and MakeRect plus MakeImage, and Frame steps the world before
 * giving out the list. Some tests run no frame and read a rect, a scale factor or a graphic's
 * canvas straight after a change, so those must be up to date without a step. Positions are screen
 * pixels, with (540, 960) as the centre unless a test sets another resolution.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class CanvasTest : public uitest::UiTest {
protected:
    // The position is an offset from the middle of the parent, so the default puts the image at
    // its parent's centre.
    Image* MakeImage(const std::string& name, Transform* parent, Vec2 size, Vec2 pos = {},
                     Color color = Color::White()) {
        RectTransform* rt = MakeRect(name, parent, size, pos);
        auto* img = rt->gameObject()->AddComponent<Image>();
        img->SetColor(color);
        return img;
    }
    // Returns a reference to the list UiSystem keeps, which later frames rewrite. Finish reading
    // one result before calling this again, or copy it.
    const DrawList& Frame() {
        Step();
        return world->Extension<UiSystem>().drawList();
    }
    // The screen x of the first vertex of each batch's first triangle, to tell batches apart.
    static float FirstX(const DrawList& dl, size_t batch) {
        // Goes through the index buffer, since a batch stores where its indices start and not its
        // vertices. For an unscaled 10-wide image this gives its left edge, the centre less 5.
        return dl.vertices[dl.indices[dl.batches[batch].firstIndex]].position.x;
    }
};

TEST_F(CanvasTest, ScalerMatchesWidthOrHeightOfTheReferenceResolution) {
    struct Case {
        int w, h;
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float scale;
        Vec2 canvasSize;
    };
    using M = CanvasScaler::ScreenMatchMode;
    // The reference is 1080 x 1920. A match of 0 takes the width ratio, 1 the height ratio, and
    // 0.5 their geometric mean: 1440 x 1920 has ratios 4/3 and 1, so the scale is sqrt(4/3) =
    // 1.1547 and the canvas is 1440 / 1.1547 = 1247.08 wide. Expand takes the smaller ratio (1)
    // and Shrink the larger (4/3).
    const Case cases[] = {
        {1080, 1920, M::MatchWidthOrHeight, 0, 1, {1080, 1920}},
        {1080, 2340, M::MatchWidthOrHeight, 0, 1, {1080, 2340}},
        {1536, 2048, M::MatchWidthOrHeight, 1, 2048.0f / 1920, {1440, 1920}},
        {720, 1280, M::MatchWidthOrHeight, 0.5f, 2.0f / 3, {1080, 1920}},
        {1440, 1920, M::MatchWidthOrHeight, 0.5f, 1.1547005f, {1247.0765f, 1662.7688f}},
        {1440, 1920, M::Expand, 0, 1, {1440, 1920}},
        {1440, 1920, M::Shrink, 0, 4.0f / 3, {1080, 1440}},
    };
    RectTransform* canvasRect = MakeCanvas();
    auto* scaler = canvasRect->gameObject()->GetComponent<CanvasScaler>();
    auto* canvas = canvasRect->gameObject()->GetComponent<Canvas>();
    for (const Case& c : cases) {
        // One scaler serves all cases, so each case sets resolution, mode and match again. The
        // checks follow with no frame in between.
        Screen::SetResolution(c.w, c.h);
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
        EXPECT_NEAR(canvasRect->rect().width, c.canvasSize.x, 1e-2);
        EXPECT_NEAR(canvasRect->rect().height, c.canvasSize.y, 1e-2);
        // The canvas covers the screen exactly.
        auto corners = canvasRect->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, 0, 1e-2);
        EXPECT_NEAR(corners[2].x, c.w, 1e-2);
        EXPECT_NEAR(corners[2].y, c.h, 1e-2);
    }
}

TEST_F(CanvasTest, ScreenSizeChangesReachCanvasesAndStretchedChildren) {
    RectTransform* canvas = MakeCanvas();
    // Anchors at opposite corners and a zero size make this rect exactly as large as the canvas.
    // No frame runs before the check, so the new height has to arrive through the layout itself.
    RectTransform* full = MakeRect("full", canvas, {0, 0}, {}, {0, 0}, {1, 1});
    Screen::SetResolution(1080, 2340);
    EXPECT_FLOAT_EQ(full->rect().height, 2340);
}

TEST_F(CanvasTest, DrawListFollowsCanvasOrderThenHierarchyOrder) {
    RectTransform* back = MakeCanvas("back", 1);
    RectTransform* front = MakeCanvas("front", 5);
    MakeImage("front-a", front, {10, 10}, {-500, 0});
    Image* parent = MakeImage("back-parent", back, {10, 10}, {-400, 0});
    MakeImage("back-child", parent->transform(), {10, 10}, {100, 0});
    MakeImage("back-sibling", back, {10, 10}, {-200, 0});
    // A nested canvas that sorts itself above both roots.
    RectTransform* nested = MakeRect("nested", back, {100, 100});
    auto* nc = nested->gameObject()->AddComponent<Canvas>();
    // Without the override the nested canvas would not sort by its own order 10, which is what
    // lifts it over the front canvas at 5.
    nc->SetOverrideSorting(true);
    nc->SetSortingOrder(10);
    MakeImage("nested-img", nested, {10, 10}, {-100, 0});
    auto* sibling = back->Find("back-sibling")->gameObject()->GetComponent<Image>();
    // A different material forces a batch break between this image and the two drawn before it.
    sibling->SetMaterial(Material::CreateGrey());

    const DrawList& dl = Frame();
    // Five images of two triangles each.
    ASSERT_EQ(dl.TriangleCount(), 10u);
    // Back canvas: parent and child share a batch (same material and texture), then the grey
    // sibling; the front canvas and the nested one above it batch together again.
    ASSERT_EQ(dl.batches.size(), 3u);
    EXPECT_FLOAT_EQ(FirstX(dl, 0), 540 - 400 - 5);
    EXPECT_EQ(dl.batches[0].indexCount, 12u);
    // Index 6 starts the second quad of the batch, as each quad takes six indices. The child's
    // offset adds to its parent's: -400 + 100 = -300.
    EXPECT_FLOAT_EQ(dl.vertices[dl.indices[6]].position.x, 540 - 300 - 5);
    EXPECT_FLOAT_EQ(FirstX(dl, 1), 540 - 200 - 5);
    EXPECT_EQ(dl.batches[1].material->shader(), Shaders::kGrey);
    EXPECT_FLOAT_EQ(FirstX(dl, 2), 540 - 500 - 5);
    EXPECT_FLOAT_EQ(dl.vertices[dl.indices[dl.batches[2].firstIndex + 6]].position.x,
                    540 - 100 - 5);
    // Render order counts from zero over the sorted canvases: back is 0, front 1, nested 2.
    EXPECT_EQ(nc->renderOrder(), 2);

    // Reordering siblings reorders drawing.
    sibling->transform()->SetAsFirstSibling();
    const DrawList& again = Frame();
    EXPECT_FLOAT_EQ(FirstX(again, 0), 540 - 200 - 5);
}

TEST_F(CanvasTest, InactiveDisabledAndTransparentGraphicsDrawNothing) {
    RectTransform* canvas = MakeCanvas();
    Image* a = MakeImage("a", canvas, {10, 10});
    Image* b = MakeImage("b", canvas, {10, 10});
    Image* c = MakeImage("c", canvas, {10, 10});
    // Three ways to vanish, one for each image: an inactive object, a disabled component and a
    // group alpha of zero.
    a->gameObject()->SetActive(false);
    b->SetEnabled(false);
    c->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_EQ(Frame().TriangleCount(), 0u);
    GameObject::Destroy(c->gameObject());
    a->gameObject()->SetActive(true);
    // Only the first image is back. The second is still disabled and the third is destroyed, so
    // one quad remains.
    EXPECT_EQ(Frame().TriangleCount(), 2u);
}

TEST_F(CanvasTest, CanvasGroupAlphaAndSelectableTintReachVertexColours) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas, {400, 400});
    auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    RectTransform* inner = MakeRect("inner", panel, {100, 100});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    Image* img = MakeImage("img", inner, {10, 10}, {}, Color{1, 0.5f, 0, 1});
    // With a duration of zero the tint holds at once. It multiplies the image's own colour, giving
    // red 1 x 0.5 and green 0.5 x 1, both 128 as bytes.
    img->CrossFadeColor(Color{0.5f, 1, 1, 1}, 0, true, true);

    const DrawList& dl = Frame();
    ASSERT_EQ(dl.vertices.size(), 4u);
    // Nested group alphas multiply: 0.5 x 0.5 = 0.25, which is 63.75 of 255 and rounds to 64.
    EXPECT_EQ(dl.vertices[0].color, (Color32{128, 128, 0, 64}));

    // Now only the inner group's 0.5 counts, so alpha is 128.
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_EQ(Frame().vertices[0].color.a, 128);
}

TEST_F(CanvasTest, RectMasksClipBatchesAndCullWhatLiesOutside) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* viewport = MakeRect("viewport", canvas, {200, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* inner = MakeRect("inner", viewport, {100, 50}, {60, 0});
    inner->gameObject()->AddComponent<RectMask2D>()->SetPadding({5, 0, 0, 0});
    MakeImage("inside", inner, {20, 20});
    // Centred at x = 840, well past the viewport's right edge at 640, so it must add no batch at
    // all.
    MakeImage("outside", viewport, {20, 20}, {300, 0});
    MakeImage("unclipped", canvas, {20, 20}, {0, 500});

    const DrawList& dl = Frame();
    ASSERT_EQ(dl.batches.size(), 2u);
    EXPECT_TRUE(dl.batches[0].clipped);
    // The viewport (440..640) overlapped with the inner mask (555..650) less its padding.
    EXPECT_EQ(dl.batches[0].clipRect, (Rect{555, 935, 85, 50}));
    EXPECT_EQ(dl.batches[0].indexCount, 6u);
    EXPECT_FALSE(dl.batches[1].clipped);
}

TEST_F(CanvasTest, BatchesCarryTexturesMaterialsAndTheCanvasSpace) {
    Screen::SetResolution(540, 960);
    RectTransform* canvas = MakeCanvas();
    auto tex = Texture::Create(4, 4, PixelFormat::RGBA32);
    auto* raw = MakeRect("raw", canvas, {100, 100})->gameObject()->AddComponent<RawImage>();
    raw->SetTexture(tex);
    raw->SetUvRect({0.25f, 0.5f, 0.5f, 0.5f});
    auto window = Material::CreateMaskedWindow({540, 540}, {0, 40});
    Image* mask = MakeImage("mask", canvas, {0, 0});
    // Stretched over the whole canvas, since the size passed above is zero.
    mask->rectTransform()->SetAnchors({0, 0}, {1, 1});
    mask->SetMaterial(window);

    const DrawList& dl = Frame();
    EXPECT_EQ(dl.screenWidth, 540);
    ASSERT_EQ(dl.batches.size(), 2u);
    EXPECT_EQ(dl.batches[0].texture, tex);
    // Vertex 0 carries the lower corner of the uv rect and vertex 2 the opposite one: 0.25 + 0.5 =
    // 0.75 and 0.5 + 0.5 = 1.
    EXPECT_EQ(dl.vertices[0].uv0, (Vec4{0.25f, 0.5f, 0, 0}));
    EXPECT_EQ(dl.vertices[2].uv0, (Vec4{0.75f, 1, 0, 0}));
    EXPECT_EQ(dl.batches[1].material, window);
    EXPECT_EQ(dl.batches[1].texture, nullptr);
    // The window centre (0, 40) in canvas units lies at (270, 500) on this half-size screen.
    Vec2 centre = dl.batches[1].canvasToScreen.Apply({0, 40});
    EXPECT_FLOAT_EQ(centre.x, 270);
    EXPECT_FLOAT_EQ(centre.y, 500);
}

}  // namespace

namespace {

// A graphic's canvas is kept between changes; every change that can move it is seen.
TEST_F(CanvasTest, GraphicFollowsItsCanvasThroughStructureChanges) {
    RectTransform* a = MakeCanvas("A");
    RectTransform* b = MakeCanvas("B");
    Image* img = MakeImage("img", a, {10, 10});
    RectTransform* holder = MakeRect("holder", a);
    Canvas* canvasA = a->gameObject()->GetComponent<Canvas>();
    Canvas* canvasB = b->gameObject()->GetComponent<Canvas>();
    EXPECT_EQ(img->canvas(), canvasA);
    img->transform()->SetParent(b);
    EXPECT_EQ(img->canvas(), canvasB);
    canvasB->SetEnabled(false);
    // B has no canvas above it to fall back on, so the image is left with none.
    EXPECT_EQ(img->canvas(), nullptr);
    canvasB->SetEnabled(true);
    img->transform()->SetParent(holder);
    EXPECT_EQ(img->canvas(), canvasA);
    auto* nested = holder->gameObject()->AddComponent<Canvas>();
    EXPECT_EQ(img->canvas(), nested);
    GameObject::Destroy(nested);
    // Checked before the frame ends and again after it: a destroyed canvas must stop counting at
    // once, and its removal must not disturb the answer.
    EXPECT_EQ(img->canvas(), canvasA);
    Step();
    EXPECT_EQ(img->canvas(), canvasA);
}

}  // namespace
