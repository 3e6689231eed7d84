// The store for a deployment beyond one machine: PostgreSQL through libpq, a pool of connections
// per server process, every statement prepared on each connection. Any number of server processes
// can share one database; a commit returns only once PostgreSQL has made it durable.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/ConnectionPool.h"
#include "server/Store.h"

namespace klondike_server {

class PostgresConnection;

class PostgresStore : public Store {
public:
    // `url` is a libpq connection URI (postgresql://user@host:port/dbname?...).
    explicit PostgresStore(std::string url);
    ~PostgresStore() override;

    std::string Kind() const override { return "postgresql"; }
    void Ping() override;
    void CreateUser(const std::string& uid, const std::string& tokenHash) override;
    std::optional<std::string> UserForToken(const std::string& tokenHash) override;
    void PutRecord(Ranking ranking, const std::string& board, const UserRecord& record) override;
    void PutRecords(Ranking ranking, const std::string& board,
                    const std::vector<UserRecord>& records) override;
    std::optional<UserRecord> GetRecord(Ranking ranking, const std::string& board,
                                        const std::string& uid) override;
    std::vector<UserRecord> Query(const RankingQuery& query) override;
    bool PutEvents(const EventBatch& batch) override;
    EventCount CountEvents(const std::string& install) override;
    std::vector<std::string> EventLines(const std::string& install, const std::string& stream,
                                        int limit) override;

private:
    std::string url_;
    ConnectionPool<PostgresConnection> pool_;
};

}  // namespace klondike_server
