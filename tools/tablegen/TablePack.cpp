/*
 * Writes a table as one byte string, with each length or count ahead of the data it describes.
 * PackSheet picks columns and rows from a sheet and PackTable lays them out.
 */
#include "tools/tablegen/TablePack.h"

#include <cstdint>

namespace tablegen {
namespace {

// Shifting puts the low byte first on any host: 258 becomes 02 01 00 00.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, const std::string& s) {
    PutU32(out, static_cast<uint32_t>(s.size()));
    out += s;
}

}  // namespace

std::string PackTable(const std::vector<PackColumn>& columns,
                      const std::vector<std::vector<std::string>>& rows) {
    // The magic has no terminating zero, so its length must be passed.
    std::string out(kPackMagic, sizeof kPackMagic);
    PutU32(out, kPackVersion);
    PutU32(out, static_cast<uint32_t>(columns.size()));
    for (const auto& c : columns) {
        PutText(out, c.name);
        PutText(out, c.type);
    }
    PutU32(out, static_cast<uint32_t>(rows.size()));
    static const std::string kEmpty;
    // Rows carry no cell count, so each must supply exactly one text per column.
    for (const auto& row : rows)
        for (size_t c = 0; c < columns.size(); ++c) PutText(out, c < row.size() ? row[c] : kEmpty);
    return out;
}

std::string PackSheet(const ExcelMediumData& sheet, const CheckedSheet& checked) {
    std::vector<PackColumn> columns;
    for (size_t c = 0; c < sheet.propertyNameArray.size(); ++c) {
        // Must match the column filter in DataRows, or cells shift under wrong names.
        if (sheet.IsCommentColumn(static_cast<int>(c))) continue;
        columns.push_back({sheet.propertyNameArray[c],
                           c < checked.types.size() ? checked.types[c].canonical : "string"});
    }
    std::vector<std::vector<std::string>> rows;
    for (auto& [row, cells] : sheet.DataRows()) rows.push_back(std::move(cells));
    return PackTable(columns, rows);
}

}  // namespace tablegen
