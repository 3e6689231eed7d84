// soundgen: writes the game's sound effects to "<out>/Sounds/<name>.wav" and its music to
// "<out>/Music/<name>.wav".
//
//   soundgen --out DIR [--threads N]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Effects.h"
#include "Music.h"
#include "Wav.h"

// Turns the command line into a list of render jobs and lets a pool of threads work through it.
// Each worker claims the next job, renders it and writes its own file, sharing only the job list,
// a counter and a failure flag. The exit code is 2 for bad usage, 1 if a file could not be written
// and 0 otherwise.
int main(int argc, char** argv) {
    std::string out;
    unsigned threads = std::thread::hardware_concurrency();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--threads" && i + 1 < argc) {
            threads = static_cast<unsigned>(std::atoi(argv[++i]));
        } else {
            // An unknown argument, or an option without its value, discards any earlier --out and
            // so leads to the usage message.
            out.clear();
            break;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: soundgen --out DIR [--threads N]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    namespace fs = std::filesystem;
    // With an error code these calls do not throw on filesystem errors; a directory that could not
    // be made shows up later as failed writes.
    std::error_code ec;
    fs::create_directories(fs::path(out) / "Sounds", ec);
    fs::create_directories(fs::path(out) / "Music", ec);
    struct Job {
        std::string file;
        std::string name;
        bool music;
    };
    std::vector<Job> jobs;
    // The long tracks first, so they are not left for the end.
    for (const soundgen::Track& t : soundgen::Tracks()) {
        jobs.push_back({(fs::path(out) / "Music" / (t.name + ".wav")).string(), t.name, true});
    }
    for (const soundgen::Effect& e : soundgen::Effects()) {
        jobs.push_back({(fs::path(out) / "Sounds" / (e.name + ".wav")).string(), e.name, false});
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        for (;;) {
            // The atomic increment gives each index to one worker only. The list must stay
            // unchanged once the threads start, as they read it without a lock.
            const std::size_t i = next.fetch_add(1);
            if (i >= jobs.size()) return;
            const Job& job = jobs[i];
            const soundgen::Buffer b =
                job.music ? soundgen::RenderTrack(job.name) : soundgen::RenderEffect(job.name);
            if (!soundgen::WriteWav(job.file, b.samples, b.rate)) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", job.file.c_str());
                // The worker carries on, so one bad file does not stop the rest.
                failed = true;
            }
        }
    };
    // hardware_concurrency may return 0, and atoi gives 0 for text that is not a number.
    if (threads < 1) threads = 1;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soundgen: %zu files in %.2f s\n", jobs.size(), seconds);
    return failed ? 1 : 0;
}
