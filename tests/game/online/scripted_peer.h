#pragma once
// tools/socket_server/peer.js as a child process: one more player in the stand-in's rooms,
// whose printed lines (events received, its own steps) are gathered as they come.
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/types.h>

class ScriptedPeer {
public:
    using Json = nlohmann::ordered_json;
    ScriptedPeer(int port, const std::vector<std::string>& options);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    // A JSON line on its standard input ({"cmd":"leave"}, ...).
    void Send(const Json& command);
    // The lines so far.
    std::vector<Json> Lines() const;
    bool Saw(const std::function<bool(const Json&)>& line) const;
    bool SawStatus(const std::string& status) const;
    bool SawEvent(const std::string& event) const;
    // The payloads of the events it received as `event`.
    std::vector<Json> Events(const std::string& event) const;

private:
    void Read();

    pid_t pid_ = -1;
    int toPeer_ = -1, fromPeer_ = -1;
    mutable std::mutex lock_;
    std::vector<Json> lines_;
    std::thread reader_;
};
