#pragma once
// Screenshots against the small reference pictures kept in the repository: a shot is
// reduced (a box filter over each kFactor x kFactor block) and compared with its reference
// within a tolerance per channel and a number of pixels that may exceed it.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace picturecheck {

// A quarter of each side: a 1080 x 1920 frame keeps 270 x 480, enough to see a piece of
// art moved, missing or scaled, at a sixteenth of the bytes.
constexpr int kFactor = 4;

struct Tolerance {
    // A reduced pixel differs when one of R, G, B differs by more than this (0..255): one
    // source pixel of its 16 turned from black to white moves it by 16, so an antialiased
    // edge that rounds otherwise passes.
    int channel = 16;
    // How many reduced pixels may differ: a few edges, never a moved or missing piece (a
    // frame 40 units off its window alone changes over a thousand).
    long pixels = 32;
};

// The picture reduced as RGB24: each pixel the rounded mean of its block, a block cut off at
// the right or bottom edge averaged over the pixels it holds. Alpha is dropped (shots are
// opaque).
std::shared_ptr<eng::Texture> Reduce(const eng::Texture& picture, int factor = kFactor);

struct Comparison {
    bool sameSize = false;
    long over = 0;  // pixels differing by more than the tolerance
    int worst = 0;  // the largest channel difference
    // Reference, actual and the marks side by side: pixels over the tolerance red, those
    // that differ within it amber, the rest the actual dimmed. Null when the sizes differ.
    std::shared_ptr<eng::Texture> diff;
    bool Passes(const Tolerance& t) const { return sameSize && over <= t.pixels; }
};

Comparison Compare(const eng::Texture& reference, const eng::Texture& actual,
                   const Tolerance& tolerance);

enum class Verdict { Same, Differs, NoReference, Updated, Unreadable };

struct Outcome {
    Verdict verdict = Verdict::Unreadable;
    std::string message;  // one line naming the shot, empty when it matched
};

// Checks one shot against its reference. A shot that fails leaves `<shot>.diff.png` and
// `<shot>.reduced.png` beside it (one that passes removes them). With `update` a reference
// that is missing or outside the tolerance is rewritten from the shot; one within it stays
// as it is, so a refresh only changes the pictures that changed.
Outcome CheckShot(const std::string& reference, const std::string& shot, const Tolerance& tolerance,
                  bool update);

// Every NAME.png of `shots` (but last.png and the check's own outputs) against
// `references`/NAME.png, and every reference against its shot: a reference whose shot is
// missing fails, or with `update` is removed, so a road that stops taking a picture says so.
struct FolderReport {
    std::vector<std::string> failures;  // one line each
    std::vector<std::string> changes;   // references written or removed by an update
    bool unreadable = false;            // a picture could not be read or written
};
FolderReport CheckFolder(const std::string& references, const std::string& shots,
                         const Tolerance& tolerance, bool update);

}  // namespace picturecheck
