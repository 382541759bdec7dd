#pragma once
// A TrueType or TrueType-collection font read through FreeType, with its glyphs drawn into
// one atlas as texts ask for them. One face serves every size (a size object each), so a
// new size reads no font tables again.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"

namespace eng {

class TtfFont final : public Font {
public:
    // The free font the game ships with (Latin and CJK).
    static constexpr const char* kBundledFontPath =
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // Null with `error` filled when the file cannot be read or is not a font.
    static std::shared_ptr<TtfFont> Load(const std::string& path, int faceIndex = 0,
                                         std::string* error = nullptr);
    static std::shared_ptr<TtfFont> FromBytes(std::vector<uint8_t> bytes, int faceIndex = 0,
                                              std::string* error = nullptr);
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    FontFaceMetrics FaceMetrics(int size) override;
    bool Glyph(char32_t ch, int size, GlyphMetrics& out) override;
    bool RenderGlyph(char32_t ch, int rasterSize, GlyphImage& out) override;
    std::shared_ptr<Texture> atlas() const override;
    uint32_t atlasRevision() const override;

    struct Impl;

private:
    TtfFont();
    static std::shared_ptr<TtfFont> Make(std::vector<uint8_t> bytes, std::string path,
                                         int faceIndex, std::string* error);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
