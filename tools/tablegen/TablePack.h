#pragma once
// The packed table asset the game loads by name ("<name>.bytes"). Little-endian:
//   "VTBL", u32 version (1), u32 column count, per column: text name, text type word,
//   u32 row count, then every row's cells in column order as texts.
// A text is a u32 byte length and that many bytes of UTF-8. Cells stay text: the game's
// generated filler converts them by the column's type when it loads the table.
#include <string>
#include <utility>
#include <vector>

#include "tools/tablegen/ExcelMediumData.h"
#include "tools/tablegen/SheetCheck.h"

namespace tablegen {

inline constexpr char kPackMagic[4] = {'V', 'T', 'B', 'L'};
inline constexpr unsigned kPackVersion = 1;

struct PackColumn {
    std::string name;
    std::string type;  // canonical type word
};

std::string PackTable(const std::vector<PackColumn>& columns,
                      const std::vector<std::vector<std::string>>& rows);

// The asset of a checked sheet: its non-comment columns and its data rows.
std::string PackSheet(const ExcelMediumData& sheet, const CheckedSheet& checked);

}  // namespace tablegen
