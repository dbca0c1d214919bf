#pragma once
#include <string>

#include <sys/types.h>

// tools/test_http_server.py as a child process for one test; stopped when destroyed.
class TestServer {
public:
    // With a non-empty tlsDir the server makes a certificate there (cert.pem) and speaks HTTPS.
    explicit TestServer(const std::string& tlsDir = "");
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const;

private:
    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = 0;
};
