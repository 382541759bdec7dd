/*
 * Cuts pixel regions out of drawn frames and carries pictures between memory and disk. The two
 * savers encode the whole picture in memory first and then share one file writer, so a picture
 * that fails to encode never reaches the disk. The functions keep no state between calls; a
 * failure comes back as null or false.
 */
#include "engine/render/Capture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/assets/ImageCodec.h"

namespace eng::render {
namespace {

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string& error) {
    if (path.empty()) {
        error = "no file name";
        return false;
    }
    std::string temp = path + ".part";
    {
        // The inner block closes the stream before the rename below, since some systems refuse to
        // rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so that a full disk shows in the stream's state while the
        // old file under `path` is still untouched.
        out.flush();
        if (!out) {
            error = "cannot write " + path;
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Texture> ReadRegion(const Texture& frame, PixelRect r, std::string& error) {
    const int W = frame.width, H = frame.height;
    const int bpp = frame.BytesPerPixel();
    // A texture can carry a size without enough pixels behind it. The product is taken in size_t
    // because a large frame could overflow int.
    if (W <= 0 || H <= 0 ||
        frame.pixels.size() <
            static_cast<size_t>(W) * static_cast<size_t>(H) * static_cast<size_t>(bpp)) {
        error = "no frame has been drawn";
        return nullptr;
    }
    if (r.width <= 0 || r.height <= 0) {
        error = "the region " + std::to_string(r.width) + " x " + std::to_string(r.height) +
                " is empty";
        return nullptr;
    }
    // Subtracting from W and H, with both region sizes already known to be positive, avoids the
    // int overflow that r.x + r.width could hit.
    if (r.x < 0 || r.y < 0 || r.x > W - r.width || r.y > H - r.height) {
        error = "the region (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
                std::to_string(r.width) + " x " + std::to_string(r.height) + ") leaves the " +
                std::to_string(W) + " x " + std::to_string(H) + " screen";
        return nullptr;
    }
    auto out = Texture::Create(r.width, r.height, PixelFormat::RGB24);
    for (int row = 0; row < r.height; ++row) {
        // Row `row` from the top of the region is screen row r.y + r.height - 1 - row from the
        // bottom, which is frame row H - r.y - r.height + row from the top.
        int fy = H - r.y - r.height + row;
        // With H = 100, r.y = 10 and r.height = 20, rows 0 to 19 read frame rows 70 to 89.
        const uint8_t* src =
            frame.pixels.data() +
            (static_cast<size_t>(fy) * static_cast<size_t>(W) + static_cast<size_t>(r.x)) *
                static_cast<size_t>(bpp);
        uint8_t* dst =
            out->pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(r.width) * 3;
        // The source steps by bpp and the target by 3, so an RGBA32 frame loses its alpha: at x =
        // 2, bytes 8 to 10 go to 6 to 8.
        for (int x = 0; x < r.width; ++x) {
            dst[x * 3] = src[x * bpp];
            dst[x * 3 + 1] = src[x * bpp + 1];
            dst[x * 3 + 2] = src[x * bpp + 2];
        }
    }
    return out;
}

std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    // Reads the size before the move below empties `texture`.
    Rect rect{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return Sprite::Create(std::move(texture), rect, {0.5f, 0.5f});
}

bool SavePng(const Texture& texture, const std::string& path, std::string& error) {
    auto bytes = EncodePng(texture, error);
    return bytes && WriteFileAtomically(path, *bytes, error);
}

bool SaveJpg(const Texture& texture, const std::string& path, int quality, std::string& error) {
    auto bytes = EncodeJpg(texture, quality, error);
    return bytes && WriteFileAtomically(path, *bytes, error);
}

std::shared_ptr<Texture> LoadImageFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // Kept apart from `error` so the path can be put in front, and so a successful load leaves
    // `error` as it was.
    std::string why;
    auto tex = DecodeImage(bytes, why);
    if (!tex) error = path + ": " + why;
    return tex;
}

}  // namespace eng::render
