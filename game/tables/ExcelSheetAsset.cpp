/*
 * Unpacks a table asset into one owned string plus offset and size spans for its names, type words
 * and cells. Read walks the bytes once from front to back through Reader and gives up at the first
 * inconsistency, so a sheet that is returned has spans lying wholly inside its data. CheckColumns
 * then compares its layout with the one the caller expects.
 */
#include "game/tables/ExcelSheetAsset.h"

namespace {

class Reader {
public:
    explicit Reader(const std::string& data) : data_(data) {}
    bool U32(uint32_t& v) {
        // pos_ never passes the end, so this subtraction cannot wrap, whereas adding a damaged
        // length to pos_ might.
        if (data_.size() - pos_ < 4) return false;
        v = 0;
        // Lowest byte first, whatever the machine's own order: 01 02 00 00 reads as 513.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(data_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return true;
    }
    template <class S>
    bool Text(S& span) {
        uint32_t n = 0;
        if (!U32(n) || data_.size() - pos_ < n) return false;
        // Offsets rather than pointers keep the spans valid when the sheet, and its string with
        // it, is moved.
        span.offset = static_cast<uint32_t>(pos_);
        span.size = n;
        pos_ += n;
        return true;
    }
    size_t left() const { return data_.size() - pos_; }
    bool Magic() {
        if (data_.size() < 4 || data_.compare(0, 4, "VTBL") != 0) return false;
        pos_ = 4;
        return true;
    }

private:
    const std::string& data_;
    size_t pos_ = 0;
};

}  // namespace

std::optional<ExcelSheetAsset> ExcelSheetAsset::Read(const std::vector<uint8_t>& bytes,
                                                     std::string* error) {
    auto fail = [&](const char* why) -> std::optional<ExcelSheetAsset> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Spans hold 32-bit offsets, so a larger asset could not be addressed.
    if (bytes.size() > UINT32_MAX) return fail("the asset is too large");
    ExcelSheetAsset sheet;
    sheet.data_.assign(bytes.begin(), bytes.end());
    // The reader keeps a reference to this string, which must be filled first and stay unchanged
    // while reading.
    Reader in(sheet.data_);
    uint32_t version = 0, columns = 0, rows = 0;
    if (!in.Magic()) return fail("not a packed table (bad magic)");
    if (!in.U32(version) || version != 1) return fail("unknown packed table version");
    // Every count is checked against the bytes left, so a damaged count cannot make us
    // reserve more than the asset could hold.
    if (!in.U32(columns) || columns == 0 || columns > in.left() / 8)
        return fail("bad column count");
    sheet.columns_.resize(columns);
    for (auto& c : sheet.columns_)
        if (!in.Text(c.name) || !in.Text(c.type)) return fail("the column list is cut short");
    // Each cell takes at least its 4-byte length. With 100 bytes left and 3 columns, at most 100 /
    // 4 / 3 = 8 rows pass. Dividing also avoids overflow in rows x columns, and columns is known
    // to be nonzero here.
    if (!in.U32(rows) || rows > in.left() / 4 / columns) return fail("bad row count");
    sheet.rows_ = rows;
    sheet.cells_.resize(static_cast<size_t>(rows) * columns);
    for (auto& cell : sheet.cells_)
        if (!in.Text(cell)) return fail("the rows are cut short");
    if (in.left() != 0) return fail("bytes after the last row");
    return sheet;
}

std::string_view ExcelSheetAsset::Cell(size_t row, size_t column) const {
    if (row >= rows_ || column >= columns_.size()) return {};
    // Cells lie row by row: with 3 columns, row 2 column 1 is cell 7.
    return View(cells_[row * columns_.size() + column]);
}

bool ExcelSheetAsset::CheckColumns(const ExcelColumn* expected, size_t count,
                                   std::string* error) const {
    auto describe = [](auto&& nameOf, auto&& typeOf, size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) {
            if (i) s += ", ";
            s += std::string(nameOf(i)) + " " + std::string(typeOf(i));
        }
        return s;
    };
    // A differing count makes the loop stop before its first step, so ColumnName is never asked
    // for a column the asset lacks.
    bool same = count == columns_.size();
    for (size_t i = 0; same && i < count; ++i)
        same = expected[i].name == ColumnName(i) && expected[i].type == ColumnType(i);
    if (!same && error) {
        *error = "the asset's columns (" +
                 describe([&](size_t i) { return ColumnName(i); },
                          [&](size_t i) { return ColumnType(i); }, columns_.size()) +
                 ") are not the ones the game was built with (" +
                 describe([&](size_t i) { return expected[i].name; },
                          [&](size_t i) { return expected[i].type; }, count) +
                 ")";
    }
    return same;
}
