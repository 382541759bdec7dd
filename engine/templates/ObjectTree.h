#pragma once
// Reading a loaded object tree back, through the component registry:
// - DescribeObjectTree: every object's name, own active flag, transform and components with
//   the value of every field that has a getter (fields without one show as "?"). Two trees
//   that describe alike hold the same settings: the template formatter's tests compare a
//   template before and after formatting with it.
// - MissingNames: what the tree names that the game cannot show: a text without a font
//   (none set and no default font) and a localised text whose term is in no term table.
//   Sprites, textures and fonts named by path that do not exist already stop the load.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class GameObject;

nlohmann::ordered_json DescribeObjectTree(const GameObject& root);

struct MissingName {
    std::string path;  // of the object, from the root ("" is the root)
    std::string kind;  // "font", "term"
    std::string what;  // the term; empty for a font
};
std::vector<MissingName> MissingNames(const GameObject& root);

}  // namespace eng
