/*
 * Moves pictures between the engine's textures and the phone's image helper, whose byte arrays are
 * signed. A save encodes the texture, settles the file name's ending, makes the bytes signed and
 * hands them to the helper; a load runs the other way, from signed bytes to unsigned ones to a
 * decoded texture. The class keeps no state of its own, so its calls need no set order, and the
 * gallery save does its own permission check. Calls to the helper sit in try blocks that turn a
 * standard exception into a log line and a fallback answer.
 */
#include "engine/platform/AndroidImageHelper.h"

#include <cctype>
#include <stdexcept>

#include "engine/assets/ImageCodec.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/ImageHelper.h"

namespace eng::platform {

namespace {

// Reaches the JPG encoder only; the PNG path takes no quality.
constexpr int kJpgQuality = 75;

}  // namespace

bool EndsWithIgnoringCase(const std::string& text, const std::string& ending) {
    // Must come first: for a longer ending, the unsigned subtraction below would wrap round and
    // index far outside the text.
    if (ending.size() > text.size()) return false;
    for (size_t i = 0; i < ending.size(); ++i) {
        // The casts matter because a plain char from a UTF-8 name can be negative, and
        // std::tolower is undefined for negative values other than EOF.
        unsigned char a = static_cast<unsigned char>(text[text.size() - ending.size() + i]);
        unsigned char b = static_cast<unsigned char>(ending[i]);
        if (std::tolower(a) != std::tolower(b)) return false;
    }
    return true;
}

// Callers fetch the helper inside their try blocks, so an exception from the lookup is logged like
// one from the call itself.
IImageHelper& AndroidImageHelper::GetHelperClass() {
    return eng::platform::ImageHelper();
}

std::vector<int8_t> AndroidImageHelper::ToJavaBytes(const std::vector<uint8_t>& bytes) {
    std::vector<int8_t> out(bytes.size());
    // The bits stay the same and only their reading changes: 200 becomes -56, and FromJavaBytes
    // turns -56 back into 200.
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<int8_t>(bytes[i]);
    return out;
}

std::optional<std::vector<int8_t>> AndroidImageHelper::ToJavaBytes(
    const std::optional<std::vector<uint8_t>>& bytes) {
    if (!bytes) return std::nullopt;
    return ToJavaBytes(*bytes);
}

std::optional<std::vector<uint8_t>> AndroidImageHelper::FromJavaBytes(
    const std::optional<std::vector<int8_t>>& bytes) {
    // Absent stays absent and an empty array stays present but empty; Decode then answers null for
    // both.
    if (!bytes) return std::nullopt;
    std::vector<uint8_t> out(bytes->size());
    for (size_t i = 0; i < bytes->size(); ++i) out[i] = static_cast<uint8_t>((*bytes)[i]);
    return out;
}

std::string AndroidImageHelper::NameWithEnding(const std::string& fileName, ImageFormat format) {
    // An ending of the other format is kept and extended, not replaced: "shot.png" saved as JPG
    // becomes "shot.png.jpg".
    if (format == ImageFormat::JPG) {
        if (EndsWithIgnoringCase(fileName, ".jpg") || EndsWithIgnoringCase(fileName, ".jpeg"))
            return fileName;
        return fileName + ".jpg";
    }
    return EndsWithIgnoringCase(fileName, ".png") ? fileName : fileName + ".png";
}

std::optional<std::vector<uint8_t>> AndroidImageHelper::Encode(
    const std::shared_ptr<eng::Texture>& texture, ImageFormat format, std::string& error) {
    // Guards the dereference below; the save methods carry this text into their log line.
    if (!texture) {
        error = "no texture";
        return std::nullopt;
    }
    return format == ImageFormat::JPG ? eng::EncodeJpg(*texture, kJpgQuality, error)
                                      : eng::EncodePng(*texture, error);
}

std::shared_ptr<eng::Texture> AndroidImageHelper::Decode(
    const std::optional<std::vector<uint8_t>>& bytes) {
    if (!bytes || bytes->empty()) return nullptr;
    std::string error;
    auto texture = eng::DecodeImage(*bytes, error);
    return texture;
}

std::string AndroidImageHelper::SaveImageToPrivateDir(const std::shared_ptr<eng::Texture>& texture,
                                                      const std::string& fileName,
                                                      ImageFormat format) {
    try {
        std::string error;
        auto bytes = Encode(texture, format, error);
        // Throwing sends an encoding failure through the same catch block as the helper's own
        // exceptions.
        if (!bytes) throw std::runtime_error(error);
        std::string path = GetHelperClass().SaveImageToPrivateDir(NameWithEnding(fileName, format),
                                                                  ToJavaBytes(*bytes));
        // An empty answer stored nothing: it is a failure, not a save.
        if (path.empty()) throw std::runtime_error("the helper stored nothing");
        eng::Log::Info("图片已保存到私有目录: " + path);
        return path;
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("保存图片到私有目录失败: ") + e.what());
        return {};
    }
}

std::string AndroidImageHelper::SaveImageToPublicGallery(
    const std::shared_ptr<eng::Texture>& texture, const std::string& fileName,
    const std::string& displayName, ImageFormat format) {
    try {
        // Comes before the encoding, so a save without permission costs no encoding work. A check
        // that throws counts as not granted and also leads to the request.
        if (!CheckReadMediaImagesPermission()) {
            eng::Log::Warning("没有读取媒体图片权限，无法保存到公共相册");
            RequestReadMediaImagesPermission();
            return {};
        }
        std::string error;
        auto bytes = Encode(texture, format, error);
        if (!bytes) throw std::runtime_error(error);
        const std::string name = NameWithEnding(fileName, format);
        // An empty display name falls back to the finished file name, so "shot" saved as PNG
        // passes "shot.png" for both.
        std::string text = GetHelperClass().SaveImageToPublicGallery(
            name, ToJavaBytes(*bytes), displayName.empty() ? name : displayName);
        // Unlike in the private save, an empty answer raises no exception here; it goes back to
        // the caller without the success line.
        if (!text.empty()) eng::Log::Info("图片已保存到公共相册: " + text);
        return text;
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("保存图片到公共相册失败: ") + e.what());
        return {};
    }
}

bool AndroidImageHelper::CheckReadMediaImagesPermission() {
    try {
        return GetHelperClass().CheckReadMediaImagesPermission();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("检查权限失败: ") + e.what());
        return false;
    }
}

void AndroidImageHelper::RequestReadMediaImagesPermission() {
    try {
        GetHelperClass().RequestReadMediaImagesPermission();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("请求权限失败: ") + e.what());
    }
}

std::shared_ptr<eng::Texture> AndroidImageHelper::LoadImageFromPrivateDir(
    const std::string& fileName) {
    try {
        return Decode(FromJavaBytes(GetHelperClass().LoadImageFromPrivateDir(fileName)));
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("从私有目录读取图片失败: ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<eng::Texture> AndroidImageHelper::LoadImageFromUri(const std::string& uri) {
    try {
        return Decode(FromJavaBytes(GetHelperClass().LoadImageFromUri(uri)));
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("从URI读取图片失败: ") + e.what());
        return nullptr;
    }
}

std::string AndroidImageHelper::GetPrivateImageDirectoryPath() {
    try {
        return GetHelperClass().GetPrivateImageDirectoryPath();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("获取图片目录失败: ") + e.what());
        // Reached only when the helper throws; an empty path from the helper is returned as it is.
        // Without a current world the answer is empty.
        eng::World* world = eng::World::Current();
        return world ? world->app().persistentDataPath : std::string();
    }
}

bool AndroidImageHelper::DeleteImageFromPrivateDir(const std::string& fileName) {
    try {
        // False is either the helper's own answer or the result of an exception, and only the
        // exception is logged here.
        return GetHelperClass().DeleteImageFromPrivateDir(fileName);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("删除图片失败: ") + e.what());
        return false;
    }
}

}  // namespace eng::platform
