#pragma once
// Judges a parsed sheet before anything is generated from it. Sheet text ends up in
// generated C++ and in file names, so everything that reaches them is checked here.
#include <string_view>
#include <vector>

#include "tools/tablegen/Diagnostic.h"
#include "tools/tablegen/ExcelMediumData.h"
#include "tools/tablegen/TypeWords.h"

namespace tablegen {

// Column types of the sheet (one per column; comment columns get a text type). Filled by
// CheckSheet; empty when the sheet is not valid.
struct CheckedSheet {
    std::vector<ColumnType> types;
};

// Adds errors and warnings to `diags` and clears `sheet.isValid` on an error.
CheckedSheet CheckSheet(ExcelMediumData& sheet, Diagnostics& diags);

// Checks across sheets: no two share a class stem or (ignoring case) an asset name.
void CheckSheetSet(std::vector<ExcelMediumData>& sheets, Diagnostics& diags);

// A table name may become a file name: letters, digits and "_" only; "/", "\" and ".."
// are refused by name.
bool IsSafeTableName(std::string_view name, std::string* why = nullptr);
// An include written into generated code: a relative path of plain parts ending in .h,
// .hpp or .inc.
bool IsSafeIncludePath(std::string_view path);

}  // namespace tablegen
