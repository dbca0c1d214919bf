#pragma once
// tools/socket_server/peer.js as the other player of a room: a child process with its own
// WebSocket to the stand-in, driven by JSON lines on its standard input; every event it
// receives comes back as one JSON line. Stopped when destroyed.
#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

class ScriptedPeer {
public:
    using Json = nlohmann::ordered_json;
    // `args` follow "node peer.js --port N", e.g. {"--room", "join:123456"}.
    ScriptedPeer(int port, const std::vector<std::string>& args);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    void Command(const Json& command);
    // Reads what the peer printed so far, without waiting.
    void Poll();
    // The payloads of the events named `event` received so far.
    std::vector<Json> Events(const std::string& event);
    // The lines with this status ("room code", "kicked", "closed").
    std::vector<Json> Statuses(const std::string& status);

private:
    pid_t pid_ = -1;
    int toPeer_ = -1, fromPeer_ = -1;
    std::string pending_;
    std::vector<Json> lines_;
};


inline ScriptedPeer::ScriptedPeer(int port, const std::vector<std::string>& args) {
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
    std::vector<std::string> all = {"node", std::string(OVERLANE_TOOLS_DIR) + "/socket_server/peer.js", "--port",
                                    std::to_string(port)};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toPeer_ = in[1];
    fromPeer_ = out[0];
    fcntl(fromPeer_, F_SETFL, fcntl(fromPeer_, F_GETFL) | O_NONBLOCK);
}

inline ScriptedPeer::~ScriptedPeer() {
    if (toPeer_ >= 0) close(toPeer_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (fromPeer_ >= 0) close(fromPeer_);
}

inline void ScriptedPeer::Command(const Json& command) {
    if (toPeer_ < 0) return;
    const std::string text = command.dump() + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(toPeer_, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

inline void ScriptedPeer::Poll() {
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fromPeer_, buffer, sizeof buffer);
        if (n <= 0) break;
        pending_.append(buffer, size_t(n));
    }
    for (size_t newline; (newline = pending_.find('\n')) != std::string::npos;) {
        Json line = Json::parse(pending_.substr(0, newline), nullptr, false);
        pending_.erase(0, newline + 1);
        if (line.is_object()) lines_.push_back(std::move(line));
    }
}

inline std::vector<ScriptedPeer::Json> ScriptedPeer::Events(const std::string& event) {
    Poll();
    std::vector<Json> out;
    for (const Json& l : lines_)
        if (l.value("event", "") == event) out.push_back(l.contains("data") ? l["data"] : Json());
    return out;
}

inline std::vector<ScriptedPeer::Json> ScriptedPeer::Statuses(const std::string& status) {
    Poll();
    std::vector<Json> out;
    for (const Json& l : lines_)
        if (l.value("status", "") == status) out.push_back(l);
    return out;
}
