/*
 * Finds a numbered room picture and turns it into a texture. The image helper's private directory
 * is tried first, then the legacy folder under the public pictures directory. Callers get null
 * when neither yields a picture, and exceptions derived from std::exception become log lines.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/ImageHelper.h"
#include "game/frame/AndroidImageHelper.h"
#include "game/frame/EaseUse.h"
#include "game/frame/Tools.h"

std::shared_ptr<eng::Texture> EaseUse::GetTextureFromFile(int n) {
    const std::string name = "roomImage" + std::to_string(n) + ".jpg";
    try {
        if (auto texture = AndroidImageHelper::LoadImageFromPrivateDir(name)) return texture;
        // No separator is inserted between the directory and the folder name, so one of those
        // strings has to carry it.
        const std::string path = AndroidImageHelper::GetHelperClass().PublicPicturesDirectory() +
                                 Tools::kLegacyPhotoFolderName + "/" + name;
        // With an error_code the check reports an unreadable path as false instead of throwing, so
        // it ends in the warning below.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            eng::Log::Warning("图片文件不存在: " + path);
            return nullptr;
        }
        std::vector<uint8_t> bytes;
        try {
            std::ifstream in(path, std::ios::binary);
            if (!in) throw std::runtime_error("cannot open " + path);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (in.bad()) throw std::runtime_error("cannot read " + path);
        } catch (const std::exception& e) {
            eng::Log::Warning(std::string("从旧路径读取图片失败: ") + e.what());
            return nullptr;
        }
        return AndroidImageHelper::Decode(bytes);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("读取图片失败: ") + e.what());
        return nullptr;
    }
}
