/*
 * Picks the folder that holds the settings, installs the desktop platform from it and makes the
 * service ids loadable as a resource. InstallDesktopPlatform takes its folder from SettingsDir and
 * reuses it for both platform.json and the id file. It has to run before SDKIDIDConfig::Load if
 * the ids are to come from the folder, because Load looks only in the world's resources.
 */
#include "game/services/OutsideServices.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/platform/StandIns.h"
#include "game/services/SDKID.h"

#ifndef GAME_SOURCE_CONTENT_DIR
#define GAME_SOURCE_CONTENT_DIR ""
#endif

namespace {
// Follows symbolic links, so a link to a folder counts; a plain file of that name does not.
bool IsDir(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string SourceSettingsDir(eng::World& world) {
    const eng::Application& app = world.app();
    if (!app.contentPath.empty()) return app.contentPath + "/settings";
    std::string dir = GAME_SOURCE_CONTENT_DIR;
    // An empty dir stays empty, since adding the suffix would point at "/settings" in the file
    // system root.
    return dir.empty() ? dir : dir + "/settings";
}
}  // namespace

namespace OutsideServices {

std::string SettingsDir(eng::World& world) {
    std::string packaged = world.app().packagedDataPath + "/settings";
    if (IsDir(packaged)) return packaged;
    std::string source = SourceSettingsDir(world);
    if (IsDir(source)) return source;
    return packaged;
}

bool InstallDesktopPlatform(eng::World& world, std::optional<uint64_t> seed) {
    std::string dir = SettingsDir(world);
    if (dir != world.app().packagedDataPath + "/settings")
        eng::Log::Info("outside services: no packaged settings; reading " + dir);
    eng::platform::DesktopOptions options;
    options.settingsFile = dir + "/platform.json";
    options.dataDir = world.app().persistentDataPath;
    options.seed = seed;
    bool ok = eng::platform::InstallDesktop(options);

    // The service ids are a built-in resource; a build tree without a packaged copy
    // reads the authored one.
    if (!world.resources().LoadText(SDKIDIDConfig::kResourceName)) {
        std::ifstream in(dir + "/" + SDKIDIDConfig::kResourceName + ".json", std::ios::binary);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            world.resources().AddText(SDKIDIDConfig::kResourceName, text.str());
        }
    }
    return ok;
}

}  // namespace OutsideServices
