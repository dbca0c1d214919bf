#include "game/online/scripted_peer.h"

#include "engine/net/node_process.h"

ScriptedPeer::ScriptedPeer(int port, const std::vector<std::string>& options) {
    std::vector<std::string> args = {StandInScript("peer.js"), "--port", std::to_string(port)};
    args.insert(args.end(), options.begin(), options.end());
    process_ = std::make_unique<NodeProcess>(args);
    if (process_->started()) reader_ = std::thread([this] { Read(); });
}

ScriptedPeer::~ScriptedPeer() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
}

// Gathers its lines while the game's frames run on the test's thread.
void ScriptedPeer::Read() {
    std::string text;
    while (!stop_) {
        if (!process_->ReadLine(text, 100)) continue;
        Json line = Json::parse(text, nullptr, false);
        if (line.is_discarded()) continue;
        std::lock_guard guard(lock_);
        lines_.push_back(std::move(line));
    }
}

void ScriptedPeer::Send(const Json& command) { process_->WriteLine(command.dump()); }

std::vector<ScriptedPeer::Json> ScriptedPeer::Lines() const {
    std::lock_guard guard(lock_);
    return lines_;
}

bool ScriptedPeer::Saw(const std::function<bool(const Json&)>& line) const {
    std::lock_guard guard(lock_);
    for (const Json& l : lines_)
        if (line(l)) return true;
    return false;
}

bool ScriptedPeer::SawStatus(const std::string& status) const {
    return Saw([&](const Json& l) { return l.value("status", "") == status; });
}

bool ScriptedPeer::SawEvent(const std::string& event) const {
    return Saw([&](const Json& l) { return l.value("event", "") == event; });
}

std::vector<ScriptedPeer::Json> ScriptedPeer::Events(const std::string& event) const {
    std::lock_guard guard(lock_);
    std::vector<Json> out;
    for (const Json& l : lines_)
        if (l.value("event", "") == event) out.push_back(l.contains("data") ? l["data"] : Json());
    return out;
}
