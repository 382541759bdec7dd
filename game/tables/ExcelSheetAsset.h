#pragma once
// A packed table asset as the build writes it ("<name>.bytes"): the column names and
// type words, then every row's cells as text. Layout (little-endian):
//   "VTBL", u32 version 1, u32 columns, per column: text name, text type word,
//   u32 rows, then rows x columns texts; a text is a u32 byte count and the bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ExcelColumn {
    std::string_view name;
    std::string_view type;
};

class ExcelSheetAsset {
public:
    // None, with the reason, for bytes that are not a whole packed table.
    static std::optional<ExcelSheetAsset> Read(const std::vector<uint8_t>& bytes,
                                               std::string* error);

    size_t ColumnCount() const { return columns_.size(); }
    size_t RowCount() const { return rows_; }
    std::string_view ColumnName(size_t column) const { return View(columns_[column].name); }
    std::string_view ColumnType(size_t column) const { return View(columns_[column].type); }
    // The cell's text; empty past the table's end.
    std::string_view Cell(size_t row, size_t column) const;

    // True when the asset has exactly these columns in this order; else false and why.
    bool CheckColumns(const ExcelColumn* expected, size_t count, std::string* error) const;

private:
    struct Span {
        uint32_t offset = 0, size = 0;
    };
    std::string_view View(Span s) const { return std::string_view(data_).substr(s.offset, s.size); }

    std::string data_;
    struct Column {
        Span name, type;
    };
    std::vector<Column> columns_;
    size_t rows_ = 0;
    std::vector<Span> cells_;
};
