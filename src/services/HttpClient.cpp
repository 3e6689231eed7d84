// Requests on a worker thread through the platform's transport, answers handed to the game
// thread.
#include "services/HttpClient.h"

#include "services/HttpTransport.h"

// Carries requests to one worker thread and their answers back. Send queues a request, Run
// performs it and queues the answer, and Pump calls the completion on its caller's thread. One
// mutex guards both queues, the count and the stop flag; it is not held during the transport call
// or a completion.
HttpClient::HttpClient(std::string baseUrl, long timeoutMs)
    : baseUrl_(std::move(baseUrl)), timeoutMs_(timeoutMs) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
    // Started last, because Run reads baseUrl_ without the lock and nothing changes it from here
    // on.
    worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Waits for the request being performed, if there is one. Requests still queued and answers
    // not yet collected are dropped without their completions being called.
    worker_.join();
}

void HttpClient::Send(const std::string& method, const std::string& path, const std::string& body,
                      std::vector<std::string> headers, Done done) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back({method, path, body, std::move(headers), std::move(done)});
        ++inFlight_;
    }
    wake_.notify_one();
}

void HttpClient::Pump() {
    std::deque<std::pair<Done, Response>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(answers_);
    }
    for (auto& [done, response] : ready) {
        {
            std::lock_guard lock(mutex_);
            // Lowered before done runs, so a completion asking Pending() no longer counts its own
            // request. The lock is released first because done may call Send, which takes the same
            // mutex.
            --inFlight_;
        }
        if (done) done(response);
    }
}

int HttpClient::Pending() const {
    std::lock_guard lock(mutex_);
    return inFlight_;
}

void HttpClient::Run() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !requests_.empty(); });
            if (stop_) return;
            request = std::move(requests_.front());
            requests_.pop_front();
        }
        Response response =
            Perform(baseUrl_ + request.path, request.method, request.body, request.headers, timeoutMs_);
        std::lock_guard lock(mutex_);
        answers_.emplace_back(std::move(request.done), std::move(response));
    }
}

HttpClient::Response HttpClient::Perform(const std::string& url, const std::string& method,
                                         const std::string& body, const std::vector<std::string>& headers,
                                         long timeoutMs) {
    HttpTransport::Response answer = HttpTransport::Perform(url, method, body, headers, timeoutMs);
    return {answer.status, std::move(answer.body)};
}
