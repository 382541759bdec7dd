#pragma once
// What the packer checks beyond its own rules: every asset the game decodes (templates
// with their animator controllers, skeletons, materials, shaders, audio, fonts) is
// decoded as the game would, against the game's component registry, so a template with an
// unknown component or field, a value of the wrong kind or a number out of range, a broken
// skeleton or controller never reaches a player. The assets a template or skeleton names
// are read loose from the content roots.
#include <string>
#include <vector>

#include "engine/assets/ContentPacker.h"

namespace packcheck {

// Registers the game's components and the decoders; call once before checking.
void Install(const std::vector<std::string>& contentRoots);
// False, with the decoder's reasons in `error`, when the game could not read the asset.
bool Check(const eng::ContentAsset& asset, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace packcheck
