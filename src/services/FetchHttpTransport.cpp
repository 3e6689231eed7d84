// The page's HTTP transport on emscripten's fetch API, waiting synchronously on the calling
// worker thread (the desktop has CurlHttpTransport.cpp instead). Requests to another origin need
// that server's CORS rules (klondike-server --cors-origin).
#include "services/HttpTransport.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <cstring>

HttpTransport::Response HttpTransport::Perform(const std::string& url, const std::string& method,
                                               const std::string& body,
                                               const std::vector<std::string>& headers, long timeoutMs) {
    Response response;
    // A synchronous fetch would freeze the page on its main thread; there it is refused.
    if (emscripten_is_main_browser_thread()) return response;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutMs > 0 ? timeoutMs : 0);
    // "Name: value" lines become the fetch API's name, value, ..., nullptr list.
    std::vector<std::string> parts;
    for (const std::string& h : headers) {
        const auto colon = h.find(':');
        if (colon == std::string::npos) continue;
        parts.push_back(h.substr(0, colon));
        const auto value = h.find_first_not_of(' ', colon + 1);
        parts.push_back(value == std::string::npos ? std::string() : h.substr(value));
    }
    std::vector<const char*> list;
    for (const std::string& p : parts) list.push_back(p.c_str());
    list.push_back(nullptr);
    attr.requestHeaders = list.data();
    if (method != "GET") {
        attr.requestData = body.data();
        attr.requestDataSize = body.size();
    }
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) return response;
    if (fetch->readyState == 4 && fetch->status != 0) {
        response.status = fetch->status;
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
    return response;
}
#endif
