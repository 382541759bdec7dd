#pragma once
// The utility box: fly paths, grey materials, stock animations, small platform services,
// and (further below) the time helpers.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/data/MomentsRecords.h"
#include "game/resources/EaseUse.h"
#include "game/util/SingleTon.h"

namespace eng {
class GameObject;
class Material;
class RectTransform;
class ShaderAsset;
class Texture;
class Text;
class Transform;
namespace platform {
class IImageHelper;
class INativeBridge;
}  // namespace platform
}  // namespace eng

class Tools : public SingleTon<Tools> {
public:
    static constexpr const char* kUIGrayPath = "Assets/Marquetta/DynamicAssets/Shader/UIGray.mat";
    static constexpr const char* kImageLinePath = "Assets/Marquetta/DynamicAssets/Shader/ImageLine";

    // Fly path and materials.
    // 20 points of a cubic curve from `from` to `to`, bowed to one side and lifted.
    std::vector<eng::Vec3> GetBezierPath(eng::Vec3 from, eng::Vec3 to, bool side);
    // Kept after the first successful load; nothing while it is not packed.
    std::shared_ptr<eng::Material> GetUIGray();
    void SetUIGray(eng::GameObject* node);
    void SetUIWhite(eng::GameObject* node);
    std::shared_ptr<eng::ShaderAsset> GetImageLine();

    // Screen fitting.
    eng::Vec2 GetRealResolution();
    // Short screens (640 x 960, 540 x 960) lower the rectangle by 30 units.
    void SetResolution(eng::RectTransform* rect);

    // Stock animations.
    void PlayNormalPanelAni(eng::GameObject* root, std::function<void()> done = {});
    void PlayNormalClickAni(eng::Transform* node, float baseScale, std::function<void()> done);
    void PlayScoreTextAni(eng::Text* text, int from, int to, float interval, int steps);
    eng::Tween RollNumber(eng::Text* text, int from, int to, float seconds,
                          std::function<std::string(int)> formatter = {},
                          std::function<void()> done = {});
    eng::Tween RepeatInterval(bool atOnce, int count, float interval, std::function<void()> step,
                              std::function<void()> end);

    // Platform and small services.
    void OpenURL(const std::string& address);
    void OpenAppStore(const std::string& ignored = "");
    // The host activity (our native bridge stands in for it).
    eng::platform::INativeBridge* GetActivity();
    // The Android version from the device's system version text (0 when unreadable).
    int GetAndroidVersion();
    bool RequestAndroidPermission(const std::string& permission, int level);
    // Throws std::runtime_error("不存在  AutoBuildGMDataBase.asset") when the asset is missing.
    bool GetAutoBuildGm();
    // A file of the packaged data folder, by relative path; empty text (and a logged error)
    // when it cannot be read.
    std::string GetTextForStreamingAssets(const std::string& path);
    bool checkIDFA();
    float StringToFloat(float defaultValue, const std::string& text);
    std::string GetColorString(eng::Color color);
    eng::Color GetColorString(const std::string& html);
    void CopyString(const std::string& text);

    // Nothing to do on this platform.
    void openPraise() {}
    void OpenRealNamePanel() {}
    void BannerAdaptation(eng::RectTransform*, float) {}
    void BannerAdaptation2(eng::RectTransform*, float) {}
    template <class T>
    void Log(const T&) {}
    bool CheckIphone() { return false; }
    eng::Vec3 GetAniEndPos(eng::Vec3 a, eng::Vec3) { return a; }

    // ---- Pictures: screen crop, photo sizes, album save, scan, share (ToolsPicture.cpp) ----
    static constexpr const char* kLegacyPhotoFolderName = EaseUse::kLegacyPhotoFolderName;
    // Reads the screen under `rect` at the end of this frame, runs afterRead, and a frame
    // later hands the RGB24 picture to done (nothing when the screen cannot be read).
    // Start it on a scene object: object->StartRoutine(Tools::Instance()->CropTexture(...)).
    eng::Routine CropTexture(eng::RectTransform* rect, std::function<void()> afterRead,
                             std::function<void(std::shared_ptr<eng::Texture>)> done);
    // The same over the full screen width; only the height comes from `rect`.
    eng::Routine OrderCropTexture(eng::RectTransform* rect,
                                  std::function<void(std::shared_ptr<eng::Texture>)> done);
    // The album, else the private folder, else (before Android 10) the shared picture
    // folder directly. An empty name is the local time "yyyyMMddhhmmss" + ".png"; then a
    // failure shows tip 50010. True only when some method stored the picture, so callers
    // show their success tip only then. Never throws.
    bool SaveTextureToFile(const std::shared_ptr<eng::Texture>& texture,
                           const std::string& fileName);
    // Writes into the shared picture folder as a new file; throws on failure.
    void SaveTextureLegacy(const std::shared_ptr<eng::Texture>& texture,
                           const std::string& fileName);
    // Failures are ignored.
    void ScanFile(const std::vector<std::string>& paths);
    // Width and height of a post's photo: size 1 936 x 1248, 2 1080 x 810, else 1080 x 1080.
    eng::Vec2 GetPhotoSize(const MomentsRecords::MomentsData* record);
    eng::Vec2 GetPhotoSize(int sizeCode);
    void ShareSprite(const std::string& first, const std::string& second, const std::string& third);
    // The image-tool plugin's manager object.
    eng::platform::IImageHelper& GetPluginObject();
    // "yyyyMMddhhmmss" of the device's local time (12-hour clock) + ".png".
    static std::string MakePictureFileName();
    // ---- end of pictures ----

    // Time helpers.
    int64_t ConverToTimeStamp(const eng::DateTime& time);
    int64_t GetNextDayTime(int days);
    std::string GetUTCTime();

    // Permissions granted on this device; the desktop grants each one when it is asked for.
    std::set<std::string> grantedPermissions;

private:
    void ApplyMaterial(eng::GameObject* node, const std::shared_ptr<eng::Material>& material);

    std::shared_ptr<eng::Material> uiGray_;
    std::shared_ptr<eng::ShaderAsset> imageLine_;
};
