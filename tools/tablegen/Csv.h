#pragma once
// A strict reader of UTF-8 CSV as spreadsheets write it: cells separated by commas,
// a cell holding a comma, a quote or a line break is quoted and its quotes doubled.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tablegen {

struct CsvRecord {
    int row = 0;  // 1-based record number: the spreadsheet's row
    std::vector<std::string> cells;
};

struct CsvError {
    int row = 0;
    int column = 0;
    std::string message;
};

struct CsvResult {
    std::vector<CsvRecord> records;
    std::optional<CsvError> error;
};

// A leading byte-order mark is dropped; LF, CRLF and CR end a record; a final line
// break does not start an empty record. Invalid UTF-8 is an error.
CsvResult ParseCsv(std::string_view text);

// True when `s` is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool IsValidUtf8(std::string_view s);

}  // namespace tablegen
