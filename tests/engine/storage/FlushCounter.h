/*
 * Puts a counting layer between SQLite and the platform's file system. The constructor copies the
 * default VFS, replaces its xOpen and registers the copy; Open then lays out each file as a small
 * header followed by the real file object. SQLite calls the functions in kMethods with the header,
 * and they pass the call on to the real file behind it. Connections have to be opened and closed
 * within the counter's life, because their files point back to it.
 */
#pragma once
// Counts the disk flushes SQLite asks for: while one lives it is SQLite's default file
// system, passing everything to the one before it and counting every file's xSync.
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace storagetest {

class FlushCounter {
public:
    FlushCounter() {
        real_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the other entries, such as the one for deleting files, so SQLite goes
        // straight to the real functions for them.
        std::memcpy(&vfs_, real_, sizeof vfs_);
        vfs_.zName = "flush-counter";
        vfs_.pNext = nullptr;
        // SQLite allocates this many bytes for each file it opens, so header and real file share
        // one block.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FlushCounter() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite holds the address of vfs_ and open files that of the counter, so neither may move.
    FlushCounter(const FlushCounter&) = delete;
    FlushCounter& operator=(const FlushCounter&) = delete;

    int flushes() const { return flushes_.load(); }

private:
    struct File {
        // Has to come first: SQLite sees the File as an sqlite3_file and reads pMethods from its
        // start.
        sqlite3_file base;
        FlushCounter* owner;
        // The real file begins right behind the header, at byte 16 where pointers take 8.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }
    static const sqlite3_io_methods* M(sqlite3_file* f) { return Real(f)->pMethods; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* out, int flags,
                    int* outFlags) {
        auto* self = static_cast<FlushCounter*>(vfs->pAppData);
        auto* file = reinterpret_cast<File*>(out);
        file->owner = self;
        file->base.pMethods = nullptr;
        // real_ is passed instead of vfs, because the copy's pAppData no longer holds what the
        // real xOpen expects.
        int rc = self->real_->xOpen(self->real_, name, file->real(), flags, outFlags);
        // SQLite calls xClose even after a failed open if pMethods is set. So it is set just when
        // the real file has methods to forward to, and left null otherwise.
        if (file->real()->pMethods) file->base.pMethods = &kMethods;
        return rc;
    }

    static int Close(sqlite3_file* f) { return M(f)->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
        return M(f)->xRead(Real(f), p, n, at);
    }
    static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
        return M(f)->xWrite(Real(f), p, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return M(f)->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        // Counted before the call, so a sync that fails counts too.
        ++reinterpret_cast<File*>(f)->owner->flushes_;
        return M(f)->xSync(Real(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return M(f)->xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return M(f)->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return M(f)->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return M(f)->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return M(f)->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return M(f)->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return M(f)->xDeviceCharacteristics(Real(f));
    }
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return M(f)->xShmMap(Real(f), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return M(f)->xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { M(f)->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return M(f)->xShmUnmap(Real(f), deleteFlag);
    }
    static int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return M(f)->xFetch(Real(f), at, n, out);
    }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
        return M(f)->xUnfetch(Real(f), at, p);
    }

    // Entries go by position, in the order of sqlite3_io_methods. Version 3 tells SQLite that it
    // may use the shared memory calls, which WAL needs, and Fetch and Unfetch, so the real files
    // have to offer them as well.
    static constexpr sqlite3_io_methods kMethods = {3,
                                                    &Close,
                                                    &Read,
                                                    &Write,
                                                    &Truncate,
                                                    &Sync,
                                                    &FileSize,
                                                    &Lock,
                                                    &Unlock,
                                                    &CheckReservedLock,
                                                    &FileControl,
                                                    &SectorSize,
                                                    &DeviceCharacteristics,
                                                    &ShmMap,
                                                    &ShmLock,
                                                    &ShmBarrier,
                                                    &ShmUnmap,
                                                    &Fetch,
                                                    &Unfetch};

    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    std::atomic<int> flushes_{0};
};

}  // namespace storagetest
