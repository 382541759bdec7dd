#pragma once
// Writes the C++ of one sheet: the row class (stem + "ExcelItem"), the table class
// (stem + "ExcelData") with its lookups and getters, and the class that fills the table
// from its packed asset (stem + "AssetAssignment"). The sheet must have passed CheckSheet.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tablegen/ExcelMediumData.h"
#include "tools/tablegen/TypeWords.h"

namespace tablegen {

struct GeneratedCode {
    std::string header;  // "<sheet>.h"
    std::string source;  // "<sheet>.cpp", including "tables/<sheet>.h"
};

class ExcelCodeCreater {
public:
    // None for no sheet, an invalid one, or one whose classes are not wanted. The source
    // includes its header as "<folder>/<sheet>.h".
    static std::optional<GeneratedCode> CreateCodeStrByExcelData(
        const ExcelMediumData* sheet, std::string_view folder = "tables");

    static std::string CreateItemClassCode(const ExcelMediumData& sheet);
    // Declaration of the table class; the definitions go to the source.
    static std::string CreateDataClassCode(const ExcelMediumData& sheet);
    static std::string CreateDataClassDefinitions(const ExcelMediumData& sheet);
    // Declarations (header) and definitions (source) of the getters of one column.
    struct Getter {
        std::string declaration;
        std::string definition;
    };
    static Getter CreateGetterCode(const std::string& rowClass, const std::string& tableClass,
                                   const std::string& keyParam, const std::string& field,
                                   const ColumnType& type);
    static std::string CreateAssetAssignmentCode(const ExcelMediumData& sheet);
    static std::string CreateAssetAssignmentDefinitions(const ExcelMediumData& sheet);

    static std::string GetCodeTypeName(std::string_view typeWord);
    static std::string GetCellConvertCode(std::string_view cell, std::string_view typeWord);

    // A header including every generated table header, in the order given.
    static std::string CreateAllTablesHeader(const std::vector<std::string>& sheetNames,
                                             std::string_view folder = "tables");

    // Sheet text made safe for the inside of a /** ... */ comment on one line.
    static std::string EscapeNote(std::string_view note);
    // A C++ string literal of the text.
    static std::string CppString(std::string_view text);
};

inline constexpr std::string_view kGeneratedHeaderLine = "/*Auto Create, Don't Edit !!!*/";

}  // namespace tablegen
