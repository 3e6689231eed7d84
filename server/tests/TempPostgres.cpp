// Starting and stopping the throwaway cluster through initdb and pg_ctl.
#include "TempPostgres.h"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace klondike_server::testing {

namespace {

namespace fs = std::filesystem;

// Sets up a private PostgreSQL cluster in a temporary folder, hands out a new database per call,
// and removes it all at the end. The constructor finds the tools, runs initdb and starts the
// server; it reports trouble through skipped_ or failed_ instead of throwing, so callers must
// check both before NewDatabase. FindBindir answers with a folder, with an empty string when the
// tools are on the PATH, or with "-" when there are none.
std::string FindBindir() {
    if (const char* env = std::getenv("KLONDIKE_PG_BINDIR")) return env;
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(entry.path() / "bin" / "initdb") && fs::exists(entry.path() / "bin" / "pg_ctl"))
            found.push_back(entry.path() / "bin");
    if (!found.empty()) {
        std::sort(found.begin(), found.end());
        return found.back().string();
    }
    if (std::system("command -v initdb >/dev/null 2>&1 && command -v pg_ctl >/dev/null 2>&1") == 0) return "";
    return "-";
}

// Binding to port 0 lets the system choose a free port, and getsockname tells which. The socket is
// closed again so that the server can take the port. Returns 0 when either call fails.
int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(s);
    return port;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A static inside a function is built on first use, so it does not depend on the order in which
// files are initialised.
std::unique_ptr<TempPostgres>& SharedSlot() {
    static std::unique_ptr<TempPostgres> shared;
    return shared;
}

}  // namespace

TempPostgres& TempPostgres::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot.reset(new TempPostgres());
    return *slot;
}

// Emptying the slot runs the destructor, which stops the server; when no test asked for the
// cluster there is nothing to do.
void TempPostgres::StopShared() {
    SharedSlot().reset();
}

TempPostgres::TempPostgres() {
    const std::string bindir = FindBindir();
    if (bindir == "-") {
        skipped_ =
            "PostgreSQL is not installed (no initdb and pg_ctl; scripts/deps.sh installs Debian's "
            "postgresql)";
        return;
    }
    bindir_ = bindir.empty() ? "" : bindir + "/";
    root_ = geteuid() == 0;
    char pattern[] = "/tmp/klondike-pg-XXXXXX";
    if (!mkdtemp(pattern)) {
        failed_ = "cannot make a temporary folder";
        return;
    }
    dir_ = pattern;
    // initdb and the server refuse to run as root, so the folder is given to nobody and the
    // commands run as that user.
    if (root_) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(dir_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            failed_ = "running as root, and the folder cannot be given to the user nobody";
            return;
        }
    }
    port_ = FreePort();
    if (!Run(bindir_ + "initdb -D " + dir_ + "/data -U klondike --auth=trust -E UTF8 --locale=C --no-sync",
             true)) {
        failed_ = "initdb failed: " + ReadAll(dir_ + "/command.log");
        return;
    }
    // Loopback only; the socket folder is ours too, so nothing is left in /var/run.
    const std::string settings = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " + dir_ +
                                 " -c max_connections=300 -c shared_buffers=64MB";
    // -w makes pg_ctl wait, up to 60 seconds, until the server accepts connections. The single
    // quotes keep all the settings together as the one argument of -o.
    if (!Run(bindir_ + "pg_ctl -D " + dir_ + "/data -l " + dir_ + "/server.log -w -t 60 -o '" + settings +
                 "' start",
             true)) {
        failed_ = "pg_ctl start failed: " + ReadAll(dir_ + "/server.log");
        return;
    }
    // Set only after a successful start, so Stop skips pg_ctl for a cluster that never ran but
    // still removes its folder.
    running_ = true;
}

TempPostgres::~TempPostgres() {
    Stop();
}

// The server is stopped before its files are deleted. Clearing running_ and dir_ makes a second
// call do nothing.
void TempPostgres::Stop() {
    if (running_) Run(bindir_ + "pg_ctl -D " + dir_ + "/data -m fast -w -t 60 stop", true);
    running_ = false;
    if (!dir_.empty()) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        dir_.clear();
    }
}

// True only when the whole shell line exits with 0. Each call overwrites command.log, so a caller
// that wants the output must read it before the next one.
bool TempPostgres::Run(const std::string& command, bool asOwner) {
    // runuser as root; the folder is the working directory, so nobody never needs ours.
    const std::string prefix = root_ && asOwner ? "runuser -u nobody -- " : "";
    const std::string line = "cd " + dir_ + " && " + prefix + command + " >" + dir_ + "/command.log 2>&1";
    return std::system(line.c_str()) == 0;
}

std::string TempPostgres::NewDatabase() {
    const std::string base = "postgresql://klondike@127.0.0.1:" + std::to_string(port_) + "/";
    // The process id and a counter keep names apart, as in test_4242_1 and then test_4242_2.
    const std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
    PGconn* conn = PQconnectdb((base + "postgres").c_str());
    std::string error;
    if (PQstatus(conn) == CONNECTION_OK) {
        PGresult* r = PQexec(conn, ("CREATE DATABASE " + name).c_str());
        if (PQresultStatus(r) != PGRES_COMMAND_OK) error = PQresultErrorMessage(r);
        PQclear(r);
    } else {
        error = PQerrorMessage(conn);
    }
    PQfinish(conn);
    // Thrown only after PQfinish, so the connection is released on failure too.
    if (!error.empty()) throw std::runtime_error("cannot create a test database: " + error);
    return base + name;
}

}  // namespace klondike_server::testing
