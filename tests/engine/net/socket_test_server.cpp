/*
 * Runs a node script as a child and talks to it over two pipes, one JSON line each way per
 * command. The constructor learns the port from the child's first line, and the port stays 0 when
 * that fails. Later requests go through Command, which writes a line and takes the next line read
 * as its answer. Nothing here locks, so one thread at a time may use an object.
 */
#include "engine/net/socket_test_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// The child reads from in[0] and writes to out[1]; the caller gets the opposite ends, in[1] and
// out[0], and must close them. A failed pipe() leaves both references untouched, while a failed
// spawn still sets them and returns -1.
pid_t SocketTestServer::SpawnWithPipes(std::vector<std::string> args, int& toChild, int& fromChild) {
    int in[2], out[2];
    if (pipe(in) != 0) return -1;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The child drops the original descriptors once they are duplicated. If it kept in[1], its own
    // standard input could never reach end of file.
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, a copy owned by this call, so args must not
    // change before the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent lets go of the child's ends. With out[1] still open here, reading fromChild would
    // not see end of file after the child exits.
    close(in[0]);
    close(out[1]);
    toChild = in[1];
    fromChild = out[0];
    return pid;
}

SocketTestServer::SocketTestServer(const Options& options) : tls_(!options.tlsDir.empty()) {
    // Said once per test instead of node's "Cannot find module 'ws'".
    if (!std::filesystem::exists(std::string(OVERLANE_TOOLS_DIR) + "/socket_server/node_modules/ws")) {
        ADD_FAILURE() << "the stand-in server's npm packages are missing: run scripts/setup.sh";
        // pid_ and both descriptors are still -1 here, so the destructor has nothing to stop or
        // close and Command returns null.
        return;
    }
    std::vector<std::string> args = {"node", std::string(OVERLANE_TOOLS_DIR) + "/socket_server/server.js"};
    if (tls_) args.insert(args.end(), {"--tls", options.tlsDir});
    if (!options.tlsName.empty()) args.insert(args.end(), {"--tls-name", options.tlsName});
    pid_ = SpawnWithPipes(args, toServer_, fromServer_);

    std::string line;
    if (pid_ > 0 && ReadLine(line, 20000)) {
        Json first = Json::parse(line, nullptr, false);
        // A missing port reads as null, fails the integer test and leaves port_ at 0, which
        // running() reports as false.
        if (first.is_object() && first["port"].is_number_integer()) port_ = first["port"].get<int>();
    }
}

SocketTestServer::~SocketTestServer() {
    if (toServer_ >= 0) close(toServer_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Waits until the child has ended and collects its exit status, so no zombie process is
        // left behind.
        waitpid(pid_, nullptr, 0);
    }
    if (fromServer_ >= 0) close(fromServer_);
}

std::string SocketTestServer::HttpBase() const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + "/";
}

void SocketTestServer::Answer(const std::string& path, const Json& answers) {
    Command({{"cmd", "http"}, {"path", path}, {"answers", answers}});
}

std::string SocketTestServer::Url() const {
    return std::string(tls_ ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(port_) +
           "/socket.io/?EIO=4&transport=websocket";
}

bool SocketTestServer::ReadLine(std::string& line, int timeoutMs) {
    // One fixed end time covers all the reads, so output that trickles in cannot stretch the wait.
    auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The buffer is searched before polling, since poll knows nothing of bytes already read.
        // If one read brings "a\nb\n", this call returns "a" and the next returns "b" without
        // touching the pipe.
        size_t newline = pending_.find('\n');
        if (newline != std::string::npos) {
            line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return true;
        }
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now()).count());
        if (left <= 0) return false;
        pollfd p{fromServer_, POLLIN, 0};
        if (poll(&p, 1, left) <= 0) return false;
        char buffer[65536];
        ssize_t n = read(fromServer_, buffer, sizeof buffer);
        if (n <= 0) return false;
        pending_.append(buffer, size_t(n));
    }
}

SocketTestServer::Json SocketTestServer::Command(const Json& command) {
    if (toServer_ < 0) return nullptr;
    std::string text = command.dump() + "\n";
    size_t done = 0;
    // A pipe may accept only part of the text, so the loop goes on from the first unsent byte.
    while (done < text.size()) {
        ssize_t n = write(toServer_, text.data() + done, text.size() - done);
        if (n <= 0) return nullptr;
        done += size_t(n);
    }
    std::string line;
    if (!ReadLine(line, 10000)) return nullptr;
    Json answer = Json::parse(line, nullptr, false);
    return answer.is_discarded() ? Json(nullptr) : answer;
}

bool SocketTestServer::WaitForLog(const std::function<bool(const Json&)>& test, double seconds) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        Json log = Log();
        // The log is asked for at least once, even with a limit of 0, and test only sees an
        // object, not the null of a failed command.
        if (log.is_object() && test(log)) return true;
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// log must hold a "log" entry: indexing a const JSON object does not create a missing key.
std::vector<std::string> SocketTestServer::Received(const Json& log) {
    std::vector<std::string> texts;
    for (const auto& entry : log["log"])
        if (entry.value("dir", "") == "in" && entry.contains("text")) texts.push_back(entry["text"].get<std::string>());
    return texts;
}
