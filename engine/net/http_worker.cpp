/*
 * Runs HTTP transfers on one background thread through a single curl multi handle. Submit and
 * CancelAll change the guarded lists and flags and then wake the thread. Run takes them over,
 * turns jobs into easy handles with Start, drives those, and passes the completed ones to Finish,
 * whose results wait for TakeFinished. The mutex is held just for these hand-overs, not while curl
 * works.
 */
#include "engine/net/http_worker.h"

#include <utility>

namespace engine {
namespace {

// Sleep bound of the worker when nothing wakes it; transfers wake it as they progress.
constexpr int kIdlePollMs = 1000;
constexpr long kMaxRedirects = 5;

// curl treats a return value that differs from the bytes offered as a write error and ends the
// transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// A 204 gives Success and a 404 gives HttpError with the text "HTTP 404", both with their body.
// When curl itself fails, status keeps what had arrived, so a time-out midway through a 200 answer
// leaves status 200 without the partial body.
HttpResult ResultOf(CURLcode code, long status, std::string body, const char* error) {
    HttpResult r;
    r.status = status;
    if (code == CURLE_OK) {
        r.kind = status >= 200 && status < 300 ? HttpResult::Kind::Success : HttpResult::Kind::HttpError;
        r.body = std::move(body);
        if (r.kind == HttpResult::Kind::HttpError) r.error = "HTTP " + std::to_string(status);
        return r;
    }
    r.kind = code == CURLE_OPERATION_TIMEDOUT ? HttpResult::Kind::Timeout : HttpResult::Kind::NetworkError;
    r.error = error[0] ? error : curl_easy_strerror(code);
    return r;
}

HttpFinished Failure(uint64_t id, const char* why) {
    HttpFinished f;
    f.id = id;
    f.result.kind = HttpResult::Kind::NetworkError;
    f.result.error = why;
    return f;
}

}  // namespace

HttpWorker::HttpWorker() {
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)curlReady;
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    // The wake-up ends a poll that could last the whole idle bound. The join must precede the
    // cleanup, because Run still uses the multi handle to drop its transfers.
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
}

void HttpWorker::Submit(HttpJob job) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_);
}

void HttpWorker::CancelAll() {
    {
        std::lock_guard lock(mutex_);
        incoming_.clear();
        finished_.clear();
        // Only a flag is set, because the running transfers belong to the worker thread.
        cancelRequested_ = true;
    }
    curl_multi_wakeup(multi_);
}

void HttpWorker::TakeFinished(std::vector<HttpFinished>& out) {
    std::lock_guard lock(mutex_);
    out.swap(finished_);
}

void HttpWorker::Run() {
    std::vector<HttpJob> jobs;
    for (;;) {
        bool cancel = false;
        {
            std::lock_guard lock(mutex_);
            if (stopRequested_) break;
            cancel = std::exchange(cancelRequested_, false);
            jobs.swap(incoming_);
        }
        // Jobs taken together with the cancel flag were submitted after the cancel.
        if (cancel) DropTransfers();
        for (const HttpJob& job : jobs) Start(job);
        // The next swap hands this vector to incoming_, so leftovers would be started twice.
        jobs.clear();

        int running = 0;
        curl_multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
            if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
        }
        // A wake-up sent before this call is remembered and makes it return at once, so a job
        // submitted during the steps above does not wait.
        curl_multi_poll(multi_, nullptr, 0, kIdlePollMs, nullptr);
    }
    DropTransfers();
}

void HttpWorker::Start(const HttpJob& job) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        std::lock_guard lock(mutex_);
        finished_.push_back(Failure(job.id, "cannot create a transfer"));
        return;
    }
    // Map nodes keep their address when the map grows. curl relies on that, as it holds pointers
    // to this body and error buffer while the transfer runs.
    Transfer& t = transfers_[easy];
    t.id = job.id;

    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, job.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_TIMEOUT_MS, job.timeoutMs);
    set(CURLOPT_WRITEFUNCTION, &AppendBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t.body));
    set(CURLOPT_ERRORBUFFER, t.error);
    // The size must be set before the copy, which would otherwise measure the body up to its first
    // zero byte.
    if (job.post) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.postBody.size()));
        set(CURLOPT_COPYPOSTFIELDS, job.postBody.c_str());
    }
    if (job.caBundle) {
        curl_blob blob{const_cast<char*>(job.caBundle->data()), job.caBundle->size(), CURL_BLOB_COPY};
        set(CURLOPT_CAINFO_BLOB, &blob);
    }

    if (rc != CURLE_OK || curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        transfers_.erase(easy);
        curl_easy_cleanup(easy);
        std::lock_guard lock(mutex_);
        finished_.push_back(Failure(job.id, rc != CURLE_OK ? curl_easy_strerror(rc) : "cannot start a transfer"));
    }
}

void HttpWorker::Finish(CURL* easy, CURLcode code) {
    auto it = transfers_.find(easy);
    long status = 0;
    // The status and error text are read first, since the steps below free the handle and the
    // buffer.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    HttpFinished done;
    done.id = it->second.id;
    done.result = ResultOf(code, status, std::move(it->second.body), it->second.error);
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    transfers_.erase(it);

    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(done));
}

void HttpWorker::DropTransfers() {
    for (auto& [easy, transfer] : transfers_) {
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
    }
    transfers_.clear();
}

}  // namespace engine
