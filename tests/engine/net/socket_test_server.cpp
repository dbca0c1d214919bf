#include "engine/net/socket_test_server.h"

#include <chrono>
#include <thread>
#include <vector>

SocketTestServer::SocketTestServer(const Options& options) : tls_(!options.tlsDir.empty()) {
    std::vector<std::string> args = {StandInScript("server.js")};
    if (tls_) args.insert(args.end(), {"--tls", options.tlsDir});
    if (!options.tlsName.empty()) args.insert(args.end(), {"--tls-name", options.tlsName});
    process_ = std::make_unique<NodeProcess>(args);
    std::string line;
    if (process_->started() && process_->ReadLine(line, 20000)) {
        Json first = Json::parse(line, nullptr, false);
        if (first.is_object() && first["port"].is_number_integer()) port_ = first["port"].get<int>();
    }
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

SocketTestServer::Json SocketTestServer::Command(const Json& command) {
    std::string line;
    if (!process_->WriteLine(command.dump()) || !process_->ReadLine(line, 10000)) return nullptr;
    Json answer = Json::parse(line, nullptr, false);
    return answer.is_discarded() ? Json(nullptr) : answer;
}

bool SocketTestServer::WaitForLog(const std::function<bool(const Json&)>& test, double seconds) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        Json log = Log();
        if (log.is_object() && test(log)) return true;
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<std::string> SocketTestServer::Received(const Json& log) {
    std::vector<std::string> texts;
    for (const auto& entry : log["log"])
        if (entry.value("dir", "") == "in" && entry.contains("text")) texts.push_back(entry["text"].get<std::string>());
    return texts;
}
