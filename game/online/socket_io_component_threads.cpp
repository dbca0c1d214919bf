// The socket client's own threads: the connect loop with the background check, the protocol
// ping, and the transport's receive callbacks. None of them runs a handler: they queue.
#include <algorithm>
#include <chrono>

#include "game/core/types.h"
#include "game/online/network_client.h"
#include "game/online/socket_io_component.h"

namespace game {
namespace {

constexpr double kFirstRetryPause = 0.5;  // s after a failed connect, doubling up to the next
constexpr double kLongestRetryPause = 1.0;
constexpr double kPongPollSeconds = 0.2;
// Seconds the paused app may stay in the background before the connection is given up: longer
// while in a lobby than elsewhere.
constexpr float kLobbyOffFocusTimeOut = 25;
constexpr float kOffFocusTimeOut = 5;

}  // namespace

bool SocketIOComponent::Pause(double seconds) {
    std::unique_lock lock(stopLock_);
    // Close clears connected to end the sleep early, yet the result is then still true, so callers
    // must test connected themselves.
    stopSignal_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopThreads_ || !connected; });
    return !stopThreads_;
}

// Must run on neither of the two threads, since it joins both. The flag is set under the lock so
// that a thread about to sleep cannot miss the signal.
void SocketIOComponent::StopThreads() {
    {
        std::lock_guard lock(stopLock_);
        stopThreads_ = true;
    }
    stopSignal_.notify_all();
    // Closed before the joins, because the socket thread may be waiting inside the transport's
    // Connect.
    if (threadWs_) threadWs_->Close();
    if (socketThread.joinable()) socketThread.join();
    if (pingThread.joinable()) pingThread.join();
    threadWs_.reset();
    std::lock_guard lock(stopLock_);
    // Lowered only after both joins; left set, it would make each Pause of the next connection's
    // threads fail at once.
    stopThreads_ = false;
}

void SocketIOComponent::RunSocketThread(std::shared_ptr<engine::WebSocketClient> transport, NetworkClient* client) {
    bool opened = false;
    double retryPause = kFirstRetryPause;
    while (connected) {
        if (transport->IsOpen()) {
            // With the default of 5 ms the background check runs about 200 times a second while
            // the connection is open.
            if (!Pause(reconnectDelay / 1000.0)) break;
            CheckForTheClientApplicationOffFocus(client);
        } else if (opened || (client && client->dontReconnect)) {
            // Once a connection has opened, losing it ends the connection.
            connected = false;
        } else if (transport->Connect()) {
            opened = true;
        } else {
            if (!Pause(retryPause)) break;
            // The pauses are 0.5 s after the first failure and 1 s after each later one.
            retryPause = std::min(retryPause * 2, kLongestRetryPause);
        }
    }
    if (client) client->dontReconnect = false;
    transport->Close();
}

void SocketIOComponent::CheckForTheClientApplicationOffFocus(NetworkClient* client) {
    currentDateTime = steadyClock->Seconds();
    // Chosen anew on each pass, so entering or leaving a lobby while paused changes the limit at
    // once.
    offFocusTimeOut = lobbyStateSeen_ == int(LobbyState::InLobby) ? kLobbyOffFocusTimeOut : kOffFocusTimeOut;
    if (!client) return;
    std::lock_guard lock(pauseLock);
    if (!client->applicationOnPaused) return;
    // The first pass that sees the pause only notes the time. Noted at 100 s with a limit of 5,
    // the connection is given up on the first pass after 105 s.
    if (!applicationOnPausedInSockect) {
        focusOutDateTime = currentDateTime;
        applicationOnPausedInSockect = true;
        return;
    }
    if (currentDateTime - focusOutDateTime > offFocusTimeOut) {
        client->dontReconnect = false;
        // Its handlers run on the main thread; the drop handling there leaves the voice channel.
        Enqueue({"disconnect", nullptr});
        connected = false;
    }
}

void SocketIOComponent::RunPingThread(std::shared_ptr<engine::WebSocketClient> transport) {
    while (connected) {
        // Waits until the main thread has seen the connection open; the first ping goes out after
        // that.
        if (!wsConnected) {
            if (!Pause(reconnectDelay / 1000.0)) return;
            continue;
        }
        // Both flags are set before sending, so a quick PONG cannot be overwritten by them.
        thPinging = true;
        thPong = false;
        transport->Send(engine::EncodeEnginePacket(engine::EnginePacketType::PING));
        double start = steadyClock->Seconds();
        while (transport->IsOpen() && thPinging && steadyClock->Seconds() - start < pingTimeout) {
            if (!Pause(kPongPollSeconds)) return;
            if (!connected) return;
        }
        // No PONG came within pingTimeout, or the transport closed meanwhile. The socket thread
        // then finds it closed and ends the connection.
        if (!thPong) transport->Close();
        // Counted from the end of the wait: a PONG noticed after 0.2 s puts the next ping about
        // 25.2 s after the last.
        if (!Pause(pingInterval)) return;
    }
}

void SocketIOComponent::OnMessage(engine::WebSocketClient& transport, const std::string& text) {
    engine::Packet packet;
    if (!engine::DecodePacket(text, packet)) return;
    switch (packet.enginePacketType) {
        case engine::EnginePacketType::OPEN:
            // The type is checked first because get<std::string> throws on any other JSON type.
            if (packet.hasJson && packet.json.is_object() && packet.json.contains("sid") && packet.json["sid"].is_string()) {
                std::lock_guard lock(sidLock);
                sid_ = packet.json["sid"].get<std::string>();
            }
            Enqueue({"open", nullptr});
            break;
        case engine::EnginePacketType::CLOSE:
            Enqueue({"close", nullptr});
            break;
        case engine::EnginePacketType::PING:
            // Answered straight from the receive thread with the ping's own data, without waiting
            // for a frame.
            transport.Send(engine::EncodeEnginePacket(engine::EnginePacketType::PONG, packet.engineData));
            break;
        case engine::EnginePacketType::PONG:
            // thPong must be set before thPinging is cleared: the ping loop ends on thPinging and
            // then reads thPong, and in the other order it could close a live connection.
            thPong = true;
            thPinging = false;
            break;
        case engine::EnginePacketType::MESSAGE:
            HandleMessage(std::move(packet));
            break;
        default:
            break;
    }
}

// The packet's JSON is moved along, never copied: a copy of a large document costs time and stack.
void SocketIOComponent::HandleMessage(engine::Packet&& packet) {
    if (!packet.hasJson) return;
    if (packet.socketPacketType == engine::SocketPacketType::ACK) {
        {
            // Replies nobody waits for are dropped before they reach the queue. The list lock is
            // released before the queue lock is taken, so the two are not held together.
            std::lock_guard lock(ackListLock);
            bool pending = std::any_of(ackList.begin(), ackList.end(), [&](const Ack& a) { return a.packetId == packet.id; });
            if (!pending) return;
        }
        std::lock_guard lock(ackQueueLock);
        ackQueue.push_back(std::move(packet));
    } else if (packet.socketPacketType == engine::SocketPacketType::EVENT) {
        // An array that does not parse as an event is dropped, as are socket packets other than
        // ACK and EVENT.
        if (auto event = engine::ParseEventArray(std::move(packet.json))) Enqueue(std::move(*event));
    }
}

void SocketIOComponent::Enqueue(SocketIOEvent event) {
    std::lock_guard lock(eventQueueLock);
    eventQueue.push_back(std::move(event));
}

}  // namespace game
