// The remote configuration over HTTP (services/HttpTransport.h): each fetch runs on its own worker thread and
// its answer waits for the game thread's next Poll. A non-2xx status, a transport error or a
// time-out count as a failed fetch.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/ConfigSource.h"

class CurlConfigSource : public ConfigSource {
public:
    // `url` is the full address of the configuration, e.g. http://127.0.0.1:8080/v1/config.
    explicit CurlConfigSource(std::string url, long timeoutSeconds = 5);
    ~CurlConfigSource() override;
    CurlConfigSource(const CurlConfigSource&) = delete;
    CurlConfigSource& operator=(const CurlConfigSource&) = delete;

    void Fetch(Done done) override;
    void Poll() override;
    bool Wait(std::chrono::milliseconds timeout) override;

    // One blocking GET: the body on a 2xx answer.
    static std::optional<std::string> Get(const std::string& url, long timeoutSeconds);

private:
    struct Finished {
        Done done;
        std::optional<std::string> body;
    };
    std::string url_;
    long timeout_;
    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    std::vector<Finished> finished_;
    std::vector<std::thread> workers_;
};
