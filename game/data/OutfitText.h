#pragma once
// The outfit text: an outfit's slot values joined by "#", slot 1 first (the skin colour),
// -1 for an empty slot. It is how outfits travel in posts, analytics, the clipboard and
// the config cells ("Default_dressup", the people's starting outfits).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/util/OrderedMap.h"

class OutfitText {
public:
    static constexpr int kSlotCount = 26;
    static constexpr char kSeparator = '#';

    // The map's values in the map's order (slot order for every map the game builds);
    // an empty map gives an empty text.
    static std::string Join(const OrderedMap<int, int>& slots);
    // The values by position (position i is slot i + 1). A piece that is not a whole
    // number is logged and reads as -1, so the pieces after it keep their slots.
    static std::vector<int> Split(std::string_view text);
    // The value at position `index` (0-based), or `fallback` past the end; a piece that
    // is not a whole number reads as -1, as in Split.
    static int ValueAt(std::string_view text, int index, int fallback = -1);
    // One piece as a decimal integer (spaces around it allowed), or none.
    static std::optional<int> ParseValue(std::string_view piece);
};
