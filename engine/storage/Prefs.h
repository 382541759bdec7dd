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

    // Opens (or creates) the store file. A file that is not a readable store is moved
    // aside to "<path>.unreadable-<n>", logged, and replaced by an empty store.
    static std::unique_ptr<Prefs> Open(const std::string& path);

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

    // Writes the marked keys in one transaction. Returns false (and logs) on a failed write;
    // the keys stay marked and are tried again by the next commit.
    bool Commit();
    size_t PendingWrites() const { return dirty_.size() + (clearAll_ ? 1 : 0); }
    const std::string& path() const { return path_; }
    bool persistent() const { return db_ != nullptr; }

private:
    bool Load();
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
    bool clearAll_ = false;
    std::string path_;
    sqlite3* db_ = nullptr;
};

}  // namespace eng
