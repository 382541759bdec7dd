// A game killed while it saves leaves the old record or the new one, never a broken one:
// a child process saves a large record again and again (each save followed by the frame's
// commit) and is killed at some point of that loop; the store is then opened again and its
// record must read back whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "game/data/JsonRecord.h"
#include "game/data/PersistentDataManager.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kListSize = 4000;

// Never returns. Every record it saves holds one value everywhere, so a record stitched
// from two saves would show.
[[noreturn]] void SaveForever(const std::string& store, int reportFd) {
    eng::StaticReset::ResetAll();
    eng::World::Options options;
    options.prefs = eng::Prefs::Open(store);
    eng::World world(std::move(options));
    world.MakeCurrent();
    PersistentDataManager* manager = PersistentDataManager::Instance();
    PersistentDataJson& d = manager->Data();
    for (int i = 0; i < 1000000; ++i) {
        ++d.diamond;
        d.unlockDressIDList->assign(kListSize, d.diamond);
        d.LowProbabilityList->insert_or_assign(1, d.diamond);
        d.playerName = "名字 " + std::to_string(d.diamond);
        manager->Save();
        world.Step();  // the frame's commit
        const char tick = 'x';
        if (::write(reportFd, &tick, 1) != 1) break;
    }
    ::_exit(0);
}

struct Stored {
    bool readable = false;
    PersistentDataJson record;
    std::string error;
};

Stored ReadStore(const std::string& path) {
    Stored out;
    auto prefs = eng::Prefs::Open(path);
    std::string text = prefs->GetString(PersistentDataManager::kPrefsKey);
    out.readable = JsonRecord::Read(text, out.record, &out.error);
    return out;
}

TEST(PersistentDataCrash, KilledDuringSaveLeavesAWholeRecord) {
    testsupport::TempDir dir;
    const std::string store = dir / "prefs.db";
    int before = -1;  // the diamonds of the last record that survived
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(store, fds[1]);
        }
        ::close(fds[1]);
        // Let it finish a few saves, then kill it wherever it is.
        const int saves = 2 + round * 5;
        int seen = 0;
        char tick;
        while (seen < saves && ::read(fds[0], &tick, 1) == 1) ++seen;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        ASSERT_EQ(seen, saves) << "the saving process ended on its own";
        ASSERT_TRUE(WIFSIGNALED(status));

        Stored s = ReadStore(store);
        ASSERT_TRUE(s.readable) << s.error;
        const PersistentDataJson& r = s.record;
        EXPECT_GE(r.diamond, before + saves);
        ASSERT_EQ(r.unlockDressIDList->size(), static_cast<size_t>(kListSize));
        for (int v : *r.unlockDressIDList) ASSERT_EQ(v, r.diamond);
        EXPECT_EQ(*r.LowProbabilityList->Get(1), r.diamond);
        EXPECT_EQ(r.playerName, "名字 " + std::to_string(r.diamond));
        before = r.diamond;
    }
}

}  // namespace
