#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/storage/Prefs.h"
#include "tests/engine/storage/FlushCounter.h"
#include "tests/support/LockingProcess.h"
#include "tests/support/LogCapture.h"

using eng::LogLevel;
using eng::Prefs;

namespace {

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/prefs-test-XXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

bool Exists(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

TEST(PrefsTest, KindsAreKeptApartAndDefaultsAnswerMissingKeys) {
    Prefs p;
    p.SetInt("n", 7);
    p.SetFloat("f", 0.5f);
    p.SetString("s", "文字");
    EXPECT_EQ(p.GetInt("n"), 7);
    EXPECT_EQ(p.GetFloat("f"), 0.5f);
    EXPECT_EQ(p.GetString("s"), "文字");
    // A key of another kind reads as the default, as a missing one does.
    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetString("n", "d"), "d");
    EXPECT_EQ(p.GetFloat("missing", 2.5f), 2.5f);
    p.DeleteKey("n");
    EXPECT_FALSE(p.HasKey("n"));
}

TEST(PrefsTest, WritesReachTheFileOnlyOnCommitInOneBatch) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    {
        auto p = Prefs::Open(path);
        ASSERT_TRUE(p->persistent());
        p->SetString("PersistentData", "{\"a\":1}");
        p->SetInt("LanguageIndex", 3);
        p->SetFloat("Velmora_IsMusic", 1.0f);
        EXPECT_EQ(p->PendingWrites(), 3u);
        // Another reader sees nothing before the commit.
        auto other = Prefs::Open(path);
        EXPECT_FALSE(other->HasKey("LanguageIndex"));
        ASSERT_TRUE(p->Commit());
        EXPECT_EQ(p->PendingWrites(), 0u);
        p->DeleteKey("LanguageIndex");
        p->Commit();
    }
    auto back = Prefs::Open(path);
    EXPECT_EQ(back->GetString("PersistentData"), "{\"a\":1}");
    EXPECT_FALSE(back->HasKey("LanguageIndex"));
    EXPECT_EQ(back->GetFloat("Velmora_IsMusic"), 1.0f);
    back->DeleteAll();
    back->Commit();
    EXPECT_FALSE(Prefs::Open(path)->HasKey("PersistentData"));
    // The clearing is done once: what is written after it outlives the next commits.
    EXPECT_EQ(back->PendingWrites(), 0u);
    back->SetInt("after", 1);
    back->Commit();
    back->SetInt("later", 2);
    back->Commit();
    EXPECT_EQ(Prefs::Open(path)->GetInt("after"), 1);
}

// Runs `work` in a child process that is killed once it calls the `ready` it is given;
// true when the child died by the kill.
template <class Work>
bool KillWhenReady(Work work) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(fds[0]);
        work([fd = fds[1]] {
            char c = 1;
            (void)!write(fd, &c, 1);
        });
        for (;;) pause();
    }
    close(fds[1]);
    char c = 0;
    bool ready = read(fds[0], &c, 1) == 1;
    close(fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return ready && WIFSIGNALED(status);
}

// A child process commits pairs of keys that must always match, and is killed at
// an arbitrary moment. The store must open afterwards with a whole last batch.
TEST(PrefsTest, SurvivesAProcessKilledBetweenWrites) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(KillWhenReady([&](auto ready) {
            auto p = Prefs::Open(path);
            int start = p->GetInt("a", 0);
            for (int i = start + 1;; ++i) {
                p->SetInt("a", i);
                p->SetString("b", std::to_string(i));
                p->SetInt("uncommitted", i);
                p->Commit();
                p->SetInt("uncommitted", -1);  // never committed
                if (i == start + 50) ready();
            }
        }));

        auto p = Prefs::Open(path);
        ASSERT_TRUE(p->persistent());
        int a = p->GetInt("a", -7);
        EXPECT_GT(a, 50 * (round + 1) - 1);
        EXPECT_EQ(p->GetString("b"), std::to_string(a));
        EXPECT_EQ(p->GetInt("uncommitted"), a);
    }
}

std::string JournalMode(const std::string& path) {
    sqlite3* db = nullptr;
    std::string mode;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, "PRAGMA journal_mode;",
            [](void* out, int, char** row, char**) {
                *static_cast<std::string*>(out) = row[0] ? row[0] : "";
                return 0;
            },
            &mode, nullptr);
    sqlite3_close(db);
    return mode;
}

// A new install's start: the store is made and the start's writes committed without one
// disk flush, and from then on it is an ordinary WAL store that flushes at checkpoints.
TEST(PrefsTest, ANewStoreStartsWithoutFlushingTheDisk) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    storagetest::FlushCounter flushes;
    {
        auto p = Prefs::Open(path);
        ASSERT_TRUE(p->persistent());
        p->SetString("PersistentData", std::string(20000, 'r'));
        p->SetInt("LanguageIndex", 2);
        ASSERT_TRUE(p->Commit());
        for (int frame = 0; frame < 5; ++frame) {
            p->SetInt("frame", frame);
            ASSERT_TRUE(p->Commit());
        }
        EXPECT_EQ(flushes.flushes(), 0);
        EXPECT_EQ(JournalMode(path), "wal");
    }
    // The checkpoint at close flushes: the new store's first commit left it flushing again.
    EXPECT_GT(flushes.flushes(), 0);
    int atClose = flushes.flushes();
    auto back = Prefs::Open(path);
    EXPECT_EQ(back->GetString("PersistentData").size(), 20000u);
    EXPECT_EQ(back->GetInt("frame"), 4);
    // An old store flushes where its journal starts again, and not on every commit.
    back->SetInt("frame", 5);
    ASSERT_TRUE(back->Commit());
    int afterFirst = flushes.flushes();
    EXPECT_LE(afterFirst - atClose, 2);
    for (int frame = 6; frame < 10; ++frame) {
        back->SetInt("frame", frame);
        ASSERT_TRUE(back->Commit());
    }
    EXPECT_EQ(flushes.flushes(), afterFirst);
}

// The journal of a new store is copied back into it by itself once it is long, as any
// store's is: the first commit leaves the automatic checkpoint on.
TEST(PrefsTest, ANewStoreCheckpointsByItselfOnceItsJournalIsLong) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    storagetest::FlushCounter flushes;
    auto p = Prefs::Open(path);
    p->SetInt("first", 1);
    ASSERT_TRUE(p->Commit());
    // Past SQLite's 1000 pages of journal.
    for (int i = 0; i < 30; ++i) {
        p->SetString("big" + std::to_string(i),
                     std::string(200000, static_cast<char>('a' + i % 26)));
        ASSERT_TRUE(p->Commit());
    }
    EXPECT_GT(flushes.flushes(), 0);
}

// The new store's first commit, killed before it, just after it, or among the commits
// after it: what was committed is there whole, and a store killed before committing
// anything opens as a new one, with nothing logged and nothing kept aside.
TEST(PrefsTest, ANewStoreKilledAroundItsFirstCommitKeepsWhatWasCommitted) {
    struct Case {
        const char* name;
        int commits;  // before the kill; -1: committing without end
    };
    for (Case c : {Case{"before the first commit", 0}, Case{"after the first commit", 1},
                   Case{"among later commits", -1}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string path = dir.File("prefs.db");
        ASSERT_TRUE(KillWhenReady([&](auto ready) {
            auto p = Prefs::Open(path);
            p->SetString("PersistentData", std::string(30000, 'p'));
            p->SetInt("LanguageIndex", 3);
            p->SetFloat("Velmora_IsMusic", 1.0f);
            if (c.commits == 0) ready();
            for (int i = 1; c.commits < 0 || i <= c.commits; ++i) {
                p->SetInt("a", i);
                p->SetString("b", std::to_string(i));
                p->Commit();
                if (i == 20 || i == c.commits) ready();
            }
            // Hold the store open: closing it would commit before the kill lands.
            for (;;) pause();
        }));

        testsupport::LogCapture log;
        auto p = Prefs::Open(path);
        ASSERT_TRUE(p->persistent());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_FALSE(Exists(path + ".unreadable-1"));
        if (c.commits == 0) {
            EXPECT_FALSE(p->HasKey("PersistentData"));
        } else {
            EXPECT_EQ(p->GetString("PersistentData"), std::string(30000, 'p'));
            EXPECT_EQ(p->GetInt("LanguageIndex"), 3);
            EXPECT_EQ(p->GetFloat("Velmora_IsMusic"), 1.0f);
            int a = p->GetInt("a", -1);
            EXPECT_GE(a, c.commits < 0 ? 20 : 1);
            EXPECT_EQ(p->GetString("b"), std::to_string(a));
        }
        // And it takes new writes as any store does.
        p->SetInt("after", 1);
        EXPECT_TRUE(p->Commit());
        EXPECT_EQ(Prefs::Open(path)->GetInt("after"), 1);
    }
}

TEST(PrefsTest, AFileThatIsNotAStoreIsKeptAsideAndReplaced) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    {
        std::ofstream f(path, std::ios::binary);
        f << "this is not a database, just some text that is long enough to have a header......";
        // A journal beside it belongs to it and goes with it.
        std::ofstream(path + "-wal", std::ios::binary) << "the journal of the damaged file";
    }
    testsupport::LogCapture log;
    auto p = Prefs::Open(path);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path + ".unreadable-1"));
    EXPECT_TRUE(Exists(path + ".unreadable-1"));
    std::ifstream keptJournal(path + ".unreadable-1-wal");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(keptJournal)), {}),
              "the journal of the damaged file");
    ASSERT_TRUE(p->persistent());
    EXPECT_FALSE(p->HasKey("anything"));
    p->SetInt("k", 1);
    EXPECT_TRUE(p->Commit());
    EXPECT_EQ(Prefs::Open(path)->GetInt("k"), 1);
    // The kept file is untouched.
    std::ifstream kept(path + ".unreadable-1");
    std::string text((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(text.rfind("this is not a database", 0), 0u);
}

void StoreRecord(const std::string& path) {
    auto p = Prefs::Open(path);
    p->SetString("PersistentData", "{\"diamond\":7}");
    ASSERT_TRUE(p->Commit());
}

TEST(PrefsTest, AStoreLockedByAnotherProcessIsNeverSetAside) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    StoreRecord(path);
    {
        testsupport::LockingProcess other(path);
        ASSERT_TRUE(other.locked());
        testsupport::LogCapture log;
        auto p = Prefs::Open(path, 20);
        // This run keeps its values in memory; the file and the record stay as they are.
        EXPECT_FALSE(p->persistent());
        EXPECT_FALSE(Exists(path + ".unreadable-1"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "busy")) << log.lines().front().second;
        p->SetString("PersistentData", "{}");
        EXPECT_TRUE(p->Commit());
    }
    EXPECT_EQ(Prefs::Open(path)->GetString("PersistentData"), "{\"diamond\":7}");
}

TEST(PrefsTest, AStoreReleasedWhileWaitingOpensAsUsual) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    StoreRecord(path);
    testsupport::LockingProcess other(path, 200);
    ASSERT_TRUE(other.locked());
    auto p = Prefs::Open(path, 5000);
    EXPECT_TRUE(p->persistent());
    EXPECT_EQ(p->GetString("PersistentData"), "{\"diamond\":7}");
}

TEST(PrefsTest, AFailingCommitIsLoggedOnceAndItsKeysWaitForTheNext) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    auto p = Prefs::Open(path);
    ASSERT_TRUE(p->persistent());
    {
        testsupport::LockingProcess other(path, -1, true);
        ASSERT_TRUE(other.locked());
        testsupport::LogCapture log;
        for (int frame = 0; frame < 5; ++frame) {
            p->SetInt("frame", frame);
            EXPECT_FALSE(p->Commit());
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        other.Release();
        EXPECT_TRUE(p->Commit());
        EXPECT_TRUE(log.Contains(LogLevel::Info, "[Prefs] commits work again"));
    }
    EXPECT_EQ(Prefs::Open(path)->GetInt("frame", -1), 4);
}

// A write refused inside the transaction (here by a trigger another connection adds) is
// logged with the store's own reason, not with what is left after the rollback.
TEST(PrefsTest, AFailedCommitLogsTheReasonTheStoreGave) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    auto p = Prefs::Open(path);
    ASSERT_TRUE(p->persistent());
    p->SetInt("before", 1);
    ASSERT_TRUE(p->Commit());  // the first commit makes the table
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other,
                               "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN "
                               "SELECT RAISE(ABORT, 'the disk says no'); END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
    }
    testsupport::LogCapture log;
    p->SetInt("k", 1);
    EXPECT_FALSE(p->Commit());
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Prefs] commit failed: the disk says no"))
        << log.lines().front().second;
    EXPECT_EQ(p->PendingWrites(), 1u);
}

TEST(PrefsTest, AnUnwritableFolderFallsBackToMemory) {
    testsupport::LogCapture log;
    auto p = Prefs::Open("/proc/no-such-folder/prefs.db");
    EXPECT_FALSE(p->persistent());
    p->SetInt("k", 2);
    EXPECT_EQ(p->GetInt("k"), 2);
    EXPECT_TRUE(p->Commit());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
