// SQLite-backed preferences. One table, prefs(key, value), where the value column has no declared
// type so SQLite keeps each value's own storage class (INTEGER, REAL, TEXT): that class is the
// key's type. WAL with synchronous=FULL makes each committed transaction durable on return.
#include "engine/PreferenceStore.h"

#include <sqlite3.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <limits>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

enum class OpenResult { Ok = 0, Damaged = 1, Failed = 2 };

// In the page the data folder is a memory file system until the page copies it to the browser's
// IndexedDB (web/shell.html); every committed write asks for that copy. Nothing on the desktop.
void KeepCommitted() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.klondikePersist) Module.klondikePersist();
    });
#endif
}

// How the file is opened: for writing (created when absent), or only read when it cannot be
// written, first normally and then as immutable (no -shm or -wal files are made, which a
// read-only folder does not allow).
enum class OpenMode { ReadWrite = 0, ReadOnly = 1, Immutable = 2 };

bool IsDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return std::filesystem::path(path.string() + suffix);
}

}  // namespace

struct PreferenceStore::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    std::filesystem::path path;
    bool readOnly = false;

    ~Database() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
        if (db != nullptr) sqlite3_close(db);
    }

    std::string Error() const { return db != nullptr ? sqlite3_errmsg(db) : "no database"; }

    // Runs one statement that returns no rows we need; returns the SQLite code of the failure.
    int Exec(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            do {
                rc = sqlite3_step(stmt);
            } while (rc == SQLITE_ROW);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        return rc;
    }

    OpenResult Open(const std::filesystem::path& file, std::map<std::string, Value>& loaded, OpenMode mode) {
        path = file;
        readOnly = mode != OpenMode::ReadWrite;
        int rc = SQLITE_OK;
        if (mode == OpenMode::ReadWrite) {
            rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        } else if (mode == OpenMode::ReadOnly) {
            rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        } else {
            char* uri = sqlite3_mprintf("file:%s?immutable=1", file.c_str());
            rc = sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            sqlite3_free(uri);
        }
        if (rc != SQLITE_OK) return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
        sqlite3_busy_timeout(db, 2000);

        // A file that is not a database fails here (SQLITE_NOTADB); damaged pages show in the check.
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK) return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
        rc = sqlite3_step(check);
        bool healthy = false;
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            healthy = text != nullptr && std::string(reinterpret_cast<const char*>(text)) == "ok";
        }
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
        if (!healthy) return OpenResult::Damaged;

        if (!readOnly) {
            // Rollback journalling (when WAL is unavailable) with synchronous=FULL is durable as well.
            Exec("PRAGMA journal_mode=WAL");
            Exec("PRAGMA synchronous=FULL");
            rc = Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)");
            if (rc != SQLITE_OK) return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;

            // A table of another shape is not ours: treated like a damaged file.
            if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &upsert,
                                   nullptr) != SQLITE_OK ||
                sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr) !=
                    SQLITE_OK ||
                sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &removeAll, nullptr) != SQLITE_OK) {
                return OpenResult::Damaged;
            }
        } else if (!HasPrefsTable()) {
            return OpenResult::Failed;  // a store that was never written: nothing to read
        }

        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
            return OpenResult::Damaged;
        }
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(select, 0);
            if (key == nullptr) continue;
            std::string name(reinterpret_cast<const char*>(key), sqlite3_column_bytes(select, 0));
            switch (sqlite3_column_type(select, 1)) {
                case SQLITE_INTEGER:
                    loaded[name] = static_cast<int64_t>(sqlite3_column_int64(select, 1));
                    break;
                case SQLITE_FLOAT:
                    loaded[name] = sqlite3_column_double(select, 1);
                    break;
                case SQLITE_TEXT: {
                    const unsigned char* text = sqlite3_column_text(select, 1);
                    loaded[name] =
                        std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(select, 1));
                    break;
                }
                default:
                    break;  // blobs and nulls are never written by us
            }
        }
        sqlite3_finalize(select);
        if (rc != SQLITE_DONE) return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
        return OpenResult::Ok;
    }

    bool HasPrefsTable() {
        sqlite3_stmt* stmt = nullptr;
        bool found = false;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1,
                               &stmt, nullptr) == SQLITE_OK)
            found = sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_finalize(stmt);
        return found;
    }

    bool Step(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    }

    bool Upsert(const std::string& key, const Value& value) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (const auto* i = std::get_if<int64_t>(&value)) {
            sqlite3_bind_int64(upsert, 2, *i);
        } else if (const auto* d = std::get_if<double>(&value)) {
            sqlite3_bind_double(upsert, 2, *d);
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        return Step(upsert);
    }

    bool Remove(const std::string& key) {
        sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        return Step(remove);
    }

    // Writes the keys' values in memory (absent keys deleted), after clearing the table when
    // clearAll, as one transaction: all of it reaches the file or nothing does.
    bool Commit(bool clearAll, const std::set<std::string>& keys,
                const std::map<std::string, Value>& values) {
        if (readOnly || Exec("BEGIN IMMEDIATE") != SQLITE_OK) return false;
        bool ok = !clearAll || Step(removeAll);
        for (auto it = keys.begin(); ok && it != keys.end(); ++it) {
            const auto value = values.find(*it);
            ok = value != values.end() ? Upsert(*it, value->second) : Remove(*it);
        }
        if (ok && Exec("COMMIT") == SQLITE_OK) return true;
        // Keep the message of the statement that failed, not of the rollback.
        const std::string error = Error();
        Exec("ROLLBACK");
        failedWith = error;
        return false;
    }

    std::string failedWith;
};

namespace {

// Renames the damaged file (and its WAL companions) to prefs.sqlite3.corrupt-N, N the first free.
bool MoveAside(const std::filesystem::path& file) {
    std::error_code error;
    for (int n = 1; n < 10000; ++n) {
        const std::filesystem::path target = WithSuffix(file, ".corrupt-" + std::to_string(n));
        if (std::filesystem::exists(target, error)) continue;
        std::filesystem::rename(file, target, error);
        if (error) {
            Log::Error("prefs: cannot move damaged " + file.string() + " aside: " + error.message());
            return false;
        }
        for (const char* companion : {"-wal", "-shm", "-journal"}) {
            const std::filesystem::path extra = WithSuffix(file, companion);
            if (std::filesystem::exists(extra, error)) {
                std::filesystem::rename(extra, WithSuffix(target, companion), error);
            }
        }
        Log::Warning("prefs: " + file.string() + " was damaged; moved to " + target.string() +
                     " and a new store was started");
        return true;
    }
    return false;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;
PreferenceStore::~PreferenceStore() {
    Close();
}

bool PreferenceStore::Open(const std::filesystem::path& dir) {
    Close();
    dir_ = dir;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const std::filesystem::path file = dir / kFileName;

    // An empty file holds no settings: SQLite would take it as a new database and say nothing,
    // so it is moved aside like a damaged one, which leaves a trace of what was lost.
    if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0 &&
        !error) {
        Log::Warning("prefs: " + file.string() +
                     " is empty (0 bytes): no saved settings could be read from it");
        MoveAside(file);
    }

    std::map<std::string, Value> loaded;
    auto db = std::make_unique<Database>();
    OpenResult result = db->Open(file, loaded, OpenMode::ReadWrite);
    if (result == OpenResult::Damaged) {
        db.reset();
        if (MoveAside(file)) {
            loaded.clear();
            db = std::make_unique<Database>();
            result = db->Open(file, loaded, OpenMode::ReadWrite);
        }
    }
    std::string writeError;
    if (result == OpenResult::Failed && db) {
        // It cannot be written (a read-only folder, a full disk): read what is saved, so the
        // player keeps their settings, and keep this session's changes in memory.
        writeError = db->Error();
        for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::Immutable}) {
            loaded.clear();
            db = std::make_unique<Database>();
            result = db->Open(file, loaded, mode);
            if (result == OpenResult::Ok) break;
        }
    }
    if (result != OpenResult::Ok) {
        NoteFailure(writeError.empty() && db ? db->Error() : writeError);
        Log::Error("prefs: cannot open " + file.string() + ": " + lastError_ +
                   "; preferences are kept in memory only");
        return false;
    }

    db_ = std::move(db);
    std::set<std::string> carried;
    for (const std::string& key : writtenWhileClosed_) {
        const auto it = values_.find(key);
        if (it != values_.end() && loaded.count(key) == 0) {
            loaded[key] = it->second;
            carried.insert(key);
        }
    }
    writtenWhileClosed_.clear();
    values_ = std::move(loaded);
    pending_ = std::move(carried);
    pendingDeleteAll_ = false;
    failing_ = false;
    lastError_.clear();
    retryDelay_ = kFirstRetrySeconds;
    nextRetry_ = -1;
    if (db_->readOnly) {
        NoteFailure(writeError);
        Log::Error("prefs: " + file.string() + " cannot be written (" + writeError +
                   "); the saved settings are read, changes are kept in memory until it can be written");
        failing_ = true;
        return false;
    }
    Flush();  // the keys written before Open; they stay pending if the disk refuses them
    return true;
}

void PreferenceStore::Close() {
    if (db_ && HasPendingWrites()) Flush();
    if (db_ && HasPendingWrites())
        Log::Error("prefs: closed with changes that could not be written: " + lastError_);
    db_.reset();
    // Unwritten changes stay readable in memory; they belong to that file, not the next one.
    pending_.clear();
    pendingDeleteAll_ = false;
}

bool PreferenceStore::IsPersistent() const {
    return db_ != nullptr && !db_->readOnly;
}

bool PreferenceStore::IsReadOnly() const {
    return db_ != nullptr && db_->readOnly;
}

bool PreferenceStore::HasPendingWrites() const {
    return !pending_.empty() || pendingDeleteAll_;
}

void PreferenceStore::NoteFailure(const std::string& error) {
    lastError_ = error.empty() ? std::string("unknown error") : error;
}

bool PreferenceStore::Flush() {
    if (!db_) return false;
    if (!HasPendingWrites()) return true;
    if (db_->readOnly) {
        // Try the file for writing again: the folder may have become writable, space freed.
        std::map<std::string, Value> ignored;
        auto writable = std::make_unique<Database>();
        if (writable->Open(db_->path, ignored, OpenMode::ReadWrite) != OpenResult::Ok) {
            NoteFailure(writable->Error());
            return false;
        }
        db_ = std::move(writable);
    }
    if (!db_->Commit(pendingDeleteAll_, pending_, values_)) {
        NoteFailure(db_->failedWith);
        if (!failing_) {
            failing_ = true;
            Log::Error("prefs: writing to " + db_->path.string() + " failed: " + lastError_ +
                       "; the changes are kept in memory and retried until they are stored");
        }
        return false;
    }
    if (failing_) {
        Log::Info("prefs: the changes kept in memory are stored in " + db_->path.string() + " at last");
    }
    KeepCommitted();
    failing_ = false;
    lastError_.clear();
    pending_.clear();
    pendingDeleteAll_ = false;
    retryDelay_ = kFirstRetrySeconds;
    nextRetry_ = -1;
    return true;
}

void PreferenceStore::Tick(double now) {
    if (!db_ || !HasPendingWrites()) return;
    if (nextRetry_ < 0) nextRetry_ = now + retryDelay_;
    if (now < nextRetry_) return;
    if (Flush()) return;
    retryDelay_ = std::min(retryDelay_ * 2, kMaxRetrySeconds);
    nextRetry_ = now + retryDelay_;
}

std::filesystem::path PreferenceStore::FilePath() const {
    return db_ ? db_->path : std::filesystem::path();
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<int64_t>(&it->second);
    if (value == nullptr || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(*value);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<double>(&it->second);
    return value != nullptr ? static_cast<float>(*value) : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

PreferenceStore::Batch& PreferenceStore::Batch::SetInt(const std::string& key, int value) {
    changes_.emplace_back(key, static_cast<int64_t>(value));
    return *this;
}
PreferenceStore::Batch& PreferenceStore::Batch::SetFloat(const std::string& key, float value) {
    changes_.emplace_back(key, static_cast<double>(value));
    return *this;
}
PreferenceStore::Batch& PreferenceStore::Batch::SetString(const std::string& key, const std::string& value) {
    changes_.emplace_back(key, value);
    return *this;
}
PreferenceStore::Batch& PreferenceStore::Batch::DeleteKey(const std::string& key) {
    changes_.emplace_back(key, std::nullopt);
    return *this;
}

bool PreferenceStore::Apply(const Batch& batch) {
    for (const auto& [key, value] : batch.changes_) {
        if (value) {
            values_[key] = *value;
            if (!db_) writtenWhileClosed_.insert(key);
        } else {
            values_.erase(key);
            writtenWhileClosed_.erase(key);
        }
        if (db_) pending_.insert(key);
    }
    return Flush();
}

bool PreferenceStore::SetInt(const std::string& key, int value) {
    return Apply(Batch().SetInt(key, value));
}
bool PreferenceStore::SetFloat(const std::string& key, float value) {
    return Apply(Batch().SetFloat(key, value));
}
bool PreferenceStore::SetString(const std::string& key, const std::string& value) {
    return Apply(Batch().SetString(key, value));
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

bool PreferenceStore::DeleteKey(const std::string& key) {
    return Apply(Batch().DeleteKey(key));
}

bool PreferenceStore::DeleteAll() {
    writtenWhileClosed_.clear();
    values_.clear();
    if (!db_) return false;
    pending_.clear();
    pendingDeleteAll_ = true;
    return Flush();
}

std::optional<PrefType> PreferenceStore::TypeOf(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (std::holds_alternative<int64_t>(it->second)) return PrefType::Int;
    if (std::holds_alternative<double>(it->second)) return PrefType::Float;
    return PrefType::String;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

}  // namespace engine
