/*
 * Tests the tree of named timers against a hand-driven clock, so the times are exact. Each test
 * installs a tick source that reads its own local counter, then moves that counter between Start
 * and Stop. Ten thousand ticks make a millisecond.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/util/Profiler.h"

namespace {

TEST(ProfilerTest, TreeTextListsParentsBeforeChildrenWithTheirTimes) {
    int64_t now = 0;
    Profiler::SetTickSource([&] { return now; });
    auto root = Profiler::Create("Load");
    Profiler* open = root->CreateChild("Open");
    Profiler* read = open->CreateChild("Read");
    root->CreateChild("Idle");
    root->Start();
    open->Start();
    // Open gathers this and the next 10000 ticks over two runs, 12355678 in all or 1235.57 ms,
    // with a count of 2.
    now += 12345678;  // 1234.5678 ms
    open->Stop();
    open->Start();
    now += 10000;
    open->Stop();
    // Read starts after Open has stopped, so its minute appears in Load, which is still running,
    // but not in its parent Open. A node shows its own measured time and not a sum over its
    // children.
    read->Start();
    now += 600000000;  // one minute
    read->Stop();
    root->Stop();
    EXPECT_EQ(root->ToString(),
              "\nLoad [Count: 1, Time: 61235.57毫秒    61.24秒    1.0206分]"
              "\n|--Open [Count: 2, Time: 1235.57毫秒    1.24秒    0.0206分]"
              "\n|  |--Read [Count: 1, Time: 60000.00毫秒    60.00秒    1.0000分]"
              "\n|--Idle");
}

TEST(ProfilerTest, StopWithoutStartFailsAndResetClearsTheSubtree) {
    int64_t now = 0;
    Profiler::SetTickSource([&] { return now; });
    auto root = Profiler::Create("Frame");
    Profiler* child = root->CreateChild("Layout");
    // Caught by hand because the message is checked as well, and it must name the node.
    try {
        child->Stop();
        FAIL() << "a stop without a start must fail";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Profiler Stop error, repeat stop, name: Layout");
    }
    child->Start();
    now += 50;
    child->Stop();
    EXPECT_THROW(child->Stop(), std::logic_error);  // twice
    // Called on the root, yet it must also clear the child, which holds one run of 50 ticks.
    root->Reset();
    EXPECT_EQ(child->count(), 0);
    EXPECT_EQ(child->totalTicks(), 0);
    EXPECT_EQ(root->ToString(), "\nFrame\n|--Layout");
    // Restart works on a stopped node, and only the 7 new ticks are counted.
    child->Restart();
    now += 7;
    child->Stop();
    EXPECT_EQ(child->totalTicks(), 7);
}

}  // namespace
