#include "game/online/scripted_peer.h"

#include <csignal>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ScriptedPeer::ScriptedPeer(int port, const std::vector<std::string>& options) {
    int in[2], out[2];
    if (pipe(in) != 0) return;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> args = {"node", std::string(OVERLANE_TOOLS_DIR) + "/socket_server/peer.js", "--port",
                                     std::to_string(port)};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toPeer_ = in[1];
    fromPeer_ = out[0];
    reader_ = std::thread([this] { Read(); });
}

ScriptedPeer::~ScriptedPeer() {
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
