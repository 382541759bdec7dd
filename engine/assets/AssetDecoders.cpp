/*
 * Keeps one table of decoders, indexed by asset kind, and runs the matching one on an object's
 * bytes. The table is shared by the whole process and its entries are read and replaced under one
 * mutex, while the decoders themselves run outside it. MakeSprite stands apart from the table: it
 * builds a sprite over an existing texture, fits the JSON settings to it and reports what it had
 * to change.
 */
#include "engine/assets/AssetDecoders.h"

#include <array>
#include <mutex>

#include "engine/assets/ArchiveManifest.h"
#include "engine/assets/ImageCodec.h"

namespace eng {
namespace {

std::shared_ptr<Asset> DecodeBytes(const DecodeInput& in, std::string&) {
    auto a = std::make_shared<BytesAsset>();
    a->bytes = in.bytes;
    return a;
}

std::shared_ptr<Asset> DecodePicture(const DecodeInput& in, std::string& error) {
    return DecodeImage(in.bytes, error);
}

std::shared_ptr<Asset> DecodeManifest(const DecodeInput& in, std::string& error) {
    return ArchiveManifest::Decode(in.bytes, error);
}

struct Registry {
    std::mutex mutex;
    // Indexed by the kind's number. Kinds start at 1, so slot 0 has no decoder of its own.
    std::array<AssetDecoders::Entry, kAssetKindLast + 1> entries{};
    Registry() {
        entries[static_cast<size_t>(AssetKind::Bytes)] = {&DecodeBytes, true};
        entries[static_cast<size_t>(AssetKind::Image)] = {&DecodePicture, true};
        entries[static_cast<size_t>(AssetKind::Manifest)] = {&DecodeManifest, true};
    }
};

Registry& Get() {
    // Built on first use, so a decoder can be registered from another file's static initialiser
    // whatever the initialisation order.
    static Registry r;
    return r;
}

size_t Slot(AssetKind kind) {
    auto i = static_cast<size_t>(kind);
    // A number beyond the table falls back to slot 0, which the constructor leaves empty.
    return i < Get().entries.size() ? i : 0;
}

float Num(const nlohmann::json& j, float def) {
    return j.is_number() ? j.get<float>() : def;
}

}  // namespace

namespace AssetDecoders {

Entry Register(AssetKind kind, AssetDecoder decoder, bool threadSafe) {
    auto& r = Get();
    std::lock_guard lock(r.mutex);
    // The decoder and its flag are saved together, so Restore brings back both. Restoring an empty
    // entry makes Has false again.
    Entry previous = r.entries[Slot(kind)];
    r.entries[Slot(kind)] = {std::move(decoder), threadSafe};
    return previous;
}

void Restore(AssetKind kind, Entry previous) {
    auto& r = Get();
    std::lock_guard lock(r.mutex);
    r.entries[Slot(kind)] = std::move(previous);
}

bool Has(AssetKind kind) {
    auto& r = Get();
    std::lock_guard lock(r.mutex);
    return static_cast<bool>(r.entries[Slot(kind)].decode);
}

bool IsThreadSafe(AssetKind kind) {
    auto& r = Get();
    std::lock_guard lock(r.mutex);
    return r.entries[Slot(kind)].decode && r.entries[Slot(kind)].threadSafe;
}

std::shared_ptr<Asset> Decode(AssetKind kind, const DecodeInput& in, std::string& error) {
    // The decoder is copied under the lock and called after its release. A decoder may therefore
    // call back into this registry, which would deadlock on the held mutex, and a slow one does
    // not block other threads.
    AssetDecoder decoder;
    {
        auto& r = Get();
        std::lock_guard lock(r.mutex);
        decoder = r.entries[Slot(kind)].decode;
    }
    if (!decoder) {
        error = std::string("no decoder is registered for objects of kind ") + AssetKindName(kind);
        return nullptr;
    }
    std::shared_ptr<Asset> obj;
    try {
        obj = decoder(in, error);
    } catch (const std::exception& e) {
        error = std::string("decoding failed: ") + e.what();
        return nullptr;
    }
    if (!obj) {
        // A message set by the decoder is kept; the general one only fills a gap.
        if (error.empty()) error = "decoding failed";
        return nullptr;
    }
    obj->name = AssetObjectName(in.path);
    return obj;
}

}  // namespace AssetDecoders

std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, const nlohmann::json& settings,
                                   std::string& warning) {
    // The texture must not be null. Its size is read here because the pointer is moved into the
    // sprite below.
    const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    Rect rect{0, 0, w, h};
    if (auto it = settings.find("rect");
        it != settings.end() && it->is_array() && it->size() == 4) {
        Rect r{Num((*it)[0], 0), Num((*it)[1], 0), Num((*it)[2], w), Num((*it)[3], h)};
        Rect clamped = r;
        clamped.x = Clamp(r.x, 0, w);
        clamped.y = Clamp(r.y, 0, h);
        // The size is limited by what remains after the clamped origin. In a 100 x 50 texture,
        // [80, 10, 40, 60] becomes x 80, y 10, width 20, height 40.
        clamped.width = Clamp(r.width, 0, w - clamped.x);
        clamped.height = Clamp(r.height, 0, h - clamped.y);
        if (!(clamped == r)) warning += "rect clamped into the texture; ";
        rect = clamped;
    }
    Vec2 pivot{0.5f, 0.5f};
    if (auto it = settings.find("pivot"); it != settings.end() && it->is_array() && it->size() == 2)
        pivot = {Num((*it)[0], 0.5f), Num((*it)[1], 0.5f)};
    Vec4 border{};
    if (auto it = settings.find("border");
        it != settings.end() && it->is_array() && it->size() == 4) {
        Vec4 b{Num((*it)[0], 0), Num((*it)[1], 0), Num((*it)[2], 0), Num((*it)[3], 0)};
        // Left + right may not exceed the width, bottom + top the height.
        Vec4 c{std::max(0.0f, b.x), std::max(0.0f, b.y), std::max(0.0f, b.z), std::max(0.0f, b.w)};
        // Works on the clamped rect, and left and bottom take their share first: in a sprite 20
        // wide, left 15 and right 10 become 15 and 5.
        c.x = std::min(c.x, rect.width);
        c.z = std::min(c.z, rect.width - c.x);
        c.y = std::min(c.y, rect.height);
        c.w = std::min(c.w, rect.height - c.y);
        if (!(c == b)) warning += "border clamped into the sprite; ";
        border = c;
    }
    auto sprite = Sprite::Create(std::move(texture), rect, pivot, border);
    if (auto it = settings.find("pixelsPerUnit"); it != settings.end() && it->is_number()) {
        float ppu = it->get<float>();
        // Zero or a negative number leaves the sprite's default in place.
        if (ppu > 0)
            sprite->pixelsPerUnit = ppu;
        else
            warning += "pixelsPerUnit must be above 0; ";
    }
    // Cuts the last "; ". The caller should pass an empty warning, since the cut is made whether
    // or not anything was added here.
    if (warning.size() >= 2) warning.resize(warning.size() - 2);
    return sprite;
}

}  // namespace eng
