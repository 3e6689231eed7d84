// The player's key-value preferences (ints, floats, strings) in an SQLite database,
// prefs.sqlite3 in the data directory. Each setter is one autocommit statement, so a value is on
// disk when the setter returns; reads come from an in-memory copy loaded at open. A key has one
// type at a time: writing a key with another type replaces it, and reading it as the wrong type
// yields the caller's default. A database file that is not a database or fails its check is
// renamed to prefs.sqlite3.corrupt-N (with a warning) and a fresh one is used; when no database
// can be opened at all the store keeps working in memory only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class PrefType { Int = 0, Float = 1, String = 2 };

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    PreferenceStore();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (or creates) dir/prefs.sqlite3 and loads it, replacing what was in memory except the
    // keys written while no database was open: those are carried into the file, unless the file
    // already has the key. Returns false when the store fell back to memory.
    bool Open(const std::filesystem::path& dir);
    // Closes the database; values stay readable in memory.
    void Close();
    bool IsPersistent() const;
    std::filesystem::path FilePath() const;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // The stored type of a key (nullopt when absent), and every key in order, for tools and the
    // headless driver.
    std::optional<PrefType> TypeOf(const std::string& key) const;
    std::vector<std::string> Keys() const;

private:
    using Value = std::variant<int64_t, double, std::string>;
    struct Database;

    void Write(const std::string& key, Value value);

    std::map<std::string, Value> values_;
    std::set<std::string> writtenWhileClosed_;
    std::unique_ptr<Database> db_;
};

}  // namespace engine
