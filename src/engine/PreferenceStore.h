// The player's key-value preferences (ints, floats, strings) in an SQLite database,
// prefs.sqlite3 in the data directory. Each setter (or Batch) is one transaction, so a value is
// on disk when the setter returns true; reads come from an in-memory copy loaded at open. A key
// has one type at a time: writing a key with another type replaces it, and reading it as the
// wrong type yields the caller's default. A database file that is empty, not a database or fails
// its check is renamed to prefs.sqlite3.corrupt-N (with a warning) and a fresh one is used.
//
// A write the disk refuses (full, read-only) is kept in memory and stays pending: every later
// write and each Tick that is due retries all pending keys, backing off from 1 s to 30 s of game
// time, until they are stored. The first failure and the final success are logged. A store that
// cannot be opened for writing (a read-only folder, a full disk at start) is opened read-only, so
// the saved settings still apply, and takes the session's changes in memory the same way; when
// no database can be read at all the store works in memory only.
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

    // Writes applied together in one transaction by Apply: all of them reach the file or none.
    class Batch {
    public:
        Batch& SetInt(const std::string& key, int value);
        Batch& SetFloat(const std::string& key, float value);
        Batch& SetString(const std::string& key, const std::string& value);
        Batch& DeleteKey(const std::string& key);
        bool empty() const { return changes_.empty(); }

    private:
        friend class PreferenceStore;
        // nullopt deletes the key.
        std::vector<std::pair<std::string, std::optional<std::variant<int64_t, double, std::string>>>>
            changes_;
    };

    // The first retry of a failed write, and the longest wait between retries (game seconds).
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kMaxRetrySeconds = 30.0;

    PreferenceStore();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (or creates) dir/prefs.sqlite3 and loads it, replacing what was in memory except the
    // keys written while no database was open: those are carried into the file, unless the file
    // already has the key. Returns false when writes cannot reach the file (it was opened
    // read-only, or the store fell back to memory).
    bool Open(const std::filesystem::path& dir);
    // Closes the database (after one last try at the pending writes); values stay readable in
    // memory.
    void Close();
    // Writes reach the file: it is open for writing.
    bool IsPersistent() const;
    // The file was opened but only for reading; changes are kept in memory.
    bool IsReadOnly() const;
    std::filesystem::path FilePath() const;

    // Applies the batch in memory and writes it, with every pending write, in one transaction.
    // True when it reached the file; false when it is kept in memory (LastError says why).
    bool Apply(const Batch& batch);
    // Changes that have not reached the file yet.
    bool HasPendingWrites() const;
    // Why the last write or open did not reach the file; empty after a success.
    const std::string& LastError() const { return lastError_; }
    // Retries the pending writes when the back-off allows; now is the game clock in seconds.
    void Tick(double now);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // Each is a one-key Apply: true when the value reached the file.
    bool SetInt(const std::string& key, int value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    bool DeleteKey(const std::string& key);
    bool DeleteAll();

    // The stored type of a key (nullopt when absent), and every key in order, for tools and the
    // headless driver.
    std::optional<PrefType> TypeOf(const std::string& key) const;
    std::vector<std::string> Keys() const;

private:
    using Value = std::variant<int64_t, double, std::string>;
    struct Database;

    // Writes the pending keys (and a pending DeleteAll) in one transaction, reopening a
    // read-only file for writing first; logs the first failure and the success after failures.
    bool Flush();
    void NoteFailure(const std::string& error);

    std::map<std::string, Value> values_;
    std::set<std::string> writtenWhileClosed_;
    std::unique_ptr<Database> db_;
    std::filesystem::path dir_;  // where Open was asked to open, for reopening a read-only file
    // Keys whose value (or absence) in memory has not reached the file.
    std::set<std::string> pending_;
    bool pendingDeleteAll_ = false;
    bool failing_ = false;  // a failure was logged and no write has succeeded since
    std::string lastError_;
    double retryDelay_ = kFirstRetrySeconds;
    double nextRetry_ = -1;  // game time of the next Tick retry; < 0: set on the next Tick
};

}  // namespace engine
