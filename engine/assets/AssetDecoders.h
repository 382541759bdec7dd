#pragma once
// Turns an archive object's bytes into an object, by kind. Bytes, images and the platform
// manifest are built in; the pieces that own the other kinds register theirs. A kind
// without a decoder is not read: the read logs and yields nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKinds.h"

namespace eng {

struct DecodeInput {
    const std::vector<uint8_t>& bytes;
    const nlohmann::json& settings;  // the entry's settings (an object, possibly empty)
    const std::string& path;         // the name the object is stored under
};

// Returns the object, or nothing after filling `error`.
using AssetDecoder =
    std::function<std::shared_ptr<Asset>(const DecodeInput& in, std::string& error)>;

namespace AssetDecoders {
// threadSafe: the decoder may run on the background loader's thread (no scene objects,
// no shared state). Others run on the main thread when the read completes.
// Returns the decoder it replaced (empty when none), so tests can put it back.
struct Entry {
    AssetDecoder decode;
    bool threadSafe = false;
};
Entry Register(AssetKind kind, AssetDecoder decoder, bool threadSafe);
void Restore(AssetKind kind, Entry previous);
bool Has(AssetKind kind);
bool IsThreadSafe(AssetKind kind);
// Runs the kind's decoder; without one, fills `error` and returns nothing. The object's
// name is set from the path.
std::shared_ptr<Asset> Decode(AssetKind kind, const DecodeInput& in, std::string& error);
}  // namespace AssetDecoders

// A sprite over a whole texture (or the settings' "rect"), with the settings' "pivot"
// [x, y], "border" [left, bottom, right, top] and "pixelsPerUnit". Bad values are clamped
// into the texture and noted in `warning`.
std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, const nlohmann::json& settings,
                                   std::string& warning);

}  // namespace eng
