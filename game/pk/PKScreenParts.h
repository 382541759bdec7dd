#pragma once
// Small helpers the duel screens share: a "#"-separated cell by position, a child by path,
// the world's random draw and the input blocker.
#include <string>
#include <string_view>

namespace eng {
class GameObject;
}

namespace pkscreen {

// Element `index` of a "#"-separated cell; a cell with too few elements logs and gives its
// first element (or "" when empty).
std::string Part(std::string_view joined, int index, std::string_view what);
// The child at `path` under `root`, or none.
eng::GameObject* Child(eng::GameObject* root, const std::string& path);
void SetActive(eng::GameObject* root, const std::string& path, bool on);
// A whole number in [min, max) from the world's random source.
int Draw(int min, int max);
// The full-screen input blocker on (until switched off) or off.
void Blocker(bool on);

}  // namespace pkscreen
