/*
 * Finds one stored photo by its number and decodes it into a texture, trying the private folder
 * first and the old public folder second. A standard exception on the way is logged and turned
 * into null, so callers test the result instead of catching.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/platform/AndroidImageHelper.h"
#include "engine/platform/ImageHelper.h"
#include "game/resources/EaseUse.h"

std::shared_ptr<eng::Texture> EaseUse::GetTextureFromFile(int n) {
    // Both folders use the same name: n = 3 gives "roomImage3.jpg".
    const std::string name = "roomImage" + std::to_string(n) + ".jpg";
    try {
        if (auto texture = eng::platform::AndroidImageHelper::LoadImageFromPrivateDir(name))
            return texture;
        const std::string path =
            eng::platform::AndroidImageHelper::GetHelperClass().PublicPicturesDirectory() +
            kLegacyPhotoFolderName + "/" + name;
        // With an error code passed in, a failing check answers false instead of throwing, so it
        // ends in the missing-file branch.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            eng::Log::Warning("图片文件不存在: " + path);
            return nullptr;
        }
        std::vector<uint8_t> bytes;
        // The inner try keeps a failed read of the old folder a warning; exceptions from the image
        // helper reach the outer handler and are logged as errors.
        try {
            std::ifstream in(path, std::ios::binary);
            if (!in) throw std::runtime_error("cannot open " + path);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (in.bad()) throw std::runtime_error("cannot read " + path);
        } catch (const std::exception& e) {
            eng::Log::Warning(std::string("从旧路径读取图片失败: ") + e.what());
            return nullptr;
        }
        return eng::platform::AndroidImageHelper::Decode(bytes);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("读取图片失败: ") + e.what());
        return nullptr;
    }
}
