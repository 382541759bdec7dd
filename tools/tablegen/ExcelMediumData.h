#pragma once
// One parsed sheet: its header rows, its data rows, and which rows and columns are
// comments. ReadSheet fills it from the CSV text; CheckSheet (SheetCheck.h) judges it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/tablegen/Diagnostic.h"

namespace tablegen {

// A data row as field name -> cell text; a cell past the end of a short row has no text.
using RowItemDic = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct ExcelMediumData {
    std::string excelName;  // asset name of the table: the sheet's file name without ".csv"
    std::string className;  // class-name stem; the sheet's name unless "#!class=" says otherwise
    std::string path;       // source path of the sheet
    bool isValid = true;
    bool isCreateClass = true;       // emit the row and table classes
    bool isCreateAssignment = true;  // emit the class that fills the table from its asset
    bool isCreateAsset = true;       // write the packed asset
    std::vector<std::string> propertyNodeArray;            // comment row: one note per column
    std::vector<std::string> propertyNameArray;            // name row: column 0 is the key
    std::vector<std::string> propertyTypeArray;            // type row
    std::vector<std::vector<std::string>> allRowItemList;  // data rows
    std::vector<int> annotationRowList;  // indexes into allRowItemList of comment rows
    std::vector<int> annotationColList;  // indexes of comment columns

    // Headers the generated header includes ("#!include=") and the file of hand-written
    // members placed inside the table class ("#!members=").
    std::vector<std::string> includes;
    std::string membersInclude;

    // Spreadsheet row numbers, for messages: of each data row and of the three header rows.
    std::vector<int> rowNumbers;
    int nodeRow = 0, nameRow = 0, typeRow = 0;

    bool IsCommentColumn(int column) const;
    bool IsCommentRow(int index) const;

    // The data rows as name -> cell maps; none when there are no names or no rows.
    // Missing, empty and comment rows are skipped; comment columns are left out.
    std::optional<std::vector<RowItemDic>> GetAllRowItemDicList() const;
    // The same rows as cells in column order (comment columns left out, missing cells
    // empty), with the spreadsheet row number of each.
    std::vector<std::pair<int, std::vector<std::string>>> DataRows() const;
};

// Reads one sheet. `excelName` is the asset name (the file name without ".csv").
// Problems of shape (CSV syntax, missing header rows, unknown settings, cells outside
// the named columns) are reported here; the rest by CheckSheet.
ExcelMediumData ReadSheet(std::string path, std::string excelName, std::string_view text,
                          Diagnostics& diags);

}  // namespace tablegen
