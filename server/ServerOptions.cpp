// Parsing of klondike-server's options.
#include "server/ServerOptions.h"

#include <cmath>
#include <stdexcept>

namespace klondike_server {

namespace {

// Accepts the text only when all of it is one number within low and high, both included. Callers
// that need a whole number check that themselves.
std::optional<double> Number(const std::string& text, double low, double high) {
    try {
        size_t used = 0;
        const double value = std::stod(text, &used);
        // stod stops at the first character it cannot use, so "12abc" gives 12 with 2 characters
        // used and is refused by the length test. It also reads "nan", which would pass both range
        // comparisons, so finiteness is tested separately.
        if (used != text.size() || !std::isfinite(value) || value < low || value > high) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        // stod throws both for text with no number in it, such as an empty value, and for one too
        // large for a double, such as 1e999.
        return std::nullopt;
    }
}

}  // namespace

// The defaults quoted in this text are typed by hand. Those for the store, host and port repeat
// the initial values in ServerOptions, so a change there has to be made here as well.
std::string ServerUsage() {
    return "usage: klondike-server [--store URL] [--host ADDRESS] [--port N] [--deals DIR]\n"
           "                       [--threads N] [--rate-address R] [--rate-token R] [--rate-signin R]\n"
           "                       [--rate-events R] [--admin-token-file FILE] [--config FILE]\n"
           "\n"
           "The leaderboards' server: anonymous sign-in and the boards' records.\n"
           "\n"
           "  --store URL        sqlite:PATH (the default, sqlite:klondike-server.db: one file, WAL)\n"
           "                     or postgresql://USER@HOST:PORT/DB (several servers over one database)\n"
           "  --host ADDRESS     the address to listen on (default 127.0.0.1; 0.0.0.0 for all)\n"
           "  --port N           the port (default 8080); 0 picks a free one\n"
           "  --deals DIR        the deal library that submitted wins are replayed on (default: the\n"
           "                     installed ../share/klondike, else the source tree's data/deals)\n"
           "  --threads N        request threads (default 96; each open connection holds one)\n"
           "  --rate-address R   requests a second per client address (default 50; 0 no limit)\n"
           "  --rate-token R     writes a second per signed-in player (default 2; 0 no limit)\n"
           "  --rate-signin R    sign-ins a second per client address (default 0.2; 0 no limit)\n"
           "  --rate-events R    event batches a second per install (default 10; 0 no limit)\n"
           "  --admin-token-file FILE  the operator's token for reading the event counts at\n"
           "                     GET /v1/events (default: no such read)\n"
           "  --config FILE      the game's remote configuration, served at /v1/config; the file is\n"
           "                     read again whenever it changes (default: none served)\n"
           "  --cors-origin O    lets pages from origin O (https://host[:port]; * for any) call the\n"
           "                     server, as the game's browser build does; repeatable (default none)\n"
           "\n"
           "The first line of output is the port the server listens on.\n";
}

// Writes each option into the caller's struct as it is read. A refusal therefore leaves the
// options before it already set, and the struct should not be used then. Options that are not
// given keep their defaults, and a repeated one takes its last value unless it collects a list.
std::optional<std::string> ParseServerOptions(int argc, const char* const* argv, ServerOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Help is tested first because it takes no value. Parsing goes on after it, so a bad
        // option later in the line is still refused.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (i + 1 >= argc) return arg + " needs a value (see --help)";
        // Advancing the index here keeps the loop from reading the value as the next option. The
        // value is taken whatever it looks like, even with leading dashes.
        const std::string value = argv[++i];
        if (arg == "--store") {
            options.store = value;
        } else if (arg == "--host") {
            options.host = value;
        } else if (arg == "--config") {
            options.config = value;
        } else if (arg == "--admin-token-file") {
            options.adminTokenFile = value;
        } else if (arg == "--rate-events") {
            const auto r = Number(value, 0, 1e9);
            if (!r) return arg + " takes a rate from 0 (no limit) upwards";
            options.events.perInstall = *r;
        } else if (arg == "--cors-origin") {
            // Appends where the other options overwrite, which is what makes this one repeatable.
            options.corsOrigins.push_back(value);
        } else if (arg == "--deals") {
            options.deals = value;
        } else if (arg == "--port") {
            const auto n = Number(value, 0, 65535);
            // The number is parsed as a double, so 80.5 lies within the range and needs this
            // whole-number test, while 8e3 is accepted as 8000. The empty result is tested first,
            // since it must not be dereferenced.
            if (!n || *n != std::floor(*n)) return "--port takes a number from 0 to 65535";
            options.port = static_cast<int>(*n);
        } else if (arg == "--threads") {
            const auto n = Number(value, 1, 4096);
            if (!n || *n != std::floor(*n)) return "--threads takes a number from 1 to 4096";
            options.limits.threads = static_cast<int>(*n);
        } else if (arg == "--rate-address" || arg == "--rate-token" || arg == "--rate-signin") {
            const auto r = Number(value, 0, 1e9);
            if (!r) return arg + " takes a rate from 0 (no limit) upwards";
            // The last arm serves --rate-signin without naming it, relying on the condition above
            // to admit just these three names. Another name added there needs its own arm here, or
            // it would set the sign-in rate.
            double& target = arg == "--rate-address" ? options.limits.perAddress
                             : arg == "--rate-token" ? options.limits.perToken
                                                     : options.limits.signInsPerAddress;
            target = *r;
        } else {
            return "unknown option " + arg + " (see --help)";
        }
    }
    return std::nullopt;
}

}  // namespace klondike_server
