// The database connections of one store: a connection is borrowed for one call (a Lease) and
// handed back for the next, so the pool grows to the number of request threads busy at once.
// A connection that says it is no longer reusable (it lost its server) is closed instead.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace klondike_server {

template <class Connection>
class ConnectionPool {
public:
    using Open = std::function<std::unique_ptr<Connection>()>;

    explicit ConnectionPool(Open open) : open_(std::move(open)) {}

    void Add(std::unique_ptr<Connection> connection) {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }

    class Lease {
    public:
        explicit Lease(ConnectionPool& pool) : pool_(pool), connection_(pool.Take()) {}
        ~Lease() {
            if (connection_->Reusable()) pool_.Add(std::move(connection_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Connection* operator->() { return connection_.get(); }
        Connection& operator*() { return *connection_; }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<Connection> connection_;
    };

private:
    std::unique_ptr<Connection> Take() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                auto connection = std::move(idle_.back());
                idle_.pop_back();
                return connection;
            }
        }
        return open_();
    }

    Open open_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace klondike_server
