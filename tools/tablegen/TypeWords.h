#pragma once
// The type words of a sheet's type row and what each becomes in the generated code.
#include <optional>
#include <string>
#include <string_view>

namespace tablegen {

enum class BaseType {
    Int,
    Float,
    Bool,
    String,
    Vector2,
    Vector3,
    Vector2Int,
    Vector3Int,
    Color,
    Color32,
    Enum
};

struct ColumnType {
    BaseType base = BaseType::String;
    int rank = 0;               // 0 a value, 1 a list, 2 a list of lists
    std::string enumName;       // for BaseType::Enum
    bool textFallback = false;  // an unknown word: the column is text
    // The word as the packed asset and the generated schema record it: lower case,
    // "[]" per level, "enum...|Name" for enumerations, "string" for unknown words.
    std::string canonical;
};

struct TypeWordResult {
    std::optional<ColumnType> type;
    std::string error;  // why the word is refused, when `type` is empty
};

// Fixed words compare without regard to case; the enumeration forms begin with "enum" in
// lower case and name their type after "|". A word of another shape is refused.
TypeWordResult ResolveTypeWord(std::string_view word);

// C++ type of a field and the expression that converts the cell text `cell` into it.
std::string CodeTypeName(const ColumnType& type);
std::string CellConvertCode(std::string_view cell, const ColumnType& type);
// Type of one element of a list column, and of the wrapper of a list of lists.
std::string ElementTypeName(const ColumnType& type);
std::string WrapperTypeName(const ColumnType& type);
// The value a getter gives for a missing row or element (scalar types only).
std::string DefaultValueCode(const ColumnType& type);
// True when getters hand the value out by reference (texts and lists).
bool ReturnsByReference(const ColumnType& type);

// Why the cell text cannot be read as the column's type, or nothing when it can.
std::optional<std::string> CheckCell(std::string_view cell, const ColumnType& type);

// Strict readers shared with the key checks.
std::optional<int> ParseInt32(std::string_view text);
bool IsIdentifier(std::string_view name);
bool IsCppKeyword(std::string_view name);
// Identifiers the implementation reserves: "__" anywhere, or "_" and a capital first.
bool IsReservedIdentifier(std::string_view name);

}  // namespace tablegen
