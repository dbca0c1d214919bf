/*
 * Runs node as a child process and exchanges text lines with it over two pipes. The constructor
 * leaves pid_ at -1 if nothing was started, and reads and writes fail at once while their pipe is
 * missing. ReadLine keeps bytes beyond the first newline in pending_ for the next call. The
 * destructor closes the child's input, stops it and waits for its end.
 */
#include "engine/net/node_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::string StandInScript(const std::string& name) { return std::string(OVERLANE_TOOLS_DIR) + "/socket_server/" + name; }

NodeProcess::NodeProcess(const std::vector<std::string>& args) {
    // Said once per test instead of node's "Cannot find module 'ws'".
    if (!std::filesystem::exists(std::string(OVERLANE_TOOLS_DIR) + "/socket_server/node_modules/ws")) {
        ADD_FAILURE() << "the stand-in server's npm packages are missing: run scripts/setup.sh";
        return;
    }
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
    // The copies made above stay open. If the child also kept in[1], its own input could never
    // reach end of file.
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> all = {"node"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of "all", which must stay unchanged until the spawn
    // call returns.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends; holding out[1] would hide the end of the output when
    // the child exits.
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
}

NodeProcess::~NodeProcess() {
    if (toChild_ >= 0) close(toChild_);
    // The check matters because kill with -1 would signal every process this user may signal.
    // waitpid then clears the finished child from the process table.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (fromChild_ >= 0) close(fromChild_);
}

bool NodeProcess::WriteLine(const std::string& line) {
    if (toChild_ < 0) return false;
    std::string text = line + "\n";
    size_t done = 0;
    // write may take only part of the text, so each turn continues after the bytes already sent.
    while (done < text.size()) {
        ssize_t n = write(toChild_, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

bool NodeProcess::ReadLine(std::string& line, int timeoutMs) {
    if (fromChild_ < 0) return false;
    // A fixed end time keeps output that trickles in without a newline from extending the wait.
    auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Buffered text is searched before the clock is checked. After reading "a\nb\nc", two
        // calls return a and b without touching the pipe, while c waits for its newline.
        size_t newline = pending_.find('\n');
        if (newline != std::string::npos) {
            line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return true;
        }
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now()).count());
        if (left <= 0) return false;
        pollfd p{fromChild_, POLLIN, 0};
        if (poll(&p, 1, left) <= 0) return false;
        char buffer[65536];
        ssize_t n = read(fromChild_, buffer, sizeof buffer);
        if (n <= 0) return false;
        pending_.append(buffer, size_t(n));
    }
}
