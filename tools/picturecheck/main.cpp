// picturecheck: screenshots against their reduced references (README.md).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/picturecheck/PictureCheck.h"

namespace fs = std::filesystem;

namespace {

const char kUsage[] =
    "usage: picturecheck [--update] [--channel N] [--pixels N] REFERENCE SHOT\n"
    "       picturecheck [--update] [--channel N] [--pixels N] --folder REFERENCES SHOTS\n"
    "  compares each shot, reduced, with its reference; a shot that differs leaves\n"
    "  NAME.diff.png and NAME.reduced.png beside it. --folder: every NAME.png of SHOTS\n"
    "  (but last.png and those outputs) against REFERENCES/NAME.png, and every reference\n"
    "  must have its shot. --update (or UPDATE_PICTURES=1) writes the references that are\n"
    "  missing or differ, and removes those without a shot. Exit 1 when a picture differs\n"
    "  or lacks a reference, 2 for a usage error or an unreadable picture.\n";

bool IsOutput(const std::string& name) {
    auto ends = [&](const std::string& s) {
        return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    return name == "last.png" || ends(".diff.png") || ends(".reduced.png");
}

std::vector<std::string> Pictures(const fs::path& folder, bool skipOutputs) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file() && it->path().extension() == ".png" &&
            !(skipOutputs && IsOutput(name)))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ReadCount(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end && *end == '\0' && end != text && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    picturecheck::Tolerance tolerance;
    const char* env = std::getenv("UPDATE_PICTURES");
    bool update = env && std::string(env) == "1";
    bool folder = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        long value = 0;
        if (a == "--update") {
            update = true;
        } else if (a == "--folder") {
            folder = true;
        } else if ((a == "--channel" || a == "--pixels") && i + 1 < argc &&
                   ReadCount(argv[i + 1], value)) {
            if (a == "--channel")
                tolerance.channel = static_cast<int>(std::min(value, 255L));
            else
                tolerance.pixels = value;
            ++i;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "picturecheck: bad option %s\n%s", a.c_str(), kUsage);
            return 2;
        } else {
            paths.push_back(a);
        }
    }
    if (paths.size() != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    std::vector<std::pair<std::string, std::string>> pairs;  // reference, shot
    int failed = 0;
    bool unreadable = false;
    if (!folder) {
        pairs.emplace_back(paths[0], paths[1]);
    } else {
        const fs::path refs(paths[0]), shots(paths[1]);
        if (!fs::is_directory(shots)) {
            std::fprintf(stderr, "picturecheck: no folder %s\n", shots.string().c_str());
            return 2;
        }
        const auto shotNames = Pictures(shots, true);
        for (const auto& name : shotNames)
            pairs.emplace_back((refs / name).string(), (shots / name).string());
        for (const auto& name : Pictures(refs, false)) {
            if (std::binary_search(shotNames.begin(), shotNames.end(), name)) continue;
            const std::string ref = (refs / name).string();
            if (update) {
                std::error_code ec;
                fs::remove(ref, ec);
                std::printf("picturecheck: removed %s (no shot)\n", ref.c_str());
            } else {
                std::fprintf(
                    stderr,
                    "picturecheck: %s has no shot %s; scripts/pictures --refresh removes it\n",
                    ref.c_str(), (shots / name).string().c_str());
                ++failed;
            }
        }
    }
    for (const auto& [ref, shot] : pairs) {
        auto outcome = picturecheck::CheckShot(ref, shot, tolerance, update);
        switch (outcome.verdict) {
            case picturecheck::Verdict::Same:
                break;
            case picturecheck::Verdict::Updated:
                std::printf("picturecheck: %s\n", outcome.message.c_str());
                break;
            case picturecheck::Verdict::Unreadable:
                unreadable = true;
                [[fallthrough]];
            default:
                std::fprintf(stderr, "picturecheck: %s\n", outcome.message.c_str());
                ++failed;
        }
    }
    if (unreadable) return 2;
    return failed ? 1 : 0;
}
