#pragma once
// Another process that holds an SQLite store locked until told to let go, as a second
// copy of the game (or a backup tool) would.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace testsupport {

class LockingProcess {
public:
    // Holds the whole file (no reader gets in), or only the write lock when `writerOnly`;
    // lets go when told, or after `releaseAfterMillis`.
    explicit LockingProcess(const std::string& path, int releaseAfterMillis = -1,
                            bool writerOnly = false) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release_[1]);
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_busy_timeout(db, 2000);
            int rc = sqlite3_exec(
                db,
                writerOnly ? "BEGIN IMMEDIATE;" : "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                nullptr, nullptr, nullptr);
            char c = rc == SQLITE_OK ? 1 : 0;
            (void)!write(ready[1], &c, 1);
            if (releaseAfterMillis >= 0)
                usleep(static_cast<useconds_t>(releaseAfterMillis) * 1000);
            else
                (void)!read(release_[0], &c, 1);
            sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        close(ready[1]);
        close(release_[0]);
        char c = 0;
        locked_ = read(ready[0], &c, 1) == 1 && c == 1;
        close(ready[0]);
    }
    ~LockingProcess() { Release(); }
    bool locked() const { return locked_; }
    void Release() {
        if (pid_ <= 0) return;
        close(release_[1]);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
    bool locked_ = false;
};

}  // namespace testsupport
