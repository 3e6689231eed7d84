// The server under load: klondike-server started on its own CPUs (4 by default) over a fresh
// store, then 64 clients over loopback, each on a keep-alive connection, sending 90 % top-ten
// reads and 10 % proven writes: as fast as answers come (the server's ceiling), or at a steady
// --rate of requests a second over all clients, each latency then counted from the moment its
// request was due, so a slow answer also charges the requests it held up. Prints requests a
// second and the p50 and p99 latency of reads, writes and both.
//   server_load [--store sqlite|postgresql] [--clients N] [--seconds S] [--server-cpus N] [--rate R]
#include <httplib.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "LoadTools.h"
#include "ProofFixture.h"
#include "ServerProcess.h"
#include "TempPostgres.h"

using namespace klondike_server;
using Clock = std::chrono::steady_clock;
using klondike_server::bench::LoadArgs;
using klondike_server::bench::ParseLoadArgs;
using klondike_server::bench::Percentile;
using klondike_server::bench::Pin;
using klondike_server::bench::StoreUrl;
using Json = nlohmann::json;

namespace {

struct Sample {
    double ms;
    bool write;
};

}  // namespace

int main(int argc, char** argv) {
    const LoadArgs args = ParseLoadArgs(argc, argv, 64);
    const std::string& kind = args.store;
    const int clients = args.clients, seconds = args.seconds, serverCpus = args.serverCpus;
    const double rate = args.rate;
    char pattern[] = "/tmp/klondike-server-load-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string url = StoreUrl(kind, pattern, "load.db");
    if (url.empty()) return 1;
    const int cpus = static_cast<int>(std::thread::hardware_concurrency());
    Pin(0, std::min(serverCpus, cpus));
    auto server = std::make_unique<klondike_server::testing::ServerProcess>(std::vector<std::string>{
        "--store", url, "--deals", KLONDIKE_DEALS_DIR, "--rate-address", "0", "--rate-token", "0",
        "--rate-signin", "0", "--threads", std::to_string(clients + 32)});
    if (serverCpus < cpus) Pin(serverCpus, cpus - serverCpus);
    if (server->Port() <= 0) return 1;
    const int port = server->Port();

    // The proof every write carries: 1 January's stored solution.
    const auto proof = klondike_server::testing::NewYearProof();
    const long long moves = static_cast<long long>(proof.winMove.list.size());
    auto body = [&](const std::string& uid, long long score) {
        return klondike_server::testing::RecordBody(uid, score, 400.5, moves + score % 50, proof,
                                                    uid.substr(0, 11))
            .dump();
    };
    const char* rankings[] = {"HeighScore", "FewestMove", "BestTime"};

    // Ten players a client, each with a record in every ranking before the clock starts.
    std::vector<std::vector<std::pair<std::string, std::string>>> players(clients);
    {
        httplib::Client setup("127.0.0.1", port);
        for (int c = 0; c < clients; ++c)
            for (int p = 0; p < 10; ++p) {
                auto res = setup.Post("/auth/anonymous");
                if (!res || res->status != 201) return 1;
                const Json j = Json::parse(res->body);
                players[c].emplace_back(j["uid"], j["token"]);
                for (const char* r : rankings)
                    setup.Put(
                        ("/db/" + std::string(r) + "/1_1_2024/users/" + players[c].back().first).c_str(),
                        {{"Authorization", "Bearer " + players[c].back().second}},
                        body(players[c].back().first, 100 + p), "application/json");
            }
    }

    std::atomic<long> errors{0};
    std::vector<std::vector<Sample>> samples(clients);
    // The first two seconds warm up (connections opened, the server's thread and database pools
    // grown) and are not counted.
    const auto begin = Clock::now();
    const auto counted = begin + std::chrono::seconds(2);
    const auto end = counted + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            // Without it the body of a PUT waits for the ACK of its headers (Nagle against delayed ACKs, 40
            // ms).
            client.set_tcp_nodelay(true);
            std::mt19937 random(c);
            // Paced: client c's request k is due at (k * clients + c) / rate seconds.
            const std::chrono::duration<double> every(rate > 0 ? clients / rate : 0);
            auto due = begin + std::chrono::duration_cast<Clock::duration>(
                                   every * (static_cast<double>(c) / clients));
            while (Clock::now() < end) {
                const bool write = random() % 10 == 0;
                const char* ranking = rankings[random() % 3];
                if (rate > 0) {
                    std::this_thread::sleep_until(due);
                    if (due >= end) break;
                }
                const auto start = rate > 0 ? due : Clock::now();
                due += std::chrono::duration_cast<Clock::duration>(every);
                const httplib::Result res =
                    write ? [&] {
                        const auto& [uid, token] = players[c][random() % 10];
                        return client.Put(("/db/" + std::string(ranking) + "/1_1_2024/users/" + uid).c_str(),
                                          {{"Authorization", "Bearer " + token}}, body(uid, 100 + random() % 900),
                                          "application/json");
                    }()
                          : client.Get(("/db/" + std::string(ranking) + "/1_1_2024/users").c_str());
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (start < counted) continue;
                if (!res || res->status != 200) ++errors;
                samples[c].push_back({ms, write});
            }
        });
    for (auto& t : threads) t.join();
    server->Stop(SIGTERM);
    server.reset();
    klondike_server::testing::TempPostgres::StopShared();
    std::filesystem::remove_all(pattern);

    std::vector<double> all, reads, writes;
    for (const auto& list : samples)
        for (const Sample& s : list) {
            all.push_back(s.ms);
            (s.write ? writes : reads).push_back(s.ms);
        }
    std::printf("store %s, %d clients, server on %d CPUs, %d s, %s\n", kind.c_str(), clients, serverCpus,
                seconds,
                rate > 0 ? ("paced at " + std::to_string(static_cast<int>(rate)) + " a second").c_str()
                         : "as fast as answers come");
    std::printf("requests %zu (%zu reads, %zu writes), errors %ld\n", all.size(), reads.size(), writes.size(),
                errors.load());
    std::printf("requests a second %.0f\n", static_cast<double>(all.size()) / seconds);
    std::printf("latency ms  all p50 %.2f p99 %.2f | reads p50 %.2f p99 %.2f | writes p50 %.2f p99 %.2f\n",
                Percentile(all, 0.5), Percentile(all, 0.99), Percentile(reads, 0.5), Percentile(reads, 0.99),
                Percentile(writes, 0.5), Percentile(writes, 0.99));
    return errors.load() == 0 ? 0 : 1;
}
