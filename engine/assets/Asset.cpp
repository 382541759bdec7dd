/*
 * Supplies the memory behind pixel buffers and the behaviour of the basic asset types. PixelBytes
 * reaches AllocateZeroed and FreeZeroed through its allocator, and both choose between the heap
 * and a mapping by the same size test. Changes made through SetPixel and Texture::Unload raise the
 * revision; code that writes pixels directly has to raise it itself.
 */
#include "engine/assets/Asset.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>

namespace eng {

namespace {
constexpr size_t kHugePage = size_t{2} << 20;

size_t HugeRounded(size_t bytes) {
    // Rounds up to a multiple of 2 MiB, which works by masking because kHugePage is a power of
    // two: 3 MiB becomes 4 MiB.
    return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}
}  // namespace

void* AllocateZeroed(size_t bytes) {
    if (bytes < kHugePage) return std::calloc(bytes, 1);
    // Mapped afresh (so zero), aligned to a huge page, and asked to be backed by them.
    const size_t size = HugeRounded(bytes);
    // One extra huge page is mapped so that an aligned start always fits. The unused parts before
    // and after the block are then unmapped, leaving exactly size bytes, which is what FreeZeroed
    // gives back.
    void* mapped =
        mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* base = static_cast<uint8_t*>(mapped);
    const auto at = reinterpret_cast<uintptr_t>(base);
    uint8_t* aligned = base + ((kHugePage - at % kHugePage) % kHugePage);
    if (aligned > base) munmap(base, static_cast<size_t>(aligned - base));
    const size_t tail = static_cast<size_t>(base + size + kHugePage - (aligned + size));
    if (tail) munmap(aligned + size, tail);
    // Only a hint: if it is refused, the memory works with ordinary pages.
    madvise(aligned, size, MADV_HUGEPAGE);
    return aligned;
}

void FreeZeroed(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (bytes < kHugePage)
        std::free(p);
    else
        munmap(p, HugeRounded(bytes));
}

static uint8_t ToByte(float v) {
    // Adding 0.5 rounds to nearest, as the cast truncates: 0.5 gives 128.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    // Rows are packed without padding: in an RGB24 texture 4 wide, pixel (1, 2) starts at (2 * 4 +
    // 1) * 3 = 27.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
               static_cast<size_t>(BytesPerPixel());
    float a = format == PixelFormat::RGBA32 ? pixels[i + 3] / 255.0f : 1.0f;
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, a};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
               static_cast<size_t>(BytesPerPixel());
    pixels[i] = ToByte(c.r);
    pixels[i + 1] = ToByte(c.g);
    pixels[i + 2] = ToByte(c.b);
    if (format == PixelFormat::RGBA32) pixels[i + 3] = ToByte(c.a);
    ++revision;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, PixelFormat format) {
    auto t = std::make_shared<Texture>();
    t->width = std::max(0, width);
    t->height = std::max(0, height);
    t->format = format;
    // Zero as allocated: no pass over the bytes, and no page touched until it is written.
    t->pixels.resize(static_cast<size_t>(t->width) * static_cast<size_t>(t->height) *
                     static_cast<size_t>(t->BytesPerPixel()));
    return t;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       Vec4 border) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->border = border;
    return s;
}

void BytesAsset::Unload() {
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(bytes);
    Asset::Unload();
}

void Texture::Unload() {
    PixelBytes().swap(pixels);
    // With a zero size, GetPixel and SetPixel turn down all coordinates and so never index the
    // emptied buffer.
    width = 0;
    height = 0;
    ++revision;
    Asset::Unload();
}

void Sprite::Unload() {
    // Drops only this sprite's reference; the texture itself is not unloaded, as other sprites may
    // use it.
    texture.reset();
    Asset::Unload();
}

}  // namespace eng
