// The utility box's picture work: screen crops, photo sizes, the album save with its
// fallbacks, the media scan and the share call.
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/DateTime.h"
#include "engine/log/Log.h"
#include "engine/platform/AndroidImageHelper.h"
#include "engine/platform/ImageHelper.h"
#include "engine/render/Presenter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "game/toolbox/Tools.h"
#include "game/ui/GameTipsPool.h"

namespace {

constexpr int kSaveFailedTip = 50010;
// Android 10: the first version where apps may not write the shared folder themselves.
constexpr int kScopedStorageVersion = 29;

// Truncated toward zero, then kept within [lo, hi].
int TruncClamp(float v, int lo, int hi) {
    // A screen side of 0 makes the caller's upper bound -1; the range then shrinks to lo alone.
    if (hi < lo) hi = lo;
    // Written as a negated comparison so that NaN, which fails each comparison, also lands on lo.
    if (!(v > static_cast<float>(lo))) return lo;
    // Must come before the cast, since converting a float outside the int range is undefined.
    // Within 0 to 100, 12.9 gives 12 and 250 gives 100.
    if (v >= static_cast<float>(hi)) return hi;
    return std::clamp(static_cast<int>(v), lo, hi);
}

struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// The part of the screen under the rectangle; with `fullWidth` only its height counts.
ScreenArea AreaOf(const eng::RectTransform* rect, bool fullWidth) {
    const int screenW = eng::Screen::width(), screenH = eng::Screen::height();
    // Corners 0, 1 and 2 are used as bottom left, top left and top right. Height comes from the
    // left side and width from the top right corner, which suits an upright rectangle.
    auto corners = rect->GetWorldCorners();
    eng::Vec2 bl = eng::RectTransformUtility::WorldToScreenPoint(corners[0]);
    eng::Vec2 tl = eng::RectTransformUtility::WorldToScreenPoint(corners[1]);
    eng::Vec2 tr = eng::RectTransformUtility::WorldToScreenPoint(corners[2]);
    // Sizes run from the clamped start, so a rectangle hanging over the left or bottom
    // edge is cut there too instead of reading pixels beside it.
    ScreenArea a;
    a.y = TruncClamp(bl.y, 0, screenH - 1);
    // On a screen 1000 high, a rectangle from y = -50 to 200 starts at 0 and gets height 200, not
    // 250.
    a.height = TruncClamp(tl.y - static_cast<float>(a.y), 0, screenH - a.y);
    if (fullWidth) {
        a.x = 0;
        a.width = std::max(screenW, 0);
    } else {
        a.x = TruncClamp(bl.x, 0, screenW - 1);
        // On a screen 1080 wide, a rectangle from x = 900 to 1200 keeps 180 of its 300 units.
        a.width = TruncClamp(tr.x - static_cast<float>(a.x), 0, screenW - a.x);
    }
    return a;
}

// The drawn frame's pixels of the area as RGB24; an empty area gives an empty picture.
std::shared_ptr<eng::Texture> ReadScreen(const ScreenArea& a) {
    // Returns before the presenter is asked for, so an empty area is not an error: the caller gets
    // a texture object with a zero side, not null.
    if (a.width <= 0 || a.height <= 0)
        return eng::Texture::Create(std::max(a.width, 0), std::max(a.height, 0),
                                    eng::PixelFormat::RGB24);
    eng::render::Presenter* presenter = eng::render::Presenter::Current();
    if (!presenter) {
        eng::Log::Error("CropTexture: no screen to read");
        return nullptr;
    }
    std::string error;
    auto texture = presenter->ReadPixels({a.x, a.y, a.width, a.height}, error);
    // The null goes on to the caller, so a failed read shows up both in the log and as a missing
    // picture.
    if (!texture) eng::Log::Error("CropTexture: " + error);
    return texture;
}

void ShowSaveFailedTip() {
    GameTipsPool::Instance()->Get(kSaveFailedTip);
}

}  // namespace

eng::Routine Tools::CropTexture(eng::RectTransform* rect, std::function<void()> afterRead,
                                std::function<void(std::shared_ptr<eng::Texture>)> done) {
    // The routine sleeps before it uses the rectangle, which may be destroyed in between. The
    // handle notices that where the raw pointer would dangle, but rect must still be alive when
    // this line runs.
    eng::Handle<eng::RectTransform> target(rect);
    co_await eng::EndOfFrame{};
    std::shared_ptr<eng::Texture> texture;
    if (eng::RectTransform* r = target.get())
        texture = ReadScreen(AreaOf(r, false));
    else
        eng::Log::Error("CropTexture: the rectangle is gone");
    // Runs even when nothing could be read, so a caller can rely on it to bring back whatever it
    // hid for the shot.
    if (afterRead) afterRead();
    co_await eng::NextFrame{};
    // done is called after a failure too, with a null texture that it has to check for.
    if (done) done(texture);
}

eng::Routine Tools::OrderCropTexture(eng::RectTransform* rect,
                                     std::function<void(std::shared_ptr<eng::Texture>)> done) {
    // The same waiting and handle rules as in CropTexture, without a callback between the read and
    // the next frame.
    eng::Handle<eng::RectTransform> target(rect);
    co_await eng::EndOfFrame{};
    std::shared_ptr<eng::Texture> texture;
    if (eng::RectTransform* r = target.get())
        texture = ReadScreen(AreaOf(r, true));
    else
        eng::Log::Error("OrderCropTexture: the rectangle is gone");
    co_await eng::NextFrame{};
    if (done) done(texture);
}

std::string Tools::MakePictureFileName() {
    return eng::DateTime::Now().ToString("yyyyMMddhhmmss") + ".png";
}

bool Tools::SaveTextureToFile(const std::shared_ptr<eng::Texture>& texture,
                              const std::string& fileName) {
    if (!texture) {
        eng::Log::Error("SaveTextureToFile: texture is null!");
        return false;
    }
    using Format = eng::platform::AndroidImageHelper::ImageFormat;
    // Decides whether a failure further down shows the tip: callers who chose a name themselves
    // get just the return value and the log.
    const bool generated = fileName.empty();
    // Names the running stage for the log line in the catch block, so it has to change before the
    // legacy call.
    const char* step = "SaveTextureToFile";
    try {
        std::string name = fileName;
        if (generated)
            name = MakePictureFileName();
        else if (!eng::platform::EndsWithIgnoringCase(name, ".png") &&
                 !eng::platform::EndsWithIgnoringCase(name, ".jpg"))
            name += ".png";
        // Judged on the completed name, so contents and extension agree: "cat.JPG" stays and is
        // saved as JPG, while "cat.jpeg" has become "cat.jpeg.png" and is saved as PNG.
        const Format format =
            eng::platform::EndsWithIgnoringCase(name, ".png") ? Format::PNG : Format::JPG;

        std::string path =
            eng::platform::AndroidImageHelper::SaveImageToPublicGallery(texture, name, "", format);
        // An empty path is how a save method reports failure, and it leads to the next method.
        if (!path.empty()) {
            eng::Log::Info("图片已保存到公共相册: " + path);
        } else {
            eng::Log::Info("保存到公共相册失败，尝试保存到私有目录");
            path = eng::platform::AndroidImageHelper::SaveImageToPrivateDir(texture, name, format);
            if (!path.empty()) {
                eng::Log::Info("图片已保存到私有目录: " + path);
            } else if (GetAndroidVersion() < kScopedStorageVersion) {
                // An unreadable Android version is 0, which is below 29, so the direct write is
                // tried in that case as well.
                eng::Log::Info("使用旧方法保存图片");
                step = "SaveTextureLegacy";
                SaveTextureLegacy(texture, name);  // scans its own file
                // Reached only after a successful write, because SaveTextureLegacy throws on
                // failure.
                return true;
            } else {
                if (generated) ShowSaveFailedTip();
                eng::Log::Error("保存图片失败：所有保存方法都失败了");
                return false;
            }
        }
        // Both the album and the private path come through here. ScanFile swallows its errors, so
        // a failed scan cannot turn a stored picture into a reported failure.
        ScanFile({path});
        return true;
    } catch (const std::exception& e) {
        if (generated) ShowSaveFailedTip();
        eng::Log::Error(std::string("保存图片失败: ") + e.what() + "\n  in Tools::" + step);
        return false;
    }
}

void Tools::SaveTextureLegacy(const std::shared_ptr<eng::Texture>& texture,
                              const std::string& fileName) {
    namespace fs = std::filesystem;
    // Declared outside the try so the catch block can see how far the work got.
    std::string folder;
    try {
        folder = eng::platform::AndroidImageHelper::GetHelperClass().PublicPicturesDirectory();
        std::error_code ec;
        // With the error code a missing folder is an ordinary false, not an exception, and the
        // folder is then created.
        if (!fs::is_directory(folder, ec)) {
            fs::create_directories(folder, ec);
            // Raised (not just logged) so the caller never counts it as saved.
            if (ec || !fs::is_directory(folder)) {
                eng::Log::Error("创建目录失败: " + folder);
                throw std::runtime_error("创建目录失败: " + folder);
            }
        }
    } catch (const std::exception& e) {
        // An empty folder means the lookup itself failed and nothing has been logged yet; a failed
        // creation has already written its own line.
        if (folder.empty()) eng::Log::Error(std::string("旧版保存方法失败: ") + e.what());
        throw;
    }
    try {
        std::string error;
        const auto format = eng::platform::EndsWithIgnoringCase(fileName, ".png")
                                ? eng::platform::AndroidImageHelper::ImageFormat::PNG
                                : eng::platform::AndroidImageHelper::ImageFormat::JPG;
        auto bytes = eng::platform::AndroidImageHelper::Encode(texture, format, error);
        // The encoder reports failure through an empty result and a message. Throwing sends it
        // through the same logging and rethrow as a failed write.
        if (!bytes) throw std::runtime_error(error);
        // A new file: an earlier picture of the same name is kept.
        std::string path = eng::platform::WriteNewFile(folder, fileName, *bytes, error);
        if (path.empty()) throw std::runtime_error(error);
        ScanFile({path});
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("旧版保存方法失败: ") + e.what());
        // Passed on after logging, because SaveTextureToFile needs the exception to return false.
        throw;
    }
}

void Tools::ScanFile(const std::vector<std::string>& paths) {
    try {
        eng::platform::AndroidImageHelper::GetHelperClass().ScanFile(paths);
    } catch (...) {
        // The album picks the file up later by itself.
    }
}

eng::Vec2 Tools::GetPhotoSize(const MomentsRecords::MomentsData* record) {
    // A missing record counts as code 0 and gets the square 1080 x 1080.
    return GetPhotoSize(record ? record->sizePath : 0);
}

eng::Vec2 Tools::GetPhotoSize(int sizeCode) {
    switch (sizeCode) {
        case 1:
            return {936, 1248};
        case 2:
            return {1080, 810};
        default:
            return {1080, 1080};
    }
}

eng::platform::IImageHelper& Tools::GetPluginObject() {
    return eng::platform::ImageHelper();
}

void Tools::ShareSprite(const std::string& first, const std::string& second,
                        const std::string& third) {
    // An exception from the plugin ends in the log, so the caller gets no sign that sharing
    // failed.
    try {
        GetPluginObject().shareImage(first, second, third);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("ShareSprite: ") + e.what());
    }
}
