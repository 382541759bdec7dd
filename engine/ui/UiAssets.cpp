/*
 * Registers the decoders that turn loaded bytes into materials, shaders and fonts. Each returns
 * null on failure, with the parser's message prefixed by the asset's kind and path.
 */
#include "engine/ui/UiAssets.h"

#include <string>

#include "engine/assets/AssetDecoders.h"
#include "engine/ui/Material.h"
#include "engine/ui/Shader.h"
#include "engine/ui/TtfFont.h"

namespace eng {

void RegisterUiAssetDecoders() {
    // Pure data: safe on the loader's thread.
    AssetDecoders::Register(
        AssetKind::Material,
        [](const DecodeInput& in, std::string& error) -> std::shared_ptr<Asset> {
            std::string text(in.bytes.begin(), in.bytes.end());
            auto m = Material::FromJson(text, error);
            // The right-hand side is built from the old message before it is assigned, so the
            // parser's reason survives after the path.
            if (!m) error = "material " + in.path + ": " + error;
            return m;
        },
        true);
    AssetDecoders::Register(
        AssetKind::Shader,
        [](const DecodeInput& in, std::string& error) -> std::shared_ptr<Asset> {
            std::string text(in.bytes.begin(), in.bytes.end());
            auto s = Shader::FromText(text, error);
            if (!s) error = "shader " + in.path + ": " + error;
            return s;
        },
        true);
    // SDL_ttf is started on the main thread.
    AssetDecoders::Register(
        AssetKind::Font,
        [](const DecodeInput& in, std::string& error) -> std::shared_ptr<Asset> {
            // Picks a face within a collection: {"face": 1} selects the second. A missing or
            // non-integer value falls back to 0, the first.
            int face = in.settings.is_object() && in.settings.contains("face") &&
                               in.settings["face"].is_number_integer()
                           ? in.settings["face"].get<int>()
                           : 0;
            // The bytes are copied, as `in` is const, and the font owns its copy for as long as
            // the face reads from it.
            auto f = TtfFont::FromBytes(in.bytes, face, &error);
            if (!f) error = "font " + in.path + ": " + error;
            return f;
        },
        false);
}

}  // namespace eng
