#include "engine/storage/Prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/log/Log.h"

namespace eng {
namespace {

constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;
constexpr int kCommitWaitMillis = 50;
constexpr int kAutoCheckpointPages = 1000;  // SQLite's own default

bool IsBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Codes that mean the file is there and readable, but holds no store of ours.
bool IsNotAStore(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

bool FileExists(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

// Moves the store and its journal files aside under a fresh name.
std::string MoveAside(const std::string& path) {
    for (int n = 1; n < 10000; ++n) {
        std::string target = path + ".unreadable-" + std::to_string(n);
        if (FileExists(target)) continue;
        if (std::rename(path.c_str(), target.c_str()) != 0) return {};
        for (const char* suffix : {"-wal", "-shm"}) {
            std::string side = path + suffix;
            if (FileExists(side)) std::rename(side.c_str(), (target + suffix).c_str());
        }
        return target;
    }
    return {};
}

}  // namespace

Prefs::Prefs() = default;

Prefs::~Prefs() {
    if (db_) {
        // The last commit (quit) may wait as long as opening did.
        sqlite3_busy_timeout(db_, busyWaitMillis_);
        Commit();
        sqlite3_close(db_);
    }
}

std::unique_ptr<Prefs> Prefs::Open(const std::string& path, int busyWaitMillis) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto p = std::make_unique<Prefs>();
        p->path_ = path;
        p->busyWaitMillis_ = busyWaitMillis;
        int rc = sqlite3_open_v2(path.c_str(), &p->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc == SQLITE_OK) rc = p->Load();
        if (rc == SQLITE_OK) return p;
        std::string why = p->db_ ? sqlite3_errmsg(p->db_) : sqlite3_errstr(rc);
        // Only a file that is not a store is set aside; one that cannot be opened (rights,
        // a full disk, a missing folder) is left for the next run. It moves while still
        // open: closing the connection deletes the journal beside it, which goes with it.
        std::string aside;
        if (attempt == 0 && !IsBusy(rc) && IsNotAStore(rc) && FileExists(path))
            aside = MoveAside(path);
        if (p->db_) {
            sqlite3_close(p->db_);
            p->db_ = nullptr;
        }
        // Busy is not broken: another process holds the store. The player's record stays
        // where it is, and this run keeps its values in memory.
        if (IsBusy(rc)) {
            Log::Error("[Prefs] preference store " + path + " is busy (held by another process: " +
                       why + "); values stay in memory for this run");
            break;
        }
        if (!aside.empty()) {
            Log::Error("[Prefs] 偏好存储无法读取，已移到 " + aside + "，改用空存储 (" + why + ")");
            continue;
        }
        Log::Error("[Prefs] preference store " + path + " cannot be opened (" + why +
                   "); values stay in memory");
        break;
    }
    auto p = std::make_unique<Prefs>();
    p->path_ = path;
    return p;
}

int Prefs::Load() {
    // Opening waits the whole while for another process to let go; a commit waits only a
    // moment, so that a held store never stalls the frames (its keys wait for the next).
    sqlite3_busy_timeout(db_, busyWaitMillis_);
    auto exec = [this](const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    };
    int pages = 0;
    int rc = sqlite3_exec(
        db_, "PRAGMA page_count;",
        [](void* out, int, char** row, char**) {
            *static_cast<int*>(out) = row[0] ? std::atoi(row[0]) : 0;
            return 0;
        },
        &pages, nullptr);
    if (rc != SQLITE_OK) return rc;
    // WAL with synchronous=NORMAL: a commit is whole in the journal once its write returns,
    // so a killed process loses nothing it committed and never leaves half a batch; a power
    // cut can roll back the commits since the last checkpoint but never corrupts the store.
    // FULL would also keep those, at a disk flush on every frame that writes.
    firstCommit_ = pages == 0;
    if (!firstCommit_) {
        rc = exec("PRAGMA synchronous=NORMAL;");
    } else {
        // A new store. Without a journal the switch to WAL is one unflushed write of the
        // header (there is nothing to roll back to yet) where the rollback journal flushes
        // four times, and the first commit (the table and the start's writes) flushes
        // nothing either. Until the first checkpoint everything is in the journal, so a
        // power cut can only take the store back to new.
        rc = exec("PRAGMA synchronous=OFF;");
        if (rc == SQLITE_OK) rc = exec("PRAGMA journal_mode=OFF;");
        sqlite3_wal_autocheckpoint(db_, 0);
    }
    if (rc != SQLITE_OK) return rc;
    std::string mode;
    rc = sqlite3_exec(
        db_, "PRAGMA journal_mode=WAL;",
        [](void* out, int, char** row, char**) {
            *static_cast<std::string*>(out) = row[0] ? row[0] : "";
            return 0;
        },
        &mode, nullptr);
    if (rc != SQLITE_OK) return rc;
    // A file system without WAL keeps the rollback journal: never a store without one.
    if (mode != "wal") {
        if ((rc = exec("PRAGMA journal_mode=DELETE;")) != SQLITE_OK) return rc;
        if (firstCommit_) EndFirstCommit();
    }
    sqlite3_stmt* st = nullptr;
    if (rc = sqlite3_prepare_v2(
            db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs';", -1, &st,
            nullptr);
        rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(st);
    // The table is made by the first commit, with the first values.
    needsTable_ = rc == SQLITE_DONE;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
    if (needsTable_) {
        sqlite3_busy_timeout(db_, kCommitWaitMillis);
        return SQLITE_OK;
    }
    if (rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs;", -1, &st, nullptr);
        rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        int kind = sqlite3_column_int(st, 1);
        if (kind == kKindInt)
            values_[key] = static_cast<int32_t>(sqlite3_column_int(st, 2));
        else if (kind == kKindFloat)
            values_[key] = static_cast<float>(sqlite3_column_double(st, 2));
        else {
            const unsigned char* t = sqlite3_column_text(st, 2);
            values_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "",
                                       static_cast<size_t>(sqlite3_column_bytes(st, 2)));
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return rc;
    sqlite3_busy_timeout(db_, kCommitWaitMillis);
    return SQLITE_OK;
}

bool Prefs::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

int32_t Prefs::GetInt(const std::string& key, int32_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return def;
}

float Prefs::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}

const Prefs::Value* Prefs::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::string Prefs::ValueText(const Value& value) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    std::ostringstream out;
    out << std::get<float>(value);
    return out.str();
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_.insert(key);
}
void Prefs::SetInt(const std::string& key, int32_t value) {
    values_[key] = value;
    dirty_.insert(key);
}
void Prefs::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_.insert(key);
}
void Prefs::DeleteKey(const std::string& key) {
    values_.erase(key);
    dirty_.insert(key);
}
void Prefs::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool Prefs::Commit() {
    if (!db_) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    if (dirty_.empty() && !clearAll_) return true;
    std::string why;
    int rc = Write(why);
    if (rc == SQLITE_OK) {
        if (failure_ != SQLITE_OK) Log::Info("[Prefs] commits work again");
        failure_ = SQLITE_OK;
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    // Once per kind of failure, not once a frame: the keys stay marked for the next commit.
    if (rc != failure_)
        Log::Error("[Prefs] commit failed: " + why + "; the changes wait for the next commit");
    failure_ = rc;
    return false;
}

int Prefs::Write(std::string& why) {
    // The reason is read where a call fails: the statements finalised and the rollback
    // after it replace it with their own ("not an error").
    auto check = [&](int rc) {
        if (rc != SQLITE_OK && why.empty()) why = sqlite3_errmsg(db_);
        return rc;
    };
    int rc = check(sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr));
    if (rc != SQLITE_OK) return rc;
    if (rc == SQLITE_OK && needsTable_)
        rc = check(sqlite3_exec(db_,
                                "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT "
                                "NULL, kind INTEGER NOT NULL, value);",
                                nullptr, nullptr, nullptr));
    if (rc == SQLITE_OK && clearAll_)
        rc = check(sqlite3_exec(db_, "DELETE FROM prefs;", nullptr, nullptr, nullptr));
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    if (rc == SQLITE_OK)
        rc = check(sqlite3_prepare_v2(
            db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?);", -1, &put,
            nullptr));
    if (rc == SQLITE_OK)
        rc = check(sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?;", -1, &del, nullptr));
    for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        auto v = values_.find(key);
        sqlite3_stmt* st = v == values_.end() ? del : put;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (v != values_.end()) {
            if (auto* i = std::get_if<int32_t>(&v->second)) {
                sqlite3_bind_int(st, 2, kKindInt);
                sqlite3_bind_int(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&v->second)) {
                sqlite3_bind_int(st, 2, kKindFloat);
                sqlite3_bind_double(st, 3, static_cast<double>(*f));
            } else {
                const auto& str = std::get<std::string>(v->second);
                sqlite3_bind_int(st, 2, kKindString);
                sqlite3_bind_text(st, 3, str.data(), static_cast<int>(str.size()),
                                  SQLITE_TRANSIENT);
            }
        }
        int step = sqlite3_step(st);
        rc = check(step == SQLITE_DONE ? SQLITE_OK : step);
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (rc == SQLITE_OK) rc = check(sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr));
    if (rc != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        return rc;
    }
    needsTable_ = false;
    if (firstCommit_) EndFirstCommit();
    return SQLITE_OK;
}

void Prefs::EndFirstCommit() {
    // From here on the store flushes at checkpoints again.
    firstCommit_ = false;
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_wal_autocheckpoint(db_, kAutoCheckpointPages);
}

}  // namespace eng
