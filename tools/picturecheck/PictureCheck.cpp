/*
 * Shrinks a screenshot by averaging blocks of pixels, compares the result with a stored reference
 * and turns the outcome into a verdict with a one-line message. CheckShot takes one pair through
 * Load, Reduce and Compare, then either rewrites the reference or saves pictures that show the
 * difference. CheckFolder lists both folders, reports or removes references that have no shot, and
 * hands each shot to CheckShot. Failures travel as text, and an outcome whose verdict was not set
 * stays Unreadable.
 */
#include "tools/picturecheck/PictureCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/assets/ImageCodec.h"

namespace fs = std::filesystem;

namespace picturecheck {
namespace {

std::shared_ptr<eng::Texture> Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return nullptr;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    auto picture = eng::DecodeImage(bytes, error);
    // The decoder's own reason is kept behind the path, so the message tells which of the two
    // pictures failed.
    if (!picture) error = path + ": " + error;
    return picture;
}

// Through a temporary file beside it, so an interrupted write never leaves half a picture.
bool Save(const eng::Texture& picture, const std::string& path, std::string& error) {
    auto bytes = eng::EncodePng(picture, error);
    if (!bytes) return false;
    std::error_code ec;
    fs::path target(path);
    // A failure here is not reported by itself; it shows when the temporary file cannot be opened.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path temp = target;
    temp += ".part";
    {
        // The enclosing block ends the stream's life, so the file is flushed and closed before it
        // is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()),
                  static_cast<std::streamsize>(bytes->size()));
        if (!out) {
            error = "cannot write " + temp.string();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        // The message is built first because the remove below overwrites ec.
        error = "cannot write " + path + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// "a/b.png" with `suffix` ".diff" is "a/b.diff.png".
std::string Beside(const std::string& shot, const char* suffix) {
    // Only the last extension is replaced: "a/b.c.png" becomes "a/b.c.diff.png".
    fs::path p(shot);
    return (p.parent_path() / (p.stem().string() + suffix + ".png")).string();
}

// Channel `c` of pixel (x, y) of an RGB24 or RGBA32 picture.
inline int At(const eng::Texture& t, int x, int y, int c) {
    return t.pixels[(static_cast<size_t>(y) * t.width + x) * t.BytesPerPixel() + c];
}

}  // namespace

// Works through one row of blocks at a time, adding source rows into sums, which holds three
// totals per block column. The divisions round up, so a leftover strip gets a block of its own:
// width 1082 at factor 4 gives (1082 + 3) / 4 = 271 columns, the last covering 2 source columns.
// factor must be at least 1, and a pixel must start with its three colour channels.
std::shared_ptr<eng::Texture> Reduce(const eng::Texture& picture, int factor) {
    const int w = (picture.width + factor - 1) / factor;
    const int h = (picture.height + factor - 1) / factor;
    auto out = eng::Texture::Create(w, h, eng::PixelFormat::RGB24);
    const int bpp = picture.BytesPerPixel();
    std::vector<uint32_t> sums(static_cast<size_t>(w) * 3);
    for (int by = 0; by < h; ++by) {
        std::fill(sums.begin(), sums.end(), 0u);
        const int y0 = by * factor, y1 = std::min(picture.height, y0 + factor);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* row =
                picture.pixels.data() + static_cast<size_t>(y) * picture.width * bpp;
            for (int x = 0; x < picture.width; ++x) {
                // At factor 4, source column 1081 falls in block 270, whose totals start at
                // sums[810].
                uint32_t* s = &sums[static_cast<size_t>(x / factor) * 3];
                s[0] += row[x * bpp];
                s[1] += row[x * bpp + 1];
                s[2] += row[x * bpp + 2];
            }
        }
        uint8_t* dst = out->pixels.data() + static_cast<size_t>(by) * w * 3;
        for (int bx = 0; bx < w; ++bx) {
            const int x0 = bx * factor, x1 = std::min(picture.width, x0 + factor);
            // The number of pixels the block really holds, smaller at a cut edge. Adding n / 2
            // before dividing rounds to nearest: a sum of 40 over 16 pixels gives 48 / 16 = 3,
            // where plain division would give 2.
            const uint32_t n = static_cast<uint32_t>((x1 - x0) * (y1 - y0));
            for (int c = 0; c < 3; ++c)
                dst[bx * 3 + c] = static_cast<uint8_t>((sums[bx * 3 + c] + n / 2) / n);
        }
    }
    return out;
}

// A pixel's difference is the largest of its three channel differences, not their sum. Pictures of
// different sizes are not compared at all: over and worst stay 0, and Passes fails on sameSize.
Comparison Compare(const eng::Texture& reference, const eng::Texture& actual,
                   const Tolerance& tolerance) {
    Comparison result;
    result.sameSize = reference.width == actual.width && reference.height == actual.height;
    if (!result.sameSize) return result;
    const int w = actual.width, h = actual.height;
    // Three panels share each row: the reference starts at x = 0, the actual picture at w and the
    // marks at 2 * w.
    result.diff = eng::Texture::Create(w * 3, h, eng::PixelFormat::RGB24);
    eng::Texture& diff = *result.diff;
    auto put = [&](int x, int y, int r, int g, int b) {
        uint8_t* p = diff.pixels.data() + (static_cast<size_t>(y) * diff.width + x) * 3;
        p[0] = static_cast<uint8_t>(r);
        p[1] = static_cast<uint8_t>(g);
        p[2] = static_cast<uint8_t>(b);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(At(reference, x, y, c) - At(actual, x, y, c)));
            // Differences within the tolerance count here too, so worst can be above 0 for a
            // picture that passes.
            result.worst = std::max(result.worst, d);
            put(x, y, At(reference, x, y, 0), At(reference, x, y, 1), At(reference, x, y, 2));
            put(w + x, y, At(actual, x, y, 0), At(actual, x, y, 1), At(actual, x, y, 2));
            // The limit itself still passes: at the default of 16, d = 16 is marked amber, while d
            // = 17 is marked red and counted.
            if (d > tolerance.channel) {
                ++result.over;
                put(2 * w + x, y, 255, 0, 0);
            } else if (d > 0) {
                put(2 * w + x, y, 255, 176, 0);
            } else {
                // The weights add up to 256, so a shift by 8 would keep full brightness. Shifting
                // by 10 leaves a quarter of it: white becomes 65280 >> 10 = 63, dark enough for
                // the coloured marks to stand out.
                const int grey = (77 * At(actual, x, y, 0) + 150 * At(actual, x, y, 1) +
                                  29 * At(actual, x, y, 2)) >>
                                 10;
                put(2 * w + x, y, grey, grey, grey);
            }
        }
    }
    return result;
}

// The order of the steps decides the verdict: a match returns before update is looked at, and
// returns after a failed read or write leave the verdict at its starting value, Unreadable.
Outcome CheckShot(const std::string& reference, const std::string& shot, const Tolerance& tolerance,
                  bool update) {
    Outcome outcome;
    std::string error;
    auto picture = Load(shot, error);
    if (!picture) {
        outcome.message = error;
        return outcome;
    }
    auto reduced = Reduce(*picture);
    const std::string diffPath = Beside(shot, ".diff"), reducedPath = Beside(shot, ".reduced");
    std::error_code ec;
    // Done before the comparison because a match returns early. A file that is not there is no
    // error.
    fs::remove(diffPath, ec);
    fs::remove(reducedPath, ec);

    std::shared_ptr<eng::Texture> stored;
    if (fs::exists(reference, ec)) {
        stored = Load(reference, error);
        // With update, a reference that cannot be read counts as missing: stored stays null and
        // the file is written again below, reported as "new".
        if (!stored && !update) {
            outcome.message = error;
            return outcome;
        }
    }
    Comparison cmp;
    if (stored) cmp = Compare(*stored, *reduced, tolerance);
    if (stored && cmp.Passes(tolerance)) {
        outcome.verdict = Verdict::Same;
        return outcome;
    }
    if (update) {
        if (!Save(*reduced, reference, error)) {
            outcome.message = error;
            return outcome;
        }
        outcome.verdict = Verdict::Updated;
        outcome.message = (stored ? "changed " : "new ") + reference;
        return outcome;
    }
    // cmp.diff is set only when a reference of the same size was compared; otherwise the reduced
    // picture is the only output. A failed save ends as Unreadable instead of Differs or
    // NoReference.
    if (!Save(*reduced, reducedPath, error) || (cmp.diff && !Save(*cmp.diff, diffPath, error))) {
        outcome.message = error;
        return outcome;
    }
    if (!stored) {
        outcome.verdict = Verdict::NoReference;
        outcome.message = shot + ": no reference " + reference +
                          "; scripts/pictures --refresh makes it (look at it before committing)";
        return outcome;
    }
    outcome.verdict = Verdict::Differs;
    if (!cmp.sameSize) {
        outcome.message = shot + ": reduced to " + std::to_string(reduced->width) + " x " +
                          std::to_string(reduced->height) + ", reference " + reference + " is " +
                          std::to_string(stored->width) + " x " + std::to_string(stored->height) +
                          "; reduced shot " + reducedPath;
        return outcome;
    }
    outcome.message = shot + ": " + std::to_string(cmp.over) + " pixels differ from " + reference +
                      " by more than " + std::to_string(tolerance.channel) + " (worst " +
                      std::to_string(cmp.worst) + ", " + std::to_string(tolerance.pixels) +
                      " allowed); see " + diffPath + " (reference, shot, red where over)";
    return outcome;
}

namespace {

// CheckShot writes its outputs beside the shots, so without this test the next run would take
// "a.diff.png" for a shot of its own.
bool IsOutput(const std::string& name) {
    auto ends = [&](const std::string& s) {
        return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    return name == "last.png" || ends(".diff.png") || ends(".reduced.png");
}

// A folder that cannot be opened gives an empty list, not an error. The names come back sorted
// because CheckFolder searches them with binary_search, which needs that order.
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

}  // namespace

// The first loop finds references without a shot; the second checks the shots and so also meets
// those without a reference.
FolderReport CheckFolder(const std::string& references, const std::string& shots,
                         const Tolerance& tolerance, bool update) {
    FolderReport report;
    const fs::path refs(references), shotFolder(shots);
    const auto shotNames = Pictures(shotFolder, true);
    for (const auto& name : Pictures(refs, false)) {
        if (std::binary_search(shotNames.begin(), shotNames.end(), name)) continue;
        const std::string ref = (refs / name).string();
        if (update) {
            std::error_code ec;
            fs::remove(ref, ec);
            report.changes.push_back("removed " + ref + " (no shot)");
        } else {
            report.failures.push_back(ref + " has no shot " + (shotFolder / name).string() +
                                      "; scripts/pictures --refresh removes it");
        }
    }
    for (const auto& name : shotNames) {
        auto outcome =
            CheckShot((refs / name).string(), (shotFolder / name).string(), tolerance, update);
        switch (outcome.verdict) {
            case Verdict::Same:
                break;
            case Verdict::Updated:
                report.changes.push_back(outcome.message);
                break;
            // An unreadable picture sets the flag and is also listed as a failure. Differs and
            // NoReference go straight to default.
            case Verdict::Unreadable:
                report.unreadable = true;
                [[fallthrough]];
            default:
                report.failures.push_back(outcome.message);
        }
    }
    return report;
}

}  // namespace picturecheck
