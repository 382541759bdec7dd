/*
 * Splits CSV text into records in one pass and stops at the first fault, giving its row and
 * column. Each turn of the loop in ParseCsv reads one cell, quoted or plain, checks it with
 * IsValidUtf8 and then acts on the separator that follows.
 */
#include "tools/tablegen/Csv.h"

#include "engine/unicode/Unicode.h"

namespace tablegen {

bool IsValidUtf8(std::string_view s) {
    // The loop has no step of its own: it relies on DecodeUtf8 moving i past each character.
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        if (!eng::unicode::DecodeUtf8(s, i, cp)) return false;
    }
    return true;
}

CsvResult ParseCsv(std::string_view text) {
    CsvResult result;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    int row = 1;
    CsvRecord record{row, {}};
    std::string cell;
    size_t i = 0;
    // Records finished before the fault stay in the result beside the error.
    auto fail = [&](int r, int c, std::string message) {
        result.error = CsvError{r, c, std::move(message)};
        return result;
    };
    auto endCell = [&]() -> bool {
        if (!IsValidUtf8(cell)) return false;
        record.cells.push_back(std::move(cell));
        cell.clear();
        return true;
    };
    auto endRecord = [&] {
        result.records.push_back(std::move(record));
        record = CsvRecord{++row, {}};
    };

    while (true) {
        int column = static_cast<int>(record.cells.size()) + 1;
        bool quoted = i < text.size() && text[i] == '"';
        if (quoted) {
            int startRow = row;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char ch = text[i];
                if (ch == '"') {
                    // A doubled quote stands for one quote and does not close the cell: "a""b"
                    // reads as a"b.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                cell += ch;
                ++i;
            }
            if (!closed) return fail(startRow, column, "a quoted cell is never closed");
            if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
                return fail(row, column, "text after the closing quote of a cell");
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                if (text[i] == '"')
                    return fail(row, column,
                                "a quote inside an unquoted cell (quote the whole cell and "
                                "double the quote)");
                cell += text[i];
                ++i;
            }
        }
        if (!endCell()) return fail(row, column, "the cell is not valid UTF-8");
        // Text without a final line break closes its record here; empty text gives one record with
        // one empty cell.
        if (i >= text.size()) {
            endRecord();
            break;
        }
        char sep = text[i++];
        // A comma announces another cell, so "a," gives two, the second empty.
        if (sep == ',') continue;
        if (sep == '\r' && i < text.size() && text[i] == '\n') ++i;
        endRecord();
        if (i >= text.size()) break;
    }
    return result;
}

}  // namespace tablegen
