#include <gtest/gtest.h>

#include <functional>

#include "engine/core/StaticReset.h"
#include "game/nav/Nav.h"
#include "tests/support/LogCapture.h"

namespace {

using testsupport::LogCapture;

// A game without the feature plays on: the call does nothing and says so once.
TEST(Nav, ACallWithNothingInstalledDoesNothingAndWarnsOnce) {
    LogCapture log;
    EXPECT_FALSE(Nav::OOTDRankListChange.Installed());
    Nav::OOTDRankListChange();
    Nav::OOTDRankListChange();
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "OOTDRankListChange"));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST(Nav, AnInstalledCallRunsEveryTimeAndTheResetEmptiesIt) {
    LogCapture log;
    int drifts = 0;
    Nav::OOTDRankListChange.Install([&] { ++drifts; });
    Nav::OOTDRankListChange();
    Nav::OOTDRankListChange();
    EXPECT_EQ(drifts, 2);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);

    // The next world starts empty, and warns again.
    eng::StaticReset::ResetAll();
    Nav::OOTDRankListChange();
    EXPECT_EQ(drifts, 2);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

// Without the app root the curtain's continuation still runs, so the curtain lifts.
TEST(Nav, AnEmptySlotWithAFallbackRunsIt) {
    LogCapture log;
    int done = 0;
    Nav::PlayUnLoadAs([&] { ++done; });
    Nav::PlayUnLoadAs(nullptr);  // nothing to run: no crash
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);

    std::function<void()> handed;
    Nav::PlayUnLoadAs.Install([&](std::function<void()> action) { handed = std::move(action); });
    Nav::PlayUnLoadAs([&] { ++done; });
    EXPECT_EQ(done, 1);  // the installed side decides when
    ASSERT_TRUE(handed);
    handed();
    EXPECT_EQ(done, 2);
}

}  // namespace
