#include "engine/net/socket_test_peer.h"

#include <chrono>

SocketTestPeer::SocketTestPeer(int port, const std::vector<std::string>& args) {
    std::vector<std::string> all = {StandInScript("peer.js"), "--port", std::to_string(port)};
    all.insert(all.end(), args.begin(), args.end());
    process_ = std::make_unique<NodeProcess>(all);
}

SocketTestPeer::Json SocketTestPeer::WaitFor(const std::function<bool(const Json&)>& test, double seconds, size_t from) {
    for (size_t i = from; i < lines_.size(); ++i)
        if (test(lines_[i])) return lines_[i];
    auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now()).count());
        std::string text;
        if (left <= 0 || !process_->ReadLine(text, left)) return nullptr;
        Json line = Json::parse(text, nullptr, false);
        if (line.is_discarded()) continue;
        lines_.push_back(line);
        if (test(line)) return line;
    }
}

SocketTestPeer::Json SocketTestPeer::WaitForEvent(const std::string& event, double seconds) {
    return WaitFor([&](const Json& l) { return l.value("event", "") == event; }, seconds);
}

SocketTestPeer::Json SocketTestPeer::WaitForStatus(const std::string& status, double seconds) {
    return WaitFor([&](const Json& l) { return l.value("status", "") == status; }, seconds);
}
