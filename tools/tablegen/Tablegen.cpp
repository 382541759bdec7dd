/*
 * Runs source texts through reading and checking, then builds the output files in memory.
 * ReadSheets fills two lists in step: entry i of `checked` belongs to entry i of `sheets`, and
 * AssetFiles relies on that. Problems are collected as diagnostics rather than stopping the loop,
 * so one run reports on every sheet, and the caller looks at ok() before it asks for files.
 */
#include "tools/tablegen/Tablegen.h"

#include "tools/tablegen/ExcelCodeCreater.h"
#include "tools/tablegen/TablePack.h"

namespace tablegen {

std::string Diagnostic::Text() const {
    std::string out = file;
    // Row 0 means the whole file and column 0 the whole row: row 3, column 0 prints "file:3:
    // error: ...", and a column without a row is not printed.
    if (row > 0) {
        out += ":" + std::to_string(row);
        if (column > 0) out += ":" + std::to_string(column);
    }
    out += warning ? ": warning: " : ": error: ";
    return out + message;
}

SheetSet ReadSheets(const std::vector<SheetSource>& sources, bool withCode) {
    SheetSet set;
    for (const auto& src : sources) {
        std::string file = src.path.substr(src.path.find_last_of('/') + 1);
        std::string name = file;
        // The size test refuses a file called just ".csv", which would leave an empty table name.
        if (name.size() > 4 && name.substr(name.size() - 4) == ".csv") {
            name.resize(name.size() - 4);
        } else {
            set.diags.push_back({src.path, 0, 0, "a sheet is a .csv file", false});
        }
        ExcelMediumData sheet = ReadSheet(src.path, name, src.text, set.diags);
        sheet.isCreateClass = withCode;
        sheet.isCreateAssignment = withCode;
        if (name == kAllTablesName) {
            set.diags.push_back({src.path, 0, 0,
                                 std::string("the table name \"") + kAllTablesName +
                                     "\" is taken by the generated header of all tables",
                                 false});
            sheet.isValid = false;
        }
        // CheckSheet has to run before the sheet is moved into the set on the next line.
        set.checked.push_back(CheckSheet(sheet, set.diags));
        set.sheets.push_back(std::move(sheet));
    }
    if (withCode) CheckSheetSet(set.sheets, set.diags);
    return set;
}

std::vector<OutputFile> CodeFiles(const SheetSet& set, const std::string& folder) {
    std::vector<OutputFile> files;
    std::vector<std::string> names;
    for (const auto& sheet : set.sheets) {
        auto code = ExcelCodeCreater::CreateCodeStrByExcelData(&sheet, folder);
        // A sheet that yields no code is also left out of `names`, so the common header includes
        // no file that was not produced.
        if (!code) continue;
        names.push_back(sheet.excelName);
        files.push_back({folder + "/" + sheet.excelName + ".h", std::move(code->header)});
        files.push_back({folder + "/" + sheet.excelName + ".cpp", std::move(code->source)});
    }
    files.push_back({folder + "/" + kAllTablesName + ".h",
                     ExcelCodeCreater::CreateAllTablesHeader(names, folder)});
    return files;
}

std::vector<OutputFile> AssetFiles(const SheetSet& set) {
    std::vector<OutputFile> files;
    for (size_t i = 0; i < set.sheets.size(); ++i) {
        const auto& sheet = set.sheets[i];
        if (!sheet.isValid || !sheet.isCreateAsset) continue;
        files.push_back({sheet.excelName + ".bytes", PackSheet(sheet, set.checked[i])});
    }
    return files;
}

}  // namespace tablegen
