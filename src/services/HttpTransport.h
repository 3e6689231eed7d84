// One HTTP request carried out on the calling thread, by the platform's transport: libcurl on the
// desktop (CurlHttpTransport.cpp), the browser's fetch API in the page (FetchHttpTransport.cpp).
// The page's fetch waits synchronously, which a browser allows only off its main thread: callers
// are worker threads (HttpClient's worker, the configuration's and the health check's).
#pragma once

#include <string>
#include <vector>

class HttpTransport {
public:
    struct Response {
        long status = 0;  // 0: no answer (refused, timed out)
        std::string body;
    };

    // method "GET", "POST" or "PUT"; headers as "Name: value" lines.
    static Response Perform(const std::string& url, const std::string& method, const std::string& body,
                            const std::vector<std::string>& headers, long timeoutMs);
};
