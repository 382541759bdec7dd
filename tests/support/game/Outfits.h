#pragma once
// Outfits written out in tests.
#include <map>

#include "game/data/DressRoleData.h"

namespace testsupport {

// An outfit of 26 empty slots with the given pieces (slot -> item id).
inline DressRoleData Outfit(const std::map<int, int>& pieces) {
    DressRoleData d;
    for (int slot = 1; slot <= 26; ++slot) {
        auto it = pieces.find(slot);
        d.dressData().insert_or_assign(slot, it == pieces.end() ? -1 : it->second);
    }
    return d;
}

}  // namespace testsupport
