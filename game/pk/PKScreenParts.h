#pragma once
// Small helpers the duel screens share: a "#"-separated cell by position, an avatar widget
// on a child, the world's random draw and the input blocker.
#include <memory>
#include <string>
#include <string_view>

#include "game/reward/HeadItem.h"

class UiKit;

namespace pkscreen {

// Element `index` of a "#"-separated cell; a cell with too few elements logs and gives its
// first element (or "" when empty).
std::string Part(std::string_view joined, int index, std::string_view what);
// The avatar widget on the owner's child at `path` (a missing child is the kit's error and
// gives a widget that shows nothing).
std::unique_ptr<HeadItem> Head(const UiKit& owner, const std::string& path);
// A whole number in [min, max) from the world's random source.
int Draw(int min, int max);
// The full-screen input blocker on (until switched off) or off.
void Blocker(bool on);

}  // namespace pkscreen
