// A throwaway PostgreSQL cluster for the server's tests and benchmarks: initdb in a temporary
// folder (as the unprivileged user "nobody" when run as root, since PostgreSQL refuses to run as
// root), listening on loopback only on a free port, stopped and removed at the end.
#pragma once

#include <memory>
#include <string>

namespace klondike_server::testing {

class TempPostgres {
public:
    // The process's one cluster, started on first use. Skipped() says why there is none.
    static TempPostgres& Shared();
    // Stops the shared cluster, if it was started.
    static void StopShared();

    ~TempPostgres();

    // Why PostgreSQL cannot be used here (its programs are absent); empty when it runs.
    const std::string& Skipped() const { return skipped_; }
    // A start that failed although the programs are there: a fault to report, not to skip.
    const std::string& Failed() const { return failed_; }

    // A new empty database on the cluster, as a libpq URL.
    std::string NewDatabase();

private:
    TempPostgres();
    bool Run(const std::string& command, bool asOwner);
    void Stop();

    std::string bindir_;
    std::string dir_;
    int port_ = 0;
    bool root_ = false;
    bool running_ = false;
    int databases_ = 0;
    std::string skipped_;
    std::string failed_;
};

}  // namespace klondike_server::testing
