// A packed config table from outside: the sheet, then every cell.
#include "fuzz/FuzzSupport.h"
#include "game/tables/ExcelSheetAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    auto sheet = ExcelSheetAsset::Read(fuzz::Bytes(data, size), &error);
    if (!sheet) return 0;
    size_t total = 0;
    for (size_t c = 0; c < sheet->ColumnCount(); ++c) {
        total += sheet->ColumnName(c).size() + sheet->ColumnType(c).size();
        for (size_t r = 0; r < sheet->RowCount(); ++r) total += sheet->Cell(r, c).size();
    }
    // Past the end answers empty.
    total += sheet->Cell(sheet->RowCount(), sheet->ColumnCount()).size();
    return total == static_cast<size_t>(-1);
}
