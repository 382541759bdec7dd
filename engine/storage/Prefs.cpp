#include "engine/storage/Prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <sstream>

#include "engine/log/Log.h"

namespace eng {
namespace {

constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Error(std::string("[Prefs] ") + sql + ": " + (err ? err : "?"));
        sqlite3_free(err);
        return false;
    }
    return true;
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
        Commit();
        sqlite3_close(db_);
    }
}

std::unique_ptr<Prefs> Prefs::Open(const std::string& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto p = std::make_unique<Prefs>();
        p->path_ = path;
        if (sqlite3_open_v2(path.c_str(), &p->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) == SQLITE_OK &&
            p->Load())
            return p;
        if (p->db_) {
            sqlite3_close(p->db_);
            p->db_ = nullptr;
        }
        if (attempt == 0 && FileExists(path)) {
            std::string aside = MoveAside(path);
            if (aside.empty()) break;
            Log::Error("[Prefs] 偏好存储无法读取，已移到 " + aside + "，改用空存储");
            continue;
        }
        break;
    }
    Log::Error("[Prefs] preference store " + path + " cannot be opened; values stay in memory");
    auto p = std::make_unique<Prefs>();
    p->path_ = path;
    return p;
}

bool Prefs::Load() {
    sqlite3_busy_timeout(db_, 2000);
    if (!Exec(db_, "PRAGMA journal_mode=WAL;") || !Exec(db_, "PRAGMA synchronous=NORMAL;") ||
        !Exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
              "NULL, value);"))
        return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs;", -1, &st, nullptr) !=
        SQLITE_OK)
        return false;
    int rc;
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
    return rc == SQLITE_DONE;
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
    if (!Exec(db_, "BEGIN IMMEDIATE;")) return false;
    bool ok = true;
    if (clearAll_) ok = Exec(db_, "DELETE FROM prefs;");
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    ok =
        ok &&
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?);",
                           -1, &put, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?;", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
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
                const auto& s = std::get<std::string>(v->second);
                sqlite3_bind_int(st, 2, kKindString);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (!ok) {
        Log::Error(std::string("[Prefs] commit failed: ") + sqlite3_errmsg(db_));
        Exec(db_, "ROLLBACK;");
        return false;
    }
    if (!Exec(db_, "COMMIT;")) {
        Exec(db_, "ROLLBACK;");
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace eng
