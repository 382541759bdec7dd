/*
 * Declares a small enumeration with a gap in its values, and the name-to-value list that EnumInfo
 * gives for it.
 */
#pragma once
// The enumeration the test sheet AllTypes uses.
#include <string_view>
#include <utility>

#include "game/tables/TableTypes.h"

enum class Kind { None = 0, Red = 1, Blue = 5 };

template <>
struct EnumInfo<Kind> {
    static constexpr std::string_view name = "Kind";
    static constexpr std::pair<std::string_view, Kind> members[] = {
        {"None", Kind::None}, {"Red", Kind::Red}, {"Blue", Kind::Blue}};
};
