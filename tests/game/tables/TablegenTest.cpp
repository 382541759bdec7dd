// The table generator: how sheets are read, what makes a sheet fail the build (with its
// file, row and column), and the generated code and packed asset it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/tables/ExcelSheetAsset.h"
#include "tools/tablegen/Csv.h"
#include "tools/tablegen/ExcelCodeCreater.h"
#include "tools/tablegen/TablePack.h"
#include "tools/tablegen/Tablegen.h"
#include "tools/tablegen/TypeWords.h"

using namespace tablegen;

namespace {

// Wraps one in-memory sheet for ReadSheets, so the sheet itself needs no file on disk. The path
// still matters: it supplies the table name and the prefix of each diagnostic.
SheetSet Read(const std::string& path, const std::string& text, bool withCode = true) {
    return ReadSheets({{path, text}}, withCode);
}

// The only error of a run, as text; fails the test when there is not exactly one.
std::string OnlyError(const SheetSet& set) {
    // Warnings are left out, so a sheet that only warns counts as having no error here.
    std::vector<std::string> errors;
    for (const auto& d : set.diags)
        if (!d.warning) errors.push_back(d.Text());
    // EXPECT rather than ASSERT, because ASSERT macros return without a value and cannot be used
    // in a function that returns a string. The text is streamed so that a surplus error can be
    // read in the test output.
    EXPECT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    return errors.empty() ? "" : errors.front();
}

// After the setting line come the notes, the field names, the type words and then the data. The
// quoted note and the quoted cell each hold a comma, so splitting on commas alone would shift the
// columns after them.
const char* kGoodSheet =
    "#!class=DressUp\n"
    "piece id,slot,\"a note, quoted\",#memo,flag\n"
    "id,SlotID,themeID,#memo,isActive\n"
    "int,int,string,whatever,bool\n"
    "100001,2,\"a,b\",x,true\n"
    "# a comment row\n"
    "\n"
    "100002,3,,y,FALSE\n";

TEST(TablegenSheet, ReadsHeaderRowsCommentsAndDataInSheetOrder) {
    SheetSet set = Read("content/tables/dressup.csv", kGoodSheet);
    // ASSERT, since the lines below index into the sheet list and must not run when reading has
    // failed.
    ASSERT_TRUE(set.ok()) << ::testing::PrintToString(set.diags.size());
    const ExcelMediumData& s = set.sheets[0];
    EXPECT_EQ(s.excelName, "dressup");
    EXPECT_EQ(s.className, "DressUp");
    // Column indices count from zero: id 0, SlotID 1, themeID 2, #memo 3.
    EXPECT_EQ(s.annotationColList, std::vector<int>{3});
    // Row indices count from the first data row: 100001 is 0 and the comment row is 1. The blank
    // line leaves no entry in this list.
    EXPECT_EQ(s.annotationRowList, std::vector<int>{1});

    auto rows = s.GetAllRowItemDicList();
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);  // the comment row and the blank row are skipped
    const RowItemDic& first = (*rows)[0];
    ASSERT_EQ(first.size(), 4u);  // the comment column is left out
    // Each item pairs the field name with the raw cell text. The key is still the string "100001",
    // not a number, at this stage.
    EXPECT_EQ(first[0], (std::pair<std::string, std::optional<std::string>>{"id", "100001"}));
    EXPECT_EQ(first[2].second, "a,b");
    EXPECT_EQ((*rows)[1][0].second, "100002");
}

TEST(TablegenSheet, ShortRowGivesNoTextForMissingCells) {
    // The data row has two cells for three named columns. The sheet also starts directly with its
    // notes row, since the setting line is optional.
    SheetSet set = Read("t/brief.csv", ",,\nid,a,b\nint,string,string\n1,x\n", false);
    ASSERT_TRUE(set.ok());
    auto rows = set.sheets[0].GetAllRowItemDicList();
    ASSERT_TRUE(rows);
    EXPECT_EQ((*rows)[0][1].second, "x");
    // A missing cell is an empty optional rather than an empty string, so callers must test it
    // before they use the text.
    EXPECT_FALSE((*rows)[0][2].second.has_value());
}

TEST(TablegenSheet, SheetWithoutRowsOrNamesGivesNoRowList) {
    ExcelMediumData empty;
    EXPECT_FALSE(empty.GetAllRowItemDicList().has_value());
    // The sheet has a header but no data. It stays in the set although it is in error, which is
    // why its row list can still be asked for.
    SheetSet set = Read("t/norows.csv", ",\nid,a\nint,int\n", false);
    EXPECT_FALSE(set.sheets[0].GetAllRowItemDicList().has_value());
    // A packed table needs rows: the build says so.
    EXPECT_NE(OnlyError(set).find("no data rows"), std::string::npos);
}

// Each bad sheet fails with one error that names the file, the row and the column.
TEST(TablegenSheet, RejectsBadSheetsWithFileRowAndColumn) {
    // The notes take row 1, so field names are on row 2, type words on row 3 and the first data on
    // row 4. Rows and columns in the messages count from 1: "t/bad.csv:3:2" is the type word of
    // the second column.
    const std::string head = "note,note,note\n";
    struct Case {
        const char* what;
        std::string text;
        std::string expected;  // "file:row:column: error: ..." prefix and a word of the message
        const char* words;
    };
    // Integer keys are compared by value, so "01" on row 6 repeats the 1 of row 4. The fields abc
    // and Abc differ as members, but both would produce GetAbc. A setting line moves everything
    // after it down a row and is itself row 1. The missing type row is reported with a row and no
    // column, as there is no cell to point at.
    const std::vector<Case> cases = {
        {"bad type word", head + "id,a,b\nint,int[,string\n1,2,x\n",
         "t/bad.csv:3:2: error:", "bad type word \"int[\""},
        {"three list levels", head + "id,a,b\nint,int[][][],string\n1,2,x\n",
         "t/bad.csv:3:2: error:", "bad type word"},
        {"enum without a type", head + "id,a,b\nint,enum|,string\n1,2,x\n",
         "t/bad.csv:3:2: error:", "bad type word \"enum|\""},
        {"enum type that is code", head + "id,a,b\nint,enum|Kind;int,string\n1,2,x\n",
         "t/bad.csv:3:2: error:", "plain C++ identifier"},
        {"float key", head + "id,a,b\nfloat,int,string\n1,2,x\n",
         "t/bad.csv:3:1: error:", "for the key column"},
        {"field name with a dash", head + "id,my-field,b\nint,int,string\n1,2,x\n",
         "t/bad.csv:2:2: error:", "bad field name \"my-field\""},
        {"field name that is a keyword", head + "id,a,class\nint,int,string\n1,2,x\n",
         "t/bad.csv:2:3: error:", "bad field name \"class\""},
        {"reserved field name", head + "id,a,__b\nint,int,string\n1,2,x\n",
         "t/bad.csv:2:3: error:", "reserved"},
        {"field name that is code", head + "id,a,\"b; }; int x\"\nint,int,string\n1,2,x\n",
         "t/bad.csv:2:3: error:", "bad field name"},
        {"repeated field", head + "id,a,a\nint,int,string\n1,2,x\n",
         "t/bad.csv:2:3: error:", "repeated field name"},
        {"two fields, one getter", head + "id,abc,Abc\nint,int,string\n1,2,x\n",
         "t/bad.csv:2:3: error:", "GetAbc"},
        {"repeated int key", head + "id,a,b\nint,int,string\n1,2,x\n2,3,y\n01,4,z\n",
         "t/bad.csv:6:1: error:", "repeated key \"01\" (first on row 4)"},
        {"repeated text key", head + "ID,a,b\nstring,int,string\nk,2,x\nk,3,y\n",
         "t/bad.csv:5:1: error:", "repeated key \"k\""},
        {"empty key", head + "id,a,b\nint,int,string\n,2,x\n",
         "t/bad.csv:4:1: error:", "key cell is empty"},
        {"malformed int", head + "id,a,b\nint,int,string\n1,abc,x\n",
         "t/bad.csv:4:2: error:", "malformed cell \"abc\""},
        {"int past 32 bits", head + "id,a,b\nint,int,string\n1,4294967296,x\n",
         "t/bad.csv:4:2: error:", "32-bit"},
        {"flag written 1", head + "id,a,b\nint,bool,string\n1,1,x\n",
         "t/bad.csv:4:2: error:", "true or false"},
        {"gap in an int list", head + "id,a,b\nint,int[],string\n1,1||2,x\n",
         "t/bad.csv:4:2: error:", "empty value in a list"},
        {"short vector", head + "id,a,b\nint,vector3,string\n1,\"1,2\",x\n",
         "t/bad.csv:4:2: error:", "3-vector"},
        {"colour byte past 255", head + "id,a,b\nint,color32,string\n1,\"1,2,256\",x\n",
         "t/bad.csv:4:2: error:", "0 to 255"},
        {"cell in a column without a name", head + "id,a,b\nint,int,string\n1,2,x,extra\n",
         "t/bad.csv:4:4: error:", "column without a name"},
        {"quote inside a cell", head + "id,a,b\nint,int,string\n1,2,ab\"c\n",
         "t/bad.csv:4:3: error:", "quote inside an unquoted cell"},
        {"unclosed quote", head + "id,a,b\nint,int,string\n1,2,\"abc\n",
         "t/bad.csv:4:3: error:", "never closed"},
        {"invalid UTF-8", head + "id,a,b\nint,int,string\n1,2,\xff\n",
         "t/bad.csv:4:3: error:", "UTF-8"},
        {"unknown setting", "#!colour=red\n" + head + "id,a,b\nint,int,string\n1,2,x\n",
         "t/bad.csv:1:1: error:", "unknown setting"},
        {"missing type row", head + "id,a,b\n", "t/bad.csv:2: error:", "type row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Going through OnlyError also checks that one mistake does not set off further errors.
        std::string err = OnlyError(Read("t/bad.csv", c.text));
        // Searching backwards from position 0 can match only at the start, so this is a "starts
        // with" test: the place must open the message.
        EXPECT_EQ(err.rfind(c.expected, 0), 0u) << err;
        EXPECT_NE(err.find(c.words), std::string::npos) << err;
    }
}

TEST(TablegenSheet, RefusesTableNamesAndPathsThatLeaveTheirFolder) {
    // A valid sheet body, so that in each case the path or the setting line is the sole cause of
    // refusal.
    const std::string body = ",\nid,a\nint,int\n1,2\n";
    struct Case {
        const char* path;
        std::string text;
        const char* words;
    };
    // The table name becomes part of output paths and, without a class setting, of class names;
    // hence separators, spaces, dashes and double dots are refused. ExcelTables would collide with
    // the header tables/ExcelTables.h that is generated for all tables. Include and members paths
    // end up in generated code and are checked as well.
    const std::vector<Case> cases = {
        {"t/a..b.csv", body, "refused table name \"a..b\""},
        {"t/a\\b.csv", body, "refused table name"},
        {"t/a b.csv", body, "refused table name"},
        {"t/ExcelTables.csv", body, "generated header of all tables"},
        {"t/ok.csv", "#!include=../secret.h\n" + body, "refused include"},
        {"t/ok.csv", "#!include=/etc/passwd.h\n" + body, "refused include"},
        {"t/ok.csv", "#!members=game/x.cpp\n" + body, "refused members file"},
        {"t/ok.csv", "#!class=int\n" + body, "bad class name \"int\""},
        {"t/my-table.csv", body, "refused table name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SheetSet set = Read(c.path, c.text);
        ASSERT_FALSE(set.ok());
        // A refused sheet may carry more than one diagnostic, so the expected words are looked for
        // in all of them.
        bool found = false;
        for (const auto& d : set.diags) found |= d.Text().find(c.words) != std::string::npos;
        EXPECT_TRUE(found) << set.diags.front().Text();
        // A set with errors yields no asset files, so a caller that asks anyway has nothing to
        // write.
        EXPECT_TRUE(AssetFiles(set).empty());
    }
}

TEST(TablegenSheet, RefusesTwoSheetsWithOneClassStem) {
    const std::string body = ",\nid,a\nint,int\n1,2\n";
    // Each sheet would pass alone. The clash shows only when both are in one set, which is why it
    // is reported without a row or column, against the later sheet.
    SheetSet set = ReadSheets(
        {{"t/a.csv", "#!class=Same\n" + body}, {"t/b.csv", "#!class=Same\n" + body}}, true);
    ASSERT_FALSE(set.ok());
    EXPECT_NE(set.diags.back().Text().find("t/b.csv: error: class stem \"Same\""),
              std::string::npos);
}

TEST(TablegenTypeWords, ResolvesTheWordsOfTheTypeRow) {
    struct Case {
        const char* word;
        const char* canonical;
        const char* cppType;
        const char* convert;
    };
    // The built-in words match in any letter case and have a lower-case canonical form, so
    // "FLOAT[][]" becomes "float[][]". Two list levels become a vector of a wrapper type such as
    // FloatArr. The name after the bar keeps its case, because it is a C++ type.
    const std::vector<Case> cases = {
        {"int", "int", "int", "StringUtility::StringToInt(c)"},
        {"Int[]", "int[]", "std::vector<int>", "StringUtility::StringToIntArray(c)"},
        {"FLOAT[][]", "float[][]", "std::vector<FloatArr>",
         "StringUtility::StringToFloatArray2D(c)"},
        {"bool", "bool", "bool", "StringUtility::StringToBool(c)"},
        {"string", "string", "std::string", "std::string(c)"},
        {"string[][]", "string[][]", "std::vector<StringArr>",
         "StringUtility::StringToStringArray2D(c)"},
        {"Vector2Int[]", "vector2int[]", "std::vector<Vector2Int>",
         "StringUtility::StringToVector2IntArray(c)"},
        {"vector3", "vector3", "eng::Vec3", "StringUtility::StringToVector3(c)"},
        {"color32[][]", "color32[][]", "std::vector<Color32Arr>",
         "StringUtility::StringToColor32Array2D(c)"},
        {"enum|Kind", "enum|Kind", "Kind", "StringUtility::StringToEnum<Kind>(c)"},
        {"enum[]|Kind", "enum[]|Kind", "std::vector<Kind>",
         "StringUtility::StringToEnumArray<Kind>(c)"},
        {"enum[][]|Kind", "enum[][]|Kind", "std::vector<EnumArr<Kind>>",
         "StringUtility::StringToEnumArray2D<Kind>(c)"},
        {"long", "string", "std::string", "std::string(c)"},
        {"Enum|Kind", nullptr, nullptr, nullptr},  // enumerations are written in lower case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        TypeWordResult r = ResolveTypeWord(c.word);
        // A null canonical marks a word that must be refused; the other columns of such a case are
        // null too and must not be compared.
        if (!c.canonical) {
            EXPECT_FALSE(r.type.has_value());
            continue;
        }
        ASSERT_TRUE(r.type.has_value()) << r.error;
        EXPECT_EQ(r.type->canonical, c.canonical);
        // The generator functions are given the raw word rather than the canonical one, so they
        // have to resolve letter case by themselves. The "c" passed below is the expression for
        // the cell text that is pasted into the conversion call.
        EXPECT_EQ(ExcelCodeCreater::GetCodeTypeName(c.word), c.cppType);
        EXPECT_EQ(ExcelCodeCreater::GetCellConvertCode("c", c.word), c.convert);
    }
    // The canonical type of "long" is plain "string", so this flag is what tells a fallback from a
    // column that was declared as text.
    EXPECT_TRUE(ResolveTypeWord("long").type->textFallback);
}

TEST(TablegenTypeWords, UnknownWordIsTextWithAWarning) {
    SheetSet set = Read("t/w.csv", ",\nid,a\nint,long\n1,whatever\n");
    // Warnings leave ok() true; the build goes on with the column as text.
    ASSERT_TRUE(set.ok());
    ASSERT_EQ(set.diags.size(), 1u);
    EXPECT_TRUE(set.diags[0].warning);
    EXPECT_EQ(set.diags[0].Text(),
              "t/w.csv:3:2: warning: unknown type word \"long\": the column is text");
}

TEST(TablegenCode, NotesCannotLeaveTheirComment) {
    // Each note would end, nest or disturb the surrounding comment if it were copied unchanged.
    // The last literal is split in two because "b" is a hex digit and would otherwise be read as
    // part of the \xAE escape.
    const std::vector<std::string> notes = {"*/ int injected = 1; /*",
                                            "a\nint x;\n// b",
                                            "**//",
                                            "/",
                                            "*",
                                            "trailing \\",
                                            "\xE2\x80\xAE"
                                            "bidi"};
    for (const auto& n : notes) {
        SCOPED_TRACE(n);
        std::string e = ExcelCodeCreater::EscapeNote(n);
        // The spaces matter: without them a note of "/" would join the opening stars and close the
        // comment early.
        std::string wrapped = "/** " + e + " */";
        // The first closing mark must be the wrapper's own, which fills the last two characters.
        EXPECT_EQ(wrapped.find("*/"), wrapped.size() - 2);
        // The search starts at 1 to pass over the wrapper's opening mark at 0.
        EXPECT_EQ(wrapped.find("/*", 1), std::string::npos);
        EXPECT_EQ(e.find('\n'), std::string::npos);
        EXPECT_EQ(e.find("\xE2\x80\xAE"), std::string::npos);
    }
}

TEST(TablegenCode, GeneratesTheShapeOfRowAndTableClasses) {
    // The type cell of the #memo column is empty, which is accepted since a comment column has no
    // type. The last two notes are empty as well, so themeID gets no comment in the generated
    // struct.
    SheetSet set = Read("content/tables/dressup.csv",
                        "#!class=DressUp\n"
                        "piece id,*/ evil(); /*,,\n"
                        "id,SlotID,themeID,#memo\n"
                        "int,int,string,\n"
                        "1,2,x,\n");
    ASSERT_TRUE(set.ok());
    auto files = CodeFiles(set);
    // One sheet gives a header and a source, and one more header covers all tables.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].relativePath, "tables/dressup.h");
    EXPECT_EQ(files[1].relativePath, "tables/dressup.cpp");
    EXPECT_EQ(files[2].relativePath, "tables/ExcelTables.h");
    const std::string& h = files[0].content;
    EXPECT_EQ(h.rfind("/*Auto Create, Don't Edit !!!*/\n\n", 0), 0u);
    // The whole struct is matched as one string, so member order, spacing and initial values are
    // pinned. The second note appears with its comment marks pulled apart.
    EXPECT_NE(h.find("struct DressUpExcelItem : public ExcelItemBase {\n"
                     "    /** piece id */\n"
                     "    int id = 0;\n"
                     "    /** * / evil(); / * */\n"
                     "    int SlotID = 0;\n"
                     "    std::string themeID;\n"
                     "};"),
              std::string::npos)
        << h;
    EXPECT_NE(h.find("class DressUpExcelData : public ExcelDataBase<DressUpExcelItem>"),
              std::string::npos);
    EXPECT_NE(h.find("const DressUpExcelItem* GetDressUpExcelItem(int id) const;"),
              std::string::npos);
    // Getter names raise the first letter of the field, so themeID gives GetThemeID. An int comes
    // back by value and a string by const reference.
    EXPECT_NE(h.find("int GetSlotID(int id) const;"), std::string::npos);
    EXPECT_NE(h.find("const std::string& GetThemeID(int id) const;"), std::string::npos);
    EXPECT_EQ(h.find("memo"), std::string::npos);
    EXPECT_NE(h.find("class DressUpAssetAssignment {"), std::string::npos);
    EXPECT_NE(files[1].content.find("item.SlotID = StringUtility::StringToInt(sheet.Cell(r, 1));"),
              std::string::npos);
}

TEST(TablegenCode, TextKeysGiveTextLookups) {
    // Without a class setting the stem comes from the file name, here Globals. The string key
    // makes the lookups take a string_view where an int key takes an int.
    SheetSet set = Read("t/Globals.csv", ",,\nID,param1,param2\nstring,string,string\nk,v,w\n");
    ASSERT_TRUE(set.ok());
    auto files = CodeFiles(set);
    const std::string& h = files[0].content;
    EXPECT_NE(h.find("const GlobalsExcelItem* GetGlobalsExcelItem(std::string_view id) const;"),
              std::string::npos);
    EXPECT_NE(h.find("const std::string& GetParam1(std::string_view id) const;"),
              std::string::npos);
}

TEST(TablegenPack, GameReadsWhatTheToolPacks) {
    // Covers what packing has to drop or normalise: a comment column, a comment row, the type word
    // "Int[]" and an empty cell.
    SheetSet set = Read("t/p.csv", ",,#x\nid,s,#x\nint,Int[],\n7,\"1|2\",skip\n# no\n8,,\n");
    ASSERT_TRUE(set.ok());
    auto assets = AssetFiles(set);
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets[0].relativePath, "p.bytes");
    std::vector<uint8_t> bytes(assets[0].content.begin(), assets[0].content.end());
    std::string error;
    auto sheet = ExcelSheetAsset::Read(bytes, &error);
    ASSERT_TRUE(sheet) << error;
    // Two columns remain of three, and both the comment column and the comment row are gone from
    // the indices used below.
    ASSERT_EQ(sheet->ColumnCount(), 2u);
    EXPECT_EQ(sheet->ColumnName(1), "s");
    EXPECT_EQ(sheet->ColumnType(1), "int[]");
    ASSERT_EQ(sheet->RowCount(), 2u);
    EXPECT_EQ(sheet->Cell(0, 0), "7");
    EXPECT_EQ(sheet->Cell(0, 1), "1|2");
    EXPECT_EQ(sheet->Cell(1, 1), "");
    // An index outside the table reads as empty text instead of failing. An empty result therefore
    // does not prove that the cell exists.
    EXPECT_EQ(sheet->Cell(5, 5), "");

    const ExcelColumn expected[] = {{"id", "int"}, {"s", "int[]"}};
    EXPECT_TRUE(sheet->CheckColumns(expected, 2, &error));
    // Only the type of the second column differs, which is enough for the columns to be refused.
    const ExcelColumn other[] = {{"id", "int"}, {"s", "string"}};
    EXPECT_FALSE(sheet->CheckColumns(other, 2, &error));
    EXPECT_NE(error.find("not the ones the game was built with"), std::string::npos);
}

TEST(TablegenPack, DamagedAssetsAreRefusedWithoutReadingPastTheirEnd) {
    std::string good = PackTable({{"id", "int"}, {"a", "string"}}, {{"1", "x"}, {"2", "y"}});
    std::vector<std::string> damaged = {"", "VTB", "XXXX" + good.substr(4)};
    // Cuts the asset at every third length from 5 up, so the end falls inside names, types, counts
    // and cells in turn.
    for (size_t cut = 5; cut < good.size(); cut += 3) damaged.push_back(good.substr(0, cut));
    // A row count far past what the bytes could hold.
    std::string hugeRows = good;
    // A table without rows ends with its four-byte row count, so the packed length less 4 is where
    // the count starts. The same columns must be used, or the offset would be wrong for the good
    // asset.
    size_t rowsAt = PackTable({{"id", "int"}, {"a", "string"}}, {}).size() - 4;
    // With all four bytes set the count is 4294967295 in either byte order.
    for (size_t i = 0; i < 4; ++i) hugeRows[rowsAt + i] = '\xff';
    damaged.push_back(hugeRows);
    // Surplus bytes are refused too: the content has to end exactly where the asset does.
    damaged.push_back(good + "x");
    for (const auto& d : damaged) {
        std::vector<uint8_t> bytes(d.begin(), d.end());
        std::string error;
        EXPECT_FALSE(ExcelSheetAsset::Read(bytes, &error).has_value()) << d.size();
        EXPECT_FALSE(error.empty());
    }
}

// The program itself: a bad sheet makes it fail, name the place, and write nothing.
TEST(TablegenProgram, BadSheetFailsTheRunAndWritesNothing) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("tablegen-test-" + std::to_string(::getpid()));
    // A failed ASSERT returns before the removal at the end of the test, so a folder from an
    // earlier run with the same id may still be there.
    fs::remove_all(dir);
    fs::create_directories(dir / "sheets");
    {
        // Each stream is a temporary that closes at the end of its statement, so the text is on
        // disk before the program starts.
        std::ofstream(dir / "sheets" / "good.csv") << ",\nid,a\nint,int\n1,2\n";
        std::ofstream(dir / "sheets" / "bad.csv") << ",\nid,a\nint,int\n1,2\n2,x\n";
    }
    // popen reads standard output alone, so 2>&1 is needed to catch the error messages as well.
    // The good sheet comes first, which shows that the bad one also holds back output for sheets
    // already read.
    std::string cmd = std::string(TABLEGEN_EXE) + " --code " + (dir / "code").string() +
                      " --assets " + (dir / "assets").string() + " " +
                      (dir / "sheets" / "good.csv").string() + " " +
                      (dir / "sheets" / "bad.csv").string() + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // The output has been read to its end by now, so the program was not cut off by a closed pipe
    // and this is its own exit status.
    int status = ::pclose(p);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("bad.csv:5:2: error: malformed cell \"x\""), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(dir / "assets" / "good.bytes"));
    EXPECT_FALSE(fs::exists(dir / "code"));

    // Opening the stream again replaces the old content, so the same command now sees two valid
    // sheets.
    std::ofstream(dir / "sheets" / "bad.csv") << ",\nid,a\nint,int\n1,2\n2,3\n";
    p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    // Drains the pipe so that the program can finish writing; closing early could end it with a
    // signal and a non-zero status.
    while (std::fread(buf, 1, sizeof buf, p)) {
    }
    EXPECT_EQ(::pclose(p), 0);
    EXPECT_TRUE(fs::exists(dir / "assets" / "bad.bytes"));
    EXPECT_TRUE(fs::exists(dir / "code" / "tables" / "ExcelTables.h"));
    fs::remove_all(dir);
}

}  // namespace
