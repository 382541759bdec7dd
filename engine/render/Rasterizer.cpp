#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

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

struct Sampler {
    const uint8_t* px = nullptr;
    int w = 0, h = 0, bpp = 4;
    float fw = 0, fh = 0;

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

void DrawTriangle(const Frame& f, const BatchSetup& bs, const DrawVertex* dv[3], int bandY0,
                  int bandY1, uint64_t& shaded) {
    Vert v[3];
    for (int i = 0; i < 3; ++i) {
        float X = dv[i]->position.x * f.sx;
        float Y = (f.screenH - dv[i]->position.y) * f.sy;
        if (!std::isfinite(X) || !std::isfinite(Y)) return;
        X = ClampCoord(X, -kMaxCoord, kMaxCoord);
        Y = ClampCoord(Y, -kMaxCoord, kMaxCoord);
        v[i] = {std::llround(X * kSub), std::llround(Y * kSub), dv[i]};
    }
    int64_t area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
    if (area == 0) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        area = -area;
    }

    int64_t minX = std::min({v[0].x, v[1].x, v[2].x}), maxX = std::max({v[0].x, v[1].x, v[2].x});
    int64_t minY = std::min({v[0].y, v[1].y, v[2].y}), maxY = std::max({v[0].y, v[1].y, v[2].y});
    int64_t px0 = std::max<int64_t>(CeilDiv(minX - kHalf, kSub), bs.clipX0);
    int64_t px1 = std::min<int64_t>(FloorDiv(maxX - kHalf, kSub), bs.clipX1 - 1);
    int64_t py0 = std::max<int64_t>({CeilDiv(minY - kHalf, kSub), bs.clipY0, bandY0});
    int64_t py1 = std::min<int64_t>({FloorDiv(maxY - kHalf, kSub), bs.clipY1 - 1, bandY1 - 1});
    if (px0 > px1 || py0 > py1) return;

    // Edge k is opposite vertex k; its value over the area is vertex k's weight.
    struct Edge {
        int64_t dx, dy, ax, ay, bias;
    } e[3];
    for (int k = 0; k < 3; ++k) {
        const Vert& a = v[(k + 1) % 3];
        const Vert& b = v[(k + 2) % 3];
        int64_t dx = b.x - a.x, dy = b.y - a.y;
        bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        e[k] = {dx, dy, a.x, a.y, topLeft ? 0 : 1};
    }
    double invArea = 1.0 / static_cast<double>(area);

    const DrawVertex& a0 = *v[0].src;
    const DrawVertex& a1 = *v[1].src;
    const DrawVertex& a2 = *v[2].src;
    Interp in;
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
    SpanFn span = PickSpan(bs.shade, !bs.white, in.flat);

    uint8_t* pixels = f.target->pixels.data();
    size_t stride = static_cast<size_t>(f.target->width) * 4;
    for (int64_t py = py0; py <= py1; ++py) {
        int64_t Py = py * kSub + kHalf;
        int64_t lo = px0, hi = px1;
        int64_t rowC[3], step[3];
        for (int k = 0; k < 3; ++k) {
            // E(px) = dx * (Py - ay) - dy * (Px - ax), Px = px * kSub + kHalf.
            rowC[k] = e[k].dx * (Py - e[k].ay) - e[k].dy * (kHalf - e[k].ax);
            step[k] = -e[k].dy * kSub;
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
        span(bs, in, pixels + static_cast<size_t>(py) * stride, lo, hi, l1, l2,
             static_cast<double>(step[1]) * invArea, static_cast<double>(step[2]) * invArea, py);
    }
}

void DrawBand(const Frame& f, int y0, int y1, uint64_t& shaded) {
    const DrawList& list = *f.list;
    const size_t nv = list.vertices.size();
    for (const BatchSetup& bs : *f.setups) {
        if (bs.skip) continue;
        if (bs.clipY1 <= y0 || bs.clipY0 >= y1) continue;
        uint64_t end = uint64_t{bs.firstIndex} + bs.indexCount;
        if (end > list.indices.size()) end = list.indices.size();
        for (uint64_t i = bs.firstIndex; i + 3 <= end; i += 3) {
            uint32_t i0 = list.indices[i], i1 = list.indices[i + 1], i2 = list.indices[i + 2];
            if (i0 >= nv || i1 >= nv || i2 >= nv) continue;
            const DrawVertex* dv[3] = {&list.vertices[i0], &list.vertices[i1], &list.vertices[i2]};
            DrawTriangle(f, bs, dv, y0, y1, shaded);
        }
    }
}

}  // namespace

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

Rasterizer::Rasterizer() = default;
Rasterizer::~Rasterizer() = default;

void Rasterizer::SetThreads(int threads) {
    threads_ = std::clamp(threads, 1, 32);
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
    for (size_t i = 0; i < target.pixels.size(); i += 4) {
        target.pixels[i] = clear.r;
        target.pixels[i + 1] = clear.g;
        target.pixels[i + 2] = clear.b;
        target.pixels[i + 3] = clear.a;
    }
    DrawOver(list, target);
}

void Rasterizer::DrawOver(const DrawList& list, Texture& target) {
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

    int bands = std::min(threads_, std::max(1, H / 64));
    if (bands <= 1) {
        DrawBand(f, 0, H, stats_.pixels);
        return;
    }
    std::vector<uint64_t> counts(static_cast<size_t>(bands), 0);
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(bands) - 1);
    auto bandStart = [&](int i) { return static_cast<int>(static_cast<int64_t>(H) * i / bands); };
    for (int i = 1; i < bands; ++i)
        workers.emplace_back([&, i] {
            DrawBand(f, bandStart(i), bandStart(i + 1), counts[static_cast<size_t>(i)]);
        });
    DrawBand(f, bandStart(0), bandStart(1), counts[0]);
    for (auto& t : workers) t.join();
    for (uint64_t c : counts) stats_.pixels += c;
}

}  // namespace eng::render
