#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <curl/curl.h>

#include "engine/net/http.h"

namespace engine {

struct HttpJob {
    uint64_t id = 0;
    std::string url;
    bool post = false;
    std::string postBody;
    long timeoutMs = 0;                            // 0: no limit
    std::shared_ptr<const std::string> caBundle;  // PEM text; null: the system's bundle
};

struct HttpFinished {
    uint64_t id = 0;
    HttpResult result;
};

// The thread that runs every transfer through one curl multi handle. Jobs come in and
// results go out through mutex-guarded lists; the multi handle is woken on each hand-over.
class HttpWorker {
public:
    HttpWorker();
    // Stops the thread and drops unfinished transfers.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Submit(HttpJob job);
    // Drops every job submitted so far, running or not.
    void CancelAll();
    // Swaps the finished results into `out`, which must be empty.
    void TakeFinished(std::vector<HttpFinished>& out);

private:
    struct Transfer {
        uint64_t id = 0;
        std::string body;
        char error[CURL_ERROR_SIZE] = {};
    };

    void Run();
    void Start(const HttpJob& job);
    void Finish(CURL* easy, CURLcode code);
    void DropTransfers();

    std::mutex mutex_;
    std::vector<HttpJob> incoming_;
    std::vector<HttpFinished> finished_;
    bool cancelRequested_ = false;
    bool stopRequested_ = false;

    // Worker thread only, apart from curl_multi_wakeup.
    CURLM* multi_ = nullptr;
    std::unordered_map<CURL*, Transfer> transfers_;
    std::thread thread_;
};

}  // namespace engine
