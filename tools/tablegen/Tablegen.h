#pragma once
// The generator's pipeline without the file system: sheets in, checked sheets and
// diagnostics out, then the files to write. main.cpp adds reading and writing.
#include <string>
#include <vector>

#include "tools/tablegen/Diagnostic.h"
#include "tools/tablegen/ExcelMediumData.h"
#include "tools/tablegen/SheetCheck.h"

namespace tablegen {

struct SheetSource {
    std::string path;  // the asset name is its file name without ".csv"
    std::string text;
};

struct SheetSet {
    std::vector<ExcelMediumData> sheets;
    std::vector<CheckedSheet> checked;
    Diagnostics diags;
    bool ok() const { return !HasErrors(diags); }
};

struct OutputFile {
    std::string relativePath;  // under the code or the asset folder
    std::string content;
};

// The name of the header that includes every table header; no sheet may take it.
inline constexpr const char* kAllTablesName = "ExcelTables";

SheetSet ReadSheets(const std::vector<SheetSource>& sources, bool withCode);
// "<folder>/<sheet>.h", "<folder>/<sheet>.cpp" per sheet and "<folder>/ExcelTables.h".
// The folder is a plain name (checked by the caller).
std::vector<OutputFile> CodeFiles(const SheetSet& set, const std::string& folder = "tables");
// "<sheet>.bytes" per sheet that is packed.
std::vector<OutputFile> AssetFiles(const SheetSet& set);

}  // namespace tablegen
