// tablegen: turns the sheets content/tables/*.csv into the generated C++ table classes
// and the packed table assets. Any error in any sheet fails the run and writes nothing.
//
//   tablegen [--code DIR [--folder NAME]] [--assets DIR] [--stamp FILE] SHEET.csv...
//
// The code goes to DIR/NAME/ (NAME "tables" unless given) and is included as
// "NAME/<sheet>.h"; the assets to DIR/<sheet>.bytes.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/tablegen/Tablegen.h"

namespace fs = std::filesystem;

namespace {

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// Leaves an unchanged file alone, so nothing that depends on it is rebuilt.
bool WriteIfChanged(const fs::path& path, const std::string& content) {
    std::string old;
    if (ReadFile(path.string(), old) && old == content) return true;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << content;
        if (!out.flush()) return false;
    }
    fs::rename(tmp, path, ec);
    return !ec;
}

int Usage() {
    std::cerr << "usage: tablegen [--code DIR [--folder NAME]] [--assets DIR] [--stamp FILE] "
                 "SHEET.csv...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string codeDir, assetDir, stamp, folder = "tables";
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (a == "--code") {
            if (!value(codeDir)) return Usage();
        } else if (a == "--assets") {
            if (!value(assetDir)) return Usage();
        } else if (a == "--folder") {
            if (!value(folder) || !tablegen::IsSafeTableName(folder)) return Usage();
        } else if (a == "--stamp") {
            if (!value(stamp)) return Usage();
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else {
            paths.push_back(a);
        }
    }

    std::vector<tablegen::SheetSource> sources;
    bool readFailed = false;
    for (const auto& p : paths) {
        tablegen::SheetSource src{p, {}};
        if (!ReadFile(p, src.text)) {
            std::cerr << p << ": error: cannot read the sheet\n";
            readFailed = true;
            continue;
        }
        sources.push_back(std::move(src));
    }
    tablegen::SheetSet set = tablegen::ReadSheets(sources, !codeDir.empty());
    for (const auto& d : set.diags) std::cerr << d.Text() << "\n";
    if (readFailed || !set.ok()) {
        std::cerr << "tablegen: the tables were not generated\n";
        return 1;
    }

    bool ok = true;
    if (!codeDir.empty())
        for (const auto& f : tablegen::CodeFiles(set, folder))
            ok = WriteIfChanged(fs::path(codeDir) / f.relativePath, f.content) && ok;
    if (!assetDir.empty())
        for (const auto& f : tablegen::AssetFiles(set))
            ok = WriteIfChanged(fs::path(assetDir) / f.relativePath, f.content) && ok;
    if (!ok) {
        std::cerr << "tablegen: error: cannot write the generated files\n";
        return 1;
    }
    if (!stamp.empty()) {
        std::error_code ec;
        fs::create_directories(fs::path(stamp).parent_path(), ec);
        std::ofstream(stamp, std::ios::trunc) << sources.size() << " sheets\n";
    }
    return 0;
}
