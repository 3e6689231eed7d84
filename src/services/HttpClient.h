// A small HTTP client over the platform's transport (services/HttpTransport.h: libcurl on the
// desktop, the browser's fetch in the page): requests run one after another on a worker thread, each with a
// time-out, and their answers wait in a queue until the game thread collects them (Pump), so a
// slow or dead server never holds up a frame.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HttpClient {
public:
    struct Response {
        long status = 0;  // 0: no answer (refused, timed out)
        std::string body;
    };
    using Done = std::function<void(const Response&)>;

    explicit HttpClient(std::string baseUrl, long timeoutMs = 5000);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // method "GET", "POST" or "PUT"; path begins with "/".
    void Send(const std::string& method, const std::string& path, const std::string& body,
              std::vector<std::string> headers, Done done);
    // Runs the completions of the requests answered so far (game thread).
    void Pump();
    int Pending() const;
    const std::string& BaseUrl() const { return baseUrl_; }

    // One request on the calling thread (a worker thread in the page); what the worker runs.
    static Response Perform(const std::string& url, const std::string& method, const std::string& body,
                            const std::vector<std::string>& headers, long timeoutMs);

private:
    struct Request {
        std::string method, path, body;
        std::vector<std::string> headers;
        Done done;
    };
    void Run();

    std::string baseUrl_;
    long timeoutMs_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
    std::deque<std::pair<Done, Response>> answers_;
    int inFlight_ = 0;
    bool stop_ = false;
    std::thread worker_;
};
