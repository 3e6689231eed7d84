// HTTP fetch of the remote configuration on worker threads.
#include "services/CurlConfigSource.h"

#include <curl/curl.h>

#include <utility>

namespace {

size_t Append(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// curl_global_init is not thread-safe: done once, before the first worker.
void GlobalInit() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

}  // namespace

CurlConfigSource::CurlConfigSource(std::string url, long timeoutSeconds)
    : url_(std::move(url)), timeout_(timeoutSeconds) {
    GlobalInit();
}

CurlConfigSource::~CurlConfigSource() {
    for (std::thread& worker : workers_)
        if (worker.joinable()) worker.join();
}

std::optional<std::string> CurlConfigSource::Get(const std::string& url, long timeoutSeconds) {
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) return std::nullopt;
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK || status < 200 || status >= 300) return std::nullopt;
    return body;
}

void CurlConfigSource::Fetch(Done done) {
    workers_.emplace_back([this, done = std::move(done)]() mutable {
        std::optional<std::string> body = Get(url_, timeout_);
        const std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back({std::move(done), std::move(body)});
        finishedChanged_.notify_all();
    });
}

void CurlConfigSource::Poll() {
    std::vector<Finished> ready;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ready.swap(finished_);
    }
    for (Finished& f : ready) f.done(std::move(f.body));
}

bool CurlConfigSource::Wait(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return finishedChanged_.wait_for(lock, timeout, [this] { return !finished_.empty(); });
}
