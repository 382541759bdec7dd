// pack: turns the content folder's rule files into the packaged archive folder, refusing
// any asset the game could not read.
//   pack --content DIR [--content DIR ...] --out DIR [--platform NAME]
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/ContentPacker.h"
#include "tools/pack/PackCheck.h"

namespace {
int Usage() {
    std::fprintf(stderr,
                 "usage: pack --content DIR [--content DIR ...] --out DIR [--platform NAME]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    eng::PackOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        std::string v = argv[++i];
        if (a == "--content")
            options.contentRoots.push_back(v);
        else if (a == "--out")
            options.outDir = v;
        else if (a == "--platform")
            options.platform = v;
        else
            return Usage();
    }
    if (options.contentRoots.empty() || options.outDir.empty()) return Usage();
    packcheck::Install(options.contentRoots);
    options.check = packcheck::Check;

    eng::PackReport report;
    if (!eng::PackContent(options, report)) {
        for (auto& e : report.errors) std::fprintf(stderr, "pack: error: %s\n", e.c_str());
        return 1;
    }
    std::printf("pack: %zu assets, %zu files in %s\n", report.assets, report.written.size(),
                eng::ArchiveFolder(options.outDir, options.platform).c_str());
    return 0;
}
