#pragma once
// Stores and reads pictures through the app's image helper on the phone's side (the
// private picture folder, the public album). Every operation logs its failure and answers
// with nothing, empty or false; none throws.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace eng::platform {

class IImageHelper;

class AndroidImageHelper {
public:
    enum class ImageFormat { PNG = 0, JPG = 1 };

    // The stored path; empty when nothing was stored.
    static std::string SaveImageToPrivateDir(const std::shared_ptr<eng::Texture>& texture,
                                             const std::string& fileName,
                                             ImageFormat format = ImageFormat::PNG);
    // Asks for the media-images permission first; without it, requests it and stores
    // nothing (the save is not retried when the player agrees).
    static std::string SaveImageToPublicGallery(const std::shared_ptr<eng::Texture>& texture,
                                                const std::string& fileName,
                                                const std::string& displayName = "",
                                                ImageFormat format = ImageFormat::PNG);
    static bool CheckReadMediaImagesPermission();
    static void RequestReadMediaImagesPermission();
    static std::shared_ptr<eng::Texture> LoadImageFromPrivateDir(const std::string& fileName);
    static std::shared_ptr<eng::Texture> LoadImageFromUri(const std::string& uri);
    // The app's data folder when the helper cannot say.
    static std::string GetPrivateImageDirectoryPath();
    static bool DeleteImageFromPrivateDir(const std::string& fileName);

    static std::vector<int8_t> ToJavaBytes(const std::vector<uint8_t>& bytes);
    static std::optional<std::vector<int8_t>> ToJavaBytes(
        const std::optional<std::vector<uint8_t>>& bytes);
    static std::optional<std::vector<uint8_t>> FromJavaBytes(
        const std::optional<std::vector<int8_t>>& bytes);

    static IImageHelper& GetHelperClass();

    // "shot" + format -> the name the picture is stored under ("shot.png"); endings
    // compare ignoring case, and "shot.jpeg" keeps its ending as JPG.
    static std::string NameWithEnding(const std::string& fileName, ImageFormat format);
    // The picture's bytes: PNG, or JPEG at quality 75. Nothing, with `error`, on failure.
    static std::optional<std::vector<uint8_t>> Encode(const std::shared_ptr<eng::Texture>& texture,
                                                      ImageFormat format, std::string& error);
    // A picture from PNG or JPEG bytes; nothing for no bytes or bytes that do not decode.
    static std::shared_ptr<eng::Texture> Decode(const std::optional<std::vector<uint8_t>>& bytes);
};

// True when `text` ends with `ending`, ignoring ASCII case.
bool EndsWithIgnoringCase(const std::string& text, const std::string& ending);

}  // namespace eng::platform
