// Random and cut-short bytes through the container reader: every outcome is a clean
// refusal or a readable archive, never a read out of bounds (run under the sanitizers).
#include <gtest/gtest.h>

#include <random>

#include "engine/assets/Archive.h"
#include "engine/assets/ArchiveManifest.h"
#include "engine/assets/ArchiveWriter.h"
#include "tests/support/AssetFixtures.h"
#include "tests/support/LogCapture.h"

namespace {

// Holds three kinds of object, one with extra settings and one a manifest, so damage can land in
// data that goes through different decoders.
std::vector<uint8_t> SampleArchive() {
    eng::ArchiveWriter w;
    w.Add("Assets/a.bytes", eng::AssetKind::Bytes, testsupport::Bytes("payload"));
    w.Add("Assets/b.png", eng::AssetKind::Image, testsupport::MakePicture(3, 3, 9, 9, 9),
          R"({"pivot":[0,0]})");
    eng::ArchiveManifest m;
    m.archives = {{"x", {"y"}}, {"y", {}}};
    w.Add("Assets/m", eng::AssetKind::Manifest, m.Encode());
    return w.Build();
}

// Opens and reads everything; whatever the bytes, this must not crash.
void Exercise(std::vector<uint8_t> bytes) {
    auto a = eng::Archive::OpenMemory(std::move(bytes), 0, "fuzz");
    if (!a) return;
    for (auto& n : a->GetAllAssetNames()) {
        a->LoadAsset(n, eng::AssetType::Any);
        // Asked for the bytes and the manifest as well, so the path for an unfitting type runs
        // too.
        a->LoadAsset(n, eng::AssetType::Sprite);
    }
    a->Unload(true);
}

TEST(ArchiveFuzzTest, EveryTruncationIsRefusedOrReadable) {
    testsupport::LogCapture log;
    const auto whole = SampleArchive();
    for (size_t n = 0; n < whole.size(); ++n)
        Exercise(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(n)));
    Exercise(whole);
    // Shows that some of the cut archives were in fact refused, and with a logged line.
    EXPECT_GT(log.Count(eng::LogLevel::Error), 0);
}

TEST(ArchiveFuzzTest, RandomBytesAndBitFlips) {
    testsupport::LogCapture log;
    // The fixed seed gives the same sequence on each run, so a failing input can be reproduced.
    std::mt19937 rng(12345);
    const auto whole = SampleArchive();
    for (int i = 0; i < 3000; ++i) {
        std::vector<uint8_t> b;
        if (i % 3 == 0) {
            b.resize(rng() % 300);
            for (auto& x : b) x = static_cast<uint8_t>(rng());
            if (b.size() >= 4) std::copy_n("VMAR", 4, b.begin());  // get past the magic
            if (b.size() >= 6) b[4] = 1, b[5] = 0;
        } else {
            b = whole;
            // Two flips may hit the same bit and cancel out, leaving the archive intact, so no
            // outcome is expected beyond surviving the call.
            int flips = 1 + static_cast<int>(rng() % 4);
            for (int k = 0; k < flips; ++k)
                b[rng() % b.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
        }
        Exercise(std::move(b));
    }
}

TEST(ArchiveFuzzTest, PlatformManifestDecoderSurvivesRandomBytes) {
    std::mt19937 rng(777);
    eng::ArchiveManifest m;
    m.archives = {{"ui", {"common"}}, {"common", {}}};
    const auto good = m.Encode();
    // Stricter than for archives: each prefix shorter than the whole must be refused, starting
    // with the empty one.
    for (size_t n = 0; n < good.size(); ++n) {
        std::string error;
        EXPECT_FALSE(eng::ArchiveManifest::Decode(
            std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)), error))
            << n;
    }
    for (int i = 0; i < 2000; ++i) {
        std::vector<uint8_t> b(rng() % 64);
        for (auto& x : b) x = static_cast<uint8_t>(rng());
        std::string error;
        // Random bytes might decode by chance, so the result is not checked.
        eng::ArchiveManifest::Decode(b, error);
    }
}

}  // namespace
