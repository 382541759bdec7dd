#pragma once
// Base of every config-table class (the generated "...ExcelData" classes) and the few
// helpers the generated code uses. A table is a data asset loaded by name from the
// built-in resources; it owns its rows, and lookups hand out the rows themselves.
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/core/BuiltinResources.h"
#include "game/tables/ExcelItemBase.h"
#include "game/tables/ExcelSheetAsset.h"

template <class T>
class ExcelDataBase : public eng::Asset {
public:
    using Item = T;
    ExcelDataBase() = default;
    // Lookups point into the rows: a table is never copied.
    ExcelDataBase(const ExcelDataBase&) = delete;
    ExcelDataBase& operator=(const ExcelDataBase&) = delete;
};

// An authoring error found while a table is indexed (a repeated key).
class ExcelDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline std::string ExcelRepeatedKeyText(std::string_view table, int key) {
    return "repeated key " + std::to_string(key) + " in the table \"" + std::string(table) + "\"";
}
inline std::string ExcelRepeatedKeyText(std::string_view table, const std::string& key) {
    return "repeated key \"" + key + "\" in the table \"" + std::string(table) + "\"";
}

// Text keys are looked up without building a string.
struct ExcelStringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// What a getter hands out by reference for a missing row or element.
template <class T>
const T& ExcelEmpty() {
    static const T empty{};
    return empty;
}

// Reads the asset `name`, fills the rows and indexes them. Null, with the reason in
// `error`, when the asset is missing or damaged, its columns are not the ones this build
// was made from, or a key repeats.
template <class TData>
std::shared_ptr<TData> LoadExcelData(const eng::BuiltinResources& resources,
                                     const std::string& name, std::string& error) {
    auto bytes = resources.LoadBytes(name);
    if (!bytes) {
        error = "the asset is missing";
        return nullptr;
    }
    auto sheet = ExcelSheetAsset::Read(*bytes, &error);
    if (!sheet) return nullptr;
    auto data = std::make_shared<TData>();
    data->name = name;
    if (!TData::Assignment::CreateAsset(*sheet, *data, &error)) return nullptr;
    try {
        data->Init();
    } catch (const ExcelDataError& e) {
        error = e.what();
        return nullptr;
    }
    return data;
}
