#pragma once
// Wiring of the outside services for the game executable.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/World.h"

namespace OutsideServices {

// Where the stand-ins' settings live: "<packaged>/settings", or the source tree's
// content/settings when the packaged copy is missing (runs from a build tree).
std::string SettingsDir(eng::World& world);

// Installs the desktop stand-ins (settings from SettingsDir, call log and device id in the
// player's data folder) and makes sure the service-id asset can be read. With a seed, a
// new install's device id comes from it.
bool InstallDesktopPlatform(eng::World& world, std::optional<uint64_t> seed = std::nullopt);

}  // namespace OutsideServices
