/*
 * Runs the tests with a log sink that hands main-thread lines to the active LogCapture and
 * otherwise turns error lines into test failures. A listener resets the engine's static state
 * around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/core/StaticReset.h"
#include "engine/log/Log.h"
#include "tests/support/LogCapture.h"

namespace {
std::thread::id g_mainThread;

void TestSink(eng::LogLevel level, std::string_view text) {
    static std::mutex m;
    std::lock_guard lock(m);
    // LogCapture has no lock of its own, so lines from other threads skip it; an error logged
    // there fails the test even during a capture.
    if (std::this_thread::get_id() == g_mainThread) {
        if (auto* cap = testsupport::LogCapture::Active()) {
            cap->Record(level, text);
            return;
        }
    }
    if (std::getenv("TEST_VERBOSE_LOG")) eng::Log::StderrSink(level, text);
    if (level == eng::LogLevel::Error) ADD_FAILURE() << "unexpected error logged: " << text;
}

// Every test starts from clean process state.
class ResetListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { eng::StaticReset::ResetAll(); }
    void OnTestEnd(const testing::TestInfo&) override { eng::StaticReset::ResetAll(); }
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    g_mainThread = std::this_thread::get_id();
    eng::Log::SetSink(&TestSink);
    // The listener list takes ownership and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    return RUN_ALL_TESTS();
}
