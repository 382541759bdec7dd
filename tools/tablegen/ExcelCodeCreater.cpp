/*
 * Turns the description of a sheet into C++ source text: a row struct, a table class with a key
 * index and getters, and, when asked for, a class that fills the table from a packed asset.
 * CreateCodeStrByExcelData joins the pieces into one header and one source. The pieces that depend
 * on columns get them from ColumnsOf, so they agree on which columns exist, how they are numbered
 * and that the first one is the key. Class names are built from className, while file names and
 * the asset name come from excelName.
 */
#include "tools/tablegen/ExcelCodeCreater.h"

#include <cstdio>

namespace tablegen {
namespace {

struct Column {
    size_t index = 0;  // position among the packed (non-comment) columns
    std::string name;
    std::string note;
    std::string typeWord;
    ColumnType type;
};

// Comment columns are skipped before their type word is looked at, so they cannot make the sheet
// fail. One unknown type among the others rejects the whole sheet.
std::optional<std::vector<Column>> ColumnsOf(const ExcelMediumData& sheet) {
    std::vector<Column> cols;
    for (size_t c = 0; c < sheet.propertyNameArray.size(); ++c) {
        if (sheet.IsCommentColumn(static_cast<int>(c))) continue;
        auto t = ResolveTypeWord(c < sheet.propertyTypeArray.size() ? sheet.propertyTypeArray[c]
                                                                    : std::string());
        if (!t.type) return std::nullopt;
        Column col;
        // Numbers the columns that are kept, not those of the sheet: with a comment column in
        // second place, the third column gets index 1.
        col.index = cols.size();
        col.name = sheet.propertyNameArray[c];
        col.note = c < sheet.propertyNodeArray.size() ? sheet.propertyNodeArray[c] : "";
        col.typeWord = sheet.propertyTypeArray[c];
        col.type = *t.type;
        cols.push_back(std::move(col));
    }
    // An empty list counts as a failure too, which lets callers take cols->front() as the key
    // without a check.
    if (cols.empty()) return std::nullopt;
    return cols;
}

// Raises the first letter of the field when it is a lower-case ASCII one: "price" gives
// "GetPrice". For an empty field, g[3] is the string's terminating null, which may be read.
std::string GetterName(const std::string& field) {
    std::string g = "Get" + field;
    if (g[3] >= 'a' && g[3] <= 'z') g[3] = static_cast<char>(g[3] - 'a' + 'A');
    return g;
}

bool TextKey(const Column& key) {
    return key.type.base == BaseType::String;
}

// A key that is not a string is handled as int. This choice, the one in MapType and the Key alias
// must stay in step, because the generated lookup passes its id straight to itemDic.find.
std::string KeyParam(const Column& key) {
    return TextKey(key) ? "std::string_view" : "int";
}

// std::equal_to<> together with ExcelStringHash is there so that find can take a std::string_view
// without building a std::string first; both have to be transparent for that.
std::string MapType(const Column& key, const std::string& rowClass) {
    if (TextKey(key))
        return "std::unordered_map<std::string, const " + rowClass +
               "*, ExcelStringHash, std::equal_to<>>";
    return "std::unordered_map<int, const " + rowClass + "*>";
}

// The rank drops straight to 0, so a two-level array gives its innermost element type, not its
// inner array.
ColumnType ElementOf(ColumnType t) {
    t.rank = 0;
    return t;
}

// Return type and missing value of a getter handing out a value of type `t`.
std::string ReturnType(const ColumnType& t) {
    return ReturnsByReference(t) ? "const " + CodeTypeName(t) + "&" : CodeTypeName(t);
}
// Has to choose the same way as ReturnType: a getter that returns a reference needs an object that
// outlives the call, and a default value written in its return statement would not.
std::string MissingValue(const ColumnType& t) {
    return ReturnsByReference(t) ? "ExcelEmpty<" + CodeTypeName(t) + ">()" : DefaultValueCode(t);
}

// Blankness is tested after escaping, so a note made only of line breaks, which turn into spaces,
// produces no comment at all.
std::string NoteLine(const std::string& note, const char* indent) {
    std::string escaped = ExcelCodeCreater::EscapeNote(note);
    if (escaped.find_first_not_of(' ') == std::string::npos) return "";
    return std::string(indent) + "/** " + escaped + " */\n";
}

}  // namespace

std::string ExcelCodeCreater::EscapeNote(std::string_view note) {
    std::string out;
    size_t i = 0;
    while (i < note.size()) {
        auto c = static_cast<unsigned char>(note[i]);
        // Bidirectional controls (U+202A-U+202E, U+2066-U+2069) could make the code read
        // differently from how it compiles: shown as spaces like other controls.
        if (c == 0xE2 && i + 2 < note.size()) {
            auto c1 = static_cast<unsigned char>(note[i + 1]);
            auto c2 = static_cast<unsigned char>(note[i + 2]);
            // The last case covers U+2028 and U+2029, the line and paragraph separators. Each
            // match replaces three bytes with a single space; U+202E, for example, arrives as E2
            // 80 AE.
            if ((c1 == 0x80 && c2 >= 0xAA && c2 <= 0xAE) ||
                (c1 == 0x81 && c2 >= 0xA6 && c2 <= 0xA9) ||
                (c1 == 0x80 && (c2 == 0xA8 || c2 == 0xA9))) {
                out += ' ';
                i += 3;
                continue;
            }
        }
        char ch = static_cast<char>(c);
        if (c < 0x20 || c == 0x7F) ch = ' ';
        // Never "*/" (ends the comment) nor "/*" (a warning inside one).
        if (!out.empty() && ((ch == '/' && out.back() == '*') || (ch == '*' && out.back() == '/')))
            out += ' ';
        out += ch;
        ++i;
    }
    return out;
}

// Writes text as a quoted C++ literal; bytes from 0x80 up go through unchanged.
std::string ExcelCodeCreater::CppString(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F || c == '?') {
            // An octal escape ends after three digits at most, so writing all three keeps a
            // following digit separate: a line break before "1" becomes \0121. A question mark
            // becomes \077, so two in a row cannot begin a trigraph.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// An unknown type word falls back to std::string here, whereas ColumnsOf rejects the sheet for it.
std::string ExcelCodeCreater::GetCodeTypeName(std::string_view typeWord) {
    auto t = ResolveTypeWord(typeWord);
    return t.type ? CodeTypeName(*t.type) : "std::string";
}

// cell is the text of an expression, not a value: "sheet.Cell(r, 0)" with an unknown type gives
// "std::string(sheet.Cell(r, 0))".
std::string ExcelCodeCreater::GetCellConvertCode(std::string_view cell, std::string_view typeWord) {
    auto t = ResolveTypeWord(typeWord);
    if (!t.type) return "std::string(" + std::string(cell) + ")";
    return CellConvertCode(cell, *t.type);
}

std::string ExcelCodeCreater::CreateItemClassCode(const ExcelMediumData& sheet) {
    auto cols = ColumnsOf(sheet);
    if (!cols) return "";
    std::string rowClass = sheet.className + "ExcelItem";
    // Quoting the name with CppString also escapes line breaks, so the name cannot run out of this
    // one-line comment.
    std::string out = "// One row of the table " + CppString(sheet.excelName) + ".\n";
    out += "struct " + rowClass + " : public ExcelItemBase {\n";
    for (const auto& c : *cols) {
        out += NoteLine(c.note, "    ");
        out += "    " + CodeTypeName(c.type) + " " + c.name;
        // Strings and arrays start out empty by themselves; the other types get a written default
        // so that a new row holds no indeterminate values.
        if (c.type.rank == 0 && c.type.base != BaseType::String)
            out += " = " + DefaultValueCode(c.type);
        out += ";\n";
    }
    out += "};\n";
    return out;
}

// Writes overloads of one getter name that differ in their index parameters: one for a plain
// value, two for an array and three for an array of arrays. With an int key, an int array "drops"
// gives GetDrops(id) for the whole array and GetDrops(id, 2) for its third element. An unknown id
// or an index out of range yields the missing value.
ExcelCodeCreater::Getter ExcelCodeCreater::CreateGetterCode(const std::string& rowClass,
                                                            const std::string& tableClass,
                                                            const std::string& keyParam,
                                                            const std::string& field,
                                                            const ColumnType& type) {
    Getter g;
    const std::string name = GetterName(field);
    const std::string lookup = "Get" + rowClass;
    const std::string find = "    const " + rowClass + "* item = " + lookup + "(id);\n";
    // Declaration and definition are built from the same arguments, so their signatures match even
    // though the callers use only one of the two.
    auto add = [&](const std::string& ret, const std::string& params, const std::string& body) {
        g.declaration += "    " + ret + " " + name + "(" + params + ") const;\n";
        g.definition +=
            ret + " " + tableClass + "::" + name + "(" + params + ") const {\n" + body + "}\n\n";
    };
    const std::string idParam = keyParam + " id";

    add(ReturnType(type), idParam,
        find + "    return item ? item->" + field + " : " + MissingValue(type) + ";\n");
    if (type.rank == 0) return g;

    const ColumnType element = ElementOf(type);
    if (type.rank == 1) {
        add(ReturnType(element), idParam + ", int index",
            find + "    if (!item || index < 0 || static_cast<size_t>(index) >= item->" + field +
                ".size())\n        return " + MissingValue(element) + ";\n    return item->" +
                field + "[static_cast<size_t>(index)];\n");
        return g;
    }
    // The outer array holds wrapper objects with the inner values in their member "array". One
    // index therefore returns a wrapper, and two indices reach through it to a single element.
    const std::string wrapper = WrapperTypeName(type);
    add("const " + wrapper + "&", idParam + ", int index",
        find + "    if (!item || index < 0 || static_cast<size_t>(index) >= item->" + field +
            ".size())\n        return ExcelEmpty<" + wrapper + ">();\n    return item->" + field +
            "[static_cast<size_t>(index)];\n");
    add(ReturnType(element), idParam + ", int index1, int index2",
        find + "    if (!item || index1 < 0 || static_cast<size_t>(index1) >= item->" + field +
            ".size())\n        return " + MissingValue(element) +
            ";\n    const auto& inner = item->" + field + "[static_cast<size_t>(index1)].array;\n" +
            "    if (index2 < 0 || static_cast<size_t>(index2) >= inner.size()) return " +
            MissingValue(element) + ";\n    return inner[static_cast<size_t>(index2)];\n");
    return g;
}

// Writes the table class without its function bodies, which CreateDataClassDefinitions supplies.
// Names and signatures must stay the same in both. The result is empty when ColumnsOf fails.
std::string ExcelCodeCreater::CreateDataClassCode(const ExcelMediumData& sheet) {
    auto cols = ColumnsOf(sheet);
    if (!cols) return "";
    const std::string rowClass = sheet.className + "ExcelItem";
    const std::string tableClass = sheet.className + "ExcelData";
    const Column& key = cols->front();
    std::string out = "// The table " + CppString(sheet.excelName) +
                      ": rows in sheet order, indexed by " + key.name + ".\n";
    out += "class " + tableClass + " : public ExcelDataBase<" + rowClass + "> {\n";
    out += "public:\n";
    out += "    using Key = " + std::string(TextKey(key) ? "std::string" : "int") + ";\n";
    out += "    using Assignment = " + sheet.className + "AssetAssignment;\n";
    out +=
        "    static constexpr std::string_view kAssetName = " + CppString(sheet.excelName) + ";\n";
    // Lists the packed columns by name and canonical type in index order; the generated
    // CreateAsset hands this list to CheckColumns.
    out += "    static constexpr std::array<ExcelColumn, " + std::to_string(cols->size()) +
           "> kColumns{{\n";
    for (const auto& c : *cols)
        out += "        {" + CppString(c.name) + ", " + CppString(c.type.canonical) + "},\n";
    out += "    }};\n\n";
    out += "    std::vector<" + rowClass + "> items;\n";
    out += "    " + MapType(key, rowClass) + " itemDic;\n\n";
    out +=
        "    // Indexes every row by its key, in sheet order; a repeated key throws "
        "ExcelDataError.\n";
    out += "    void Init();\n";
    out += "    // The row with that key, or null.\n";
    out += "    const " + rowClass + "* Get" + rowClass + "(" + KeyParam(key) + " id) const;\n\n";
    out += "    // --- Get Method ---\n";
    // Starts at 1 because the key needs no getter: its value is the id the caller already has.
    for (size_t i = 1; i < cols->size(); ++i) {
        const auto& c = (*cols)[i];
        out += CreateGetterCode(rowClass, tableClass, KeyParam(key), c.name, c.type).declaration;
    }
    out += "    // --- End Get Method ---\n";
    // The include lands inside the class body, so the named file must hold member declarations,
    // and it has to come before the closing brace.
    if (!sheet.membersInclude.empty()) {
        out += "\n    // Hand-written members of this table.\n";
        out += "#include " + CppString(sheet.membersInclude) + "\n";
    }
    out += "};\n";
    return out;
}

// The generated index stores pointers to the elements of items, so Init must run again after
// anything that moves or replaces those rows. It clears the old index first and can therefore be
// repeated.
std::string ExcelCodeCreater::CreateDataClassDefinitions(const ExcelMediumData& sheet) {
    auto cols = ColumnsOf(sheet);
    if (!cols) return "";
    const std::string rowClass = sheet.className + "ExcelItem";
    const std::string tableClass = sheet.className + "ExcelData";
    const Column& key = cols->front();
    std::string out;
    out += "void " + tableClass + "::Init() {\n";
    out += "    itemDic.clear();\n";
    out += "    itemDic.reserve(items.size());\n";
    out += "    for (const " + rowClass + "& item : items) {\n";
    // emplace leaves an existing entry alone and reports false in second, which is how a repeated
    // key is noticed.
    out += "        if (!itemDic.emplace(item." + key.name + ", &item).second)\n";
    out += "            throw ExcelDataError(ExcelRepeatedKeyText(kAssetName, item." + key.name +
           "));\n";
    out += "    }\n}\n\n";
    out += "const " + rowClass + "* " + tableClass + "::Get" + rowClass + "(" + KeyParam(key) +
           " id) const {\n";
    out += "    auto it = itemDic.find(id);\n";
    out += "    return it == itemDic.end() ? nullptr : it->second;\n}\n\n";
    for (size_t i = 1; i < cols->size(); ++i) {
        const auto& c = (*cols)[i];
        out += CreateGetterCode(rowClass, tableClass, KeyParam(key), c.name, c.type).definition;
    }
    return out;
}

// Does not look at the columns itself; CreateCodeStrByExcelData has already rejected sheets whose
// columns cannot be resolved.
std::string ExcelCodeCreater::CreateAssetAssignmentCode(const ExcelMediumData& sheet) {
    const std::string tableClass = sheet.className + "ExcelData";
    std::string out = "// Fills " + tableClass + " from its packed asset.\n";
    out += "class " + sheet.className + "AssetAssignment {\n";
    out += "public:\n";
    out += "    // False, with the reason, when the asset has no rows or its columns are not the\n";
    out += "    // ones this build was generated from.\n";
    out += "    static bool CreateAsset(const ExcelSheetAsset& sheet, " + tableClass +
           "& data, std::string* error);\n";
    out += "};\n";
    return out;
}

// The generated function makes both checks before it clears data.items, so when either fails the
// table keeps its previous rows. It does not build itemDic; Init has to follow once the rows are
// filled.
std::string ExcelCodeCreater::CreateAssetAssignmentDefinitions(const ExcelMediumData& sheet) {
    auto cols = ColumnsOf(sheet);
    if (!cols) return "";
    const std::string rowClass = sheet.className + "ExcelItem";
    const std::string tableClass = sheet.className + "ExcelData";
    std::string out;
    out += "bool " + sheet.className +
           "AssetAssignment::CreateAsset(const ExcelSheetAsset& sheet, " + tableClass +
           "& data, std::string* error) {\n";
    // The cells below are read by number alone, so an asset with its columns in another order
    // would fill the wrong fields if this check did not come first.
    out += "    if (!sheet.CheckColumns(" + tableClass + "::kColumns.data(), " + tableClass +
           "::kColumns.size(), error))\n        return false;\n";
    out += "    if (sheet.RowCount() == 0) {\n";
    out += "        if (error) *error = \"the asset holds no rows\";\n";
    out += "        return false;\n    }\n";
    out += "    data.items.clear();\n";
    out += "    data.items.reserve(sheet.RowCount());\n";
    out += "    for (size_t r = 0; r < sheet.RowCount(); ++r) {\n";
    out += "        " + rowClass + "& item = data.items.emplace_back();\n";
    // Uses the packed index: a field after one skipped comment column reads one position earlier
    // than it stands in the sheet.
    for (const auto& c : *cols)
        out += "        item." + c.name + " = " +
               CellConvertCode("sheet.Cell(r, " + std::to_string(c.index) + ")", c.type) + ";\n";
    out += "    }\n    return true;\n}\n";
    return out;
}

// Gives nothing for a null or invalid sheet, one that wants no class, or one whose columns fail.
// After that the pieces below cannot come back empty for want of columns.
std::optional<GeneratedCode> ExcelCodeCreater::CreateCodeStrByExcelData(
    const ExcelMediumData* sheet, std::string_view folder) {
    if (!sheet || !sheet->isValid || !sheet->isCreateClass) return std::nullopt;
    if (!ColumnsOf(*sheet)) return std::nullopt;
    GeneratedCode code;
    std::string& h = code.header;
    h += std::string(kGeneratedHeaderLine) + "\n\n";
    h += "// From the sheet " + CppString(sheet->excelName) + ".\n";
    h += "#pragma once\n";
    h += "#include <array>\n#include <cstddef>\n#include <functional>\n#include <string>\n";
    h += "#include <string_view>\n#include <unordered_map>\n#include <utility>\n#include "
         "<vector>\n\n";
    h += "#include \"game/tables/ExcelDataBase.h\"\n";
    h += "#include \"game/tables/TableTypes.h\"\n";
    for (const auto& inc : sheet->includes) h += "#include " + CppString(inc) + "\n";
    h += "\n";
    // The table class names this type in its Assignment alias before the definition appears, so
    // the forward declaration is needed even when no assignment class is written.
    h += "class " + sheet->className + "AssetAssignment;\n\n";
    h += CreateItemClassCode(*sheet) + "\n";
    h += CreateDataClassCode(*sheet) + "\n";
    if (sheet->isCreateAssignment) h += CreateAssetAssignmentCode(*sheet) + "\n";

    std::string& s = code.source;
    s += std::string(kGeneratedHeaderLine) + "\n\n";
    // The header has to be saved as excelName.h under this folder: "gen" and "Item" give
    // "gen/Item.h". The slash is added here, so folder comes without one.
    s += "#include " + CppString(std::string(folder) + "/" + sheet->excelName + ".h") + "\n\n";
    s += "#include \"game/tables/StringUtility.h\"\n\n";
    s += CreateDataClassDefinitions(*sheet);
    if (sheet->isCreateAssignment) s += CreateAssetAssignmentDefinitions(*sheet);
    return code;
}

// Expects the names the headers are saved under, which are the excelName values and not the class
// names. An empty list still gives a valid header without includes.
std::string ExcelCodeCreater::CreateAllTablesHeader(const std::vector<std::string>& sheetNames,
                                                    std::string_view folder) {
    std::string h = std::string(kGeneratedHeaderLine) + "\n\n#pragma once\n";
    for (const auto& n : sheetNames)
        h += "#include " + CppString(std::string(folder) + "/" + n + ".h") + "\n";
    return h;
}

}  // namespace tablegen
