/*
 * Reads the app's version text from the current world and packs its digits into one int.
 */
#include "game/services/CurrentBundleVersion.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/log/Log.h"

std::string CurrentBundleVersion::version() {
    eng::World* world = eng::World::Current();
    // Without a world the text is empty, which VersionCodeOf logs as having no digits and turns
    // into 0.
    return world ? world->app().version : std::string();
}

int CurrentBundleVersion::bunldeVersionCode() {
    return VersionCodeOf(version());
}

int CurrentBundleVersion::VersionCodeOf(const std::string& version) {
    long long code = 0;
    bool digits = false;
    for (char c : version) {
        if (c == '.') continue;
        // Above 214748364 one more digit can't fit an int, so the loop stops before multiplying.
        // At exactly 214748364 a last digit of 7 still fits, while 8 is caught by the check after
        // the addition.
        if (c < '0' || c > '9' || code > std::numeric_limits<int>::max() / 10) {
            eng::Log::Error("CurrentBundleVersion: version \"" + version +
                            "\" is not made of digits and dots");
            return 0;
        }
        code = code * 10 + (c - '0');
        digits = true;
        if (code > std::numeric_limits<int>::max()) {
            eng::Log::Error("CurrentBundleVersion: version \"" + version + "\" is too long");
            return 0;
        }
    }
    if (!digits) {
        eng::Log::Error("CurrentBundleVersion: version \"" + version + "\" has no digits");
        return 0;
    }
    return static_cast<int>(code);
}
