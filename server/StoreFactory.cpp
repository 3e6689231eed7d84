// The store chosen by its URL's scheme.
#include "server/StoreFactory.h"

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace klondike_server {

// Picks the store by a prefix test, since rfind from position 0 can match only at the start; the
// SQLite prefix is cut off, while a PostgreSQL URL is passed on whole.
std::unique_ptr<Store> OpenStore(const std::string& url) {
    if (url.rfind("sqlite:", 0) == 0) {
        // The prefix is 7 characters long, so sqlite:a.db leaves a.db.
        const std::string path = url.substr(7);
        if (path.empty()) throw StoreError("sqlite: needs a file path, as in sqlite:leaderboards.db");
        return std::make_unique<SqliteStore>(path);
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
        return std::make_unique<PostgresStore>(url);
    throw StoreError("unknown store \"" + url + "\": use sqlite:PATH or postgresql://...");
}

}  // namespace klondike_server
