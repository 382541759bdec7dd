// templatefmt [--check] PATH...: formats template and scene files in the house style
// (README.md). A folder stands for every .json file under it but the packer's bundle.json.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/main/GameBoot.h"
#include "tools/templatefmt/TemplateFormat.h"

namespace fs = std::filesystem;

namespace {

const char kUsage[] =
    "usage: templatefmt [--check] PATH...\n"
    "  formats the template and scene files named (a folder: every .json file under it but\n"
    "  bundle.json) in place; --check changes nothing, lists the files not formatted and\n"
    "  exits with 1 when there is one\n";

// A file named directly is taken whatever its extension or name, so even a bundle.json can be
// formatted that way; the filters apply only to a folder's walk. An empty folder gives true and
// adds nothing, while an error during the walk gives false.
bool Collect(const fs::path& path, std::vector<fs::path>& files) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
        files.push_back(path);
        return true;
    }
    if (!fs::is_directory(path, ec)) return false;
    std::vector<fs::path> found;
    for (auto it = fs::recursive_directory_iterator(path, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json" &&
            it->path().filename() != "bundle.json")
            found.push_back(it->path());
    // Directory iteration has no defined order, so sorting keeps the output stable between runs.
    // Only this folder's files are sorted; the arguments keep their own order.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The flag may stand before or after the paths, since no file is opened until the whole
        // command line is read.
        if (a == "--check") {
            check = true;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "templatefmt: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        } else if (!Collect(a, files)) {
            std::fprintf(stderr, "templatefmt: no file or folder %s\n", a.c_str());
            return 2;
        }
    }
    if (files.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    eng::World world;
    world.MakeCurrent();
    GameBoot::RegisterComponents();

    int unformatted = 0, failed = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string formatted, error;
        // A file that did not open leaves `in` failed, so Format is not called and `error` stays
        // unused. An empty file gets through to Format, which rejects it as not JSON.
        if (!in || !templatefmt::Format(text.str(), formatted, error)) {
            std::fprintf(stderr, "templatefmt: %s: %s\n", file.c_str(),
                         in ? error.c_str() : "cannot read");
            ++failed;
            continue;
        }
        if (formatted == text.str()) continue;
        ++unformatted;
        if (check) {
            std::printf("%s\n", file.c_str());
            continue;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << formatted;
        // Flushing here brings buffered write errors to light, which the destructor would swallow;
        // a failed open shows up here too.
        if (!out.flush()) {
            std::fprintf(stderr, "templatefmt: %s: cannot write\n", file.c_str());
            ++failed;
        }
    }
    if (check && unformatted)
        std::fprintf(stderr,
                     "templatefmt: %d file(s) not in the house style; run "
                     "build/tools/templatefmt/templatefmt on them\n",
                     unformatted);
    // Failures outrank style: with --check, three unformatted files and one unreadable give 2, not
    // 1. Without --check, rewritten files still give 0.
    return failed ? 2 : (check && unformatted ? 1 : 0);
}
