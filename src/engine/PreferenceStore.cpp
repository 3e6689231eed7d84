// SQLite-backed preferences. One table, prefs(key, value), where the value column has no declared
// type so SQLite keeps each value's own storage class (INTEGER, REAL, TEXT): that class is the
// key's type. WAL with synchronous=FULL makes each autocommitted write durable on return.
#include "engine/PreferenceStore.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

enum class OpenResult { Ok = 0, Damaged = 1, Failed = 2 };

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
    // A disk that refuses writes would otherwise log on every setter call, every frame.
    bool failureLogged = false;

    void LogFailure(const std::string& what) {
        if (failureLogged) return;
        failureLogged = true;
        Log::Error("prefs: " + what + " failed: " + Error() + " (further failures are not logged)");
    }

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

    OpenResult Open(const std::filesystem::path& file, std::map<std::string, Value>& loaded) {
        path = file;
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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

        // Rollback journalling (when WAL is unavailable) with synchronous=FULL is durable as well.
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        rc = Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)");
        if (rc != SQLITE_OK) return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;

        // A table of another shape is not ours: treated like a damaged file.
        if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &upsert,
                               nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &removeAll, nullptr) != SQLITE_OK) {
            return OpenResult::Damaged;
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
PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::Open(const std::filesystem::path& dir) {
    Close();
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const std::filesystem::path file = dir / kFileName;

    std::map<std::string, Value> loaded;
    auto db = std::make_unique<Database>();
    OpenResult result = db->Open(file, loaded);
    if (result == OpenResult::Damaged) {
        db.reset();
        if (MoveAside(file)) {
            loaded.clear();
            db = std::make_unique<Database>();
            result = db->Open(file, loaded);
        }
    }
    if (result != OpenResult::Ok) {
        Log::Error("prefs: cannot open " + file.string() + (db ? ": " + db->Error() : std::string()) +
                   "; preferences are kept in memory only");
        return false;
    }

    db_ = std::move(db);
    for (const std::string& key : writtenWhileClosed_) {
        const auto it = values_.find(key);
        if (it != values_.end() && loaded.count(key) == 0 && db_->Upsert(key, it->second))
            loaded[key] = it->second;
    }
    writtenWhileClosed_.clear();
    values_ = std::move(loaded);
    return true;
}

void PreferenceStore::Close() {
    db_.reset();
}

bool PreferenceStore::IsPersistent() const {
    return db_ != nullptr;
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

void PreferenceStore::SetInt(const std::string& key, int value) {
    Write(key, static_cast<int64_t>(value));
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    Write(key, static_cast<double>(value));
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

void PreferenceStore::Write(const std::string& key, Value value) {
    if (db_ && !db_->Upsert(key, value)) {
        db_->LogFailure("writing \"" + key + "\"");
    }
    if (!db_) writtenWhileClosed_.insert(key);
    values_[key] = std::move(value);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (db_ && !db_->Remove(key)) db_->LogFailure("deleting \"" + key + "\"");
    writtenWhileClosed_.erase(key);
    values_.erase(key);
}

void PreferenceStore::DeleteAll() {
    if (db_ && !db_->Step(db_->removeAll)) db_->LogFailure("deleting all keys");
    writtenWhileClosed_.clear();
    values_.clear();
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
