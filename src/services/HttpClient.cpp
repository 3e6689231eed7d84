// libcurl requests on a worker thread, answers handed to the game thread.
#include "services/HttpClient.h"

#include <curl/curl.h>

namespace {

size_t Collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

HttpClient::HttpClient(std::string baseUrl, long timeoutMs)
    : baseUrl_(std::move(baseUrl)), timeoutMs_(timeoutMs) {
    static CurlGlobal global;
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
    worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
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
    Response response;
    CURL* curl = curl_easy_init();
    if (!curl) return response;
    curl_slist* list = nullptr;
    for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Without it a PUT's body waits for the ACK of its headers.
    curl_easy_setopt(curl, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    if (method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    if (list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    else
        response.body.clear();
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return response;
}
