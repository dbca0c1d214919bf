/*
 * Runs the peer script under node and exchanges JSON lines with it over two pipes. A thread
 * started by the constructor blocks on the child's output and files each parsed line in a list;
 * the queries scan that list under the same mutex, so a test can poll while lines still arrive.
 */
#include "game/online/scripted_peer.h"

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/net/socket_test_server.h"

ScriptedPeer::ScriptedPeer(int port, const std::vector<std::string>& options) {
    std::vector<std::string> args = {"node", std::string(OVERLANE_TOOLS_DIR) + "/socket_server/peer.js", "--port",
                                     std::to_string(port)};
    args.insert(args.end(), options.begin(), options.end());
    pid_ = SocketTestServer::SpawnWithPipes(args, toPeer_, fromPeer_);
    reader_ = std::thread([this] { Read(); });
}

ScriptedPeer::~ScriptedPeer() {
    // The child is ended and reaped before the join, because the reader leaves its loop at end of
    // file or a read error; the descriptor it reads is closed last.
    if (toPeer_ >= 0) close(toPeer_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (reader_.joinable()) reader_.join();
    if (fromPeer_ >= 0) close(fromPeer_);
}

void ScriptedPeer::Read() {
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fromPeer_, buffer, sizeof buffer);
        if (n <= 0) return;
        pending.append(buffer, size_t(n));
        // A read may stop mid-line, so the tail stays in `pending` until later bytes complete it.
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            Json line = Json::parse(pending.substr(0, end), nullptr, false);
            if (line.is_discarded()) continue;
            std::lock_guard guard(lock_);
            lines_.push_back(std::move(line));
        }
    }
}

void ScriptedPeer::Send(const Json& command) {
    const std::string text = command.dump() + "\n";
    if (toPeer_ >= 0 && write(toPeer_, text.data(), text.size()) < 0) return;
}

std::vector<ScriptedPeer::Json> ScriptedPeer::Lines() const {
    std::lock_guard guard(lock_);
    return lines_;
}

bool ScriptedPeer::Saw(const std::function<bool(const Json&)>& line) const {
    // The predicate runs with the lock held: it must not call back into this object, whose mutex
    // is not recursive.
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
    // An event without data still adds a null entry, so the size equals the number of events
    // received.
    for (const Json& l : lines_)
        if (l.value("event", "") == event) out.push_back(l.contains("data") ? l["data"] : Json());
    return out;
}
