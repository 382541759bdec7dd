#pragma once
// The house style of the hand-written JSON the game loads as templates (screen and item
// templates, and the scene's {"roots": [...]}):
// - an object's keys in a fixed order: "name", "active", "transform" / "rect",
//   "components", "children"; fields in the order their type registered them (the order
//   the loader sets them); keys the loader does not know stay, after the others;
// - what equals the default left out: "active": true, an empty "transform", empty lists,
//   and every field that leaves the component as a new one has it. Defaults come from the
//   component registry: a new component of the type is read back through the fields'
//   getters, so a field without a getter, or with a value only the game's assets or the
//   template's other objects can read (a sprite, a reference), always stays;
// - a value on one line when it fits in the line width, else one member or element a
//   line, indented by two; an object with children always opens, one child a line.
// Formatting is idempotent and never changes what the template loads to.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace templatefmt {

constexpr int kLineWidth = 100;

// The formatted text of a template or scene file; false with `error` filled when the text
// is not JSON or not an object. Needs a current world (it makes scratch objects in it)
// and the component types registered.
bool Format(std::string_view text, std::string& out, std::string& error);

// The layout alone: `value` printed in the house style's lines, ending with a newline.
std::string Layout(const nlohmann::ordered_json& value, int width = kLineWidth);

}  // namespace templatefmt
