/*
 * Turns CSV text into a sheet from the top down: settings rows first, then the comment, name and
 * type rows, then the data. Comment rows and columns are not removed but recorded as indexes, and
 * the two row exports filter on those lists each time they run. Shape errors go to the caller's
 * diagnostics and clear isValid. Reading stops at a CSV error or at missing header rows and goes
 * on after the others, so one run can report several.
 */
#include "tools/tablegen/ExcelMediumData.h"

#include <algorithm>

#include "tools/tablegen/Csv.h"

namespace tablegen {
namespace {

// Also true for a row with no cells at all.
bool AllEmpty(const std::vector<std::string>& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); });
}

// Cells up to the last non-empty one.
size_t UsedWidth(const std::vector<std::string>& cells) {
    // Gaps inside the row count: the cells "a", "", "b", "" give 3.
    size_t n = cells.size();
    while (n > 0 && cells[n - 1].empty()) --n;
    return n;
}

std::string CellAt(const std::vector<std::string>& cells, size_t i) {
    return i < cells.size() ? cells[i] : std::string();
}

}  // namespace

bool ExcelMediumData::IsCommentColumn(int column) const {
    return std::find(annotationColList.begin(), annotationColList.end(), column) !=
           annotationColList.end();
}

bool ExcelMediumData::IsCommentRow(int index) const {
    return std::find(annotationRowList.begin(), annotationRowList.end(), index) !=
           annotationRowList.end();
}

// A short row gives no value for the columns past its end, while a cell that is present but blank
// gives an empty string, so callers can tell the two apart. With the columns Id, #note, Hp and a
// row holding just "7", the result is Id = "7" and Hp without a value.
std::optional<std::vector<RowItemDic>> ExcelMediumData::GetAllRowItemDicList() const {
    if (propertyNameArray.empty() || allRowItemList.empty()) return std::nullopt;
    std::vector<RowItemDic> rows;
    for (size_t r = 0; r < allRowItemList.size(); ++r) {
        const auto& cells = allRowItemList[r];
        if (cells.empty() || AllEmpty(cells) || IsCommentRow(static_cast<int>(r))) continue;
        RowItemDic row;
        for (size_t c = 0; c < propertyNameArray.size(); ++c) {
            if (IsCommentColumn(static_cast<int>(c))) continue;
            std::optional<std::string> value;
            if (c < cells.size()) value = cells[c];
            row.emplace_back(propertyNameArray[c], std::move(value));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::pair<int, std::vector<std::string>>> ExcelMediumData::DataRows() const {
    std::vector<std::pair<int, std::vector<std::string>>> out;
    for (size_t r = 0; r < allRowItemList.size(); ++r) {
        const auto& cells = allRowItemList[r];
        // The same row filter as in GetAllRowItemDicList; change both together or the two exports
        // no longer describe the same rows.
        if (cells.empty() || AllEmpty(cells) || IsCommentRow(static_cast<int>(r))) continue;
        std::vector<std::string> row;
        for (size_t c = 0; c < propertyNameArray.size(); ++c)
            if (!IsCommentColumn(static_cast<int>(c))) row.push_back(CellAt(cells, c));
        // rowNumbers runs parallel to allRowItemList, so it is indexed by the place in the full
        // list, not by the count of rows kept.
        out.emplace_back(rowNumbers[r], std::move(row));
    }
    return out;
}

ExcelMediumData ReadSheet(std::string path, std::string excelName, std::string_view text,
                          Diagnostics& diags) {
    ExcelMediumData sheet;
    sheet.path = std::move(path);
    sheet.excelName = std::move(excelName);
    sheet.className = sheet.excelName;
    auto error = [&](int row, int column, std::string message) {
        diags.push_back({sheet.path, row, column, std::move(message), false});
        sheet.isValid = false;
    };

    CsvResult csv = ParseCsv(text);
    if (csv.error) {
        error(csv.error->row, csv.error->column, csv.error->message);
        return sheet;
    }
    auto& records = csv.records;
    size_t next = 0;

    // Settings rows: "#!key=value" in the first cell, before the header rows.
    while (next < records.size() && !records[next].cells.empty() &&
           records[next].cells[0].rfind("#!", 0) == 0) {
        const auto& rec = records[next++];
        // Trailing empty cells do not count, so a padded row such as "#!pack=false,," is accepted.
        // A bad settings row is already consumed here, and the loop goes on to the next one.
        if (UsedWidth(rec.cells) > 1) {
            error(rec.row, 2, "a settings row holds one cell");
            continue;
        }
        std::string setting = rec.cells[0].substr(2);
        size_t eq = setting.find('=');
        // The split is at the first "=", so "#!class=a=b" has the value "a=b". Without "=" the key
        // is the whole text, and the npos test below reports it before the key is looked at.
        std::string key = setting.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : setting.substr(eq + 1);
        if (eq == std::string::npos) {
            error(rec.row, 1, "a setting is written #!name=value");
        } else if (key == "class") {
            // A repeated class setting replaces the earlier one, whereas include settings add up.
            sheet.className = value;
        } else if (key == "pack") {
            if (value == "true" || value == "false")
                sheet.isCreateAsset = value == "true";
            else
                error(rec.row, 1, "#!pack= takes true or false");
        } else if (key == "include") {
            sheet.includes.push_back(value);
        } else if (key == "members") {
            sheet.membersInclude = value;
        } else {
            error(rec.row, 1,
                  "unknown setting \"" + key + "\" (known: class, pack, include, members)");
        }
    }

    // next cannot pass records.size(), so the unsigned subtraction does not wrap. Exactly three
    // rows are enough: whether a sheet may lack data rows is decided in CheckSheet. On this return
    // nameRow is still 0, which tells CheckSheet to skip the columns.
    if (records.size() - next < 3) {
        int row = records.empty() ? 1 : records.back().row;
        error(row, 0, "a sheet needs a comment row, a name row and a type row before its data");
        return sheet;
    }
    const auto& nodeRec = records[next];
    const auto& nameRec = records[next + 1];
    const auto& typeRec = records[next + 2];
    sheet.nodeRow = nodeRec.row;
    sheet.nameRow = nameRec.row;
    sheet.typeRow = typeRec.row;

    // The comment row is not measured, so a note to the right of the table is dropped. Data rows
    // are: with two names and a value in column 4 the width is 4, and columns 3 and 4 are examined
    // below.
    size_t width = std::max(UsedWidth(nameRec.cells), UsedWidth(typeRec.cells));
    for (size_t r = next + 3; r < records.size(); ++r)
        width = std::max(width, UsedWidth(records[r].cells));

    for (size_t c = 0; c < width; ++c) {
        sheet.propertyNodeArray.push_back(CellAt(nodeRec.cells, c));
        sheet.propertyNameArray.push_back(CellAt(nameRec.cells, c));
        sheet.propertyTypeArray.push_back(CellAt(typeRec.cells, c));
    }
    for (size_t r = next + 3; r < records.size(); ++r) {
        std::vector<std::string> cells = records[r].cells;
        // The index is taken before the push, so it is the row's own place in the list. Comment
        // rows are stored too, which keeps allRowItemList and rowNumbers in step.
        if (!cells.empty() && cells[0].rfind('#', 0) == 0)
            sheet.annotationRowList.push_back(static_cast<int>(sheet.allRowItemList.size()));
        sheet.allRowItemList.push_back(std::move(cells));
        sheet.rowNumbers.push_back(records[r].row);
    }

    // Comment columns: a name starting with "#". A column without a name must be empty.
    for (size_t c = 0; c < width; ++c) {
        const std::string& name = sheet.propertyNameArray[c];
        int column = static_cast<int>(c) + 1;
        if (!name.empty() && name[0] == '#') {
            sheet.annotationColList.push_back(static_cast<int>(c));
            continue;
        }
        if (!name.empty()) continue;
        // 0 means nothing found. The type row is looked at first and the loop ends at the first
        // hit, so a column gets at most one error.
        int badRow = 0;
        if (!sheet.propertyTypeArray[c].empty()) badRow = sheet.typeRow;
        for (size_t r = 0; r < sheet.allRowItemList.size() && badRow == 0; ++r) {
            // Comment rows may hold text under a nameless column, although they did count towards
            // the width.
            if (sheet.IsCommentRow(static_cast<int>(r))) continue;
            if (!CellAt(sheet.allRowItemList[r], c).empty()) badRow = sheet.rowNumbers[r];
        }
        if (badRow != 0)
            error(badRow, column,
                  "a cell in a column without a name (name the column, or "
                  "start its name with # to make it a comment column)");
        // Either way the column is not a field: empty, or already reported.
        sheet.annotationColList.push_back(static_cast<int>(c));
    }
    return sheet;
}

}  // namespace tablegen
