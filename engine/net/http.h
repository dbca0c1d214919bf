#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class HttpWorker;
struct HttpJob;
struct HttpFinished;

struct HttpResult {
    enum class Kind { Pending, Success, HttpError, NetworkError, Timeout };
    Kind kind = Kind::Pending;
    long status = 0;    // HTTP code; 0 when no answer arrived
    std::string body;   // kept for HTTP errors too
    std::string error;  // why a network error or time-out happened
};

// One request as the main thread sees it. Done once `Http::Pump` delivered its result.
class HttpRequest {
public:
    using Callback = std::function<void(const HttpResult&)>;

    bool IsDone() const { return result_.kind != HttpResult::Kind::Pending; }
    const HttpResult& result() const { return result_; }
    // Runs inside the Pump that delivers the result; never for cancelled requests.
    void SetOnDone(Callback onDone) { onDone_ = std::move(onDone); }

private:
    friend class Http;
    HttpResult result_;
    Callback onDone_;
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Asynchronous HTTP over libcurl. One worker thread owns every curl handle; results wait in
// a queue until the main thread calls Pump. All methods are for the main thread.
class Http {
public:
    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // The current runtime's client; its results are delivered at the start of each frame.
    static Http& Get();

    // A time-out of 0 or less waits without limit.
    std::shared_ptr<HttpRequest> Get(const std::string& url, float timeoutSeconds);
    // Posts fields in order as application/x-www-form-urlencoded.
    std::shared_ptr<HttpRequest> PostForm(const std::string& url, const FormFields& fields,
                                          float timeoutSeconds);

    // Trusts the certificates in this PEM file besides the system ones, for requests made
    // after the call. Returns false (and trusts nothing new) when the file cannot be read.
    bool SetExtraCaFile(const std::string& path);

    // Delivers finished requests and runs their callbacks; once per frame.
    void Pump();
    // Ends every unfinished request as a network error "cancelled", without callbacks.
    void CancelAll();

    // "name=value&..." with both sides percent-encoded (all but A-Z a-z 0-9 - . _ ~).
    static std::string EncodeForm(const FormFields& fields);

private:
    std::shared_ptr<HttpRequest> Submit(HttpJob job);
    void EndPending(const char* reason);

    std::unique_ptr<HttpWorker> worker_;
    std::shared_ptr<const std::string> caBundle_;
    std::unordered_map<uint64_t, std::shared_ptr<HttpRequest>> pending_;
    std::vector<HttpFinished> delivering_;
    uint64_t nextId_ = 1;
    bool pumping_ = false;
};

}  // namespace engine
