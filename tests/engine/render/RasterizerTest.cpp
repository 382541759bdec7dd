// The rasteriser on hand-made draw lists: coverage, orientation, blending, clipping,
// scaling, the shaders, and lists or materials it must survive.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/Rasterizer.h"
#include "tests/engine/render/GoldenImage.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace eng;
using render::Rasterizer;

// Draws hand-made DrawLists with the Rasterizer and checks single pixels, pixel counts or whole
// buffers. ListBuilder fills a list: Batch opens a batch, and the quads and triangles added after
// it belong to that batch until the next one. Target makes the picture to draw into, and At and
// CountWhere read it back with y counted from the bottom. Expected values are either worked out by
// hand or taken from a second drawing of the same list by another path: one thread, separate
// triangles, or the scalar kernel.
struct Px {
    int r, g, b, a;
    bool operator==(const Px&) const = default;
};
// Lets gtest print the channels when a comparison fails. It has to be in the same namespace as Px
// to be found.
std::ostream& operator<<(std::ostream& os, const Px& p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

// Pixel (x, y) counted from the bottom left, as the draw list counts.
Px At(const Texture& t, int x, int y) {
    // Rows are stored from the top, so y is turned over: in a picture 48 high, y = 5 is stored row
    // 42. The factor 4 makes this fit for RGBA32 only, and there is no range check on x or y.
    size_t i = (static_cast<size_t>(t.height - 1 - y) * static_cast<size_t>(t.width) +
                static_cast<size_t>(x)) *
               4;
    return {t.pixels[i], t.pixels[i + 1], t.pixels[i + 2], t.pixels[i + 3]};
}

// Vertices, indices and batches only grow, so an index returned by Vertex stays valid for the life
// of the builder and may be shared by several triangles.
struct ListBuilder {
    DrawList list;
    explicit ListBuilder(int w, int h) {
        list.screenWidth = w;
        list.screenHeight = h;
    }
    // The returned reference points into the vector of batches. Finish setting it up before the
    // next call to Batch, which may move the elements.
    DrawBatch& Batch(std::shared_ptr<Material> m = Material::DefaultUI(),
                     std::shared_ptr<Texture> t = nullptr) {
        DrawBatch b;
        b.material = std::move(m);
        b.texture = std::move(t);
        // The batch starts where the indices end now. After one quad, for example, the next batch
        // starts at 6.
        b.firstIndex = static_cast<uint32_t>(list.indices.size());
        list.batches.push_back(b);
        return list.batches.back();
    }
    uint32_t Vertex(Vec2 p, Color32 c, Vec2 uv = {}) {
        DrawVertex v;
        v.position = p;
        v.color = c;
        v.uv0 = {uv.x, uv.y, 0, 0};
        list.vertices.push_back(v);
        return static_cast<uint32_t>(list.vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        list.indices.insert(list.indices.end(), {a, b, c});
        // Adds to the newest batch, so Batch must have been called at least once; with an empty
        // vector back() is undefined.
        list.batches.back().indexCount += 3;
    }
    // Corners from the bottom left, uv 0..1 over the quad.
    void Quad(Rect r, Color32 c, Rect uv = {0, 0, 1, 1}) {
        // The corners go bottom left, top left, top right, bottom right, and the two triangles
        // share the diagonal from a to d. A negative uv width or height mirrors the texture.
        uint32_t a = Vertex({r.x, r.y}, c, {uv.x, uv.y});
        uint32_t b = Vertex({r.x, r.y + r.height}, c, {uv.x, uv.y + uv.height});
        uint32_t d =
            Vertex({r.x + r.width, r.y + r.height}, c, {uv.x + uv.width, uv.y + uv.height});
        uint32_t e = Vertex({r.x + r.width, r.y}, c, {uv.x + uv.width, uv.y});
        Triangle(a, b, d);
        Triangle(d, e, a);
    }
};

std::shared_ptr<Texture> Target(int w, int h) {
    return Texture::Create(w, h, PixelFormat::RGBA32);
}

// Visits the whole picture, so an exact count also catches stray pixels far from the shape.
int CountWhere(const Texture& t, const std::function<bool(Px)>& pred) {
    int n = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) n += pred(At(t, x, y)) ? 1 : 0;
    return n;
}

TEST(RasterizerTest, QuadCoversExactlyItsPixelsFromTheBottomLeft) {
    ListBuilder lb(64, 48);
    lb.Batch();
    lb.Quad({10, 5, 20, 30}, {255, 0, 0, 255});
    auto t = Target(64, 48);
    Rasterizer r;
    r.Draw(lb.list, *t);
    // The count fixes the area and the corner checks below fix its place. The quad runs from 10 up
    // to but not including 30, and from 5 up to but not including 35, so 29 and 34 are the last
    // pixels inside.
    EXPECT_EQ(CountWhere(*t, [](Px p) { return p.r == 255; }), 20 * 30);
    EXPECT_EQ(At(*t, 10, 5), (Px{255, 0, 0, 255}));
    EXPECT_EQ(At(*t, 29, 34), (Px{255, 0, 0, 255}));
    // Pixels just outside keep the opaque black that Draw clears to when no colour is passed.
    EXPECT_EQ(At(*t, 9, 5), (Px{0, 0, 0, 255}));
    EXPECT_EQ(At(*t, 30, 34), (Px{0, 0, 0, 255}));
    EXPECT_EQ(At(*t, 10, 35), (Px{0, 0, 0, 255}));
}

TEST(RasterizerTest, TrianglesSharingEdgesBlendEachPixelOnce) {
    // A translucent fan of triangles around one centre and two quads side by side: any
    // pixel drawn twice or left out shows as a seam.
    ListBuilder lb(100, 100);
    lb.Batch();
    // White at alpha 128 over black gives 128. A pixel covered twice would come to about 192 and
    // one left out would stay 0, so both kinds of mistake can be told apart.
    Color32 c{255, 255, 255, 128};
    // Centre, radius and quad corners are fractional, so the shared edges cut through pixels at
    // many offsets.
    uint32_t centre = lb.Vertex({31.3f, 47.9f}, c);
    const int n = 13;
    std::vector<uint32_t> ring;
    for (int i = 0; i < n; ++i) {
        float a = static_cast<float>(i) * 6.2831853f / n;
        ring.push_back(lb.Vertex({31.3f + 25.7f * std::cos(a), 47.9f + 25.7f * std::sin(a)}, c));
    }
    for (int i = 0; i < n; ++i) lb.Triangle(centre, ring[i], ring[(i + 1) % n]);
    // This quad ends at 60.25 + 13.3 = 73.55, where the next one begins. Column 73 therefore
    // contains the shared edge, and exactly one of the two quads may draw it.
    lb.Quad({60.25f, 10.5f, 13.3f, 70}, c);
    lb.Quad({73.55f, 10.5f, 17.1f, 70}, c);
    auto t = Target(100, 100);
    Rasterizer r;
    r.Draw(lb.list, *t);
    int drawn = CountWhere(*t, [](Px p) { return p.r != 0; });
    int once = CountWhere(*t, [](Px p) { return p.r == 128; });
    // Guards the comparison after it, which would also hold if nothing had been drawn.
    EXPECT_GT(drawn, 1500);
    EXPECT_EQ(drawn, once);
    // The quads leave no gap between them.
    for (int y = 12; y < 80; ++y) ASSERT_EQ(At(*t, 73, y).r, 128) << "row " << y;
}

TEST(RasterizerTest, TextureRowsAreStoredFromTheTop) {
    auto tex = Texture::Create(2, 2, PixelFormat::RGBA32);
    tex->SetPixel(0, 0, {1, 0, 0, 1});  // top left
    tex->SetPixel(1, 0, {0, 1, 0, 1});
    tex->SetPixel(0, 1, {0, 0, 1, 1});  // bottom left
    tex->SetPixel(1, 1, {1, 1, 1, 1});
    ListBuilder lb(20, 20);
    lb.Batch(Material::DefaultUI(), tex);
    lb.Quad({0, 0, 20, 20}, {255, 255, 255, 255});
    auto t = Target(20, 20);
    Rasterizer r;
    r.Draw(lb.list, *t);
    // A texel covers 10 pixels here, with its centre 5 pixels in. The four samples lie nearer to
    // the corners than those centres, where there is nothing to blend with, so the colours are
    // exact.
    EXPECT_EQ(At(*t, 1, 18), (Px{255, 0, 0, 255}));
    EXPECT_EQ(At(*t, 18, 18), (Px{0, 255, 0, 255}));
    EXPECT_EQ(At(*t, 1, 1), (Px{0, 0, 255, 255}));
    EXPECT_EQ(At(*t, 18, 1), (Px{255, 255, 255, 255}));
    // Bilinear in between: the middle of the top edge mixes red and green.
    Px mid = At(*t, 10, 19);
    // Pixel 10 has its centre at 10.5, slightly right of the middle, so the mix is about 115 red
    // to 140 green. The tolerance of 20 allows for that.
    EXPECT_NEAR(mid.r, 128, 20);
    EXPECT_NEAR(mid.g, 128, 20);
}

TEST(RasterizerTest, VertexColourTintsAndAlphaBlendsStraight) {
    // The format stores no alpha, so the texture counts as opaque and the vertex alpha alone
    // decides the blend.
    auto tex = Texture::Create(1, 1, PixelFormat::RGB24);
    tex->SetPixel(0, 0, {1, 0.5f, 1, 1});
    ListBuilder lb(10, 10);
    lb.Batch();
    lb.Quad({0, 0, 10, 10}, {0, 0, 255, 255});
    lb.Batch(Material::DefaultUI(), tex);
    lb.Quad({0, 0, 10, 10}, {255, 255, 0, 64});
    auto t = Target(10, 10);
    Rasterizer r;
    r.Draw(lb.list, *t);
    // src (1, 0.5, 0) at a = 0.25 over (0, 0, 1).
    Px p = At(*t, 5, 5);
    // Red is 255 x 0.25 = 64, green half of that, and blue 255 x 0.75 = 191. The tint has no blue,
    // so the texture's own blue adds nothing.
    EXPECT_NEAR(p.r, 64, 1);
    EXPECT_NEAR(p.g, 32, 1);
    EXPECT_NEAR(p.b, 191, 1);
    EXPECT_EQ(p.a, 255);
}

TEST(RasterizerTest, ClipRectsAndScaling) {
    // A list laid out for 200 x 100 drawn into 100 x 50: everything halves, clips too.
    ListBuilder lb(200, 100);
    DrawBatch& b = lb.Batch();
    b.clipped = true;
    // In target pixels the clip runs from 10 to 40 across and from 10 to 30 up, which gives the 30
    // x 20 pixels counted below.
    b.clipRect = {20, 20, 60, 40};
    lb.Quad({0, 0, 200, 100}, {0, 255, 0, 255});
    auto t = Target(100, 50);
    Rasterizer r;
    r.Draw(lb.list, *t);
    EXPECT_EQ(CountWhere(*t, [](Px p) { return p.g == 255; }), 30 * 20);
    EXPECT_EQ(At(*t, 10, 10).g, 255);
    EXPECT_EQ(At(*t, 39, 29).g, 255);
    EXPECT_EQ(At(*t, 9, 10).g, 0);
    EXPECT_EQ(At(*t, 40, 29).g, 0);
    EXPECT_EQ(At(*t, 39, 30).g, 0);

    // A clip with no area draws nothing.
    lb.list.batches[0].clipRect = {20, 20, 0, 40};
    // Draws into the target that still holds the green picture. A count of zero thus also shows
    // that Draw clears the target first.
    r.Draw(lb.list, *t);
    EXPECT_EQ(CountWhere(*t, [](Px p) { return p.g != 0; }), 0);
}

TEST(RasterizerTest, GreyUsesLumaOfTheTintedColour) {
    struct Case {
        Color32 colour;
        int grey;
    };
    // The weights are 0.299, 0.587 and 0.114: of 255 they give 76, 150 and 29, and together they
    // leave white at 255. A plain average would give 85 for each primary colour.
    const Case cases[] = {{{255, 0, 0, 255}, 76},
                          {{0, 255, 0, 255}, 150},
                          {{0, 0, 255, 255}, 29},
                          {{255, 255, 255, 255}, 255}};
    auto grey = Material::CreateGrey();
    for (const Case& c : cases) {
        ListBuilder lb(4, 4);
        lb.Batch(grey);
        lb.Quad({0, 0, 4, 4}, c.colour);
        auto t = Target(4, 4);
        Rasterizer r;
        r.Draw(lb.list, *t);
        Px p = At(*t, 1, 1);
        EXPECT_NEAR(p.r, c.grey, 1);
        // The channels are compared exactly, since one grey value has to be written to all three.
        EXPECT_EQ(p.r, p.g);
        EXPECT_EQ(p.g, p.b);
    }
}

TEST(RasterizerTest, MaskedWindowIsInCanvasUnitsAroundItsCentre) {
    // A canvas of 400 x 200 units at scale 0.5 on a 200 x 100 screen: its centre is (100, 50).
    ListBuilder lb(200, 100);
    DrawBatch& b = lb.Batch(Material::CreateMaskedWindow({100, 40}, {40, 20}));
    // Maps a canvas point to screen as (0.5x + 100, 0.5y + 50). The window's centre (40, 20) lands
    // on (120, 60), and its 100 x 40 units become 50 x 20 pixels.
    b.canvasToScreen = {0.5f, 0, 0, 0.5f, 100, 50};
    // Black at alpha 153 is 0.6 of darkening. Over the white clear colour this leaves 255 x 0.4 =
    // 102, the value expected outside the window.
    lb.Quad({0, 0, 200, 100}, {0, 0, 0, 153});
    auto t = Target(200, 100);
    Rasterizer r;
    r.Draw(lb.list, *t, {255, 255, 255, 255});
    // The window: canvas x -10..90, y 0..40 -> screen x 95..145, y 50..70.
    EXPECT_EQ(At(*t, 96, 51), (Px{255, 255, 255, 255}));
    EXPECT_EQ(At(*t, 144, 69), (Px{255, 255, 255, 255}));
    EXPECT_EQ(At(*t, 93, 60).r, 102);
    EXPECT_EQ(At(*t, 147, 60).r, 102);
    EXPECT_EQ(At(*t, 120, 72).r, 102);
    EXPECT_EQ(At(*t, 120, 48).r, 102);
    // Counts only pixels left fully white, so a window that is shifted, too large or too small by
    // a pixel row fails.
    EXPECT_EQ(CountWhere(*t, [](Px p) { return p.r == 255; }), 50 * 20);
}

TEST(RasterizerTest, OutlineDrawsAroundTheShapeWithinItsWidth) {
    // A 10 x 10 texture holding an opaque 4 x 4 square; the quad shows texels 2..8 (uv1..uv2)
    // grown by 2 texels on each side, as the outline mesh effect prepares it.
    auto tex = Texture::Create(10, 10, PixelFormat::RGBA32);
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x) tex->SetPixel(x, y, {1, 1, 1, 1});
    ListBuilder lb(100, 100);
    // The width of 2 is in texels of the picture, which is 20 screen pixels here.
    lb.Batch(Material::CreateOutline({1, 0, 0, 1}, 2), tex);
    // 10 screen pixels per texel: the quad covers texels 0..10.
    lb.Quad({0, 0, 100, 100}, {0, 0, 255, 255}, {0, 0, 1, 1});
    // The limits are the same at each vertex, so they stay constant across the quad. 0.2 and 0.8
    // of 10 texels are the 2 and 8 named above.
    for (auto& v : lb.list.vertices) {
        v.uv1 = {0.2f, 0.2f, 0, 0};
        v.uv2 = {0.8f, 0.8f, 0, 0};
    }
    auto t = Target(100, 100);
    Rasterizer r;
    r.Draw(lb.list, *t);
    // The square fills texels 3 to 7, so pixels 30 to 70. Pixel (50, 20) lies about one texel
    // below it and (75, 50) about half a texel to its right, both within the width of 2. Pixel
    // (50, 2) is almost three texels away.
    EXPECT_EQ(At(*t, 50, 50), (Px{0, 0, 255, 255}));  // the shape, in the vertex colour
    EXPECT_EQ(At(*t, 50, 20), (Px{255, 0, 0, 255}));  // just outside it: outline
    EXPECT_EQ(At(*t, 75, 50), (Px{255, 0, 0, 255}));
    EXPECT_EQ(At(*t, 50, 2), (Px{0, 0, 0, 255}));  // beyond the width, and outside uv1..uv2
    EXPECT_EQ(At(*t, 95, 95), (Px{0, 0, 0, 255}));
    EXPECT_TRUE(rendertest::MatchesGolden(*t, "outline"));

    // Width 0: no outline at all.
    lb.list.batches[0].material = Material::CreateOutline({1, 0, 0, 1}, 0);
    r.Draw(lb.list, *t);
    EXPECT_EQ(At(*t, 50, 20), (Px{0, 0, 0, 255}));
    EXPECT_EQ(At(*t, 50, 50), (Px{0, 0, 255, 255}));
}

TEST(RasterizerTest, MaterialsItCannotDrawAreReportedOnceAndDrawAsDefault) {
    struct Case {
        std::shared_ptr<Material> material;
        const char* message;
    };
    auto unknownParam = Material::CreateOutline({1, 1, 1, 1}, 1);
    // The material is valid until this parameter is added, so the extra name alone causes the
    // report.
    unknownParam->SetFloat("_Glow", 2);
    auto unknownShader = std::make_shared<Material>("UI/Sparkle");
    auto wrongKind = Material::CreateMaskedWindow({10, 10}, {0, 0});
    // Stores a single number under a name that the shader expects to be of another kind.
    wrongKind->SetFloat("_Center", 1);
    const Case cases[] = {
        {unknownParam, "unknown parameter \"_Glow\" for shader UI/Outline"},
        {unknownShader, "unknown shader \"UI/Sparkle\""},
        {wrongKind, "parameter \"_Center\" of shader UI/MaskedWindow has the wrong kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        testsupport::LogCapture log;
        ListBuilder lb(8, 8);
        lb.Batch(c.material);
        lb.Quad({0, 0, 8, 8}, {10, 200, 30, 255});
        auto t = Target(8, 8);
        Rasterizer r;
        r.Draw(lb.list, *t);
        // The second draw is needed for the count below: an error logged on every frame would make
        // it 2.
        r.Draw(lb.list, *t);
        // The quad's own colour comes out unchanged, so a material that fails the check loses its
        // effect but its geometry stays visible.
        EXPECT_EQ(At(*t, 4, 4), (Px{10, 200, 30, 255}));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
        std::string error;
        // CheckMaterial must refuse the same materials that Draw reports.
        EXPECT_FALSE(render::CheckMaterial(*c.material, error));
    }
    std::string error;
    // The counterpart: a sound outline material passes, so the refusals above are not simply the
    // answer to everything.
    EXPECT_TRUE(render::CheckMaterial(*Material::CreateOutline({1, 1, 1, 1}, 2), error)) << error;
}

TEST(RasterizerTest, BrokenListsDrawWhatIsSound) {
    ListBuilder lb(16, 16);
    lb.Batch();
    lb.Quad({0, 0, 8, 8}, {255, 0, 0, 255});
    // A triangle naming a vertex that does not exist, one at infinity, one of NaN, and
    // a batch counting past the end of the indices.
    lb.Triangle(0, 1, 999);
    // The vertices at infinity and NaN are pure green, a colour the sound quads do not use. The
    // final count looks for exactly that.
    uint32_t inf = lb.Vertex({std::numeric_limits<float>::infinity(), 0}, {0, 255, 0, 255});
    uint32_t nan = lb.Vertex({std::nanf(""), 3}, {0, 255, 0, 255});
    lb.Triangle(0, inf, 2);
    lb.Triangle(0, nan, 2);
    // The texture has neither width nor height, so there is no texel to sample and dividing by its
    // size would fail.
    lb.Batch(Material::DefaultUI(), Texture::Create(0, 0, PixelFormat::RGBA32));
    lb.Quad({8, 8, 8, 8}, {0, 0, 255, 255});
    // The 30 extra indices first run over the 6 of the quad added below and then 24 places past
    // the end of the list. The reader must stop at the real end.
    lb.list.batches.back().indexCount += 30;
    // A huge but finite quad still covers the screen.
    lb.Batch();
    // The right edge is finite but far beyond the range of int, so it has to be limited to the
    // target before it becomes a pixel column.
    lb.Quad({8, 0, 1e12f, 4}, {255, 255, 0, 255});
    auto t = Target(16, 16);
    Rasterizer r;
    r.Draw(lb.list, *t);
    EXPECT_EQ(At(*t, 2, 6), (Px{255, 0, 0, 255}));
    EXPECT_EQ(At(*t, 12, 12), (Px{0, 0, 0, 255}));  // an empty texture draws nothing
    EXPECT_EQ(At(*t, 15, 2), (Px{255, 255, 0, 255}));
    // Yellow has green at 255 too, so the condition on red leaves the sound quad out of the count.
    EXPECT_EQ(CountWhere(*t, [](Px p) { return p.g == 255 && p.r == 0; }), 0);
}

// A texture whose neighbouring texels differ, so a misplaced sample shows.
std::shared_ptr<Texture> Checks(int w, int h) {
    auto t = Texture::Create(w, h, PixelFormat::RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            // Colour channels stay at 40 or more, so a drawn texel cannot be mistaken for the
            // black clear colour when coverage is judged by colour. Column 0 is half transparent,
            // so that alpha gets interpolated as well.
            t->pixels[i] = static_cast<uint8_t>(40 + (x * 53 + y * 31) % 200);
            t->pixels[i + 1] = static_cast<uint8_t>((x + y) % 2 ? 230 : 60);
            t->pixels[i + 2] = static_cast<uint8_t>(40 + y * 200 / h);
            t->pixels[i + 3] = static_cast<uint8_t>(x == 0 ? 128 : 255);
        }
    return t;
}

TEST(RasterizerTest, ThreadsChangeNoByte) {
    ListBuilder lb(300, 500);
    lb.Batch();
    // The quads overlap and are translucent, so the result depends on the order of blending.
    // Threads that finish in a different order must still blend in list order.
    for (int i = 0; i < 60; ++i) {
        float x = static_cast<float>((i * 37) % 280), y = static_cast<float>((i * 53) % 480);
        lb.Quad({x, y, 45.5f, 33.25f},
                {static_cast<uint8_t>(i * 4), 128, static_cast<uint8_t>(255 - i * 4), 140});
    }
    lb.Batch(Material::DefaultUI(), Checks(9, 7));
    for (int i = 0; i < 20; ++i)
        lb.Quad({static_cast<float>(i * 13), static_cast<float>(i * 23), 70.25f, 90.5f},
                {255, 255, 255, static_cast<uint8_t>(i % 2 ? 255 : 200)});
    auto one = Target(300, 500), many = Target(300, 500);
    Rasterizer a, b;
    // One thread gives the reference; seven do not divide the 500 rows evenly.
    a.SetThreads(1);
    b.SetThreads(7);
    a.Draw(lb.list, *one);
    b.Draw(lb.list, *many);
    EXPECT_EQ(one->pixels, many->pixels);
    EXPECT_EQ(a.stats().pixels, b.stats().pixels);
    // 60 plain and 20 textured quads make 80, at two triangles each. Work split between threads
    // must not count a triangle twice.
    EXPECT_EQ(a.stats().triangles, 160u);
    // The same threads draw the next frame.
    b.Draw(lb.list, *many);
    // Repeating the draw shows that threads kept from the first frame leave nothing behind in the
    // second.
    EXPECT_EQ(one->pixels, many->pixels);
}

// A screen-aligned textured quad is drawn as one rectangle; the same two triangles in
// batches of their own are drawn one by one. Both must cover the same pixels and agree to
// within one step.
TEST(RasterizerTest, TexturedQuadsDrawAsTheirTrianglesDo) {
    struct Case {
        const char* name;
        Rect quad, uv;
        Color32 colour;
        int material;  // 0 default, 1 grey, 2 masked window
        bool clip;
        int targetW, targetH;  // the list is 120 x 90
    };
    // Each case changes what the rectangle path has to work out for itself: fractional corners, uv
    // steps that are small, large or negative, samples beyond the edge, clipping, and scaling to a
    // target of another shape.
    const Case cases[] = {
        {"magnified, fractional corners",
         {10.3f, 7.6f, 80.45f, 61.2f},
         {0, 0, 1, 1},
         {255, 255, 255, 255},
         0,
         false,
         120,
         90},
        {"minified, tinted, translucent",
         {2.5f, 3.25f, 20.5f, 11.75f},
         {0, 0, 1, 1},
         {200, 120, 90, 170},
         0,
         false,
         120,
         90},
        {"part of the texture, mirrored",
         {20, 10, 63.7f, 44.1f},
         {0.8f, 0.9f, -0.6f, -0.7f},
         {255, 255, 255, 255},
         0,
         false,
         120,
         90},
        {"past the texture's edges",
         {5, 5, 100, 70},
         {-0.3f, -0.2f, 1.6f, 1.5f},
         {255, 255, 255, 255},
         0,
         false,
         120,
         90},
        {"grey", {10, 10, 57.3f, 40.1f}, {0, 0, 1, 1}, {255, 230, 200, 255}, 1, false, 120, 90},
        {"masked window", {0, 0, 120, 90}, {0, 0, 1, 1}, {255, 255, 255, 200}, 2, false, 120, 90},
        {"clipped",
         {4.4f, 6.6f, 100.2f, 70.3f},
         {0, 0, 1, 1},
         {255, 255, 255, 255},
         0,
         true,
         120,
         90},
        {"scaled to the target",
         {10.3f, 7.6f, 80.45f, 61.2f},
         {0, 0, 1, 1},
         {255, 255, 255, 255},
         0,
         false,
         173,
         61},
        {"a texel a pixel", {16, 16, 9, 7}, {0, 0, 1, 1}, {255, 255, 255, 255}, 0, false, 120, 90},
    };
    auto texture = Checks(9, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Material> material = c.material == 1 ? Material::CreateGrey()
                                             : c.material == 2
                                                 ? Material::CreateMaskedWindow({50, 30}, {-10, 5})
                                                 : Material::DefaultUI();
        auto batch = [&](ListBuilder& lb) {
            DrawBatch& b = lb.Batch(material, texture);
            // Puts the canvas origin in the middle of the 120 x 90 list. The masked window of 50 x
            // 30 around (-10, 5) then covers x 25 to 75 and y 35 to 65.
            b.canvasToScreen = {1, 0, 0, 1, 60, 45};
            b.clipped = c.clip;
            // The clip edges are fractional, so both paths must also round them to the same
            // pixels.
            b.clipRect = {13.5f, 9.2f, 70, 50};
        };
        ListBuilder whole(120, 90), halves(120, 90);
        batch(whole);
        whole.Quad(c.quad, c.colour, c.uv);
        batch(halves);
        halves.Quad(c.quad, c.colour, c.uv);
        // The second triangle in a batch of its own.
        batch(halves);
        // The quad's six indices stay as they are and only the batch ranges change: indices 0 to 2
        // go to the first batch and 3 to 5 to the second. Batch had set the second one to start at
        // 6 with nothing in it.
        halves.list.batches[0].indexCount = 3;
        halves.list.batches[1].firstIndex = 3;
        halves.list.batches[1].indexCount = 3;

        auto a = Target(c.targetW, c.targetH), b = Target(c.targetW, c.targetH);
        Rasterizer r;
        r.Draw(whole.list, *a, {0, 0, 0, 255});
        // Read now because the next Draw replaces the counts.
        uint64_t wholePixels = r.stats().pixels;
        r.Draw(halves.list, *b, {0, 0, 0, 255});
        EXPECT_EQ(wholePixels, r.stats().pixels);
        int worst = 0, coverage = 0, drawn = 0;
        for (size_t i = 0; i < a->pixels.size(); i += 4) {
            bool inA = a->pixels[i] || a->pixels[i + 1] || a->pixels[i + 2];
            bool inB = b->pixels[i] || b->pixels[i + 1] || b->pixels[i + 2];
            // Coverage must agree exactly. Colours may differ by one step, since the two paths
            // interpolate the uvs differently.
            coverage += inA != inB;
            drawn += inA;
            for (size_t k = 0; k < 4; ++k)
                worst = std::max(worst, std::abs(a->pixels[i + k] - b->pixels[i + k]));
        }
        // Two empty pictures would agree perfectly, so some minimum has to be drawn.
        EXPECT_GT(drawn, 40);
        EXPECT_EQ(coverage, 0);
        EXPECT_LE(worst, 1);
    }
}

}  // namespace

namespace {

// Texels that all differ, alpha included, so a texel or weight taken wrong shows.
std::shared_ptr<Texture> Noise(int w, int h, uint32_t seed) {
    auto t = Texture::Create(w, h, PixelFormat::RGBA32);
    // The fixed seed makes the noise the same on each run, so a failing case can be repeated.
    uint32_t s = seed;
    for (uint8_t& b : t->pixels) {
        // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies on. The
        // top byte is used because the low bits of such a sequence repeat after few steps.
        s = s * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(s >> 24);
    }
    return t;
}

// A quad through its four corners (from the bottom left, counter-clockwise) and their uvs.
void Corners(ListBuilder& lb, const Vec2 (&p)[4], Color32 c, Rect uv) {
    // Unlike Quad, this goes round counter-clockwise and takes free corner points. The two
    // triangles again share the diagonal from the first corner to the third.
    uint32_t a = lb.Vertex(p[0], c, {uv.x, uv.y});
    uint32_t b = lb.Vertex(p[1], c, {uv.x + uv.width, uv.y});
    uint32_t d = lb.Vertex(p[2], c, {uv.x + uv.width, uv.y + uv.height});
    uint32_t e = lb.Vertex(p[3], c, {uv.x, uv.y + uv.height});
    lb.Triangle(a, b, d);
    lb.Triangle(d, e, a);
}

}  // namespace

// Turned, sheared and skinned quads take the SIMD kernels; each must give the bytes of the
// scalar reference everywhere, the quads' edges included.
TEST(RasterizerTest, TransformedQuadsDrawAsTheReferenceDoes) {
    struct Case {
        const char* name;
        float degrees, scale;  // of a 40 x 30 texel quad
        Vec2 centre;
        float shear;  // skinned pieces: a bone's scale along one axis only
        Rect uv;
        Color32 colour;
        int material;  // 0 default, 1 grey
        Vec2 texture;
        bool clearBands = false;  // a checkerboard of wholly clear squares, as in a sunburst
    };
    // The cases cover slopes from nearly level to a quarter turn, quads partly off the target, and
    // textures where a sample has no second row to blend with. The clear-square cases use larger
    // textures, where whole stretches of a row can be transparent.
    const Case cases[] = {
        {"a degree", 1, 1, {80, 60}, 0, {0, 0, 1, 1}, {255, 255, 255, 255}, 0, {40, 30}},
        {"fifteen, magnified",
         15,
         1.7f,
         {81.3f, 59.6f},
         0,
         {0, 0, 1, 1},
         {255, 255, 255, 255},
         0,
         {40, 30}},
        {"45, minified, tinted",
         45,
         0.5f,
         {40.5f, 30.25f},
         0,
         {0, 0, 1, 1},
         {200, 120, 90, 170},
         0,
         {40, 30}},
        {"a quarter turn",
         90,
         1,
         {79.5f, 60.5f},
         0,
         {0, 0, 1, 1},
         {255, 255, 255, 255},
         0,
         {40, 30}},
        {"137, three times, off the target",
         137,
         3,
         {150, 20},
         0,
         {0, 0, 1, 1},
         {255, 255, 255, 255},
         0,
         {40, 30}},
        {"sheared like a skinned piece",
         33,
         1.2f,
         {75, 62},
         0.6f,
         {0, 0, 1, 1},
         {255, 230, 210, 255},
         0,
         {40, 30}},
        {"mirrored part of the texture",
         200,
         1.3f,
         {83, 57},
         0,
         {0.8f, 0.9f, -0.6f, -0.7f},
         {255, 255, 255, 255},
         0,
         {40, 30}},
        {"past the texture's edges",
         290,
         1.1f,
         {78, 61},
         -0.3f,
         {-0.3f, -0.2f, 1.6f, 1.5f},
         {255, 255, 255, 200},
         0,
         {40, 30}},
        {"grey", 61, 1.4f, {80, 60}, 0, {0, 0, 1, 1}, {255, 200, 160, 230}, 1, {40, 30}},
        {"a texture two texels wide",
         23,
         1,
         {80, 60},
         0,
         {0, 0, 1, 1},
         {255, 255, 255, 255},
         0,
         {2, 30}},
        {"a texture one texel high",
         23,
         1,
         {80, 60},
         0,
         {0, 0, 1, 1},
         {255, 255, 255, 255},
         0,
         {40, 1}},
        {"a large texture minified",
         7,
         0.5f,
         {80, 60},
         0,
         {0, 0, 1, 1},
         {255, 255, 255, 255},
         0,
         {300, 200}},
        {"clear squares, magnified",
         3,
         3,
         {80, 60},
         0,
         {0.05f, 0.05f, 0.15f, 0.15f},
         {255, 255, 255, 255},
         0,
         {160, 160},
         true},
        {"clear squares, minified",
         31,
         2.5f,
         {80, 60},
         0,
         {-0.1f, -0.1f, 1.2f, 1.2f},
         {255, 255, 255, 255},
         0,
         {160, 160},
         true},
        {"clear squares, mirrored and tinted",
         137,
         2.2f,
         {77, 63},
         0.2f,
         {1, 1, -1, -1},
         {120, 255, 200, 180},
         0,
         {170, 150},
         true},
    };
    // SSE2 is tested without asking; AVX2 only where the processor has it, since running it
    // elsewhere would crash the test.
    std::vector<render::SampleKernel> kernels = {render::SampleKernel::Sse2};
    if (render::KernelSupported(render::SampleKernel::Avx2))
        kernels.push_back(render::SampleKernel::Avx2);
    auto background = Noise(16, 16, 99);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto texture = Noise(static_cast<int>(c.texture.x), static_cast<int>(c.texture.y), 7);
        // Sets only the alpha to zero, in blocks of 16 x 24 texels. The colours beneath stay
        // noisy, so a kernel that lets a clear texel's colour through is noticed.
        if (c.clearBands)
            for (int y = 0; y < texture->height; ++y)
                for (int x = 0; x < texture->width; ++x)
                    if ((x / 16 + y / 24) % 2 == 0)
                        texture
                            ->pixels[(static_cast<size_t>(y) * static_cast<size_t>(texture->width) +
                                      static_cast<size_t>(x)) *
                                         4 +
                                     3] = 0;
        ListBuilder lb(160, 120);
        // A busy, translucent background so every blend reads what lies under it.
        lb.Batch(Material::DefaultUI(), background);
        lb.Quad({0, 0, 160, 120}, {255, 255, 255, 255});
        lb.Batch(c.material == 1 ? Material::CreateGrey() : Material::DefaultUI(), texture);
        const float rad = c.degrees * 3.14159265f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
        // Half extents in texels of the bigger case texture: the quad's size stays put.
        const float hw = 20 * c.scale, hh = 15 * c.scale;
        Vec2 p[4];
        const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        for (int i = 0; i < 4; ++i) {
            // The shear is applied before the turn and shifts x in proportion to y. In the skinned
            // case the half height is 15 x 1.2 = 18, so the top edge moves by 0.6 x 18 = 10.8
            // pixels along the quad's own axis.
            Vec2 l{local[i].x + c.shear * local[i].y, local[i].y};
            p[i] = {c.centre.x + l.x * cs - l.y * sn, c.centre.y + l.x * sn + l.y * cs};
        }
        Corners(lb, p, c.colour, c.uv);

        auto reference = Target(160, 120);
        Rasterizer r;
        r.SetSampleKernel(render::SampleKernel::Scalar);
        // If the requested kernel were silently replaced, the comparison below could end up
        // testing a kernel against itself.
        ASSERT_EQ(r.sampleKernel(), render::SampleKernel::Scalar);
        r.Draw(lb.list, *reference);
        const uint64_t pixels = r.stats().pixels;
        // The background quad alone accounts for 160 x 120 pixels. More than that means the turned
        // quad was drawn too, with at least 100 pixels in view.
        EXPECT_GT(pixels, 160u * 120u + 100u);
        for (render::SampleKernel k : kernels) {
            SCOPED_TRACE(k == render::SampleKernel::Avx2 ? "avx2" : "sse2");
            auto t = Target(160, 120);
            r.SetSampleKernel(k);
            ASSERT_EQ(r.sampleKernel(), k);
            r.Draw(lb.list, *t);
            // The count includes pixels whose colour happens not to change, so it catches
            // differences in coverage that the byte comparison cannot see.
            EXPECT_EQ(r.stats().pixels, pixels);
            int worst = 0, differ = 0;
            for (size_t i = 0; i < t->pixels.size(); ++i) {
                int d = std::abs(t->pixels[i] - reference->pixels[i]);
                // The largest step is recorded beside the number of differing bytes, so a failure
                // tells a rounding slip from a misplaced sample.
                worst = std::max(worst, d);
                differ += d != 0;
            }
            EXPECT_LE(worst, 1);
            // The kernels round as the reference does, so in fact no byte moves.
            EXPECT_EQ(differ, 0);
        }
        // Against the float per-pixel path: the same coverage, and weights that round
        // apart by a 256th at most.
        auto perPixel = Target(160, 120);
        r.SetSampleKernel(render::SampleKernel::PerPixel);
        r.Draw(lb.list, *perPixel);
        EXPECT_EQ(r.stats().pixels, pixels);
        int worst = 0;
        for (size_t i = 0; i < perPixel->pixels.size(); ++i)
            worst = std::max(worst, std::abs(perPixel->pixels[i] - reference->pixels[i]));
        // A weight that is off by a 256th moves a channel slightly, and blending rounds once more,
        // so two steps are allowed here where the kernels get none.
        EXPECT_LE(worst, 2);
    }
}

TEST(RasterizerTest, BestKernelIsOneThisProcessorRuns) {
    const render::SampleKernel best = render::ResolveKernel(render::SampleKernel::Best);
    // Best is a request, not a kernel, so it must be resolved to a real one. Scalar serves as the
    // reference and must not be the choice either.
    EXPECT_NE(best, render::SampleKernel::Best);
    EXPECT_NE(best, render::SampleKernel::Scalar);
    EXPECT_TRUE(render::KernelSupported(best));
    // A new Rasterizer uses the resolved kernel without being told to.
    EXPECT_EQ(Rasterizer().sampleKernel(), best);
    // The fallback from AVX2 to SSE2 can only be seen on a processor that lacks AVX2; elsewhere
    // this part is passed over.
    if (!render::KernelSupported(render::SampleKernel::Avx2)) {
        EXPECT_EQ(render::ResolveKernel(render::SampleKernel::Avx2), render::SampleKernel::Sse2);
    }
}

// Several large turned pictures in one frame each keep their own clear map, drawn on
// threads, and again the next frame once one of them has changed.
TEST(RasterizerTest, ClearMapsOfManyTexturesInOneFrame) {
    ListBuilder lb(160, 120);
    std::vector<std::shared_ptr<Texture>> textures;
    for (int k = 0; k < 5; ++k) {
        // The widths run from 130 to 158 and are all different, so a map read with another
        // texture's row length goes wrong visibly.
        auto t = Noise(130 + k * 7, 140, static_cast<uint32_t>(k + 1));
        for (int y = 0; y < t->height; ++y)
            for (int x = 0; x < t->width; ++x)
                if ((x / 16 + y / 16 + k) % 2 == 0)
                    t->pixels[(static_cast<size_t>(y) * static_cast<size_t>(t->width) +
                               static_cast<size_t>(x)) *
                                  4 +
                              3] = 0;
        textures.push_back(t);
        lb.Batch(Material::DefaultUI(), t);
        const float a = 0.3f + static_cast<float>(k) * 0.7f, c = std::cos(a), s = std::sin(a);
        // The centres are 25 pixels apart and the quads 80 wide, so the pictures overlap and one
        // row of the target needs several maps.
        const Vec2 centre{30.0f + static_cast<float>(k) * 25.0f, 60};
        Vec2 p[4];
        const Vec2 local[4] = {{-40, -40}, {40, -40}, {40, 40}, {-40, 40}};
        for (int i = 0; i < 4; ++i)
            p[i] = {centre.x + local[i].x * c - local[i].y * s,
                    centre.y + local[i].x * s + local[i].y * c};
        Corners(lb, p, {255, 255, 255, 255}, {0, 0, 1, 1});
    }
    // Both rasterisers live through the two frames, so anything kept from the first is still there
    // in the second. The fast one stays on its default kernel.
    Rasterizer reference, fast;
    reference.SetSampleKernel(render::SampleKernel::Scalar);
    fast.SetThreads(4);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        auto a = Target(160, 120), b = Target(160, 120);
        reference.Draw(lb.list, *a);
        fast.Draw(lb.list, *b);
        // The scalar reference is drawn afresh each frame, so in the second one a stale map shows
        // up as squares missing from the changed texture.
        EXPECT_EQ(a->pixels, b->pixels);
        // A texture drawn into since: its old map must not be used.
        std::fill(textures[2]->pixels.begin(), textures[2]->pixels.end(), uint8_t{200});
        // The bytes were written straight into the pixel buffer, so the revision has to be raised
        // by hand to mark the change. The texture is now filled throughout, alpha included, where
        // its old map still has clear squares.
        ++textures[2]->revision;
    }
}
