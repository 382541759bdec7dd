#pragma once
// Loaded assets are shared: the resource layer counts its own references and the
// objects that use an asset hold a shared pointer to it.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;  // the name it was read by, without folder or extension

    // Frees what the object holds in memory (an archive closed with its objects, or one
    // object unloaded on its own). Holders keep a valid object that reads as empty; an
    // archive still open reads the object again when it is asked for next.
    virtual void Unload() { unloaded = true; }
    bool unloaded = false;
    // Whether the object can still be used as read: not unloaded, nor anything it is made
    // over (a sprite's texture, the pictures a template names). A kept object that is not
    // is read again.
    virtual bool usable() const { return !unloaded; }
};

// Raw bytes (data tables, JSON texts, anything read as bytes).
class BytesAsset final : public Asset {
public:
    std::vector<uint8_t> bytes;
    std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
    void Unload() override;
};

// Storage that reads as zero when first allocated but is not written to make it so: a new
// picture's megabytes come from calloc (fresh pages, zero without a write), and growing the
// vector does not fill the new bytes. Pixel buffers are written whole right after they are
// made (a decoded picture, a cleared frame), often by several threads, so a zero-fill
// first would touch every page once more, on one thread.
// Zeroed bytes, null when there is no room; give them back with their size. Large blocks
// are whole huge pages where the system has them: a full-screen picture then costs a few
// page faults instead of thousands.
void* AllocateZeroed(size_t bytes);
void FreeZeroed(void* p, size_t bytes) noexcept;

template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    constexpr ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        if (void* p = AllocateZeroed(n * sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, size_t n) noexcept { FreeZeroed(p, n * sizeof(T)); }
    // Elements the vector adds without a value keep the bytes they have.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const ZeroedAllocator<U>&) const noexcept {
        return true;
    }
};
// A texture's pixels. Bytes added by growing it in place (after it shrank) keep what they
// held: whoever grows a buffer writes it.
using PixelBytes = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;
inline bool operator==(const PixelBytes& a, const std::vector<uint8_t>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// A picture in memory: 8-bit channels, rows from the top.
enum class PixelFormat : uint8_t { RGBA32 = 0, RGB24 = 1 };

class Texture final : public Asset {
public:
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::RGBA32;
    PixelBytes pixels;  // zero when made by Create
    // Bumped whenever the pixels change, so backends know to upload again.
    uint32_t revision = 0;

    int BytesPerPixel() const { return format == PixelFormat::RGBA32 ? 4 : 3; }
    // RGBA of one pixel (x from the left, y from the top).
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    static std::shared_ptr<Texture> Create(int width, int height, PixelFormat format);
    // Drops the pixels: the texture reads as 0 x 0.
    void Unload() override;
};

// A region of a texture with a pivot and a nine-slice border, in pixels.
class Sprite final : public Asset {
public:
    std::shared_ptr<Texture> texture;
    Rect rect;               // region of the texture, origin at the top left
    Vec2 pivot{0.5f, 0.5f};  // 0..1 within the rect, from the bottom left
    Vec4 border;             // left, bottom, right, top
    float pixelsPerUnit = 100;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f}, Vec4 border = {});
    void Unload() override;
    bool usable() const override { return !unloaded && texture && texture->usable(); }
};

}  // namespace eng
