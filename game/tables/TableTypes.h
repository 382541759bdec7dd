#pragma once
// Value types of table cells beyond int, float, bool and text, and the wrappers that hold
// one inner list of a list-of-lists column.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

struct Vector2Int {
    int x = 0, y = 0;
    bool operator==(const Vector2Int&) const = default;
};

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    bool operator==(const Vector3Int&) const = default;
};

// A colour of four bytes.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

struct StringArr {
    std::vector<std::string> array;
    bool operator==(const StringArr&) const = default;
};
struct IntArr {
    std::vector<int> array;
    bool operator==(const IntArr&) const = default;
};
struct FloatArr {
    std::vector<float> array;
    bool operator==(const FloatArr&) const = default;
};
struct BoolArr {
    std::vector<bool> array;
    bool operator==(const BoolArr&) const = default;
};
struct Vector2Arr {
    std::vector<eng::Vec2> array;
    bool operator==(const Vector2Arr&) const = default;
};
struct Vector3Arr {
    std::vector<eng::Vec3> array;
    bool operator==(const Vector3Arr&) const = default;
};
struct Vector2IntArr {
    std::vector<Vector2Int> array;
    bool operator==(const Vector2IntArr&) const = default;
};
struct Vector3IntArr {
    std::vector<Vector3Int> array;
    bool operator==(const Vector3IntArr&) const = default;
};
struct ColorArr {
    std::vector<eng::Color> array;
    bool operator==(const ColorArr&) const = default;
};
struct Color32Arr {
    std::vector<Color32> array;
    bool operator==(const Color32Arr&) const = default;
};
template <class E>
struct EnumArr {
    std::vector<E> array;
    bool operator==(const EnumArr&) const = default;
};

// An enumeration that sheets use (type word "enum|Name") tells its name and members:
//   template <> struct EnumInfo<Kind> {
//       static constexpr std::string_view name = "Kind";
//       static constexpr std::pair<std::string_view, Kind> members[] = {{"A", Kind::A}};
//   };
template <class E>
struct EnumInfo;
