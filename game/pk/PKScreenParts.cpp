/*
 * Gives the duel screens shared helpers that fall back instead of failing when an element, a
 * child, the world or the UI manager is missing.
 */
#include "game/pk/PKScreenParts.h"

#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/tables/StringUtility.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiManager.h"

namespace pkscreen {

// For "a#b", index 1 gives "b", while index 2 or -1 logs an error and gives "a".
std::string Part(std::string_view joined, int index, std::string_view what) {
    const std::vector<std::string_view> parts = StringUtility::Split(joined, '#');
    if (index >= 0 && static_cast<size_t>(index) < parts.size())
        return std::string(parts[static_cast<size_t>(index)]);
    eng::Log::Error(
        eng::Format("[PK] {0} \"{1}\" has no element {2}; the first is used", what, joined, index));
    return parts.empty() ? std::string() : std::string(parts.front());
}

std::unique_ptr<HeadItem> Head(const UiKit& owner, const std::string& path) {
    eng::GameObject* go = owner.Child(path);
    return std::make_unique<HeadItem>(go ? go->transform() : nullptr);
}

// Without a current world the result is not random but min, so Draw(3, 5) gives 3.
int Draw(int min, int max) {
    eng::World* world = eng::World::Current();
    return world ? world->random().Range(min, max) : min;
}

void Blocker(bool on) {
    if (UiManager* manager = UiManager::_instance.get()) manager->SwitchNoMask(on, 0);
}

}  // namespace pkscreen
