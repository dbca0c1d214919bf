#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/types.h>

// tools/socket_server/server.js as a child process for one test, driven by JSON lines on its
// standard input; stopped when destroyed.
class SocketTestServer {
public:
    using Json = nlohmann::ordered_json;
    struct Options {
        std::string tlsDir;   // non-empty: wss, with the test CA written there as ca.pem
        std::string tlsName;  // the only name in the certificate (default localhost and 127.0.0.1)
    };
    SocketTestServer() : SocketTestServer(Options{}) {}
    explicit SocketTestServer(const Options& options);
    ~SocketTestServer();
    SocketTestServer(const SocketTestServer&) = delete;
    SocketTestServer& operator=(const SocketTestServer&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    // The game's socket address on this server.
    std::string Url() const;
    // The base of its HTTP API, ending in "/".
    std::string HttpBase() const;
    // Scripts the answers of one HTTP path ("/check_qv_id"); none returns it to its default.
    void Answer(const std::string& path, const Json& answers);

    // One command and its answer; null when the server did not answer within 10 s.
    Json Command(const Json& command);
    Json Log() { return Command({{"cmd", "log"}}); }
    // Asks for the log until `test` holds for it, for at most `seconds`.
    bool WaitForLog(const std::function<bool(const Json& log)>& test, double seconds = 10);

    // Starts `args` with pipes to its standard input and from its standard output; -1 on failure.
    static pid_t SpawnWithPipes(std::vector<std::string> args, int& toChild, int& fromChild);

    // The texts the server received from its clients, in order.
    static std::vector<std::string> Received(const Json& log);

private:
    bool ReadLine(std::string& line, int timeoutMs);

    bool tls_ = false;
    pid_t pid_ = -1;
    int toServer_ = -1;
    int fromServer_ = -1;
    int port_ = 0;
    std::string pending_;
};
