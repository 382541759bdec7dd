/*
 * Checks a parsed sheet from the outside in: its name, class stem and include paths, then the
 * column names and types, then each data cell against the type of its column. A bad header ends
 * the work before the cells, because they cannot be judged without reliable types. Errors clear
 * isValid, and CheckSheet hands back column types only if the flag is still set at the end.
 * CheckSheetSet then compares the sheets of a list with each other, which a check of one sheet
 * cannot do.
 */
#include "tools/tablegen/SheetCheck.h"

#include <algorithm>
#include <map>
#include <string>

namespace tablegen {
namespace {

// Cell text as it may appear in a message: shortened, control characters shown as "?".
std::string Quote(std::string_view s) {
    std::string out = "\"";
    size_t n = 0;
    for (char c : s) {
        // The limit counts bytes of the input: the 61st is replaced by "..." and ends the loop.
        if (++n > 60) {
            out += "...";
            break;
        }
        // The cast matters where char is signed: bytes of non-ASCII UTF-8 text would be negative
        // there, fall below 0x20 and turn into "?".
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    }
    return out + "\"";
}

// Index 3 is the first letter of the field, right after "Get": "hp" becomes "GetHp", and "_hp"
// becomes "Get_hp" unchanged. Two fields that differ just in the case of that letter therefore get
// the same getter.
std::string GetterName(const std::string& field) {
    std::string g = "Get" + field;
    if (g[3] >= 'a' && g[3] <= 'z') g[3] = static_cast<char>(g[3] - 'a' + 'A');
    return g;
}

std::string CellAt(const std::vector<std::string>& cells, size_t i) {
    return i < cells.size() ? cells[i] : std::string();
}

// Changes ASCII letters only, which covers every letter that IsSafeTableName lets through.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

constexpr int kMaxErrorsPerSheet = 100;

}  // namespace

bool IsSafeTableName(std::string_view name, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (name.empty()) return refuse("the name is empty");
    // The final character test would refuse slashes and dots as well; testing them first gives a
    // more exact reason.
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return refuse("a table name holds no \"/\" or \"\\\"");
    if (name.find("..") != std::string_view::npos) return refuse("a table name holds no \"..\"");
    // The ranges are spelled out because std::isalnum depends on the locale and is undefined for
    // negative char values.
    bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
    if (!plain) return refuse("a table name is made of letters, digits and \"_\"");
    return true;
}

bool IsSafeIncludePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    static constexpr std::string_view kEndings[] = {".h", ".hpp", ".inc"};
    bool ending = std::any_of(std::begin(kEndings), std::end(kEndings), [&](std::string_view e) {
        // The path must be longer than the ending, so ".h" alone is refused.
        return path.size() > e.size() && path.substr(path.size() - e.size()) == e;
    });
    if (!ending) return false;
    size_t start = 0;
    // Walks the parts between slashes. For "ui/Item.h" it takes "ui" (end 2), then "Item.h" (end
    // 9), and start becomes 10, past the size of 9. A doubled slash gives an empty part and is
    // refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        bool plain = std::all_of(part.begin(), part.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || c == '.';
        });
        // A leading dot is refused in each part, so "ui/.h" fails here although its ending passed.
        // The ".." search also catches dots inside a name, as in "a..h".
        if (!plain || part.front() == '.' || part.find("..") != std::string_view::npos)
            return false;
        start = end + 1;
    }
    return true;
}

CheckedSheet CheckSheet(ExcelMediumData& sheet, Diagnostics& diags) {
    CheckedSheet checked;
    int errors = 0;
    // isValid is cleared before the limit is tested, so errors that are no longer listed still
    // make the sheet invalid. The 100th message carries the note that the rest is left out.
    auto error = [&](int row, int column, std::string message) {
        sheet.isValid = false;
        if (++errors > kMaxErrorsPerSheet) return;
        if (errors == kMaxErrorsPerSheet) message += " (further errors of this sheet left out)";
        diags.push_back({sheet.path, row, column, std::move(message), false});
    };
    // Warnings leave isValid alone and do not count towards the limit.
    auto warn = [&](int row, int column, std::string message) {
        diags.push_back({sheet.path, row, column, std::move(message), true});
    };

    std::string why;
    if (!IsSafeTableName(sheet.excelName, &why))
        error(0, 0, "refused table name " + Quote(sheet.excelName) + ": " + why);
    const std::string& stem = sheet.className;
    if (!IsIdentifier(stem) || IsCppKeyword(stem) || IsReservedIdentifier(stem))
        error(0, 0,
              "bad class name " + Quote(stem) +
                  ": a class stem is a plain C++ identifier (set it with #!class=)");
    for (const auto& inc : sheet.includes)
        if (!IsSafeIncludePath(inc))
            error(0, 0,
                  "refused include " + Quote(inc) +
                      ": a relative path of plain names ending in .h, .hpp or .inc");
    if (!sheet.membersInclude.empty() && !IsSafeIncludePath(sheet.membersInclude))
        error(0, 0,
              "refused members file " + Quote(sheet.membersInclude) +
                  ": a relative path of plain names ending in .h, .hpp or .inc");
    if (sheet.nameRow == 0) return checked;  // the header rows were not read

    const auto& names = sheet.propertyNameArray;
    const size_t width = names.size();
    // The width test must come first, since names[0] does not exist in a sheet without columns.
    if (width == 0 || sheet.IsCommentColumn(0) || names[0].empty()) {
        error(sheet.nameRow, 1, "column 1 is the key: it needs a name and cannot be a comment");
        return checked;
    }

    const std::string rowClass = stem + "ExcelItem";
    std::map<std::string, size_t> fieldColumn, getterColumn;
    // One entry per column, comment columns included, so that types can be indexed by sheet
    // column. Comment columns keep the default ColumnType.
    checked.types.resize(width);
    // Starts from isValid, so an error from ReadSheet or from the name checks above also keeps the
    // cells from being checked. The columns are still gone through, to report all their errors in
    // one run.
    bool headerOk = sheet.isValid;
    for (size_t c = 0; c < width; ++c) {
        if (sheet.IsCommentColumn(static_cast<int>(c))) continue;
        const std::string& name = names[c];
        const int col = static_cast<int>(c) + 1;
        auto bad = [&](const std::string& reason) {
            error(sheet.nameRow, col, "bad field name " + Quote(name) + ": " + reason);
            headerOk = false;
        };
        if (!IsIdentifier(name)) {
            bad("a field name is a C++ identifier (letters, digits and _, not starting with "
                "a digit)");
        } else if (IsCppKeyword(name)) {
            bad("a C++ keyword or a name the standard library defines");
        } else if (IsReservedIdentifier(name)) {
            bad("names with \"__\" or starting with _ and a capital are reserved");
        } else if (name == rowClass) {
            bad("the row class's own name");
        } else if (auto f = fieldColumn.find(name); f != fieldColumn.end()) {
            bad("repeated field name (first in column " + std::to_string(f->second + 1) + ")");
        } else {
            // Only a name that passed the tests above is recorded, and a repeat does not replace
            // it, so later messages point to the first column with that name.
            fieldColumn[name] = c;
            // The key column is left out of the getter comparison, so a key "id" and a later
            // column "Id" do not clash.
            if (c > 0) {
                std::string getter = GetterName(name);
                if (getter == "Get" + rowClass) {
                    // With the stem "Item", the row class is "ItemExcelItem". A field
                    // "itemExcelItem" differs from that name and passes the test above, but its
                    // getter would be "GetItemExcelItem".
                    bad("its getter " + getter + " would be the row lookup");
                } else if (auto g = getterColumn.find(getter); g != getterColumn.end()) {
                    bad("its getter " + getter + " is also the getter of column " +
                        std::to_string(g->second + 1));
                } else {
                    getterColumn[getter] = c;
                }
            }
        }

        // The type word is resolved even after a bad name, so both mistakes of a column are
        // reported together.
        TypeWordResult type = ResolveTypeWord(sheet.propertyTypeArray[c]);
        if (!type.type) {
            error(sheet.typeRow, col,
                  "bad type word " + Quote(sheet.propertyTypeArray[c]) + ": " + type.error);
            headerOk = false;
            continue;
        }
        // An unknown word that falls back to text is a warning; the sheet can still pass.
        if (type.type->textFallback)
            warn(sheet.typeRow, col,
                 "unknown type word " + Quote(sheet.propertyTypeArray[c]) + ": the column is text");
        if (c == 0 && (type.type->rank != 0 ||
                       (type.type->base != BaseType::Int && type.type->base != BaseType::String))) {
            error(sheet.typeRow, col,
                  "bad type word " + Quote(sheet.propertyTypeArray[c]) +
                      " for the key column: a key is int or string");
            headerOk = false;
        }
        checked.types[c] = *type.type;
    }
    // Clearing the types keeps callers from using a list in which some columns were never
    // resolved.
    if (!headerOk) {
        checked.types.clear();
        return checked;
    }

    const bool intKey = checked.types[0].base == BaseType::Int;
    // Maps each key to the row where it first appeared. Integer keys are compared as parsed
    // numbers, so two spellings of one number count as a repeat; text keys are compared exactly,
    // including case.
    std::map<int, int> intKeys;
    std::map<std::string, int> textKeys;
    int dataRows = 0;
    for (size_t r = 0; r < sheet.allRowItemList.size(); ++r) {
        const auto& cells = sheet.allRowItemList[r];
        // Skips the same rows as ExcelMediumData::DataRows, so the rows checked here are the ones
        // that get packed. A row without cells counts as empty too.
        bool empty =
            std::all_of(cells.begin(), cells.end(), [](const std::string& s) { return s.empty(); });
        if (empty || sheet.IsCommentRow(static_cast<int>(r))) continue;
        ++dataRows;
        const int row = sheet.rowNumbers[r];
        for (size_t c = 0; c < width; ++c) {
            if (sheet.IsCommentColumn(static_cast<int>(c))) continue;
            // A cell past the end of a short row is checked as an empty string, which is also how
            // DataRows delivers it.
            const std::string cell = CellAt(cells, c);
            const int col = static_cast<int>(c) + 1;
            if (c == 0) {
                if (cell.empty()) {
                    error(row, col, "the key cell is empty");
                    continue;
                }
                if (intKey) {
                    auto key = ParseInt32(cell);
                    if (!key) {
                        error(row, col,
                              "malformed cell " + Quote(cell) + " in the key column " +
                                  Quote(names[0]) +
                                  " (int): not a whole number in the 32-bit "
                                  "range");
                    } else if (auto [it, fresh] = intKeys.emplace(*key, row); !fresh) {
                        error(row, col,
                              "repeated key " + Quote(cell) + " (first on row " +
                                  std::to_string(it->second) + ")");
                    }
                } else if (cell.find_first_not_of(" \t") != 0 ||
                           cell.find_last_not_of(" \t") != cell.size() - 1) {
                    // A key made only of spaces ends up here too: the search finds nothing, and
                    // npos is not 0. The cell cannot be empty at this point, so size() - 1 does
                    // not wrap.
                    error(row, col, "the key " + Quote(cell) + " has spaces at an end");
                } else if (auto [it, fresh] = textKeys.emplace(cell, row); !fresh) {
                    error(row, col,
                          "repeated key " + Quote(cell) + " (first on row " +
                              std::to_string(it->second) + ")");
                }
                continue;
            }
            if (auto err = CheckCell(cell, checked.types[c]))
                error(row, col,
                      "malformed cell " + Quote(cell) + " in column " + Quote(names[c]) + " (" +
                          checked.types[c].canonical + "): " + *err);
        }
    }
    // Rows with bad cells were counted as well, so this does not add a second complaint about
    // them. With "#!pack=false" a sheet of header rows alone is accepted.
    if (dataRows == 0 && sheet.isCreateAsset)
        error(sheet.typeRow, 0, "the sheet has no data rows (a packed table needs at least one)");
    if (!sheet.isValid) checked.types.clear();
    return checked;
}

// The first sheet with a name keeps its isValid flag; each later one with the same name is marked
// invalid and its message names the first. Types already returned by CheckSheet are not touched,
// so callers must look at isValid again afterwards.
void CheckSheetSet(std::vector<ExcelMediumData>& sheets, Diagnostics& diags) {
    std::map<std::string, size_t> stems, assets;
    for (size_t i = 0; i < sheets.size(); ++i) {
        auto& s = sheets[i];
        if (auto [it, fresh] = stems.emplace(s.className, i); !fresh) {
            diags.push_back({s.path, 0, 0,
                             "class stem \"" + s.className + "\" is also the stem of " +
                                 sheets[it->second].path,
                             false});
            s.isValid = false;
        }
        // Stems are compared exactly, asset names in lower case: "Hero" and "hero" would be one
        // file on a file system that ignores case.
        if (auto [it, fresh] = assets.emplace(Lower(s.excelName), i); !fresh) {
            diags.push_back({s.path, 0, 0,
                             "table name \"" + s.excelName + "\" is also the name of " +
                                 sheets[it->second].path +
                                 " (table names must differ by more than case)",
                             false});
            s.isValid = false;
        }
    }
}

}  // namespace tablegen
