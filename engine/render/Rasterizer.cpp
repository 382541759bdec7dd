#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// AVX2 kernels are built beside the baseline ones and chosen when the processor has it.
#if defined(__x86_64__) && defined(__GNUC__)
#define GAME_RASTER_AVX2 1
#include <immintrin.h>
#endif

#include "engine/log/Log.h"

namespace eng::render {
namespace {

enum class Shade : uint8_t { Default, Grey, Outline, MaskedWindow };

constexpr int kSubBits = 8;
constexpr int64_t kSub = int64_t{1} << kSubBits;
constexpr int64_t kHalf = kSub / 2;
// Far enough off screen for any sane mesh, small enough that edge products stay in 64 bits.
constexpr float kMaxCoord = static_cast<float>(1 << 21);

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

float ClampCoord(float v, float lo, float hi) {
    return v >= lo ? (v <= hi ? v : hi) : lo;
}

// x * y / 255, rounded, for bytes.
inline int Mul255(int x, int y) {
    int t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Two 8-bit lanes at a time (red and blue, green and alpha): a + (b - a) * f / 256.
inline uint32_t Lerp32(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t nf = 256 - f;
    uint32_t rb =
        ((((a & 0x00FF00FFu) * nf + (b & 0x00FF00FFu) * f) + 0x00800080u) >> 8) & 0x00FF00FFu;
    uint32_t ga =
        (((((a >> 8) & 0x00FF00FFu) * nf + ((b >> 8) & 0x00FF00FFu) * f) + 0x00800080u) >> 8) &
        0x00FF00FFu;
    return rb | (ga << 8);
}

// Where a large RGBA32 texture is wholly clear, in blocks of 8 x 8 texels: a summed-area
// table of the blocks that hold a texel with some alpha. Turned pictures skip sampling
// where every texel a run reads is clear (its pixels would leave the target as it is).
struct ClearMap {
    static constexpr int kShift = 3;
    int bw = 0, bh = 0;
    std::vector<uint32_t> sum;  // (bw + 1) x (bh + 1), from the top left
    // Blocks clear together with their eight neighbours: every texel within eight of one
    // of their texels is clear. One byte a block, for the runs that move a texel a pixel
    // or less.
    std::vector<uint8_t> calm;

    static ClearMap Of(const Texture& t) {
        ClearMap m;
        m.bw = (t.width + 7) >> kShift;
        m.bh = (t.height + 7) >> kShift;
        std::vector<uint8_t> used(static_cast<size_t>(m.bw) * static_cast<size_t>(m.bh), 0);
        const uint8_t* p = t.pixels.data();
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x, p += 4)
                if (p[3])
                    used[static_cast<size_t>(y >> kShift) * static_cast<size_t>(m.bw) +
                         static_cast<size_t>(x >> kShift)] = 1;
        const size_t stride = static_cast<size_t>(m.bw) + 1;
        m.sum.assign(stride * (static_cast<size_t>(m.bh) + 1), 0);
        for (int by = 0; by < m.bh; ++by)
            for (int bx = 0; bx < m.bw; ++bx) {
                const size_t at =
                    (static_cast<size_t>(by) + 1) * stride + static_cast<size_t>(bx) + 1;
                m.sum[at] = used[static_cast<size_t>(by) * static_cast<size_t>(m.bw) +
                                 static_cast<size_t>(bx)] +
                            m.sum[at - 1] + m.sum[at - stride] - m.sum[at - stride - 1];
            }
        m.calm.assign(used.size(), 0);
        for (int by = 0; by < m.bh; ++by)
            for (int bx = 0; bx < m.bw; ++bx)
                m.calm[static_cast<size_t>(by) * static_cast<size_t>(m.bw) +
                       static_cast<size_t>(bx)] =
                    m.Blocks(std::max(0, bx - 1), std::max(0, by - 1), std::min(m.bw - 1, bx + 1),
                             std::min(m.bh - 1, by + 1)) == 0;
        return m;
    }
    // Blocks with some alpha among blocks [bx0, bx1] x [by0, by1].
    uint32_t Blocks(int bx0, int by0, int bx1, int by1) const {
        const size_t stride = static_cast<size_t>(bw) + 1;
        const size_t x0 = static_cast<size_t>(bx0), x1 = static_cast<size_t>(bx1) + 1;
        const size_t y0 = static_cast<size_t>(by0), y1 = static_cast<size_t>(by1) + 1;
        return sum[y1 * stride + x1] - sum[y0 * stride + x1] - sum[y1 * stride + x0] +
               sum[y0 * stride + x0];
    }
    // Whether texels [x0, x1] x [y0, y1] (within the texture) are all clear.
    bool Clear(int x0, int y0, int x1, int y1) const {
        return Blocks(x0 >> kShift, y0 >> kShift, x1 >> kShift, y1 >> kShift) == 0;
    }
    // Whether every texel within eight of texel (x, y) is clear.
    bool Calm(int x, int y) const {
        return calm[static_cast<size_t>(y >> kShift) * static_cast<size_t>(bw) +
                    static_cast<size_t>(x >> kShift)] != 0;
    }
};

// Textures smaller than this are sampled whole.
constexpr int kClearMapTexels = 128 * 128;

struct Sampler {
    const uint8_t* px = nullptr;
    int w = 0, h = 0, bpp = 4;
    float fw = 0, fh = 0;
    const ClearMap* clear = nullptr;  // large RGBA32 textures only

    static Sampler Of(const Texture* t) {
        Sampler s;
        if (!t || t->width <= 0 || t->height <= 0) return s;
        size_t need = static_cast<size_t>(t->width) * static_cast<size_t>(t->height) *
                      static_cast<size_t>(t->BytesPerPixel());
        if (t->pixels.size() < need) return s;
        s.px = t->pixels.data();
        s.w = t->width;
        s.h = t->height;
        s.fw = static_cast<float>(s.w);
        s.fh = static_cast<float>(s.h);
        s.bpp = t->BytesPerPixel();
        return s;
    }
    bool valid() const { return px != nullptr; }

    // Bilinear with 8-bit weights, clamped at the edges; uv origin at the bottom left.
    // Channels 0..255.
    [[gnu::always_inline]] inline void Sample(float u, float v, int out[4]) const {
        float x = ClampCoord(u * fw - 0.5f, -1.0f, fw);
        float y = ClampCoord((1.0f - v) * fh - 0.5f, -1.0f, fh);
        // x >= -1, so truncating x + 1 floors it.
        int xi = static_cast<int>(x + 1.0f) - 1, yi = static_cast<int>(y + 1.0f) - 1;
        uint32_t fx = static_cast<uint32_t>((x - static_cast<float>(xi)) * 256.0f);
        uint32_t fy = static_cast<uint32_t>((y - static_cast<float>(yi)) * 256.0f);
        int x0 = xi, x1 = xi + 1, y0 = yi, y1 = yi + 1;
        if (xi < 0 || xi + 1 >= w) {
            x0 = std::clamp(x0, 0, w - 1);
            x1 = std::clamp(x1, 0, w - 1);
        }
        if (yi < 0 || yi + 1 >= h) {
            y0 = std::clamp(y0, 0, h - 1);
            y1 = std::clamp(y1, 0, h - 1);
        }
        size_t row0 = static_cast<size_t>(y0) * static_cast<size_t>(w),
               row1 = static_cast<size_t>(y1) * static_cast<size_t>(w);
        if (bpp == 4) {
            uint32_t a = Load32(px + (row0 + static_cast<size_t>(x0)) * 4);
            uint32_t b = Load32(px + (row0 + static_cast<size_t>(x1)) * 4);
            uint32_t c = Load32(px + (row1 + static_cast<size_t>(x0)) * 4);
            uint32_t d = Load32(px + (row1 + static_cast<size_t>(x1)) * 4);
            uint32_t t = Lerp32(Lerp32(a, b, fx), Lerp32(c, d, fx), fy);
            out[0] = static_cast<int>(t & 0xFF);
            out[1] = static_cast<int>((t >> 8) & 0xFF);
            out[2] = static_cast<int>((t >> 16) & 0xFF);
            out[3] = static_cast<int>(t >> 24);
            return;
        }
        const uint8_t* a = px + (row0 + static_cast<size_t>(x0)) * 3;
        const uint8_t* b = px + (row0 + static_cast<size_t>(x1)) * 3;
        const uint8_t* c = px + (row1 + static_cast<size_t>(x0)) * 3;
        const uint8_t* d = px + (row1 + static_cast<size_t>(x1)) * 3;
        int ifx = 256 - static_cast<int>(fx), ify = 256 - static_cast<int>(fy);
        for (int i = 0; i < 3; ++i) {
            int top = a[i] * ifx + b[i] * static_cast<int>(fx),
                bottom = c[i] * ifx + d[i] * static_cast<int>(fx);
            out[i] = (top * ify + bottom * static_cast<int>(fy) + 32768) >> 16;
        }
        out[3] = 255;
    }
    int Alpha(float u, float v) const {
        if (bpp != 4) return 255;
        int rgba[4];
        Sample(u, v, rgba);
        return rgba[3];
    }
};

struct BatchSetup {
    Shade shade = Shade::Default;
    bool white = true;  // no texture: sample opaque white
    bool skip = false;  // nothing to draw (an empty texture, a clip with no area)
    Sampler tex;
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // target pixels, half-open
    Color outline;
    bool outlineOn = false;
    // Target pixel centre -> canvas units, for the masked window.
    Affine2D pixelToCanvas;
    float centerX = 0, centerY = 0, halfW = 0, halfH = 0;
    Sampler mask;
    uint32_t firstIndex = 0, indexCount = 0;
    SampleKernel kernel = SampleKernel::Sse2;
};

struct Frame {
    const DrawList* list;
    const std::vector<BatchSetup>* setups;
    Texture* target;
    float sx, sy;
    float screenH;
};

struct Vert {
    int64_t x, y;
    const DrawVertex* src;
};

// Directions of the outline's neighbourhood search.
struct Ring {
    float c[16], s[16];
    Ring() {
        for (int i = 0; i < 16; ++i) {
            double a = i * 3.14159265358979323846 / 8;
            c[i] = static_cast<float>(std::cos(a));
            s[i] = static_cast<float>(std::sin(a));
        }
    }
};
const Ring& Directions() {
    static const Ring r;
    return r;
}

// Straight alpha: src * a + dst * (1 - a), channels 0..255.
inline void Blend(uint8_t* d, int r, int g, int b, int a) {
    if (a >= 255) {
        d[0] = static_cast<uint8_t>(r);
        d[1] = static_cast<uint8_t>(g);
        d[2] = static_cast<uint8_t>(b);
        d[3] = 255;
        return;
    }
    int ia = 255 - a;
    d[0] = static_cast<uint8_t>(Mul255(r, a) + Mul255(d[0], ia));
    d[1] = static_cast<uint8_t>(Mul255(g, a) + Mul255(d[1], ia));
    d[2] = static_cast<uint8_t>(Mul255(b, a) + Mul255(d[2], ia));
    d[3] = static_cast<uint8_t>(a + Mul255(d[3], ia));
}

inline int ToByte(float v) {
    v = v * 255.0f + 0.5f;
    return v >= 255.0f ? 255 : (v <= 0.0f ? 0 : static_cast<int>(v));
}

// What one triangle interpolates, as weights of vertices 1 and 2 over vertex 0.
struct Interp {
    int c0[4];  // vertex 0's colour, 0..255
    float dc1[4], dc2[4];
    bool flat;  // one colour for the whole triangle
    float u0, du1, du2, v0, dv1, dv2;
    // The outline: the shape's own uv rectangle and the outline's reach in uv.
    float r0u, r0v, r1u, r1v, ru, rv;
};

// Every pixel from its own weights in floating point: the outline, vertex-colour gradients,
// masks with a texture and rotated windows, all rare.
template <Shade S, bool kTextured, bool kFlat>
void ShadeSpan(const BatchSetup& bs, const Interp& in, uint8_t* row, int64_t lo, int64_t hi,
               double l1, double l2, double dl1, double dl2, int64_t py) {
    for (int64_t px = lo; px <= hi; ++px, l1 += dl1, l2 += dl2) {
        float f1 = static_cast<float>(l1), f2 = static_cast<float>(l2);
        int r, g, b, a;
        if constexpr (kFlat) {
            r = in.c0[0], g = in.c0[1], b = in.c0[2], a = in.c0[3];
        } else {
            r = ToByte((in.c0[0] + f1 * in.dc1[0] + f2 * in.dc2[0]) * (1.0f / 255.0f));
            g = ToByte((in.c0[1] + f1 * in.dc1[1] + f2 * in.dc2[1]) * (1.0f / 255.0f));
            b = ToByte((in.c0[2] + f1 * in.dc1[2] + f2 * in.dc2[2]) * (1.0f / 255.0f));
            a = ToByte((in.c0[3] + f1 * in.dc1[3] + f2 * in.dc2[3]) * (1.0f / 255.0f));
        }
        float u = 0, v = 0;
        if constexpr (kTextured || S == Shade::Outline) {
            u = in.u0 + f1 * in.du1 + f2 * in.du2;
            v = in.v0 + f1 * in.dv1 + f2 * in.dv2;
        }
        if constexpr (S == Shade::Outline) {
            // The shape (inside its own rectangle) over an outline wherever the shape lies
            // within reach.
            auto shapeAlpha = [&](float su, float sv) -> int {
                if (su < in.r0u || su > in.r1u || sv < in.r0v || sv > in.r1v) return 0;
                return kTextured ? bs.tex.Alpha(su, sv) : 255;
            };
            int t[4] = {255, 255, 255, 255};
            if (u < in.r0u || u > in.r1u || v < in.r0v || v > in.r1v)
                t[3] = 0;
            else if constexpr (kTextured)
                bs.tex.Sample(u, v, t);
            int cover = t[3];
            if (in.ru > 0 || in.rv > 0) {
                const Ring& ring = Directions();
                for (int i = 0; i < 16 && cover < 255; ++i) {
                    cover =
                        std::max(cover, shapeAlpha(u + in.ru * ring.c[i], v + in.rv * ring.s[i]));
                    if (i % 2 == 0 && cover < 255)
                        cover = std::max(cover, shapeAlpha(u + 0.5f * in.ru * ring.c[i],
                                                           v + 0.5f * in.rv * ring.s[i]));
                }
            }
            constexpr float k = 1.0f / 255.0f;
            float ta = t[3] * k * (a * k);
            float oa = bs.outline.a * (cover * k) * (a * k);
            float outA = ta + oa * (1 - ta);
            if (outA <= 0) continue;
            float inv = 1.0f / outA;
            int rr = ToByte((t[0] * k * (r * k) * ta + bs.outline.r * oa * (1 - ta)) * inv);
            int gg = ToByte((t[1] * k * (g * k) * ta + bs.outline.g * oa * (1 - ta)) * inv);
            int bb = ToByte((t[2] * k * (b * k) * ta + bs.outline.b * oa * (1 - ta)) * inv);
            int aa = ToByte(outA);
            if (aa > 0) Blend(row + px * 4, rr, gg, bb, aa);
            continue;
        } else {
            if constexpr (kTextured) {
                int t[4];
                bs.tex.Sample(u, v, t);
                r = Mul255(r, t[0]);
                g = Mul255(g, t[1]);
                b = Mul255(b, t[2]);
                a = Mul255(a, t[3]);
            }
            if constexpr (S == Shade::Grey) {
                int l = (77 * r + 150 * g + 29 * b + 128) >> 8;
                r = g = b = l;
            }
            if constexpr (S == Shade::MaskedWindow) {
                Vec2 p = bs.pixelToCanvas.Apply(
                    {static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f});
                float dx = p.x - bs.centerX, dy = p.y - bs.centerY;
                if (std::fabs(dx) <= bs.halfW && std::fabs(dy) <= bs.halfH) {
                    int cut = 255;
                    if (bs.mask.valid())
                        cut = bs.mask.Alpha((dx + bs.halfW) / (2 * bs.halfW),
                                            (dy + bs.halfH) / (2 * bs.halfH));
                    a = Mul255(a, 255 - cut);
                }
            }
            if (a <= 0) continue;
            Blend(row + px * 4, r, g, b, a);
        }
    }
}

using SpanFn = void (*)(const BatchSetup&, const Interp&, uint8_t*, int64_t, int64_t, double,
                        double, double, double, int64_t);

template <Shade S>
SpanFn PickSpan(bool textured, bool flat) {
    if (textured) return flat ? &ShadeSpan<S, true, true> : &ShadeSpan<S, true, false>;
    return flat ? &ShadeSpan<S, false, true> : &ShadeSpan<S, false, false>;
}

SpanFn PickSpan(Shade s, bool textured, bool flat) {
    switch (s) {
        case Shade::Default:
            return PickSpan<Shade::Default>(textured, flat);
        case Shade::Grey:
            return PickSpan<Shade::Grey>(textured, flat);
        case Shade::Outline:
            return PickSpan<Shade::Outline>(textured, flat);
        case Shade::MaskedWindow:
            return PickSpan<Shade::MaskedWindow>(textured, flat);
    }
    return PickSpan<Shade::Default>(textured, flat);
}

// ---- The fast path: one colour per triangle, Default, Grey and the masked window. ----
//
// Texture coordinates step across a span in 32.32 fixed point from the span's first
// pixel, the texels are filtered two channels at a time in 32-bit words, and the colour
// and blend run four pixels at a time. The bytes match the per-pixel path except where
// the stepped coordinate lands on the other side of a 1/256 texel step.

constexpr int kFix = 32;
constexpr int64_t kOne = int64_t{1} << kFix;
constexpr int kChunk = 64;

// Texture coordinate (texels, pixel centres at +0.5) of one axis along a span.
struct Axis {
    int64_t x, dx, lo, hi;  // value, step, clamp range
};

// Texels to fixed point, floored; far values (and NaN) are held where the clamp or a span
// of steps cannot overflow.
inline int64_t ToFix(double v) {
    constexpr double kFar = 1 << 24;
    v = v >= -kFar ? (v <= kFar ? v : kFar) : -kFar;
    return static_cast<int64_t>(std::floor(v * static_cast<double>(kOne)));
}
inline int64_t StepFix(double v) {
    constexpr double kFar = 1 << 16;
    v = v >= -kFar ? (v <= kFar ? v : kFar) : -kFar;
    return static_cast<int64_t>(std::llround(v * static_cast<double>(kOne)));
}

#if defined(__SSE2__)
// x * y / 255, rounded, in 16-bit lanes of bytes.
inline __m128i Mul255x(__m128i x, __m128i y) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels in 16-bit lanes: (src x mod) over dst.
inline __m128i BlendLanes(__m128i s, __m128i d, __m128i mod, bool modulate) {
    if (modulate) s = Mul255x(s, mod);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i rgb = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i a255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i m = _mm_or_si128(_mm_and_si128(a, rgb), a255);
    __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(Mul255x(s, m), Mul255x(d, ia));
}
#endif

// Straight alpha of n source pixels (times `mod` when asked) over the row.
void BlendRowSse2(uint8_t* dst, const uint32_t* src, int n, Color32 mod, bool modulate) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i m16 = _mm_set_epi16(mod.a, mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const bool white = !modulate || (mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255);
    const bool opaqueMod = !modulate || mod.a == 255;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i sa = _mm_and_si128(s, alpha);
        // Four clear pixels leave the row as it is (the blend would give it back exactly).
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) continue;
        if (opaqueMod && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, alpha)) == 0xFFFF) {
            // Four opaque pixels cover what was there.
            if (!white)
                s = _mm_packus_epi16(Mul255x(_mm_unpacklo_epi8(s, zero), m16),
                                     Mul255x(_mm_unpackhi_epi8(s, zero), m16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), s);
            continue;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i * 4));
        // A white tint multiplies every channel by 255 / 255: nothing to do.
        __m128i lo =
            BlendLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), m16, !white);
        __m128i hi =
            BlendLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), m16, !white);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        uint32_t p = src[i];
        int r = static_cast<int>(p & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
            b = static_cast<int>((p >> 16) & 0xFF), a = static_cast<int>(p >> 24);
        if (modulate) {
            r = Mul255(r, mod.r);
            g = Mul255(g, mod.g);
            b = Mul255(b, mod.b);
            a = Mul255(a, mod.a);
        }
        if (a > 0) Blend(dst + i * 4, r, g, b, a);
    }
}

#if defined(GAME_RASTER_AVX2)
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Mul255y(__m256i x, __m256i y) {
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i BlendLanes256(__m256i s, __m256i d,
                                                                         __m256i mod,
                                                                         bool modulate) {
    if (modulate) s = Mul255y(s, mod);
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m256i rgb =
        _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    const __m256i a255 = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    __m256i m = _mm256_or_si256(_mm256_and_si256(a, rgb), a255);
    __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return _mm256_add_epi16(Mul255y(s, m), Mul255y(d, ia));
}

// The same, eight pixels at a time.
[[gnu::target("avx2")]] void BlendRowAvx2(uint8_t* dst, const uint32_t* src, int n, Color32 mod,
                                          bool modulate) {
    int i = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i m16 = _mm256_set_epi16(mod.a, mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r,
                                         mod.a, mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const bool white = !modulate || (mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255);
    const bool opaqueMod = !modulate || mod.a == 255;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i sa = _mm256_and_si256(s, alpha);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero)) == -1) continue;
        if (opaqueMod && _mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, alpha)) == -1) {
            if (!white)
                s = _mm256_packus_epi16(Mul255y(_mm256_unpacklo_epi8(s, zero), m16),
                                        Mul255y(_mm256_unpackhi_epi8(s, zero), m16));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i * 4), s);
            continue;
        }
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i * 4));
        __m256i lo = BlendLanes256(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero),
                                   m16, !white);
        __m256i hi = BlendLanes256(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero),
                                   m16, !white);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i * 4), _mm256_packus_epi16(lo, hi));
    }
    if (i < n) BlendRowSse2(dst + i * 4, src + i, n - i, mod, modulate);
}
#endif

// Straight alpha of n source pixels (times `mod` when asked) over the row.
inline void BlendRow(uint8_t* dst, const uint32_t* src, int n, Color32 mod, bool modulate,
                     SampleKernel kernel) {
#if defined(GAME_RASTER_AVX2)
    if (kernel == SampleKernel::Avx2) return BlendRowAvx2(dst, src, n, mod, modulate);
#endif
    BlendRowSse2(dst, src, n, mod, modulate);
}

inline uint32_t Pack(int r, int g, int b, int a) {
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(a) << 24;
}

// One colour over pixels [x0, x1] of a row.
void FillSpan(uint8_t* row, int64_t x0, int64_t x1, uint32_t colour) {
    if (x0 > x1) return;
    int n = static_cast<int>(x1 - x0 + 1);
    if ((colour >> 24) == 255) {
        auto* p = reinterpret_cast<uint32_t*>(row) + x0;
        std::fill(p, p + n, colour);
        return;
    }
    const int a = static_cast<int>(colour >> 24);
    if (a == 0) return;
    uint8_t* d = row + x0 * 4;
    int i = 0;
#if defined(__SSE2__)
    // The source's share is the same for every pixel: only the target's is multiplied.
    const int r = static_cast<int>(colour & 0xFF), g = static_cast<int>((colour >> 8) & 0xFF),
              b = static_cast<int>((colour >> 16) & 0xFF);
    const __m128i src = _mm_set_epi16(
        static_cast<short>(a), static_cast<short>(Mul255(b, a)), static_cast<short>(Mul255(g, a)),
        static_cast<short>(Mul255(r, a)), static_cast<short>(a), static_cast<short>(Mul255(b, a)),
        static_cast<short>(Mul255(g, a)), static_cast<short>(Mul255(r, a)));
    const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        __m128i lo = _mm_add_epi16(src, Mul255x(_mm_unpacklo_epi8(t, zero), ia));
        __m128i hi = _mm_add_epi16(src, Mul255x(_mm_unpackhi_epi8(t, zero), ia));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        Blend(d + i * 4, static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
              static_cast<int>((colour >> 16) & 0xFF), a);
}

// Steps i in [s, e) of [0, n) narrowed to those where 0 <= x + d * i < hi.
inline void Steps(int64_t x, int64_t d, int64_t hi, int n, int& s, int& e) {
    int64_t lo = 0, up = n;
    if (d > 0) {
        if (x < 0) lo = (-x + d - 1) / d;
        up = x >= hi ? 0 : (hi - x + d - 1) / d;
    } else if (d < 0) {
        up = x < 0 ? 0 : x / -d + 1;
        if (x >= hi) lo = (x - hi) / -d + 1;
    } else if (x < 0 || x >= hi) {
        up = 0;
    }
    s = std::max(s, static_cast<int>(std::min<int64_t>(lo, n)));
    e = std::min(e, static_cast<int>(std::min<int64_t>(up, n)));
}

// Samples [i0, i1) of a run with both coordinates clamped at the texture's edges, one at a
// time: the reference the other kernels give the same bytes as.
void SampleClamped(const Sampler& t, const Axis& ax, const Axis& ay, int i0, int i1,
                   uint32_t* out) {
    const uint8_t* px = t.px;
    const size_t w = static_cast<size_t>(t.w);
    for (int i = i0; i < i1; ++i) {
        int64_t x = std::clamp(ax.x + ax.dx * i, ax.lo, ax.hi),
                y = std::clamp(ay.x + ay.dx * i, ay.lo, ay.hi);
        int xi = static_cast<int>(x >> kFix), yi = static_cast<int>(y >> kFix);
        uint32_t fx = static_cast<uint32_t>(x >> (kFix - 8)) & 0xFF;
        uint32_t fy = static_cast<uint32_t>(y >> (kFix - 8)) & 0xFF;
        int x0 = std::clamp(xi, 0, t.w - 1), x1 = std::clamp(xi + 1, 0, t.w - 1);
        int y0 = std::clamp(yi, 0, t.h - 1), y1 = std::clamp(yi + 1, 0, t.h - 1);
        const uint8_t* r0 = px + static_cast<size_t>(y0) * w * 4;
        const uint8_t* r1 = px + static_cast<size_t>(y1) * w * 4;
        out[i] = Lerp32(Lerp32(Load32(r0 + static_cast<size_t>(x0) * 4),
                               Load32(r0 + static_cast<size_t>(x1) * 4), fx),
                        Lerp32(Load32(r1 + static_cast<size_t>(x0) * 4),
                               Load32(r1 + static_cast<size_t>(x1) * 4), fx),
                        fy);
    }
}

// n samples whose texel pairs all lie inside the texture (x, y >= 0 and below the last
// texel), so nothing is clamped: across, then down, rounded as Lerp32 rounds.
void SampleInside(const uint8_t* px, size_t w, int64_t x, int64_t dx, int64_t y, int64_t dy, int n,
                  uint32_t* out) {
    const size_t stride = w * 4;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    auto lerp = [&](__m128i a, __m128i b, __m128i f) {
        __m128i sum = _mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), f));
        return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
    };
    // Weights of two pixels, each over its four lanes.
    auto weights = [](uint32_t a, uint32_t b) {
        __m128i f = _mm_cvtsi32_si128(static_cast<int>(a | b << 16));
        f = _mm_unpacklo_epi16(f, f);
        return _mm_unpacklo_epi32(f, f);
    };
    for (; i + 2 <= n; i += 2) {
        const uint64_t qa = static_cast<uint64_t>(x) >> (kFix - 8),
                       qb = static_cast<uint64_t>(x + dx) >> (kFix - 8);
        const uint64_t ra = static_cast<uint64_t>(y) >> (kFix - 8),
                       rb = static_cast<uint64_t>(y + dy) >> (kFix - 8);
        x += 2 * dx;
        y += 2 * dy;
        const uint8_t* pa = px + (ra >> 8) * stride + (qa >> 8) * 4;
        const uint8_t* pb = px + (rb >> 8) * stride + (qb >> 8) * 4;
        // The pair's left texels in the low lanes, their right ones in the high lanes.
        auto pair = [&](const uint8_t* a, const uint8_t* b) {
            return _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                                      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
        };
        const __m128i fx =
            weights(static_cast<uint32_t>(qa & 0xFF), static_cast<uint32_t>(qb & 0xFF));
        const __m128i fy =
            weights(static_cast<uint32_t>(ra & 0xFF), static_cast<uint32_t>(rb & 0xFF));
        const __m128i t = pair(pa, pb), b = pair(pa + stride, pb + stride);
        const __m128i top = lerp(_mm_unpacklo_epi8(t, zero), _mm_unpackhi_epi8(t, zero), fx);
        const __m128i bottom = lerp(_mm_unpacklo_epi8(b, zero), _mm_unpackhi_epi8(b, zero), fx);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i),
                         _mm_packus_epi16(lerp(top, bottom, fy), zero));
    }
#endif
    for (; i < n; ++i, x += dx, y += dy) {
        const uint64_t q = static_cast<uint64_t>(x) >> (kFix - 8),
                       r = static_cast<uint64_t>(y) >> (kFix - 8);
        const uint8_t* p = px + (r >> 8) * stride + (q >> 8) * 4;
        const uint32_t fx = static_cast<uint32_t>(q & 0xFF);
        out[i] = Lerp32(Lerp32(Load32(p), Load32(p + 4), fx),
                        Lerp32(Load32(p + stride), Load32(p + stride + 4), fx),
                        static_cast<uint32_t>(r & 0xFF));
    }
}

#if defined(GAME_RASTER_AVX2)
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Lerp256(__m256i a, __m256i b,
                                                                   __m256i f) {
    __m256i sum =
        _mm256_add_epi16(_mm256_slli_epi16(a, 8), _mm256_mullo_epi16(_mm256_sub_epi16(b, a), f));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

// The texel pairs of four pixels in one row: lefts, then rights, in each half.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Pairs256(const uint8_t* row,
                                                                    const int64_t* at) {
    auto two = [&](int k) {
        return _mm_unpacklo_epi32(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + at[k] * 4)),
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + at[k + 1] * 4)));
    };
    return _mm256_inserti128_si256(_mm256_castsi128_si256(two(0)), two(2), 1);
}

// The same, four pixels at a time.
[[gnu::target("avx2")]] void SampleInsideAvx2(const uint8_t* px, size_t w, int64_t x, int64_t dx,
                                              int64_t y, int64_t dy, int n, uint32_t* out) {
    int i = 0;
    if (n >= 4) {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i low = _mm256_set1_epi64x(0xFF);
        const __m256i width = _mm256_set1_epi64x(static_cast<int64_t>(w));
        // The low byte of each 64-bit lane over its four 16-bit lanes.
        const __m256i spread =
            _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 8, -1, 8, -1, 8, -1, 8, -1, 0, -1, 0, -1,
                             0, -1, 0, -1, 8, -1, 8, -1, 8, -1, 8, -1);
        __m256i vx = _mm256_setr_epi64x(x, x + dx, x + 2 * dx, x + 3 * dx);
        __m256i vy = _mm256_setr_epi64x(y, y + dy, y + 2 * dy, y + 3 * dy);
        const __m256i sx = _mm256_set1_epi64x(4 * dx), sy = _mm256_set1_epi64x(4 * dy);
        for (; i + 4 <= n; i += 4) {
            const __m256i q = _mm256_srli_epi64(vx, kFix - 8), r = _mm256_srli_epi64(vy, kFix - 8);
            vx = _mm256_add_epi64(vx, sx);
            vy = _mm256_add_epi64(vy, sy);
            const __m256i at = _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(r, 8), width),
                                                _mm256_srli_epi64(q, 8));
            // Loaded one pair at a time: gathers are slower than this on some processors.
            alignas(32) int64_t at4[4];
            _mm256_store_si256(reinterpret_cast<__m256i*>(at4), at);
            const __m256i t = Pairs256(px, at4), b = Pairs256(px + w * 4, at4);
            const __m256i fx = _mm256_shuffle_epi8(_mm256_and_si256(q, low), spread);
            const __m256i fy = _mm256_shuffle_epi8(_mm256_and_si256(r, low), spread);
            const __m256i top =
                Lerp256(_mm256_unpacklo_epi8(t, zero), _mm256_unpackhi_epi8(t, zero), fx);
            const __m256i bottom =
                Lerp256(_mm256_unpacklo_epi8(b, zero), _mm256_unpackhi_epi8(b, zero), fx);
            const __m256i v = _mm256_packus_epi16(Lerp256(top, bottom, fy), zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             _mm256_castsi256_si128(_mm256_permute4x64_epi64(v, 0x08)));
        }
        x += dx * i;
        y += dy * i;
    }
    if (i < n) SampleInside(px, w, x, dx, y, dy, n - i, out + i);
}
#endif

// n samples of a turned run. Where both texel pairs lie inside the texture no clamp is
// needed, and those pixels take the kernel.
void SampleTurned(const Sampler& t, const Axis& ax, const Axis& ay, int n, uint32_t* out,
                  SampleKernel kernel) {
    const uint8_t* px = t.px;
    const size_t w = static_cast<size_t>(t.w);
    int s = 0, e = 0;
    if (kernel != SampleKernel::Scalar && t.w >= 2 && t.h >= 2) {
        e = n;
        Steps(ax.x, ax.dx, static_cast<int64_t>(t.w - 1) * kOne, n, s, e);
        Steps(ay.x, ay.dx, static_cast<int64_t>(t.h - 1) * kOne, n, s, e);
        if (e < s) s = e = 0;
    }
    SampleClamped(t, ax, ay, 0, s, out);
    if (s < e) {
        const int64_t x = ax.x + ax.dx * s, y = ay.x + ay.dx * s;
#if defined(GAME_RASTER_AVX2)
        if (kernel == SampleKernel::Avx2)
            SampleInsideAvx2(px, w, x, ax.dx, y, ay.dx, e - s, out + s);
        else
#endif
            SampleInside(px, w, x, ax.dx, y, ay.dx, e - s, out + s);
    }
    SampleClamped(t, ax, ay, e, n, out);
}

// n bilinear samples stepping along both axes (RGBA32 textures).
void SampleRun(const Sampler& t, Axis& ax, Axis& ay, int n, uint32_t* out, SampleKernel kernel) {
    const uint8_t* px = t.px;
    const size_t w = static_cast<size_t>(t.w);
    // Rows of screen-aligned quads keep one texel row and weight for the run (a step of
    // rounding noise included).
    auto rowOf = [&](int64_t y) { return std::clamp(y, ay.lo, ay.hi) >> (kFix - 8); };
    if (ay.dx == 0 || rowOf(ay.x) == rowOf(ay.x + ay.dx * (n - 1))) {
        // Rows of textures on screen-aligned quads: one pair of texel rows for the span.
        int64_t y = std::clamp(ay.x, ay.lo, ay.hi);
        int yi = static_cast<int>(y >> kFix);
        uint32_t fy = static_cast<uint32_t>(y >> (kFix - 8)) & 0xFF;
        int y0 = std::clamp(yi, 0, t.h - 1), y1 = std::clamp(yi + 1, 0, t.h - 1);
        const uint8_t* r0 = px + static_cast<size_t>(y0) * w * 4;
        const uint8_t* r1 = px + static_cast<size_t>(y1) * w * 4;
        auto one = [&](int i) {
            int64_t x = std::clamp(ax.x + ax.dx * i, ax.lo, ax.hi);
            int xi = static_cast<int>(x >> kFix);
            uint32_t fx = static_cast<uint32_t>(x >> (kFix - 8)) & 0xFF;
            int x0 = xi, x1 = xi + 1;
            if (xi < 0 || xi + 1 >= t.w) {
                x0 = std::clamp(x0, 0, t.w - 1);
                x1 = std::clamp(x1, 0, t.w - 1);
            }
            uint32_t top = Load32(r0 + static_cast<size_t>(x0) * 4);
            if (fx) top = Lerp32(top, Load32(r0 + static_cast<size_t>(x1) * 4), fx);
            if (fy) {
                uint32_t bottom = Load32(r1 + static_cast<size_t>(x0) * 4);
                if (fx) bottom = Lerp32(bottom, Load32(r1 + static_cast<size_t>(x1) * 4), fx);
                top = Lerp32(top, bottom, fy);
            }
            out[i] = top;
        };
        // Pixels [s, e) read two whole texels of the row: the clamped ends go one by one.
        int s = 0, e = 0;
        const int64_t inLo = 0, inHi = static_cast<int64_t>(t.w - 1) * kOne;  // [inLo, inHi)
        if (ax.dx > 0) {
            s = ax.x >= inLo
                    ? 0
                    : static_cast<int>(std::min<int64_t>(n, (inLo - ax.x + ax.dx - 1) / ax.dx));
            e = ax.x >= inHi
                    ? 0
                    : static_cast<int>(std::min<int64_t>(n, (inHi - ax.x + ax.dx - 1) / ax.dx));
        } else if (ax.dx == 0 && ax.x >= inLo && ax.x < inHi) {
            e = n;
        }
        if (e < s) e = s;
        for (int i = 0; i < s; ++i) one(i);
        int i = s;
        if (ax.dx >= 0 && ax.dx <= kOne / 2) {
            // Magnified: each texel pair covers two pixels or more. Where the pair's two
            // texels agree (in both rows), the filter gives their colour whatever the
            // weight, so those pixels take one value.
            int64_t x = ax.x + ax.dx * i;
            while (i < e) {
                const size_t xi = static_cast<size_t>(x >> kFix);
                const int64_t next = (static_cast<int64_t>(xi) + 1) << kFix;
                const uint32_t a = Load32(r0 + xi * 4), b = Load32(r0 + xi * 4 + 4);
                uint32_t c = a, d = b;
                if (fy) {
                    c = Load32(r1 + xi * 4);
                    d = Load32(r1 + xi * 4 + 4);
                }
                if (a == b && c == d) {
                    const uint32_t v = fy ? Lerp32(a, c, fy) : a;
                    do {
                        out[i++] = v;
                        x += ax.dx;
                    } while (i < e && x < next);
                    continue;
                }
                do {
                    uint32_t fx = static_cast<uint32_t>(x >> (kFix - 8)) & 0xFF;
                    uint32_t top = fx ? Lerp32(a, b, fx) : a;
                    if (fy) top = Lerp32(top, fx ? Lerp32(c, d, fx) : c, fy);
                    out[i++] = top;
                    x += ax.dx;
                } while (i < e && x < next);
            }
        }
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i half = _mm_set1_epi16(128);
        const __m128i vfy = _mm_set1_epi16(static_cast<short>(fy));
        // a * (256 - f) + b * f + 128 >> 8, lane by lane, as a * 256 + (b - a) * f: the
        // sum lies in 0..65408, so the lanes' wrap-around arithmetic gives it exactly.
        auto lerp = [&](__m128i a, __m128i b, __m128i f) {
            __m128i sum =
                _mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), f));
            return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
        };
        int64_t x = ax.x + ax.dx * i;
        for (; i + 2 <= e; i += 2, x += 2 * ax.dx) {
            // Texel pairs (a, b) of two pixels, their left texels in one register and
            // their right ones in another.
            int64_t xa = x, xb = x + ax.dx;
            size_t ia = static_cast<size_t>(xa >> kFix) * 4,
                   ib = static_cast<size_t>(xb >> kFix) * 4;
            uint32_t fa = static_cast<uint32_t>(xa >> (kFix - 8)) & 0xFF,
                     fb = static_cast<uint32_t>(xb >> (kFix - 8)) & 0xFF;
            __m128i f = _mm_cvtsi32_si128(static_cast<int>(fa | fb << 16));
            f = _mm_unpacklo_epi16(f, f);  // fa fa fb fb
            f = _mm_unpacklo_epi32(f, f);  // fa x4, fb x4
            auto row = [&](const uint8_t* r) {
                __m128i pa = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + ia));
                __m128i pb = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + ib));
                // The left texels of both pixels, then their right texels.
                __m128i ab = _mm_unpacklo_epi32(pa, pb);
                return lerp(_mm_unpacklo_epi8(ab, zero), _mm_unpackhi_epi8(ab, zero), f);
            };
            __m128i top = row(r0);
            if (fy) top = lerp(top, row(r1), vfy);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(top, zero));
        }
#endif
        for (; i < n; ++i) one(i);
        ax.x += ax.dx * n;
        ay.x += ay.dx * n;
        return;
    }
    // Both axes step: a turned, sheared or skinned quad.
    if (!t.clear || kernel == SampleKernel::Scalar) {
        SampleTurned(t, ax, ay, n, out, kernel);
    } else {
        // Runs of eight pixels whose texels are all clear are left clear, unsampled.
        constexpr int kRun = 8;
        auto texels = [](const Axis& a, int i0, int i1, int size, int& lo, int& hi) {
            const int64_t p = std::clamp(a.x + a.dx * i0, a.lo, a.hi),
                          q = std::clamp(a.x + a.dx * i1, a.lo, a.hi);
            lo = std::clamp(static_cast<int>(std::min(p, q) >> kFix), 0, size - 1);
            hi = std::min(size - 1, static_cast<int>(std::max(p, q) >> kFix) + 1);
        };
        // Moving a texel a pixel or less, a run's texels lie within eight of its first.
        const bool near = std::abs(ax.dx) <= kOne && std::abs(ay.dx) <= kOne;
        auto clear = [&](int i0, int i1) {
            if (near) {
                auto at = [&](const Axis& a, int size) {
                    const int64_t p = std::clamp(a.x + a.dx * i0, a.lo, a.hi);
                    return std::clamp(static_cast<int>(p >> kFix), 0, size - 1);
                };
                return t.clear->Calm(at(ax, t.w), at(ay, t.h));
            }
            int x0, x1, y0, y1;
            texels(ax, i0, i1 - 1, t.w, x0, x1);
            texels(ay, i0, i1 - 1, t.h, y0, y1);
            return t.clear->Clear(x0, y0, x1, y1);
        };
        int i = 0;
        while (i < n) {
            const bool c = clear(i, std::min(n, i + kRun));
            int j = std::min(n, i + kRun);
            while (j < n && clear(j, std::min(n, j + kRun)) == c) j = std::min(n, j + kRun);
            if (c) {
                std::fill(out + i, out + j, 0u);
            } else {
                Axis sx = ax, sy = ay;
                sx.x += sx.dx * i;
                sy.x += sy.dx * i;
                SampleTurned(t, sx, sy, j - i, out + i, kernel);
            }
            i = j;
        }
    }
    ax.x += ax.dx * n;
    ay.x += ay.dx * n;
}

// n filtered texels of a span tinted by `mod` and blended over the row at `dst`; the grey
// shader turns them to their luma first.
template <Shade S>
void ShadeSampled(uint8_t* dst, const uint32_t* src, int n, Color32 mod, SampleKernel kernel) {
    if constexpr (S != Shade::Grey) {
        BlendRow(dst, src, n, mod, true, kernel);
    } else {
        uint32_t buf[kChunk];
        for (int i = 0; i < n; i += kChunk) {
            const int m = std::min(kChunk, n - i);
            const uint32_t* in = src + i;
            int k = 0;
#if defined(__SSE2__)
            const __m128i zero = _mm_setzero_si128();
            const __m128i m16 =
                _mm_set_epi16(mod.a, mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r);
            const __m128i luma = _mm_set_epi16(0, 29, 150, 77, 0, 29, 150, 77);
            const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
            // Two pixels: tinted, then every colour lane their Rec. 601 luma.
            auto grey2 = [&](__m128i p) {
                p = Mul255x(p, m16);
                __m128i sums = _mm_madd_epi16(p, luma);  // 77r + 150g, 29b per pixel
                sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(2, 3, 0, 1)));
                sums = _mm_srli_epi32(_mm_add_epi32(sums, _mm_set1_epi32(128)), 8);
                // l in lanes 0 and 4: spread over the pixel's colour lanes.
                __m128i l = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sums, 0), 0);
                return _mm_or_si128(_mm_andnot_si128(alphaLane, l), _mm_and_si128(alphaLane, p));
            };
            for (; k + 4 <= m; k += 4) {
                __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
                __m128i lo = grey2(_mm_unpacklo_epi8(p, zero)),
                        hi = grey2(_mm_unpackhi_epi8(p, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(buf + k), _mm_packus_epi16(lo, hi));
            }
#endif
            for (; k < m; ++k) {
                uint32_t p = in[k];
                int r = Mul255(mod.r, static_cast<int>(p & 0xFF));
                int g = Mul255(mod.g, static_cast<int>((p >> 8) & 0xFF));
                int b = Mul255(mod.b, static_cast<int>((p >> 16) & 0xFF));
                int a = Mul255(mod.a, static_cast<int>(p >> 24));
                int l = (77 * r + 150 * g + 29 * b + 128) >> 8;
                buf[k] = Pack(l, l, l, a);
            }
            BlendRow(dst + i * 4, buf, m, {}, false, kernel);
        }
    }
}

inline Color32 FlatColour(const Interp& in) {
    return {static_cast<uint8_t>(in.c0[0]), static_cast<uint8_t>(in.c0[1]),
            static_cast<uint8_t>(in.c0[2]), static_cast<uint8_t>(in.c0[3])};
}

// The textured part of a flat-coloured span, pixels [x0, x1].
template <Shade S>
void TexturedRun(const BatchSetup& bs, const Interp& in, uint8_t* row, int64_t x0, int64_t x1,
                 Axis ax, Axis ay) {
    if (x0 > x1) return;
    const Color32 mod = FlatColour(in);
    uint32_t buf[kChunk];
    const int n = static_cast<int>(x1 - x0 + 1);
    const bool rgba = bs.tex.bpp == 4;
    for (int i = 0; i < n; i += kChunk) {
        int m = std::min(kChunk, n - i);
        if (rgba) {
            SampleRun(bs.tex, ax, ay, m, buf, bs.kernel);
        } else {
            for (int k = 0; k < m; ++k, ax.x += ax.dx, ay.x += ay.dx) {
                // Back to the sampler's coordinates for three-byte textures.
                float u = (static_cast<float>(static_cast<double>(ax.x) / kOne) + 0.5f) / bs.tex.fw;
                float v = 1.0f -
                          (static_cast<float>(static_cast<double>(ay.x) / kOne) + 0.5f) / bs.tex.fh;
                int t[4];
                bs.tex.Sample(u, v, t);
                buf[k] = Pack(t[0], t[1], t[2], t[3]);
            }
        }
        ShadeSampled<S>(row + (x0 + i) * 4, buf, m, mod, bs.kernel);
    }
}

// Pixels [L, R] of the row inside the masked window (L > R: none), for windows whose
// canvas is screen aligned.
void WindowRun(const BatchSetup& bs, int64_t lo, int64_t hi, int64_t py, int64_t& L, int64_t& R) {
    const Affine2D& m = bs.pixelToCanvas;
    const float Y = static_cast<float>(py) + 0.5f;
    auto xAt = [&](int64_t px) { return m.a * (static_cast<float>(px) + 0.5f) + m.c * Y + m.tx; };
    float dy = m.b * (static_cast<float>(lo) + 0.5f) + m.d * Y + m.ty - bs.centerY;
    L = hi + 1, R = hi;
    if (!(std::fabs(dy) <= bs.halfH)) return;
    auto inside = [&](int64_t px) { return std::fabs(xAt(px) - bs.centerX) <= bs.halfW; };
    if (m.a == 0) {
        if (inside(lo)) L = lo;
        return;
    }
    // x in canvas units is monotonic along the row: find where it enters and leaves.
    bool rising = m.a > 0;
    auto first = [&](auto pred) {  // first px in [lo, hi + 1] where pred holds
        int64_t a = lo, b = hi + 1;
        while (a < b) {
            int64_t mid = a + (b - a) / 2;
            if (pred(mid))
                b = mid;
            else
                a = mid + 1;
        }
        return a;
    };
    auto past = [&](int64_t px) { return xAt(px) - bs.centerX > bs.halfW; };
    auto before = [&](int64_t px) { return xAt(px) - bs.centerX < -bs.halfW; };
    if (rising) {
        L = first([&](int64_t px) { return !before(px); });
        R = first(past) - 1;
    } else {
        L = first([&](int64_t px) { return !past(px); });
        R = first(before) - 1;
    }
    if (L <= R && !inside(L)) L = hi + 1;
}

template <Shade S, bool kTextured>
void FastSpan(const BatchSetup& bs, const Interp& in, uint8_t* row, int64_t lo, int64_t hi,
              double l1, double l2, double dl1, double dl2, int64_t py) {
    Axis ax{}, ay{};
    if constexpr (kTextured) {
        float f1 = static_cast<float>(l1), f2 = static_cast<float>(l2);
        float u = in.u0 + f1 * in.du1 + f2 * in.du2;
        float v = in.v0 + f1 * in.dv1 + f2 * in.dv2;
        // The first pixel exactly as the per-pixel path finds it.
        ax = {ToFix(u * bs.tex.fw - 0.5f), 0, -kOne, static_cast<int64_t>(bs.tex.w) * kOne};
        ay = {ToFix((1.0f - v) * bs.tex.fh - 0.5f), 0, -kOne,
              static_cast<int64_t>(bs.tex.h) * kOne};
        double du = dl1 * in.du1 + dl2 * in.du2, dv = dl1 * in.dv1 + dl2 * in.dv2;
        ax.dx = StepFix(du * bs.tex.fw);
        ay.dx = StepFix(-dv * bs.tex.fh);
    }
    auto run = [&](int64_t x0, int64_t x1) {
        if (x0 > x1) return;
        if constexpr (kTextured) {
            Axis sx = ax, sy = ay;
            sx.x += sx.dx * (x0 - lo);
            sy.x += sy.dx * (x0 - lo);
            TexturedRun<S>(bs, in, row, x0, x1, sx, sy);
        } else {
            int r = in.c0[0], g = in.c0[1], b = in.c0[2], a = in.c0[3];
            if constexpr (S == Shade::Grey) r = g = b = (77 * r + 150 * g + 29 * b + 128) >> 8;
            FillSpan(row, x0, x1, Pack(r, g, b, a));
        }
    };
    if constexpr (S == Shade::MaskedWindow) {
        // Without a mask texture the window cuts everything inside it.
        int64_t L, R;
        WindowRun(bs, lo, hi, py, L, R);
        if (L > R) {
            run(lo, hi);
        } else {
            run(lo, L - 1);
            run(R + 1, hi);
        }
    } else {
        run(lo, hi);
    }
}

SpanFn PickFast(Shade s, bool textured) {
    switch (s) {
        case Shade::Grey:
            return textured ? &FastSpan<Shade::Grey, true> : &FastSpan<Shade::Grey, false>;
        case Shade::MaskedWindow:
            return textured ? &FastSpan<Shade::MaskedWindow, true>
                            : &FastSpan<Shade::MaskedWindow, false>;
        default:
            return textured ? &FastSpan<Shade::Default, true> : &FastSpan<Shade::Default, false>;
    }
}

// ---- Rectangles: most UI quads are two triangles of one colour with a texture stretched
// along the target's axes. Their texel columns are found once per frame, and each texel
// row is filtered across once for every pixel row of a band that reads it. The filter is
// the fast path's own (across, then down), so the bytes are the same.

struct Column {
    uint32_t base;  // the pixel reads texels base and base + 1
    uint32_t f;     // weight of base + 1: 0..255, or 256 where the right edge is clamped
};

// A texel coordinate of a rectangle in fixed point. Float texture coordinates put pixel
// centres a hair off the texel grid (2/3 is not a float), which the 1/256 weight would
// show as a step; rounding to 1/65536 texel first lands them where they were meant.
inline int64_t TexelFix(double v) {
    return ToFix(std::nearbyint(v * 65536.0) / 65536.0);
}

struct Rect {
    const BatchSetup* bs;
    Color32 mod;
    int64_t px0, px1, py0, py1;  // pixels, inclusive
    size_t column;               // its first entry in the frame's column table
    // Texel for pixel, unweighted (a picture drawn at its own size): texel rows are read in
    // place from this column on.
    bool direct = false;
    // v at a pixel row's centre: v0 + dv * (py * kSub + kHalf - y0).
    double v0, dv;
    int64_t y0;
};

// Filtered texel row y of the texture at each column.
void FilterRow(const Sampler& t, int y, const Column* cols, int n, uint32_t* out) {
    const uint8_t* r = t.px + static_cast<size_t>(y) * static_cast<size_t>(t.w) * 4;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    for (; i + 2 <= n; i += 2) {
        const Column& ca = cols[i];
        const Column& cb = cols[i + 1];
        __m128i f = _mm_cvtsi32_si128(static_cast<int>(ca.f | cb.f << 16));
        f = _mm_unpacklo_epi16(f, f);
        f = _mm_unpacklo_epi32(f, f);  // fa x4, fb x4
        __m128i pa = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + size_t{ca.base} * 4));
        __m128i pb = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + size_t{cb.base} * 4));
        __m128i ab = _mm_unpacklo_epi32(pa, pb);  // left texels, then right texels
        __m128i lo = _mm_unpacklo_epi8(ab, zero), hi = _mm_unpackhi_epi8(ab, zero);
        __m128i sum =
            _mm_add_epi16(_mm_slli_epi16(lo, 8), _mm_mullo_epi16(_mm_sub_epi16(hi, lo), f));
        __m128i v = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(v, zero));
    }
#endif
    for (; i < n; ++i) {
        const uint8_t* p = r + size_t{cols[i].base} * 4;
        out[i] = Lerp32(Load32(p), Load32(p + 4), cols[i].f);
    }
}

// a + (b - a) * f / 256 for n pixels.
void LerpRows(const uint32_t* a, const uint32_t* b, uint32_t f, int n, uint32_t* out) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const __m128i vf = _mm_set1_epi16(static_cast<short>(f));
    auto lerp = [&](__m128i x, __m128i y) {
        __m128i sum = _mm_add_epi16(_mm_slli_epi16(x, 8), _mm_mullo_epi16(_mm_sub_epi16(y, x), vf));
        return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
    };
    for (; i + 4 <= n; i += 4) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        __m128i lo = lerp(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero));
        __m128i hi = lerp(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) out[i] = Lerp32(a[i], b[i], f);
}

// A worker's filtered texel rows, kept while the pixel rows of one rectangle read them.
struct RowCache {
    std::vector<uint32_t> rows[2], mixed;
    const Rect* owner[2] = {nullptr, nullptr};
    int texelRow[2] = {-1, -1};
    int victim = 0;

    const uint32_t* Get(const Rect& r, const Column* cols, int n, int y, int keep) {
        for (int k = 0; k < 2; ++k)
            if (owner[k] == &r && texelRow[k] == y) {
                victim = 1 - k;
                return rows[k].data();
            }
        int k = victim == keep ? 1 - victim : victim;
        if (rows[k].size() < static_cast<size_t>(n)) rows[k].resize(static_cast<size_t>(n));
        FilterRow(r.bs->tex, y, cols, n, rows[k].data());
        owner[k] = &r;
        texelRow[k] = y;
        victim = 1 - k;
        return rows[k].data();
    }
    int Slot(const uint32_t* p) const { return p == rows[0].data() ? 0 : 1; }
};

template <Shade S>
void DrawRectRow(const Rect& r, const uint32_t* src, uint8_t* row, int64_t py) {
    auto run = [&](int64_t x0, int64_t x1) {
        if (x0 <= x1)
            ShadeSampled<S>(row + x0 * 4, src + (x0 - r.px0), static_cast<int>(x1 - x0 + 1), r.mod,
                            r.bs->kernel);
    };
    if constexpr (S == Shade::MaskedWindow) {
        int64_t L, R;
        WindowRun(*r.bs, r.px0, r.px1, py, L, R);
        if (L > R) {
            run(r.px0, r.px1);
        } else {
            run(r.px0, L - 1);
            run(R + 1, r.px1);
        }
    } else {
        run(r.px0, r.px1);
    }
}

// Rows [bandY0, bandY1) of the rectangle.
void DrawRect(const Frame& f, const Rect& r, const Column* cols, int bandY0, int bandY1,
              uint64_t& shaded, RowCache& cache) {
    const int64_t py0 = std::max<int64_t>(r.py0, bandY0);
    const int64_t py1 = std::min<int64_t>(r.py1, bandY1 - 1);
    if (py0 > py1) return;
    const Sampler& t = r.bs->tex;
    const int n = static_cast<int>(r.px1 - r.px0 + 1);
    if (cache.mixed.size() < static_cast<size_t>(n)) cache.mixed.resize(static_cast<size_t>(n));
    uint8_t* pixels = f.target->pixels.data();
    const size_t stride = static_cast<size_t>(f.target->width) * 4;
    for (int64_t py = py0; py <= py1; ++py) {
        double v = r.v0 + r.dv * static_cast<double>(py * kSub + kHalf - r.y0);
        int64_t y =
            std::clamp(TexelFix((1.0 - v) * t.fh - 0.5), -kOne, static_cast<int64_t>(t.h) * kOne);
        int yi = static_cast<int>(y >> kFix);
        uint32_t fy = static_cast<uint32_t>(y >> (kFix - 8)) & 0xFF;
        int y0 = std::clamp(yi, 0, t.h - 1), y1 = std::clamp(yi + 1, 0, t.h - 1);
        auto texels = [&](int row) {
            return reinterpret_cast<const uint32_t*>(t.px + static_cast<size_t>(row) *
                                                                static_cast<size_t>(t.w) * 4) +
                   cols[0].base;
        };
        const uint32_t* top = r.direct ? texels(y0) : cache.Get(r, cols, n, y0, -1);
        const uint32_t* src = top;
        if (fy && y1 != y0) {
            const uint32_t* bottom =
                r.direct ? texels(y1) : cache.Get(r, cols, n, y1, cache.Slot(top));
            LerpRows(top, bottom, fy, n, cache.mixed.data());
            src = cache.mixed.data();
        }
        shaded += static_cast<uint64_t>(n);
        uint8_t* row = pixels + static_cast<size_t>(py) * stride;
        switch (r.bs->shade) {
            case Shade::Grey:
                DrawRectRow<Shade::Grey>(r, src, row, py);
                break;
            case Shade::MaskedWindow:
                DrawRectRow<Shade::MaskedWindow>(r, src, row, py);
                break;
            default:
                DrawRectRow<Shade::Default>(r, src, row, py);
                break;
        }
    }
}

// A triangle snapped, turned counter-clockwise, bounded in pixels and set up once for
// every band it crosses.
struct Tri {
    // Edge k is opposite vertex k; its value over the area is vertex k's weight.
    struct Edge {
        int64_t dx, dy, ax, ay, bias;
    };
    Edge e[3];
    Vert v[3];
    int64_t px0, px1, py0, py1;
    double invArea;
    const BatchSetup* bs;
    SpanFn span;
    Interp in;
    bool rectFit;       // one colour and a filter the rectangle path draws alike
    int32_t rect = -1;  // drawn as this rectangle (with the triangle after it) instead
};

bool PrepareTriangle(const Frame& f, const BatchSetup& bs, const DrawVertex* dv[3], Tri& t) {
    Vert* v = t.v;
    for (int i = 0; i < 3; ++i) {
        float X = dv[i]->position.x * f.sx;
        float Y = (f.screenH - dv[i]->position.y) * f.sy;
        if (!std::isfinite(X) || !std::isfinite(Y)) return false;
        X = ClampCoord(X, -kMaxCoord, kMaxCoord);
        Y = ClampCoord(Y, -kMaxCoord, kMaxCoord);
        v[i] = {std::llround(X * kSub), std::llround(Y * kSub), dv[i]};
    }
    int64_t area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
    if (area == 0) return false;
    if (area < 0) {
        std::swap(v[1], v[2]);
        area = -area;
    }
    int64_t minX = std::min({v[0].x, v[1].x, v[2].x}), maxX = std::max({v[0].x, v[1].x, v[2].x});
    int64_t minY = std::min({v[0].y, v[1].y, v[2].y}), maxY = std::max({v[0].y, v[1].y, v[2].y});
    t.px0 = std::max<int64_t>(CeilDiv(minX - kHalf, kSub), bs.clipX0);
    t.px1 = std::min<int64_t>(FloorDiv(maxX - kHalf, kSub), bs.clipX1 - 1);
    t.py0 = std::max<int64_t>(CeilDiv(minY - kHalf, kSub), bs.clipY0);
    t.py1 = std::min<int64_t>(FloorDiv(maxY - kHalf, kSub), bs.clipY1 - 1);
    t.bs = &bs;
    if (t.px0 > t.px1 || t.py0 > t.py1) return false;

    for (int k = 0; k < 3; ++k) {
        const Vert& a = v[(k + 1) % 3];
        const Vert& b = v[(k + 2) % 3];
        int64_t dx = b.x - a.x, dy = b.y - a.y;
        bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        t.e[k] = {dx, dy, a.x, a.y, topLeft ? 0 : 1};
    }
    t.invArea = 1.0 / static_cast<double>(area);

    const DrawVertex& a0 = *v[0].src;
    const DrawVertex& a1 = *v[1].src;
    const DrawVertex& a2 = *v[2].src;
    Interp& in = t.in;
    const uint8_t q0[4] = {a0.color.r, a0.color.g, a0.color.b, a0.color.a};
    const uint8_t q1[4] = {a1.color.r, a1.color.g, a1.color.b, a1.color.a};
    const uint8_t q2[4] = {a2.color.r, a2.color.g, a2.color.b, a2.color.a};
    for (int i = 0; i < 4; ++i) {
        in.c0[i] = q0[i];
        in.dc1[i] = static_cast<float>(q1[i] - q0[i]);
        in.dc2[i] = static_cast<float>(q2[i] - q0[i]);
    }
    in.flat = a0.color == a1.color && a0.color == a2.color;
    in.u0 = a0.uv0.x;
    in.du1 = a1.uv0.x - in.u0;
    in.du2 = a2.uv0.x - in.u0;
    in.v0 = a0.uv0.y;
    in.dv1 = a1.uv0.y - in.v0;
    in.dv2 = a2.uv0.y - in.v0;
    in.r0u = 0, in.r0v = 0, in.r1u = 1, in.r1v = 1, in.ru = 0, in.rv = 0;
    if (bs.shade == Shade::Outline) {
        if (!(a0.uv1 == Vec4{} && a0.uv2 == Vec4{})) {
            in.r0u = std::min(a0.uv1.x, a0.uv2.x);
            in.r1u = std::max(a0.uv1.x, a0.uv2.x);
            in.r0v = std::min(a0.uv1.y, a0.uv2.y);
            in.r1v = std::max(a0.uv1.y, a0.uv2.y);
            float spanU =
                std::max({a0.uv0.x, a1.uv0.x, a2.uv0.x}) - std::min({a0.uv0.x, a1.uv0.x, a2.uv0.x});
            float spanV =
                std::max({a0.uv0.y, a1.uv0.y, a2.uv0.y}) - std::min({a0.uv0.y, a1.uv0.y, a2.uv0.y});
            in.ru = std::max(0.0f, (spanU - (in.r1u - in.r0u)) * 0.5f);
            in.rv = std::max(0.0f, (spanV - (in.r1v - in.r0v)) * 0.5f);
        }
        if (!bs.outlineOn) in.ru = in.rv = 0;
    }
    // PerPixel draws everything here: the float reference of the fast paths.
    bool fast = bs.kernel != SampleKernel::PerPixel && in.flat &&
                (bs.shade == Shade::Default || bs.shade == Shade::Grey ||
                 (bs.shade == Shade::MaskedWindow && !bs.mask.valid() && bs.pixelToCanvas.b == 0 &&
                  bs.pixelToCanvas.c == 0));
    t.span = fast ? PickFast(bs.shade, !bs.white) : PickSpan(bs.shade, !bs.white, in.flat);
    t.rectFit = fast && !bs.white && bs.tex.bpp == 4 && bs.tex.w >= 2;
    return true;
}

// Rows [y0, y1) of the triangle.
void DrawTriangle(const Frame& f, const Tri& t, int bandY0, int bandY1, uint64_t& shaded) {
    const int64_t px0 = t.px0, px1 = t.px1;
    const int64_t py0 = std::max<int64_t>(t.py0, bandY0);
    const int64_t py1 = std::min<int64_t>(t.py1, bandY1 - 1);
    if (py0 > py1) return;
    const Tri::Edge* e = t.e;
    const double invArea = t.invArea;
    uint8_t* pixels = f.target->pixels.data();
    const size_t stride = static_cast<size_t>(f.target->width) * 4;
    int64_t step[3];
    for (int k = 0; k < 3; ++k) step[k] = -e[k].dy * kSub;
    for (int64_t py = py0; py <= py1; ++py) {
        int64_t Py = py * kSub + kHalf;
        int64_t lo = px0, hi = px1;
        int64_t rowC[3];
        for (int k = 0; k < 3; ++k) {
            // E(px) = dx * (Py - ay) - dy * (Px - ax), Px = px * kSub + kHalf.
            rowC[k] = e[k].dx * (Py - e[k].ay) - e[k].dy * (kHalf - e[k].ax);
            int64_t c = rowC[k] - e[k].bias;  // inside: c + step * px >= 0
            if (step[k] > 0) {
                lo = std::max(lo, CeilDiv(-c, step[k]));
            } else if (step[k] < 0) {
                hi = std::min(hi, FloorDiv(c, -step[k]));
            } else if (c < 0) {
                hi = lo - 1;
            }
        }
        if (lo > hi) continue;
        shaded += static_cast<uint64_t>(hi - lo + 1);
        double l1 = static_cast<double>(rowC[1] + step[1] * lo) * invArea;
        double l2 = static_cast<double>(rowC[2] + step[2] * lo) * invArea;
        t.span(*t.bs, t.in, pixels + static_cast<size_t>(py) * stride, lo, hi, l1, l2,
               static_cast<double>(step[1]) * invArea, static_cast<double>(step[2]) * invArea, py);
    }
}

struct Prepared {
    std::vector<Tri> tris;
    std::vector<Rect> rects;
    std::vector<Column> columns;
};

// Whether triangles a and b (a drawn just before b) split one screen-aligned rectangle
// along a diagonal, with a texture stretched along its axes; if so, `r` is that rectangle.
bool MakeRect(const Tri& a, const Tri& b, Prepared& out, Rect& r) {
    if (!a.rectFit || !b.rectFit || a.bs != b.bs || a.rect >= 0) return false;
    if (a.v[0].src->color != b.v[0].src->color) return false;
    const BatchSetup& bs = *a.bs;
    const Vert* all[6] = {&a.v[0], &a.v[1], &a.v[2], &b.v[0], &b.v[1], &b.v[2]};
    int64_t x0 = all[0]->x, x1 = x0, y0 = all[0]->y, y1 = y0;
    for (const Vert* v : all) {
        x0 = std::min(x0, v->x), x1 = std::max(x1, v->x);
        y0 = std::min(y0, v->y), y1 = std::max(y1, v->y);
    }
    if (x0 == x1 || y0 == y1) return false;
    // Every vertex on a corner; u set by the column alone, v by the row alone.
    float uAt[2] = {0, 0}, vAt[2] = {0, 0};
    bool uSet[2] = {false, false}, vSet[2] = {false, false};
    for (const Vert* v : all) {
        if ((v->x != x0 && v->x != x1) || (v->y != y0 && v->y != y1)) return false;
        int cx = v->x == x1, cy = v->y == y1;
        float u = v->src->uv0.x, w = v->src->uv0.y;
        if (uSet[cx] && uAt[cx] != u) return false;
        if (vSet[cy] && vAt[cy] != w) return false;
        uAt[cx] = u, uSet[cx] = true;
        vAt[cy] = w, vSet[cy] = true;
    }
    // Each triangle leaves out one corner; the two left out must face each other, or the
    // triangles overlap.
    auto missing = [&](const Tri& t) {
        int seen = 0;
        for (const Vert& v : t.v) seen |= 1 << ((v.x == x1) + 2 * (v.y == y1));
        return 15 & ~seen;
    };
    int ma = missing(a), mb = missing(b);
    if ((ma != 1 && ma != 2 && ma != 4 && ma != 8) || (ma | mb) != (ma == 1 || ma == 8 ? 9 : 6))
        return false;

    // Pixel centres in [x0, x1) x [y0, y1), as the top-left rule gives for the two halves.
    r.bs = &bs;
    r.mod = FlatColour(a.in);
    r.px0 = std::max<int64_t>(CeilDiv(x0 - kHalf, kSub), bs.clipX0);
    r.px1 = std::min<int64_t>(CeilDiv(x1 - kHalf, kSub) - 1, bs.clipX1 - 1);
    r.py0 = std::max<int64_t>(CeilDiv(y0 - kHalf, kSub), bs.clipY0);
    r.py1 = std::min<int64_t>(CeilDiv(y1 - kHalf, kSub) - 1, bs.clipY1 - 1);
    r.v0 = vAt[0];
    r.dv = (static_cast<double>(vAt[1]) - vAt[0]) / static_cast<double>(y1 - y0);
    r.y0 = y0;
    r.column = out.columns.size();
    if (r.px0 > r.px1 || r.py0 > r.py1) return true;  // covers no pixel centre
    const Sampler& t = bs.tex;
    const double du = (static_cast<double>(uAt[1]) - uAt[0]) / static_cast<double>(x1 - x0);
    for (int64_t px = r.px0; px <= r.px1; ++px) {
        double u = uAt[0] + du * static_cast<double>(px * kSub + kHalf - x0);
        int64_t x = std::clamp(TexelFix(u * t.fw - 0.5), -kOne, static_cast<int64_t>(t.w) * kOne);
        int xi = static_cast<int>(x >> kFix);
        uint32_t fx = static_cast<uint32_t>(x >> (kFix - 8)) & 0xFF;
        Column c{static_cast<uint32_t>(xi), fx};
        if (xi < 0) c = {0, 0};                                        // the left texel
        if (xi >= t.w - 1) c = {static_cast<uint32_t>(t.w - 2), 256};  // the right texel
        out.columns.push_back(c);
    }
    const Column* cols = out.columns.data() + r.column;
    const size_t n = static_cast<size_t>(r.px1 - r.px0 + 1);
    // (A weight of 256 at the right edge is the next texel, whole.)
    auto texel = [](const Column& c) { return c.base + (c.f == 256 ? 1 : 0); };
    r.direct = cols[0].f == 0;
    for (size_t i = 0; i < n && r.direct; ++i)
        r.direct = (cols[i].f == 0 || cols[i].f == 256) && texel(cols[i]) == cols[0].base + i;
    return true;
}

Prepared PrepareAll(const Frame& f) {
    const DrawList& list = *f.list;
    const size_t nv = list.vertices.size();
    Prepared out;
    std::vector<Tri>& tris = out.tris;
    for (const BatchSetup& bs : *f.setups) {
        if (bs.skip) continue;
        uint64_t end = uint64_t{bs.firstIndex} + bs.indexCount;
        if (end > list.indices.size()) end = list.indices.size();
        for (uint64_t i = bs.firstIndex; i + 3 <= end; i += 3) {
            uint32_t i0 = list.indices[i], i1 = list.indices[i + 1], i2 = list.indices[i + 2];
            if (i0 >= nv || i1 >= nv || i2 >= nv) continue;
            const DrawVertex* dv[3] = {&list.vertices[i0], &list.vertices[i1], &list.vertices[i2]};
            Tri& t = tris.emplace_back();
            if (!PrepareTriangle(f, bs, dv, t)) {
                tris.pop_back();
                continue;
            }
            Rect r;
            if (tris.size() >= 2 && MakeRect(tris[tris.size() - 2], t, out, r)) {
                tris.pop_back();
                Tri& a = tris.back();
                if (r.px0 > r.px1 || r.py0 > r.py1) {
                    tris.pop_back();
                    continue;
                }
                a.rect = static_cast<int32_t>(out.rects.size());
                a.px0 = r.px0, a.px1 = r.px1, a.py0 = r.py0, a.py1 = r.py1;
                out.rects.push_back(r);
            }
        }
    }
    return out;
}

// Bands short enough that a band of the target stays in cache while every batch draws
// over it, and many enough that threads share them evenly.
constexpr int kBandRows = 16;

// The triangles of each band, in draw order: band b's are order[start[b], start[b + 1]).
struct Bins {
    std::vector<uint32_t> start, order;
};

Bins BinTriangles(const std::vector<Tri>& tris, int bandCount) {
    Bins bins;
    bins.start.assign(static_cast<size_t>(bandCount) + 1, 0);
    auto bandsOf = [&](const Tri& t, int& b0, int& b1) {
        b0 = static_cast<int>(t.py0 / kBandRows);
        b1 = std::min(bandCount - 1, static_cast<int>(t.py1 / kBandRows));
    };
    for (const Tri& t : tris) {
        int b0, b1;
        bandsOf(t, b0, b1);
        for (int b = b0; b <= b1; ++b) ++bins.start[static_cast<size_t>(b) + 1];
    }
    for (size_t b = 1; b < bins.start.size(); ++b) bins.start[b] += bins.start[b - 1];
    bins.order.resize(bins.start.back());
    std::vector<uint32_t> fill(bins.start.begin(), bins.start.end() - 1);
    for (size_t i = 0; i < tris.size(); ++i) {
        int b0, b1;
        bandsOf(tris[i], b0, b1);
        for (int b = b0; b <= b1; ++b)
            bins.order[fill[static_cast<size_t>(b)]++] = static_cast<uint32_t>(i);
    }
    return bins;
}

}  // namespace

bool KernelSupported(SampleKernel kernel) {
    switch (kernel) {
        case SampleKernel::Avx2:
#if defined(GAME_RASTER_AVX2)
            return __builtin_cpu_supports("avx2");
#else
            return false;
#endif
        default:
            return true;
    }
}

SampleKernel ResolveKernel(SampleKernel kernel) {
    if (kernel == SampleKernel::Best || !KernelSupported(kernel))
        return KernelSupported(SampleKernel::Avx2) ? SampleKernel::Avx2 : SampleKernel::Sse2;
    return kernel;
}

bool CheckMaterial(const Material& material, std::string& error) {
    const ShaderInfo* shader = FindShader(material.shader());
    if (!shader) {
        error = "unknown shader \"" + material.shader() + "\"";
        return false;
    }
    for (const Material::Param& p : material.params()) {
        const ShaderInfo::Param* known = shader->Find(p.name);
        if (!known) {
            error = "unknown parameter \"" + p.name + "\" for shader " + material.shader();
            return false;
        }
        auto colourLike = [](MaterialParamKind k) {
            return k == MaterialParamKind::Color || k == MaterialParamKind::Vector;
        };
        if (known->kind != p.kind && !(colourLike(known->kind) && colourLike(p.kind))) {
            error = "parameter \"" + p.name + "\" of shader " + material.shader() +
                    " has the wrong kind";
            return false;
        }
    }
    return true;
}

// Helper threads that sleep between draws. A draw hands every helper the same job and
// works on it too; the job's bands are taken from one counter, so the bytes do not depend
// on who draws which band.
class Rasterizer::Pool {
public:
    using Job = void (*)(void* context, int worker);

    explicit Pool(int helpers) {
        threads_.reserve(static_cast<size_t>(helpers));
        for (int w = 1; w <= helpers; ++w) threads_.emplace_back([this, w] { Loop(w); });
    }
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    int helpers() const { return static_cast<int>(threads_.size()); }

    // Runs job(context, w) on every helper (w = 1..helpers) and on the caller (w = 0), and
    // returns when all of them have finished.
    void Run(Job job, void* context) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job_ = job;
            context_ = context;
            busy_ = static_cast<int>(threads_.size());
            ++generation_;
        }
        wake_.notify_all();
        job(context, 0);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
    }

private:
    void Loop(int worker) {
        uint64_t seen = 0;
        for (;;) {
            Job job;
            void* context;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
                if (stop_) return;
                seen = generation_;
                job = job_;
                context = context_;
            }
            job(context, worker);
            std::lock_guard<std::mutex> lock(mutex_);
            if (--busy_ == 0) done_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    uint64_t generation_ = 0;
    int busy_ = 0;
    bool stop_ = false;
    Job job_ = nullptr;
    void* context_ = nullptr;
    std::vector<std::thread> threads_;
};

// Clear maps of the large textures turned pictures read, kept while the texture lives and
// its pixels stay as they were.
struct Rasterizer::Maps {
    struct Entry {
        std::weak_ptr<Texture> texture;
        uint32_t revision;
        const uint8_t* data;
        size_t size;
        ClearMap map;
    };
    // Held apart, so a frame's maps stay where they are while later ones are added.
    std::vector<std::unique_ptr<Entry>> entries;

    const ClearMap* Get(const std::shared_ptr<Texture>& t) {
        for (auto& entry : entries)
            if (Entry& e = *entry; e.texture.lock() == t) {
                if (e.revision != t->revision || e.data != t->pixels.data() ||
                    e.size != t->pixels.size()) {
                    e.map = ClearMap::Of(*t);
                    e.revision = t->revision;
                    e.data = t->pixels.data();
                    e.size = t->pixels.size();
                }
                return &e.map;
            }
        entries.push_back(std::make_unique<Entry>(
            Entry{t, t->revision, t->pixels.data(), t->pixels.size(), ClearMap::Of(*t)}));
        return &entries.back()->map;
    }
};

Rasterizer::Rasterizer() : maps_(std::make_unique<Maps>()) {}
Rasterizer::~Rasterizer() = default;

void Rasterizer::SetThreads(int threads) {
    threads_ = std::clamp(threads, 1, 32);
    if (pool_ && pool_->helpers() != threads_ - 1) pool_.reset();
}

void Rasterizer::Report(const std::shared_ptr<Material>& material, const std::string& error) {
    std::erase_if(reported_, [](const auto& r) { return r.first.expired(); });
    for (auto& [weak, revision] : reported_)
        if (weak.lock() == material && revision == material->revision()) return;
    reported_.emplace_back(material, material->revision());
    std::string name = material->name.empty() ? material->shader() : material->name;
    Log::Error("[Render] material \"" + name + "\": " + error + "; drawn as " + Shaders::kDefault);
}

void Rasterizer::Draw(const DrawList& list, Texture& target, Color32 clear) {
    if (target.format != PixelFormat::RGBA32) {
        target.format = PixelFormat::RGBA32;
        target.pixels.clear();
    }
    target.pixels.resize(static_cast<size_t>(std::max(0, target.width)) *
                         static_cast<size_t>(std::max(0, target.height)) * 4);
    Render(list, target, &clear);
}

void Rasterizer::DrawOver(const DrawList& list, Texture& target) {
    Render(list, target, nullptr);
}

void Rasterizer::Render(const DrawList& list, Texture& target, const Color32* clear) {
    stats_ = {};
    const int W = target.width, H = target.height;
    if (W <= 0 || H <= 0 || target.format != PixelFormat::RGBA32 ||
        target.pixels.size() < static_cast<size_t>(W) * static_cast<size_t>(H) * 4)
        return;
    float screenW =
        list.screenWidth > 0 ? static_cast<float>(list.screenWidth) : static_cast<float>(W);
    float screenH =
        list.screenHeight > 0 ? static_cast<float>(list.screenHeight) : static_cast<float>(H);
    Frame f{
        &list,  nullptr, &target, static_cast<float>(W) / screenW, static_cast<float>(H) / screenH,
        screenH};

    std::vector<BatchSetup> setups;
    setups.reserve(list.batches.size());
    for (const DrawBatch& batch : list.batches) {
        BatchSetup bs;
        bs.kernel = kernel_;
        bs.firstIndex = batch.firstIndex;
        bs.indexCount = batch.indexCount;
        bs.clipX0 = 0;
        bs.clipY0 = 0;
        bs.clipX1 = W;
        bs.clipY1 = H;
        if (batch.clipped) {
            // Pixels whose centre lies inside the clip rectangle.
            float x0 = batch.clipRect.x * f.sx,
                  x1 = (batch.clipRect.x + batch.clipRect.width) * f.sx;
            float y0 = (screenH - batch.clipRect.y - batch.clipRect.height) * f.sy;
            float y1 = (screenH - batch.clipRect.y) * f.sy;
            auto px = [](float edge) {
                return static_cast<int>(std::clamp(std::ceil(edge - 0.5f), -1.0f, 1e7f));
            };
            bs.clipX0 = std::max(0, px(x0));
            bs.clipX1 = std::min(W, px(x1));
            bs.clipY0 = std::max(0, px(y0));
            bs.clipY1 = std::min(H, px(y1));
            if (bs.clipX0 >= bs.clipX1 || bs.clipY0 >= bs.clipY1) bs.skip = true;
        }
        if (batch.texture) {
            bs.white = false;
            bs.tex = Sampler::Of(batch.texture.get());
            if (!bs.tex.valid()) bs.skip = true;
        }
        std::shared_ptr<Material> material =
            batch.material ? batch.material : Material::DefaultUI();
        std::string error;
        if (!CheckMaterial(*material, error)) {
            Report(material, error);
        } else if (material->shader() == Shaders::kGrey) {
            bs.shade = Shade::Grey;
        } else if (material->shader() == Shaders::kOutline) {
            bs.shade = Shade::Outline;
            bs.outline = material->GetColor("_OutlineColor", Color::White());
            bs.outlineOn = material->GetFloat("_OutlineWidth", 0) > 0;
        } else if (material->shader() == Shaders::kMaskedWindow) {
            bs.shade = Shade::MaskedWindow;
            bs.halfW = material->GetFloat("_SliderX", 0) * 0.5f;
            bs.halfH = material->GetFloat("_SliderY", 0) * 0.5f;
            Vec4 c = material->GetVector("_Center");
            bs.centerX = c.x;
            bs.centerY = c.y;
            bs.mask = Sampler::Of(material->GetTexture("_MaskTex").get());
            // Target pixel -> screen pixel (y up) -> canvas units.
            Affine2D toScreen{1.0f / f.sx, 0, 0, -1.0f / f.sy, 0, screenH};
            bs.pixelToCanvas = batch.canvasToScreen.Inverse() * toScreen;
        }
        stats_.triangles += batch.indexCount / 3;
        setups.push_back(bs);
    }
    stats_.batches = setups.size();
    f.setups = &setups;

    const Prepared prepared = PrepareAll(f);
    // Large textures of turned pictures skip their clear parts.
    std::erase_if(maps_->entries, [](const auto& e) { return e->texture.expired(); });
    for (const Tri& t : prepared.tris) {
        const size_t b = static_cast<size_t>(t.bs - setups.data());
        BatchSetup& bs = setups[b];
        if (t.rect >= 0 || !t.rectFit || bs.tex.clear || bs.tex.w * bs.tex.h < kClearMapTexels)
            continue;
        bs.tex.clear = maps_->Get(list.batches[b].texture);
    }
    const int bandCount = (H + kBandRows - 1) / kBandRows;
    const Bins bins = BinTriangles(prepared.tris, bandCount);

    // What every worker reads, and one counter of shaded pixels each, a cache line apart.
    struct alignas(64) Count {
        uint64_t pixels = 0;
    };
    struct Work {
        const Frame* f;
        const Prepared* prepared;
        const Bins* bins;
        int bandCount, H;
        bool clear;
        uint32_t clearWord;
        std::atomic<int> next{0};
        std::vector<Count> counts;
    } work{&f, &prepared, &bins, bandCount, H, clear != nullptr, 0, {}, {}};
    if (clear) work.clearWord = Pack(clear->r, clear->g, clear->b, clear->a);
    const int workers = threads_;
    work.counts.resize(static_cast<size_t>(workers));

    auto job = [](void* context, int worker) {
        Work& w = *static_cast<Work*>(context);
        uint64_t shaded = 0;
        RowCache cache;
        const Frame& frame = *w.f;
        const Prepared& p = *w.prepared;
        const size_t rowWords = static_cast<size_t>(frame.target->width);
        auto* words = reinterpret_cast<uint32_t*>(frame.target->pixels.data());
        for (int b = w.next.fetch_add(1); b < w.bandCount; b = w.next.fetch_add(1)) {
            const int y0 = b * kBandRows, y1 = std::min(w.H, y0 + kBandRows);
            // Cleared just before its triangles, while the band is in this core's cache.
            if (w.clear)
                std::fill(words + static_cast<size_t>(y0) * rowWords,
                          words + static_cast<size_t>(y1) * rowWords, w.clearWord);
            const uint32_t* first = w.bins->order.data() + w.bins->start[static_cast<size_t>(b)];
            const uint32_t* last = w.bins->order.data() + w.bins->start[static_cast<size_t>(b) + 1];
            for (const uint32_t* i = first; i != last; ++i) {
                const Tri& t = p.tris[*i];
                if (t.rect >= 0) {
                    const Rect& r = p.rects[static_cast<size_t>(t.rect)];
                    DrawRect(frame, r, p.columns.data() + r.column, y0, y1, shaded, cache);
                } else {
                    DrawTriangle(frame, t, y0, y1, shaded);
                }
            }
        }
        w.counts[static_cast<size_t>(worker)].pixels += shaded;
    };
    if (workers > 1) {
        if (!pool_ || pool_->helpers() != workers - 1) pool_ = std::make_unique<Pool>(workers - 1);
        pool_->Run(job, &work);
    } else {
        job(&work, 0);
    }
    for (const Count& c : work.counts) stats_.pixels += c.pixels;
}

}  // namespace eng::render
