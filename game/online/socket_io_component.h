#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/net/socket_io_packet.h"
#include "engine/net/steady_clock.h"
#include "engine/net/websocket_client.h"

namespace game {

class NetworkClient;
using engine::SocketIOEvent;

// A pending acknowledgement of an emitted event.
struct Ack {
    int packetId = 0;
    double time = 0;  // steady seconds when it was asked for
    std::function<void(const nlohmann::json&)> action;
};

// The socket.io client: one WebSocket to the game server, a connect loop and a protocol ping
// on threads of their own, and received events handed to the main thread through two
// queues. Every handler, "open" and the background time-out's "disconnect" included, runs on
// the main thread in the per-frame drain.
class SocketIOComponent : public engine::Component {
public:
    using Handler = std::function<void(const SocketIOEvent&)>;
    using HandlerId = int;
    using AckAction = std::function<void(const nlohmann::json&)>;

    SocketIOComponent();
    ~SocketIOComponent() override;

    std::string url = "wss://127.0.0.1/socket.io/?EIO=4&transport=websocket";
    int reconnectDelay = 5;          // ms
    float ackExpirationTime = 1800;  // s
    float pingInterval = 25;         // s between ping cycles
    float pingTimeout = 60;          // s: the longest wait for a PONG

    std::atomic<bool> connected{false};
    std::atomic<bool> thPinging{false};
    std::atomic<bool> thPong{false};
    std::atomic<bool> wsConnected{false};
    std::atomic<bool> applicationOnPausedInSockect{false};
    std::atomic<float> offFocusTimeOut{5};

    engine::Event OnThisClientDisconnected;

    // Trusted certificates and time-outs of the next transport (tests add their own CA).
    engine::WebSocketOptions transportOptions;
    // Times the ping wait, the background check and the acknowledgements.
    const engine::SteadyClock* steadyClock = &engine::MachineSteadyClock::Get();

    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    virtual void InitWS();
    void Connect();
    void Close();
    bool IsConnected() const { return connected; }
    const std::shared_ptr<engine::WebSocketClient>& socket() const { return ws; }
    std::string sid() const;

    HandlerId On(const std::string& ev, Handler handler);
    void Off(const std::string& ev, HandlerId id);

    // The payload is the JSON text of one object; a payload that is not is not sent.
    void Emit(const std::string& ev, std::string_view data = {});
    void Emit(const std::string& ev, AckAction ack);
    void Emit(const std::string& ev, std::string_view data, AckAction ack);

    // How many acknowledgements are still awaited.
    size_t PendingAcks() const;

protected:
    void EmitEvent(const SocketIOEvent& event);
    // Held by the pause step and the background check, so that neither sees half of the other.
    std::mutex pauseLock;

private:
    struct HandlerEntry {
        HandlerId id;
        std::shared_ptr<const Handler> fn;
    };

    // Threads (socket_io_component_threads.cpp).
    void RunSocketThread(std::shared_ptr<engine::WebSocketClient> transport, NetworkClient* client);
    void RunPingThread(std::shared_ptr<engine::WebSocketClient> transport);
    void CheckForTheClientApplicationOffFocus(NetworkClient* client);
    void OnMessage(engine::WebSocketClient& transport, const std::string& text);
    void HandleMessage(engine::Packet&& packet);
    void Enqueue(SocketIOEvent event);
    // Sleeps unless the threads are being stopped; false when they are.
    bool Pause(double seconds);
    void StopThreads();

    void DrainEvents();
    void DrainAcks();
    void DetectDrop();
    void ExpireAck();
    void HandleDrop();
    void EmitMessage(int id, const std::string& ev, std::string_view data);
    void EmitPacket(std::string text);
    void EmitClose();

    std::unordered_map<std::string, std::vector<HandlerEntry>> handlers;
    HandlerId nextHandlerId_ = 1;

    mutable std::mutex ackListLock;
    std::deque<Ack> ackList;
    int packetId = 0;

    std::mutex eventQueueLock;
    std::vector<SocketIOEvent> eventQueue, eventDrain_;
    std::mutex ackQueueLock;
    std::vector<engine::Packet> ackQueue, ackDrain_;

    mutable std::mutex sidLock;
    std::string sid_;

    // The main thread's copy of the room state, for the background check.
    std::atomic<int> lobbyStateSeen_{0};
    double focusOutDateTime = 0;  // socket thread only
    double currentDateTime = 0;   // socket thread only

    std::mutex stopLock_;
    std::condition_variable stopSignal_;
    bool stopThreads_ = false;
    std::thread socketThread, pingThread;
    std::shared_ptr<engine::WebSocketClient> threadWs_;  // the transport the threads were given

    // Last, so that it goes first: its receive thread calls back into the members above.
    std::shared_ptr<engine::WebSocketClient> ws;
};

}  // namespace game
