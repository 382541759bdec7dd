// Small scenes drawn by the software backend, compared with stored pictures.
#include <gtest/gtest.h>

#include "engine/particles/UiParticleEmitter.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/render/GoldenImage.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace eng;
using rendertest::MatchesGolden;

// Builds small scenes out of UI objects, draws them off screen and compares the result with stored
// PNGs. A test adds objects under the fixture's canvas, then passes Draw() and a name to
// MatchesGolden, and that name picks the PNG. Sizes and positions are in canvas units, counted
// from the middle of the parent. The fixture's world keeps its objects between two Draw() calls in
// one test, so a second picture shows the same scene with just the changes made in between. A new
// or renamed picture has to be written with UPDATE_GOLDEN=1 before its test can pass.
class PictureTest : public rendertest::RenderTest {
protected:
    // The layer is opaque and stretched over the whole canvas. Call it before adding anything
    // else, so that translucent objects blend with a known colour.
    void Background(Color c = {0.12f, 0.14f, 0.22f, 1}) {
        MakeStretched("bg", canvas)->gameObject()->AddComponent<Image>()->SetColor(c);
    }
};

// Many features share this one picture, so a mismatch is best traced by the place in the
// difference picture where it appears.
TEST_F(PictureTest, Images) {
    Background();
    auto checker = Whole(Checker(16, 16, 4, {0.95f, 0.95f, 0.95f, 1}, {0.9f, 0.3f, 0.4f, 1}));
    MakeImage("checker", canvas, {360, 360}, {-250, 600}, Color::White(), checker);
    Image* rotated = MakeImage("rotated", canvas, {240, 240}, {250, 600}, {0.2f, 0.8f, 0.4f, 1});
    // The turn gives sloping edges, which the upright images around it do not have.
    rotated->transform()->SetLocalEulerAngles({0, 0, 30});
    // Straight alpha over alpha.
    MakeImage("red", canvas, {300, 300}, {-120, 100}, {1, 0, 0, 0.5f});
    // Where green covers red alone, the pixel ends as half green, a quarter red and a quarter
    // background. A change in drawing order or blending shifts that mix.
    MakeImage("green", canvas, {300, 300}, {60, 0}, {0, 1, 0, 0.5f});
    MakeImage("blue", canvas, {300, 300}, {-60, -120}, {0, 0, 1, 0.5f});
    // A group fades what is below it.
    RectTransform* group = MakeRect("group", canvas, {300, 200}, {250, -550});
    // The yellow image below is opaque itself and fills the group, so the fading in the picture
    // can come only from this alpha.
    group->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeImage("yellow", group, {300, 200}, {}, {1, 0.9f, 0.1f, 1});
    // Radial fill of a gradient.
    Image* fill = MakeImage("fill", canvas, {300, 300}, {-250, -550}, Color::White(),
                            Whole(Gradient(64, 8, {1, 0.5f, 0, 1}, {0.3f, 0.2f, 1, 1})));
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    // 0.6 of a full circle is 216 degrees, so the edge of the fill falls inside a quadrant and not
    // on an axis.
    fill->SetFillAmount(0.6f);
    // Part of a texture on a raw image.
    auto* raw =
        MakeRect("raw", canvas, {500, 100}, {0, -820})->gameObject()->AddComponent<RawImage>();
    raw->SetTexture(Gradient(64, 8, {0, 0, 0, 1}, {1, 1, 1, 1}));
    // Takes the middle half of the width: x from 0.25 to 0.75 is columns 16 to 48 of 64, at full
    // height.
    raw->SetUvRect({0.25f, 0, 0.5f, 1});
    EXPECT_TRUE(MatchesGolden(Draw(), "images"));
}

TEST_F(PictureTest, SlicedImages) {
    Background();
    // The rows share this one sprite, so the differences between them come from size, centre and
    // border settings alone.
    auto panel = Panel(48, 16, {0.95f, 0.45f, 0.55f, 1}, {0.98f, 0.92f, 0.85f, 1});
    struct Row {
        Vec2 size, pos;
        bool fillCenter;
        float ppuMultiplier;  // below 1 widens the border
    };
    // The rows are a wide panel, a tall one, one without its centre, one small enough to leave
    // little room between widened borders, and one with the border at its plain scale.
    const Row rows[] = {{{900, 300}, {0, 600}, true, 1.0f / 3},
                        {{300, 700}, {-300, -100}, true, 1.0f / 3},
                        {{400, 400}, {250, -50}, false, 1.0f / 3},
                        {{96, 96}, {250, -600}, true, 1.0f / 3},
                        {{300, 150}, {-300, -700}, true, 1}};
    int i = 0;
    for (const Row& r : rows) {
        Image* img =
            MakeImage("panel" + std::to_string(i++), canvas, r.size, r.pos, Color::White(), panel);
        img->SetType(Image::Type::Sliced);
        img->SetFillCenter(r.fillCenter);
        img->SetPixelsPerUnitMultiplier(r.ppuMultiplier);
    }
    EXPECT_TRUE(MatchesGolden(Draw(), "sliced"));
}

TEST_F(PictureTest, Text) {
    Background();
    MakeText("latin", canvas, {1000, 160}, {0, 700}, "Hello, dress-up!", 90, Color::White());
    MakeText("cjk", canvas, {1000, 200}, {0, 450}, "你好，时装世界", 110, {1, 0.8f, 0.3f, 1});
    // The text is too long for one line of 800 units, so the picture depends on where lines break
    // as well as on the glyphs.
    MakeText("wrapped", canvas, {800, 500}, {0, 0},
             "A longer line of text wraps inside its rectangle and keeps to the left edge.", 64,
             {0.6f, 0.9f, 1, 1}, TextAnchor::UpperLeft);
    // Anchored to the right, so a change in the measured width of the text moves its start and
    // leaves its end in place.
    MakeText("right", canvas, {900, 120}, {0, -500}, "12345 / 10", 80, {0.9f, 0.4f, 0.6f, 1},
             TextAnchor::MiddleRight);
    EXPECT_TRUE(MatchesGolden(Draw(), "text"));
}

TEST_F(PictureTest, MaskClipsImagesAndText) {
    Background();
    RectTransform* window = MakeRect("window", canvas, {700, 600}, {0, 200});
    window->gameObject()->AddComponent<RectMask2D>();
    MakeImage("frame", window, {700, 600}, {}, {0.3f, 0.3f, 0.35f, 1});
    // Reaches past the window on two sides: it spans x -50 to 550 and y -100 to 500, while the
    // window ends at 350 and 300. The mask cuts 200 units off the right and the top.
    MakeImage("big", window, {600, 600}, {250, 200}, Color::White(),
              Whole(Checker(16, 16, 4, {1, 1, 1, 1}, {0.2f, 0.6f, 0.9f, 1})));
    // Spans x -700 to 500 in a window of -350 to 350, so glyphs are cut at both ends.
    MakeText("long", window, {1200, 140}, {-100, -200}, "Clipped by the mask on both sides", 90,
             Color::White());
    // A nested mask clips to the overlap.
    RectTransform* inner = MakeRect("inner", window, {300, 300}, {-300, -300});
    // The inner rectangle spans -450 to -150 on both axes and the window starts at x -350 and y
    // -300. What remains is 200 x 150 units, although innerImage is larger than both limits.
    inner->gameObject()->AddComponent<RectMask2D>();
    MakeImage("innerImage", inner, {600, 600}, {}, {0.9f, 0.5f, 0.1f, 1});
    // Outside every mask.
    MakeImage("free", canvas, {300, 200}, {0, -600}, {0.4f, 0.8f, 0.3f, 1});
    EXPECT_TRUE(MatchesGolden(Draw(), "mask"));
}

TEST_F(PictureTest, GreyMaterialDesaturates) {
    Background();
    auto checker = Whole(Checker(16, 16, 4, {1, 0.2f, 0.2f, 1}, {0.2f, 0.4f, 1, 1}));
    // One material object serves the five graphics on the right, text included.
    auto grey = Material::CreateGrey();
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // Side 0 is the left column and keeps the default materials; side 1 repeats it in grey. Having
    // both in one picture also shows that the grey does not spread to graphics without the
    // material.
    for (int side = 0; side < 2; ++side) {
        float x = side == 0 ? -250 : 250;
        Image* c = MakeImage("checker", canvas, {400, 400}, {x, 550}, Color::White(), checker);
        if (side) c->SetMaterial(grey);
        for (int i = 0; i < 3; ++i) {
            Image* img = MakeImage("c" + std::to_string(i), canvas, {400, 200},
                                   {x, 150.0f - 250 * i}, colours[i]);
            if (side) img->SetMaterial(grey);
        }
        Text* t = MakeText("label", canvas, {500, 150}, {x, -700}, side ? "grey" : "colour", 90,
                           {1, 0.6f, 0, 1});
        if (side) t->SetMaterial(grey);
    }
    EXPECT_TRUE(MatchesGolden(Draw(), "grey"));
}

TEST_F(PictureTest, MaskedWindowCutsTheDarkening) {
    // The layer underneath is patterned, so the picture shows both where the darkening stops and
    // that the window leaves the pattern unchanged.
    MakeStretched("bg", canvas)
        ->gameObject()
        ->AddComponent<Image>()
        ->SetSprite(Whole(Checker(36, 64, 4, {0.95f, 0.9f, 0.8f, 1}, {0.5f, 0.7f, 0.9f, 1})));
    // The photo studio's mask: a rectangle of 540 x 540 canvas units around (0, 40).
    Image* dark = MakeStretched("mask", canvas)->gameObject()->AddComponent<Image>();
    // Outside the window the pattern keeps 0.4 of its brightness.
    dark->SetColor({0, 0, 0, 0.6f});
    dark->SetMaterial(Material::CreateMaskedWindow({540, 540}, {0, 40}));
    EXPECT_TRUE(MatchesGolden(Draw(), "masked_window"));

    // A mask texture shapes the window: a disc.
    auto disc = Texture::Create(32, 32, PixelFormat::RGBA32);
    // The texels are white throughout and differ only in alpha, so it must be the alpha that
    // shapes the window. A radius below 15 around 15.5 leaves a clear rim at the texture's edge.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            disc->SetPixel(x, y, {1, 1, 1, std::hypot(x - 15.5f, y - 15.5f) < 15 ? 1.0f : 0.0f});
    auto shaped = Material::CreateMaskedWindow({600, 400}, {0, -300});
    shaped->SetTexture("_MaskTex", disc);
    // Only the material is swapped; the scene stays, so the second picture differs from the first
    // by the window alone.
    dark->SetMaterial(shaped);
    EXPECT_TRUE(MatchesGolden(Draw(), "masked_window_shaped"));
}

// Bone positions are relative to the parent: the arm sits at (60, 250) from the root and the head
// at (0, 370). The arm's picture is 180 wide and shifted by 90, which puts its left end on the
// bone, so a rotation swings it about that end.
const char* kPuppet = R"({
  "skeleton": {"width": 400, "height": 600},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 150},
    {"name": "arm", "parent": "body", "x": 60, "y": 100},
    {"name": "head", "parent": "body", "y": 220}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm"},
    {"name": "head", "bone": "head", "attachment": "head", "color": "ffffffc0"}
  ],
  "skin": {
    "body": {"body": {"texture": "blue.png", "width": 160, "height": 300}},
    "arm": {"arm": {"texture": "red.png", "x": 90, "width": 180, "height": 40}},
    "head": {"head": {"texture": "face.png", "width": 140, "height": 140}}
  },
  "animations": {
    "wave": {"bones": {
      "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
      "head": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 60, "y": 0}]}
    }}
  }
})";

TEST_F(PictureTest, SkeletonInSetupPoseAndMidAnimation) {
    Background();
    auto solid = [](Color c) {
        auto t = Texture::Create(4, 4, PixelFormat::RGBA32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) t->SetPixel(x, y, c);
        return Whole(t);
    };
    auto face = Whole(Checker(8, 8, 2, {1, 0.85f, 0.7f, 1}, {0.9f, 0.6f, 0.5f, 1}));
    skel::SkeletonData::ReadOptions options;
    // Captures the locals by reference, so it must not be called once this test body has ended. An
    // unknown path yields no sprite.
    options.resolver = [&](const skel::TextureRequest& r) -> std::shared_ptr<Sprite> {
        if (r.path == "blue.png") return solid({0.2f, 0.4f, 0.9f, 1});
        if (r.path == "red.png") return solid({0.9f, 0.2f, 0.2f, 1});
        if (r.path == "face.png") return face;
        return nullptr;
    };
    std::string error;
    auto data = skel::SkeletonData::FromJson(kPuppet, "puppet.json", options, error);
    ASSERT_TRUE(data) << error;
    RectTransform* holder = MakeRect("holder", canvas, {400, 600}, {0, -300});
    auto* graphic = holder->gameObject()->AddComponent<skel::SkeletonGraphic>();
    graphic->Initialize(data);
    // Drawn before an animation is set, so it holds the bones as the JSON places them.
    EXPECT_TRUE(MatchesGolden(Draw(), "skeleton_setup"));

    graphic->animationState()->SetAnimation(0, "wave", false);
    // Time is moved by hand with a single step of 0.5 s. Half way through the one-second keys the
    // arm stands at 45 degrees and the head is 30 units to the right. UpdateMesh comes after
    // Update so that the mesh is built from the new pose.
    graphic->freeze = true;
    graphic->Update(0.5f);
    graphic->UpdateMesh();
    EXPECT_TRUE(MatchesGolden(Draw(), "skeleton_mid"));
}

TEST_F(PictureTest, ParticleBurst) {
    Background({0.05f, 0.05f, 0.1f, 1});
    auto dot = Texture::Create(16, 16, PixelFormat::RGBA32);
    // Alpha is 8 minus the distance from the centre, clamped: full up to 7 texels, 0.5 at 7.5 and
    // nothing from 8 on. That gives a soft rim one texel wide.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            dot->SetPixel(x, y,
                          {1, 1, 1, std::clamp(8.0f - std::hypot(x - 7.5f, y - 7.5f), 0.0f, 1.0f)});
    auto* fx = MakeRect("fx", canvas, {10, 10}, {0, -300})
                   ->gameObject()
                   ->AddComponent<UiParticleEmitter>();
    fx->SetSprite(Whole(dot));
    fx->settings.loop = false;
    fx->settings.duration = 1;
    // With no steady rate, the particles come from the burst of 40 alone.
    fx->settings.rateOverTime = 0;
    fx->settings.bursts = {{0, 40, 1, 0}};
    // Both ends of the range are equal, so the particles, born together, also age together and
    // share one colour in the picture.
    fx->settings.startLifetime = {2, 2};
    // Speed and size are ranges, so the stored picture matches only while the values picked from
    // them repeat from run to run.
    fx->settings.startSpeed = {400, 900};
    fx->settings.startSize = {30, 60};
    fx->settings.spread = 70;
    fx->settings.gravity = {0, -900};
    fx->settings.colorOverLifetime = {{0, {1, 0.9f, 0.3f, 1}}, {1, {1, 0.2f, 0.5f, 0}}};
    StepFrames(30);
    // Checked before the picture, so that a fault in emission or lifetime can be told from a fault
    // in drawing.
    EXPECT_EQ(fx->particleCount(), 40);
    EXPECT_TRUE(MatchesGolden(Draw(), "particles"));
}

}  // namespace
