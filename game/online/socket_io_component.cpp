/*
 * Carries the main-thread side of the socket client: opening and closing the connection, sending
 * packets, and delivering what the other threads have queued. InitWS makes the transport and must
 * come before Connect, which does nothing without one. Emit with an action lists an Ack under a
 * new id, and DrainAcks later matches the server's reply to it. Update delivers events, then
 * replies, and only then looks for a lost connection.
 */
#include "game/online/socket_io_component.h"

#include <algorithm>

#include "engine/locale/localization.h"
#include "game/core/game_manager.h"
#include "game/core/toast_message.h"
#include "game/online/network_client.h"

namespace game {

namespace {

// Before the game's own components, so that what arrived is handled in the frame it is drained.
constexpr int kSocketUpdateOrder = -100;

}  // namespace

SocketIOComponent::SocketIOComponent() {
    SetUpdateOrder(kSocketUpdateOrder);
    // Both vectors of a pair are reserved, because draining swaps them and the capacity changes
    // sides each time.
    eventQueue.reserve(64);
    eventDrain_.reserve(64);
    ackQueue.reserve(8);
    ackDrain_.reserve(8);
}

// After OnDestroy this finds no thread to join and no transport to drop; it covers a component
// destroyed without that call.
SocketIOComponent::~SocketIOComponent() {
    StopThreads();
    ws.reset();
}

void SocketIOComponent::InitWS() {
    if (GameManager::instance) url = GameManager::instance->multiplayer_base_url;
    // The receive thread runs inside the transport, so the transport outlives every call.
    auto self = std::make_shared<engine::WebSocketClient*>(nullptr);
    engine::WebSocketCallbacks callbacks;
    // OnMessage queues "open" again when the engine OPEN packet arrives, so such a handler can run
    // twice for one connection.
    callbacks.onOpen = [this] { Enqueue({"open", nullptr}); };
    // The transport's address is known only after construction, so the callback reads it through a
    // shared box filled at the end of this method. The box holds a raw pointer, so the transport
    // does not own itself.
    callbacks.onMessage = [this, self](const std::string& text) { OnMessage(**self, text); };
    callbacks.onError = [this](const std::string&) { Enqueue({"error", nullptr}); };
    callbacks.onClose = [this] { Enqueue({"close", nullptr}); };
    ws = std::make_shared<engine::WebSocketClient>(url, std::move(callbacks), transportOptions);
    *self = ws.get();
}

void SocketIOComponent::Connect() {
    if (!ws) return;
    // Assigning to a std::thread that is still joinable ends the program, so the threads of an
    // earlier Connect are joined first.
    StopThreads();
    // Set before the threads start, because both loops test it first and would end at once.
    connected = true;
    applicationOnPausedInSockect = false;
    if (GameManager::instance) lobbyStateSeen_ = int(GameManager::instance->lobbyState);
    // Remembers which transport the threads use, so StopThreads closes that one even if InitWS has
    // since replaced ws.
    threadWs_ = ws;
    NetworkClient* client = NetworkClient::instance.get();
    socketThread = std::thread(&SocketIOComponent::RunSocketThread, this, ws, client);
    pingThread = std::thread(&SocketIOComponent::RunPingThread, this, ws);
}

void SocketIOComponent::Close() {
    // Sent while the transport is still open. The threads are only told to end here; StopThreads
    // joins them later.
    EmitClose();
    {
        // Under the threads' lock, so that a thread about to pause sees it and wakes at once.
        std::lock_guard lock(stopLock_);
        connected = false;
    }
    stopSignal_.notify_all();
    // Ends a connect that is still waiting; the goodbye packets above go out first.
    if (ws) ws->Close();
}

std::string SocketIOComponent::sid() const {
    std::lock_guard lock(sidLock);
    return sid_;
}

// The id is what Off needs to remove this handler; ids count up from 1 and are not reused. The
// handler table has no lock, so On, Off and EmitEvent belong on the main thread.
SocketIOComponent::HandlerId SocketIOComponent::On(const std::string& ev, Handler handler) {
    HandlerId id = nextHandlerId_++;
    handlers[ev].push_back({id, std::make_shared<const Handler>(std::move(handler))});
    return id;
}

void SocketIOComponent::Off(const std::string& ev, HandlerId id) {
    auto it = handlers.find(ev);
    if (it == handlers.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const HandlerEntry& e) { return e.id == id; }), list.end());
    if (list.empty()) handlers.erase(it);
}

// The id -1 marks a packet that asks for no acknowledgement.
void SocketIOComponent::Emit(const std::string& ev, std::string_view data) { EmitMessage(-1, ev, data); }

void SocketIOComponent::Emit(const std::string& ev, AckAction ack) { Emit(ev, {}, std::move(ack)); }

void SocketIOComponent::Emit(const std::string& ev, std::string_view data, AckAction ack) {
    int id;
    {
        // The entry is listed before the packet is sent: a reply can arrive at once on the receive
        // thread, and HandleMessage drops replies whose id is not listed.
        std::lock_guard lock(ackListLock);
        id = ++packetId;
        ackList.push_back({id, steadyClock->Seconds(), std::move(ack)});
    }
    EmitMessage(id, ev, data);
}

size_t SocketIOComponent::PendingAcks() const {
    std::lock_guard lock(ackListLock);
    return ackList.size();
}

void SocketIOComponent::EmitMessage(int id, const std::string& ev, std::string_view data) {
    auto array = engine::EncodeEventArray(ev, data);
    if (!array) return;
    EmitPacket(engine::EncodeMessagePacket(engine::SocketPacketType::EVENT, "/", id, *array));
}

void SocketIOComponent::EmitPacket(std::string text) {
    if (ws) ws->Send(std::move(text));
}

void SocketIOComponent::EmitClose() {
    EmitPacket(engine::EncodeMessagePacket(engine::SocketPacketType::DISCONNECT, "/", -1, {}));
    EmitPacket(engine::EncodeEnginePacket(engine::EnginePacketType::CLOSE));
}

void SocketIOComponent::EmitEvent(const SocketIOEvent& event) {
    auto it = handlers.find(event.name);
    if (it == handlers.end()) return;
    // By index, with the handler held, so that a handler may add others while it runs.
    for (size_t i = 0; i < it->second.size(); ++i) {
        std::shared_ptr<const Handler> fn = it->second[i].fn;
        try {
            (*fn)(event);
        } catch (...) {
            // One failing handler must not stop the others.
        }
        // Looked up again because the handler may have called On, which can rehash the map, or
        // Off, which can erase the whole list; either makes the old iterator invalid.
        it = handlers.find(event.name);
        if (it == handlers.end()) return;
    }
}

void SocketIOComponent::Update() {
    if (GameManager::instance) lobbyStateSeen_ = int(GameManager::instance->lobbyState);
    // Draining comes before DetectDrop, so events already queued reach their handlers before a
    // drop cleans up the client.
    DrainEvents();
    DrainAcks();
    DetectDrop();
    ExpireAck();
}

void SocketIOComponent::DrainEvents() {
    {
        std::lock_guard lock(eventQueueLock);
        // The lock covers only the swap. An event queued while handlers run lands in the other
        // vector and waits for the next frame.
        eventDrain_.swap(eventQueue);
    }
    // Unlocked: the receive thread can go on queueing while the handlers run.
    for (const SocketIOEvent& event : eventDrain_) EmitEvent(event);
    eventDrain_.clear();
}

void SocketIOComponent::DrainAcks() {
    {
        std::lock_guard lock(ackQueueLock);
        ackDrain_.swap(ackQueue);
    }
    for (const engine::Packet& packet : ackDrain_) {
        AckAction action;
        {
            std::lock_guard lock(ackListLock);
            auto it = std::find_if(ackList.begin(), ackList.end(), [&](const Ack& a) { return a.packetId == packet.id; });
            // The entry may have expired since the reply was queued, or an earlier reply with the
            // same id may have used it up.
            if (it == ackList.end()) continue;
            // Moved out so that the action runs without the lock: it may call Emit with an action
            // of its own, which takes the same non-recursive mutex.
            action = std::move(it->action);
            ackList.erase(it);
        }
        try {
            if (action) action(packet.json);
        } catch (...) {
        }
    }
    ackDrain_.clear();
}

void SocketIOComponent::DetectDrop() {
    bool open = ws && ws->IsOpen();
    // Acts only on a change. A connection that never opened leaves both sides false, so failed
    // attempts raise no drop.
    if (wsConnected == open) return;
    wsConnected = open;
    // A transport found open after connected was cleared still counts as a drop.
    if (open && connected) return;
    HandleDrop();
}

void SocketIOComponent::HandleDrop() {
    EmitEvent({"disconnect", nullptr});
    NetworkClient* client = NetworkClient::instance.get();
    if (!client) return;
    client->dontReconnect = false;
    // Returning to the garage after a global game skips only the toast; the cleanup below still
    // runs.
    bool quiet = GameManager::instance && GameManager::instance->globalGameOverToGarage;
    if (!quiet && ToastMessage::instance) {
        client->ToastMessage_String = engine::Localization::Get().Get("toast_got_disconnected_short");
        ToastMessage::instance->ToastMessagePass();
    }
    client->CleanTheObjectsInTheClient();
    client->DisconnectFromTheVoiceChannel();
    OnThisClientDisconnected.Invoke();
}

void SocketIOComponent::ExpireAck() {
    std::lock_guard lock(ackListLock);
    // New entries go to the back, so the front is the oldest. At most one expires per call, and
    // its action is not run: asked for at 100 s, it goes at 1900 s.
    if (!ackList.empty() && steadyClock->Seconds() - ackList.front().time >= ackExpirationTime) ackList.pop_front();
}

void SocketIOComponent::OnDestroy() {
    StopThreads();
    ws.reset();
}

void SocketIOComponent::OnApplicationQuit() { Close(); }

}  // namespace game
