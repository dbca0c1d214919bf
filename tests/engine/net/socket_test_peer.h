#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/node_process.h"

// tools/socket_server/peer.js as a child process: one scripted player in the stand-in's rooms,
// driven by its options and by JSON commands; stopped when destroyed. Its lines are {"t","event","data"} for what it received and {"t","status"} for
// its own steps (tools/README.md).
class SocketTestPeer {
public:
    using Json = nlohmann::ordered_json;
    // port: the stand-in's; args: the peer's options ("--auto", "--room", "host", ...).
    SocketTestPeer(int port, const std::vector<std::string>& args);

    bool running() const { return process_->started(); }
    bool Send(const Json& command) { return process_->WriteLine(command.dump()); }
    // The first of its lines from index `from` on that holds for `test`, reading more for at
    // most `seconds`; null when none did.
    Json WaitFor(const std::function<bool(const Json& line)>& test, double seconds = 20, size_t from = 0);
    // The first line naming that received event (or that status), waited for.
    Json WaitForEvent(const std::string& event, double seconds = 20);
    Json WaitForStatus(const std::string& status, double seconds = 20);
    // Every line read so far, in order.
    const std::vector<Json>& lines() const { return lines_; }

private:
    std::unique_ptr<NodeProcess> process_;
    std::vector<Json> lines_;
};
