#pragma once
// The preference store: string, int and float values by key. A write changes memory
// at once and marks the key; Commit writes every marked key in one SQLite transaction.
// The world commits at the end of each frame, and at once on focus loss, pause and quit.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace eng {

class Prefs {
public:
    using Value = std::variant<int32_t, float, std::string>;

    // A store kept in memory only (tests, and the fallback when no folder can be written).
    Prefs();
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // How long opening waits for another process that holds the store.
    static constexpr int kBusyWaitMillis = 3000;

    // Opens (or creates) the store file. A file that is not a store is moved aside to
    // "<path>.unreadable-<n>", logged, and replaced by an empty store. A store another
    // process holds is waited for up to `busyWaitMillis`, then left alone: logged, and this
    // run keeps its values in memory. So does a file that cannot be opened at all.
    static std::unique_ptr<Prefs> Open(const std::string& path,
                                       int busyWaitMillis = kBusyWaitMillis);

    bool HasKey(const std::string& key) const;
    // A key of another kind reads as the default, as a missing one does.
    std::string GetString(const std::string& key, const std::string& def = "") const;
    int32_t GetInt(const std::string& key, int32_t def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    // The value under a key whatever its kind, or null.
    const Value* Find(const std::string& key) const;
    // A value as text: a text as it is, a number in decimal.
    static std::string ValueText(const Value& value);
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the marked keys in one transaction. Returns false on a failed write (logged
    // once per kind of failure); the keys stay marked and are tried again by the next commit.
    bool Commit();
    size_t PendingWrites() const { return dirty_.size() + (clearAll_ ? 1 : 0); }
    const std::string& path() const { return path_; }
    bool persistent() const { return db_ != nullptr; }

private:
    int Load();                   // an SQLite result code
    int Write(std::string& why);  // the same; `why` the store's reason on a failure
    void EndFirstCommit();
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
    bool clearAll_ = false;
    std::string path_;
    sqlite3* db_ = nullptr;
    int busyWaitMillis_ = kBusyWaitMillis;
    int failure_ = 0;           // the last failed commit's code, 0 after a good one
    bool needsTable_ = false;   // a store without its table yet: the first commit makes it
    bool firstCommit_ = false;  // a new store's first commit is still to come
};

}  // namespace eng
