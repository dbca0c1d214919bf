/*
 * Sends HTTP requests through a worker and hands back their results when Pump is called. Get and
 * PostForm describe a job; Submit numbers it, files the caller's request under that id in pending_
 * and passes the job on. Pump collects finished jobs, finds each request by id, stores the result
 * and runs its callback. Without regular calls to Pump no result is delivered. pending_ is used
 * without a lock, so these methods belong on one thread.
 */
#include "engine/net/http.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/runtime.h"
#include "engine/net/http_worker.h"

namespace engine {
namespace {

long TimeoutMs(float seconds) {
    // Written as a negated test so that NaN also gives 0, like zero and negative values.
    if (!(seconds > 0)) return 0;
    // At least 1, so a tiny positive timeout such as 0.0002 s does not round down to 0.
    return std::max(1L, std::lround(double(seconds) * 1000.0));
}

// On failure the output is left as it was; an empty file counts as success.
bool ReadFile(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

void AppendPercentEncoded(std::string& out, const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    // Bytes must be unsigned: a negative char would index outside kHex. UTF-8 text is encoded byte
    // by byte, so a two-byte character becomes two escapes, and a space becomes %20.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

}  // namespace

// The worker thread starts with the first request: most runs never make one.
Http::Http() = default;

Http& Http::Get() { return Runtime::Current().Get<Http>(); }

Http::~Http() {
    worker_.reset();
    // Callers may still hold their requests, so these are marked as failed instead of staying
    // unfinished.
    EndPending("shut down");
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, float timeoutSeconds) {
    HttpJob job;
    job.url = url;
    job.timeoutMs = TimeoutMs(timeoutSeconds);
    return Submit(std::move(job));
}

std::shared_ptr<HttpRequest> Http::PostForm(const std::string& url, const FormFields& fields,
                                            float timeoutSeconds) {
    HttpJob job;
    job.url = url;
    job.post = true;
    job.postBody = EncodeForm(fields);
    job.timeoutMs = TimeoutMs(timeoutSeconds);
    return Submit(std::move(job));
}

std::shared_ptr<HttpRequest> Http::Submit(HttpJob job) {
    auto request = std::make_shared<HttpRequest>();
    job.id = nextId_++;
    // Each job carries the bundle current at this moment; a later SetExtraCaFile builds a new
    // string and affects only later requests.
    job.caBundle = caBundle_;
    // Filed before the worker gets the job, so the id is already known when a result comes back.
    pending_.emplace(job.id, request);
    if (!worker_) worker_ = std::make_unique<HttpWorker>();
    worker_->Submit(std::move(job));
    return request;
}

// An unreadable file leaves the current bundle in place. A second successful call replaces the
// first extra file, because the blob is rebuilt from curl's own bundle each time.
bool Http::SetExtraCaFile(const std::string& path) {
    std::string extra;
    if (!ReadFile(path.c_str(), extra)) return false;
    // A CA blob replaces curl's bundle file, so the bundle goes into the blob as well.
    std::string bundle;
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (info->cainfo) ReadFile(info->cainfo, bundle);
    // Keeps the last line of the bundle from running into the first line of the extra
    // certificates.
    if (!bundle.empty() && bundle.back() != '\n') bundle += '\n';
    caBundle_ = std::make_shared<const std::string>(bundle + extra);
    return true;
}

void Http::Pump() {
    if (pumping_ || !worker_) return;  // a callback pumping again would disturb the batch in hand
    pumping_ = true;
    delivering_.clear();
    worker_->TakeFinished(delivering_);
    for (HttpFinished& finished : delivering_) {
        auto it = pending_.find(finished.id);
        if (it == pending_.end()) continue;  // cancelled after it finished
        std::shared_ptr<HttpRequest> request = std::move(it->second);
        // Removed before the callback runs, so a callback may start new requests or call CancelAll
        // without invalidating anything this loop still uses.
        pending_.erase(it);
        request->result_ = std::move(finished.result);
        // Taken out of the request so that it runs once and its captures are released even if the
        // caller keeps the request.
        HttpRequest::Callback onDone = std::move(request->onDone_);
        request->onDone_ = nullptr;
        if (onDone) onDone(request->result_);
    }
    delivering_.clear();
    pumping_ = false;
}

void Http::CancelAll() {
    if (worker_) worker_->CancelAll();
    // Results the worker had already finished find no entry in pending_ and are skipped by Pump.
    EndPending("cancelled");
}

void Http::EndPending(const char* reason) {
    for (auto& [id, request] : pending_) {
        request->result_.kind = HttpResult::Kind::NetworkError;
        request->result_.error = reason;
        // Callbacks are dropped without being called; only a caller still holding the request sees
        // the error.
        request->onDone_ = nullptr;
    }
    pending_.clear();
}

std::string Http::EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each pair writes at least "=", so the output is empty only before the first one. The
        // fields a = "1 2" and b = "" give "a=1%202&b=".
        if (!out.empty()) out += '&';
        AppendPercentEncoded(out, name);
        out += '=';
        AppendPercentEncoded(out, value);
    }
    return out;
}

}  // namespace engine
