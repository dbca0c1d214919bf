#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/node_process.h"

// tools/socket_server/peer.js as a child process: one scripted player in the stand-in's rooms,
// driven by its options and by JSON commands; stopped when destroyed. Its lines are
// {"t","event","data"} for what it received and {"t","status"} for its own steps (tools/README.md),
// gathered on a thread of its own as they come, so a test may run the game's frames meanwhile.
class SocketTestPeer {
public:
    using Json = nlohmann::ordered_json;
    // port: the stand-in's; args: the peer's options ("--auto", "--room", "host", ...).
    SocketTestPeer(int port, const std::vector<std::string>& args);
    ~SocketTestPeer();
    SocketTestPeer(const SocketTestPeer&) = delete;
    SocketTestPeer& operator=(const SocketTestPeer&) = delete;

    bool running() const { return process_->started(); }
    // A JSON line on its standard input ({"cmd":"leave"}, ...).
    bool Send(const Json& command) { return process_->WriteLine(command.dump()); }

    // What it printed so far.
    std::vector<Json> Lines() const;
    bool Saw(const std::function<bool(const Json& line)>& test) const;
    bool SawStatus(const std::string& status) const;
    bool SawEvent(const std::string& event) const;
    // The payloads of the events it received as `event`.
    std::vector<Json> Events(const std::string& event) const;

    // The first of its lines that holds for `test`, waiting for at most `seconds`; null when none did.
    Json WaitFor(const std::function<bool(const Json& line)>& test, double seconds = 20) const;
    // The first line naming that received event, waited for.
    Json WaitForEvent(const std::string& event, double seconds = 20) const;

private:
    void Read();
    // The first line so far that holds for `test`; null for none. Under lock_.
    Json FirstLocked(const std::function<bool(const Json& line)>& test) const;

    std::unique_ptr<NodeProcess> process_;
    std::atomic<bool> stop_{false};
    mutable std::mutex lock_;
    mutable std::condition_variable added_;
    std::vector<Json> lines_;
    std::thread reader_;
};
