/*
 * Keeps one WebSocket connection, plain or TLS, over Boost.Beast. Connect resolves, connects and
 * shakes hands on the calling thread by running the io context there, then starts a reader thread
 * that runs the same context until the connection ends. Send and Close may come from other
 * threads: they change state under the mutex and post the real work to the context, so the link is
 * touched by one thread at a time. However an open connection ends, its pending read fails and
 * leads to Finish, which calls onClose.
 */
#include "engine/net/websocket_client.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <type_traits>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/net/websocket_url.h"

namespace engine {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using boost::system::error_code;

// Fractions of a millisecond are cut off: 1.5 gives 1500 ms, 0.0005 gives 0.
std::chrono::milliseconds Millis(float seconds) { return std::chrono::milliseconds(long(seconds * 1000)); }

bool IsAddressLiteral(const std::string& host) {
    error_code ec;
    net::ip::make_address(host, ec);
    return !ec;
}

// The steps that differ between ws and wss, all run on the thread that runs the io context.
class Link {
public:
    using Done = std::function<void(error_code)>;
    virtual ~Link() = default;
    virtual void AsyncOpen(const WebSocketUrl& url, const tcp::resolver::results_type& endpoints, Done done) = 0;
    virtual void AsyncRead(beast::flat_buffer& buffer, std::function<void(error_code, bool text)> done) = 0;
    // The text is not copied, so it must stay alive and unchanged until done runs.
    virtual void AsyncWrite(const std::string& text, Done done) = 0;
    virtual void AsyncClose(Done done) = 0;
    // Bounds the closing handshake once the connection is open.
    virtual void SetCloseTimeout(std::chrono::milliseconds limit) = 0;
    // Closes the socket, which ends every pending operation.
    virtual void Abort() = 0;
};

// The flag picks the layer under the WebSocket stream, so that both kinds share the code below.
// Handlers capture this, so a link must outlive its pending operations.
template <bool Secure>
class LinkOf final : public Link {
    using Lower = std::conditional_t<Secure, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;

public:
    template <class... Args>
    explicit LinkOf(Args&&... args) : ws_(std::forward<Args>(args)...) {}

    // Runs TCP connect, then the TLS handshake if secure, then the upgrade. The first error goes
    // straight to done and ends the chain, so done runs once. The handlers hold copies of url and
    // done, as the caller's references may be gone by then.
    void AsyncOpen(const WebSocketUrl& url, const tcp::resolver::results_type& endpoints, Done done) override {
        beast::get_lowest_layer(ws_).async_connect(endpoints, [this, url, done](error_code ec, const tcp::endpoint&) {
            if (ec) return done(ec);
            if constexpr (Secure) {
                // Host names go out for the server's choice of certificate; addresses may not.
                if (!IsAddressLiteral(url.host)) SSL_set_tlsext_host_name(ws_.next_layer().native_handle(), url.host.c_str());
                ws_.next_layer().async_handshake(ssl::stream_base::client, [this, url, done](error_code ec) {
                    if (ec) return done(ec);
                    Upgrade(url, done);
                });
            } else {
                Upgrade(url, done);
            }
        });
    }

    void AsyncRead(beast::flat_buffer& buffer, std::function<void(error_code, bool)> done) override {
        ws_.async_read(buffer, [this, done](error_code ec, size_t) { done(ec, ws_.got_text()); });
    }

    void AsyncWrite(const std::string& text, Done done) override {
        ws_.async_write(net::buffer(text), [done](error_code ec, size_t) { done(ec); });
    }

    void AsyncClose(Done done) override { ws_.async_close(websocket::close_code::normal, done); }

    void Abort() override {
        error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    void SetCloseTimeout(std::chrono::milliseconds limit) override {
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = limit;
        // Without an idle limit, a quiet connection is not dropped.
        timeout.idle_timeout = websocket::stream_base::none();
        timeout.keep_alive_pings = false;
        ws_.set_option(timeout);
    }

private:
    void Upgrade(const WebSocketUrl& url, const Done& done) {
        // The connect deadline bounds the opening handshake; the stream's own timer would
        // keep the io context busy after a failure.
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = websocket::stream_base::none();
        timeout.idle_timeout = websocket::stream_base::none();
        timeout.keep_alive_pings = false;
        ws_.set_option(timeout);
        ws_.text(true);
        // A colon in the host can only mean an IPv6 address, which needs brackets to keep it apart
        // from the port: "::1" and "80" become "[::1]:80".
        bool v6 = url.host.find(':') != std::string::npos;
        std::string hostHeader = (v6 ? "[" + url.host + "]" : url.host) + ":" + url.port;
        ws_.async_handshake(hostHeader, url.target, done);
    }

    websocket::stream<Lower> ws_;
};

}  // namespace

// A client opens at most once. A failed Connect may be tried again, but after a successful one, or
// after Close, Connect returns false.
class WebSocketClient::Impl {
public:
    Impl(std::string url, WebSocketCallbacks callbacks, WebSocketOptions options)
        : callbacks_(std::move(callbacks)), options_(std::move(options)) {
        // A bad URL is only remembered here, since Connect is what reports it through onError.
        usable_ = ParseWebSocketUrl(url, url_, unusable_);
        if (usable_ && url_.secure) MakeTlsContext();
    }

    ~Impl() {
        Close();
        // The reader leaves its loop once the close has ended the pending read. As onMessage and
        // onClose run on that thread, the client must not be destroyed inside them.
        if (reader_.joinable()) reader_.join();
    }

    bool Connect() {
        {
            std::lock_guard lock(mutex_);
            // A refused call returns false without an onError; the flag also keeps two threads
            // from opening at once.
            if (closeRequested_ || connecting_ || everOpened_) return false;
            connecting_ = true;
        }
        if (!usable_) {
            EndConnecting();
            Report(unusable_);
            return false;
        }
        bool opened = false;
        std::string failure;
        RunOpening(opened, failure);
        bool ok;
        {
            std::lock_guard lock(mutex_);
            connecting_ = false;
            // Close may arrive just as the handshake succeeds. Deciding under the lock means that
            // either this call gives up or Close finds an open connection.
            ok = opened && !closeRequested_;
            if (ok) {
                everOpened_ = true;
                open_ = true;
            }
        }
        if (!ok) {
            link_.reset();
            Report(failure.empty() ? "connection closed" : failure);
            return false;
        }
        link_->SetCloseTimeout(Millis(options_.closeTimeoutSeconds));
        // Runs on the connecting thread before the reader exists, so onOpen comes before the first
        // onMessage.
        if (callbacks_.onOpen) callbacks_.onOpen();
        reader_ = std::thread([this] {
            // The opening run left the context stopped, and without a restart run would return at
            // once. The first read is queued before run, because a context without work ends. A
            // close posted in the meantime is handled here as well.
            ioc_.restart();
            ReadNext();
            ioc_.run();
        });
        return true;
    }

    // True means that the text was queued, not that it was sent.
    bool Send(std::string text) {
        {
            std::lock_guard lock(mutex_);
            if (!open_ || closeRequested_) return false;
            outbox_.push_back(std::move(text));
            // Beast allows one write at a time. While a chain of writes is active, WriteNext picks
            // this text up itself; otherwise the flag claims the chain before the lock is
            // released, so two senders cannot both start one.
            if (writeActive_) return true;
            writeActive_ = true;
        }
        net::post(ioc_, [this] { WriteNext(); });
        return true;
    }

    // Returns without waiting for the connection to end, and later calls do nothing. The work is
    // posted because the link and the timer belong to the thread that runs the context.
    void Close() {
        {
            std::lock_guard lock(mutex_);
            if (closeRequested_) return;
            closeRequested_ = true;
        }
        net::post(ioc_, [this] { OnCloseRequested(); });
    }

    bool IsOpen() const { return open_; }

private:
    void MakeTlsContext() {
        tls_ = std::make_unique<ssl::context>(ssl::context::tls_client);
        tls_->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                          ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
        error_code ec;
        tls_->set_default_verify_paths(ec);
        if (!options_.extraCaFile.empty()) {
            // Adds to the system's certificates instead of replacing them. A file that cannot be
            // loaded makes the client unusable, so Connect fails with this reason.
            tls_->load_verify_file(options_.extraCaFile, ec);
            if (ec) {
                usable_ = false;
                unusable_ = "cannot read the certificate file";
            }
        }
        tls_->set_verify_mode(ssl::verify_peer);
        // The chain check alone would accept a valid certificate issued for another host.
        tls_->set_verify_callback(ssl::host_name_verification(url_.host));
    }

    std::unique_ptr<Link> MakeLink() {
        if (url_.secure) return std::make_unique<LinkOf<true>>(ioc_, *tls_);
        return std::make_unique<LinkOf<false>>(ioc_);
    }

    // Resolves, connects and shakes hands on this thread, within the connect time-out.
    void RunOpening(bool& opened, std::string& failure) {
        // An earlier failed attempt leaves the context stopped, so a retry needs this.
        ioc_.restart();
        link_ = MakeLink();
        // Cancelling the deadline lets run return as soon as the opening is decided; otherwise it
        // would wait for the timer. The references to opened and failure stay valid because run
        // returns only when no handler is left.
        auto done = [this, &opened, &failure](error_code ec) {
            deadline_.cancel();
            if (ec) failure = ec.message();
            else opened = true;
        };
        deadline_.expires_after(Millis(options_.connectTimeoutSeconds));
        deadline_.async_wait([this, &failure](error_code ec) {
            // An error here means that the timer was cancelled, not that time ran out.
            if (ec) return;
            failure = "connect timed out";
            Abort();
        });
        resolver_.async_resolve(url_.host, url_.port, [this, done](error_code ec, tcp::resolver::results_type results) {
            if (ec) return done(ec);
            if (link_) link_->AsyncOpen(url_, results, done);
        });
        ioc_.run();
    }

    void EndConnecting() {
        std::lock_guard lock(mutex_);
        connecting_ = false;
    }

    // Covers whichever stage is under way: name lookup through the resolver, later ones through
    // the socket.
    void Abort() {
        resolver_.cancel();
        if (link_) link_->Abort();
    }

    void OnCloseRequested() {
        if (!link_) return;
        // The opening is still running or the connection has already ended, so there is no one to
        // exchange close frames with.
        if (!open_) return Abort();
        {
            std::lock_guard lock(mutex_);
            // The queued frames (the goodbye packets among them) go out before the close frame.
            if (writeActive_) {
                // WriteNext starts the close once the outbox is empty.
                closeAfterWrites_ = true;
                return;
            }
        }
        StartClose();
    }

    // The result of the close is ignored, because the pending read ends too and calls Finish. If
    // the peer does not answer in time, the deadline closes the socket, which ends that read as
    // well.
    void StartClose() {
        deadline_.expires_after(Millis(options_.closeTimeoutSeconds));
        deadline_.async_wait([this](error_code ec) {
            if (!ec) Abort();
        });
        link_->AsyncClose([](error_code) {});
    }

    void ReadNext() {
        link_->AsyncRead(buffer_, [this](error_code ec, bool text) {
            if (ec) return Finish(ec);
            std::string message = beast::buffers_to_string(buffer_.data());
            // Reading appends to the buffer, so without this the next message would begin with the
            // old one. Binary messages are dropped here too, and reading goes on.
            buffer_.consume(buffer_.size());
            if (text && callbacks_.onMessage) callbacks_.onMessage(message);
            ReadNext();
        });
    }

    // Sends one frame and is called again when it is out, until the outbox is empty. The frame
    // moves to writing_, which stays in place while the write runs.
    void WriteNext() {
        bool write = false;
        bool close = false;
        {
            std::lock_guard lock(mutex_);
            if (open_ && !outbox_.empty()) {
                writing_ = std::move(outbox_.front());
                outbox_.pop_front();
                write = true;
            } else {
                // Cleared under the same lock as the check for an empty outbox. A Send therefore
                // either adds its text before the check or sees the flag down and starts a new
                // chain, and no text is left lying.
                writeActive_ = false;
                close = closeAfterWrites_ && open_;
                closeAfterWrites_ = false;
            }
        }
        if (close) return StartClose();
        if (!write) return;
        link_->AsyncWrite(writing_, [this](error_code ec) {
            // Closing the socket makes the pending read fail, so the end is handled once, in
            // Finish.
            if (ec) return Abort();
            WriteNext();
        });
    }

    // The open connection has ended, by either side or by a failure.
    void Finish(error_code ec) {
        // Goes first, before the lock: a Send that still saw the connection open has queued its
        // text before the clear below, and later ones are refused.
        open_ = false;
        deadline_.cancel();
        bool requested;
        {
            std::lock_guard lock(mutex_);
            requested = closeRequested_;
            outbox_.clear();
        }
        // An end that was asked for, or that followed a close handshake, is not an error.
        if (!requested && ec != websocket::error::closed) Report(ec.message());
        Abort();
        // Comes last, when no further read is started, so the reader's run can end after it.
        if (callbacks_.onClose) callbacks_.onClose();
    }

    void Report(const std::string& what) {
        if (callbacks_.onError) callbacks_.onError(what);
    }

    const WebSocketCallbacks callbacks_;
    const WebSocketOptions options_;
    WebSocketUrl url_;
    bool usable_ = false;
    std::string unusable_;
    std::unique_ptr<ssl::context> tls_;

    // Used only by the thread running the io context (the connecting thread, then the reader).
    net::io_context ioc_;
    // The context must be declared before the resolver, timer and link, which are built on it and
    // destroyed before it. The TLS context above outlives the link for the same reason.
    tcp::resolver resolver_{ioc_};
    net::steady_timer deadline_{ioc_};
    std::unique_ptr<Link> link_;
    beast::flat_buffer buffer_;
    std::string writing_;

    std::mutex mutex_;  // the send lock; guards the fields below
    std::deque<std::string> outbox_;
    bool writeActive_ = false;
    bool closeAfterWrites_ = false;
    bool closeRequested_ = false;
    bool connecting_ = false;
    bool everOpened_ = false;

    // Atomic because IsOpen and the io handlers read it without the lock.
    std::atomic<bool> open_{false};
    std::thread reader_;
};

WebSocketClient::WebSocketClient(std::string url, WebSocketCallbacks callbacks, WebSocketOptions options)
    : impl_(std::make_unique<Impl>(std::move(url), std::move(callbacks), std::move(options))) {}

// Defined here because destroying the pointer needs the complete Impl.
WebSocketClient::~WebSocketClient() = default;

bool WebSocketClient::Connect() { return impl_->Connect(); }
bool WebSocketClient::Send(std::string text) { return impl_->Send(std::move(text)); }
void WebSocketClient::Close() { impl_->Close(); }
bool WebSocketClient::IsOpen() const { return impl_->IsOpen(); }

}  // namespace engine
