/*
 * Starts a Python script as a child with its standard output on a pipe and reads the port from the
 * first line it prints. The port stays 0 if that line is empty or not a number; the destructor
 * ends the child and then closes the pipe.
 */
#include "test_server.h"

#include <csignal>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

TestServer::TestServer(const std::string& tlsDir) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

    std::string script = std::string(OVERLANE_TOOLS_DIR) + "/test_http_server.py";
    std::vector<std::string> args = {"python3", script};
    if (!tlsDir.empty()) args.insert(args.end(), {"--tls", tlsDir});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // After a failed spawn the value of pid_ is not to be relied on; -1 keeps the destructor from
    // signalling some other process.
    if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // This must precede the read loop, which would otherwise never see end of file from a child
    // that exits silently.
    close(pipeFds[1]);
    output_ = pipeFds[0];

    // First line: the port. End of output before it means the server did not start.
    std::string line;
    char c;
    while (read(output_, &c, 1) == 1 && c != '\n') line += c;
    // The digit check comes first because std::stoi throws on text such as an error message.
    if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) port_ = std::stoi(line);
}

TestServer::~TestServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
}

std::string TestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}
