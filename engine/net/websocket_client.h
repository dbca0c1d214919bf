#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct WebSocketOptions {
    std::string extraCaFile;  // PEM certificates trusted besides the system's (tests)
    float connectTimeoutSeconds = 10;
    float closeTimeoutSeconds = 2;
};

// Set before connecting; they never change afterwards, so every thread may call them.
struct WebSocketCallbacks {
    std::function<void()> onOpen;                       // on the thread that called Connect
    std::function<void(const std::string&)> onMessage;  // each text message, whole, on the receive thread
    std::function<void(const std::string&)> onError;    // a failed connect or a broken connection
    std::function<void()> onClose;                      // once, when an open connection has ended
};

// A WebSocket client for one connection: wss with the certificate and the host name verified,
// or ws to a loopback host (see ParseWebSocketUrl). Control frames are answered by the
// transport and fragmented messages arrive whole. After it opens, one receive thread of its
// own reads and writes; sends from any thread queue behind one lock, in order.
class WebSocketClient {
public:
    WebSocketClient(std::string url, WebSocketCallbacks callbacks, WebSocketOptions options = {});
    // Closes and waits for the receive thread: never destroy it from one of its callbacks.
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Blocks until the connection is open (true), fails, times out or Close is called. May be
    // tried again after a failure; a client that has once opened never connects again.
    bool Connect();
    // Queues one text frame; false when the connection is not open or is closing.
    bool Send(std::string text);
    // Sends the queued frames and a close frame, then ends the connection; interrupts a
    // running Connect. Returns at once; every later Connect fails.
    void Close();
    bool IsOpen() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
