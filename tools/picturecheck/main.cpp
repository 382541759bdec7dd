// picturecheck: screenshots against their reduced references (README.md).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/picturecheck/PictureCheck.h"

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

// Takes the whole text or nothing: "12x", "" and "-3" are refused. value is written even when the
// result is false, so it is meaningful only after true.
bool ReadCount(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end && *end == '\0' && end != text && value >= 0;
}

}  // namespace

// Options and paths may come in any order. Both modes fill the same report, so printing and the
// exit code are handled once, with changes going to stdout and failures to stderr.
int main(int argc, char** argv) {
    picturecheck::Tolerance tolerance;
    const char* env = std::getenv("UPDATE_PICTURES");
    // Only the exact value 1 turns updating on from the environment, and no option turns it off
    // again.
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
            // An option whose number is missing or malformed does not get here but ends in the bad
            // option branch. No channel difference exceeds 255, so the clamp loses nothing and
            // keeps the cast to int in range.
            if (a == "--channel")
                tolerance.channel = static_cast<int>(std::min(value, 255L));
            else
                tolerance.pixels = value;
            // Steps over the number, which would otherwise be taken for a path.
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

    picturecheck::FolderReport report;
    if (folder) {
        // CheckFolder would see a missing folder as one without shots, and with update it would
        // then remove every reference.
        if (!std::filesystem::is_directory(paths[1])) {
            std::fprintf(stderr, "picturecheck: no folder %s\n", paths[1].c_str());
            return 2;
        }
        report = picturecheck::CheckFolder(paths[0], paths[1], tolerance, update);
    } else {
        auto outcome = picturecheck::CheckShot(paths[0], paths[1], tolerance, update);
        if (outcome.verdict == picturecheck::Verdict::Updated)
            report.changes.push_back(outcome.message);
        else if (outcome.verdict != picturecheck::Verdict::Same)
            report.failures.push_back(outcome.message);
        report.unreadable = outcome.verdict == picturecheck::Verdict::Unreadable;
    }
    for (const auto& line : report.changes) std::printf("picturecheck: %s\n", line.c_str());
    for (const auto& line : report.failures)
        std::fprintf(stderr, "picturecheck: %s\n", line.c_str());
    // Tested first, so a run with both unreadable and differing pictures exits with 2.
    if (report.unreadable) return 2;
    return report.failures.empty() ? 0 : 1;
}
