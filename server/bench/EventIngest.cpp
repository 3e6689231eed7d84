// The event upload under load: klondike-server started on its own CPUs (4 by default) over a
// fresh store, then 32 clients over loopback, each an install of its own on a keep-alive
// connection, posting batches of 100 analytics lines (about 120 bytes each, as the game writes
// them) one after another as answers come. Prints events and batches a second, the p50 and p99
// latency of a batch, and checks at the end that the server holds exactly the events it
// acknowledged.
//   event_ingest [--store sqlite|postgresql] [--clients N] [--seconds S] [--server-cpus N]
#include <httplib.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "LoadTools.h"
#include "ServerProcess.h"
#include "TempPostgres.h"

using Clock = std::chrono::steady_clock;
using klondike_server::bench::LoadArgs;
using klondike_server::bench::ParseLoadArgs;
using klondike_server::bench::Percentile;
using klondike_server::bench::Pin;
using klondike_server::bench::StoreUrl;
using Json = nlohmann::json;

namespace {

std::string Install(int client) {
    char id[33];
    std::snprintf(id, sizeof id, "%032x", client + 1);
    return id;
}

// A batch as the uploader sends it: 100 lines of the analytics file's form.
std::string Body(const std::string& install, long long batch) {
    Json lines = Json::array();
    for (int i = 0; i < 100; ++i)
        lines.push_back(Json{{"time", "2026-01-01 10:00:00"},
                             {"name", "tap_play_daily_btn"},
                             {"params", {{"mode", "Daily"}, {"n", batch * 100 + i}}}}
                            .dump());
    return Json{{"install", install}, {"batch", batch}, {"stream", "analytics"}, {"lines", lines}}.dump();
}

}  // namespace

int main(int argc, char** argv) {
    const LoadArgs args = ParseLoadArgs(argc, argv, 32);
    const std::string& kind = args.store;
    const int clients = args.clients, seconds = args.seconds, serverCpus = args.serverCpus;
    char pattern[] = "/tmp/klondike-event-ingest-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string url = StoreUrl(kind, pattern, "events.db");
    if (url.empty()) return 1;
    const std::string admin = "event-ingest-operator-token";
    const std::string tokenFile = std::string(pattern) + "/admin-token";
    std::ofstream(tokenFile) << admin << "\n";
    const int cpus = static_cast<int>(std::thread::hardware_concurrency());
    Pin(0, std::min(serverCpus, cpus));
    auto server = std::make_unique<klondike_server::testing::ServerProcess>(
        std::vector<std::string>{"--store", url, "--rate-address", "0", "--rate-events", "0",
                                 "--admin-token-file", tokenFile, "--threads", std::to_string(clients + 8)});
    if (serverCpus < cpus) Pin(serverCpus, cpus - serverCpus);
    if (server->Port() <= 0) return 1;
    const int port = server->Port();

    std::atomic<long> errors{0};
    std::atomic<long long> acknowledged{0};
    std::vector<std::vector<double>> samples(clients);
    // The first two seconds warm up and are not counted.
    const auto begin = Clock::now();
    const auto counted = begin + std::chrono::seconds(2);
    const auto end = counted + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            const std::string install = Install(c);
            for (long long batch = 0; Clock::now() < end; ++batch) {
                const std::string body = Body(install, batch);
                const auto start = Clock::now();
                const httplib::Result res = client.Post("/v1/events", body, "application/json");
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (!res || res->status != 200) {
                    ++errors;
                    continue;
                }
                acknowledged += 100;
                if (start >= counted) samples[c].push_back(ms);
            }
        });
    for (auto& t : threads) t.join();

    httplib::Client check("127.0.0.1", port);
    const auto res = check.Get("/v1/events", {{"Authorization", "Bearer " + admin}});
    const long long stored =
        res && res->status == 200 ? Json::parse(res->body)["events"].get<long long>() : -1;
    server->Stop(SIGTERM);
    server.reset();
    klondike_server::testing::TempPostgres::StopShared();
    std::filesystem::remove_all(pattern);

    std::vector<double> all;
    for (const auto& list : samples) all.insert(all.end(), list.begin(), list.end());
    std::printf("store %s, %d clients, server on %d CPUs, %d s, batches of 100\n", kind.c_str(), clients,
                serverCpus, seconds);
    std::printf("batches %zu, errors %ld\n", all.size(), errors.load());
    std::printf("events a second %.0f (batches a second %.0f)\n",
                100.0 * static_cast<double>(all.size()) / seconds, static_cast<double>(all.size()) / seconds);
    std::printf("batch latency ms p50 %.2f p99 %.2f\n", Percentile(all, 0.5), Percentile(all, 0.99));
    std::printf("stored %lld events, acknowledged %lld%s\n", stored, acknowledged.load(),
                stored == acknowledged ? "" : "  MISMATCH");
    return errors.load() == 0 && stored == acknowledged ? 0 : 1;
}
