/*
 * Keeps a child process's JSON output in memory while a test does other work. The reader thread
 * parses each line and appends it to a vector under a mutex, then wakes the waiters; the queries
 * scan that vector from its start under the same mutex. Lines are not removed, so a wait also
 * finds one that came before the call.
 */
#include "engine/net/socket_test_peer.h"

#include <chrono>

namespace {

bool HasEvent(const SocketTestPeer::Json& line, const std::string& event) { return line.value("event", "") == event; }
bool HasStatus(const SocketTestPeer::Json& line, const std::string& status) { return line.value("status", "") == status; }

}  // namespace

SocketTestPeer::SocketTestPeer(int port, const std::vector<std::string>& args) {
    std::vector<std::string> all = {StandInScript("peer.js"), "--port", std::to_string(port)};
    all.insert(all.end(), args.begin(), args.end());
    process_ = std::make_unique<NodeProcess>(all);
    // A process that did not start leaves reader_ without a thread, which the destructor's
    // joinable() check allows for.
    if (process_->started()) reader_ = std::thread([this] { Read(); });
}

SocketTestPeer::~SocketTestPeer() {
    stop_ = true;
    // The join has to finish before the members go away, because the thread uses process_, lock_
    // and lines_.
    if (reader_.joinable()) reader_.join();
}

void SocketTestPeer::Read() {
    std::string text;
    while (!stop_) {
        if (!process_->ReadLine(text, 100)) continue;
        // With exceptions off, text that is not JSON gives a discarded value and is skipped; a
        // throw here would leave the thread's function and end the whole test program.
        Json line = Json::parse(text, nullptr, false);
        if (line.is_discarded()) continue;
        {
            std::lock_guard guard(lock_);
            lines_.push_back(std::move(line));
        }
        added_.notify_all();
    }
}

std::vector<SocketTestPeer::Json> SocketTestPeer::Lines() const {
    std::lock_guard guard(lock_);
    return lines_;
}

SocketTestPeer::Json SocketTestPeer::FirstLocked(const std::function<bool(const Json&)>& test) const {
    for (const Json& line : lines_)
        if (test(line)) return line;
    return nullptr;
}

bool SocketTestPeer::Saw(const std::function<bool(const Json&)>& test) const {
    std::lock_guard guard(lock_);
    return !FirstLocked(test).is_null();
}

bool SocketTestPeer::SawStatus(const std::string& status) const {
    return Saw([&](const Json& l) { return HasStatus(l, status); });
}

bool SocketTestPeer::SawEvent(const std::string& event) const {
    return Saw([&](const Json& l) { return HasEvent(l, event); });
}

std::vector<SocketTestPeer::Json> SocketTestPeer::Events(const std::string& event) const {
    std::lock_guard guard(lock_);
    // A matching line without "data" adds a null, so the size still equals the number of times the
    // event came.
    std::vector<Json> out;
    for (const Json& l : lines_)
        if (HasEvent(l, event)) out.push_back(l.contains("data") ? l["data"] : Json());
    return out;
}

SocketTestPeer::Json SocketTestPeer::WaitFor(const std::function<bool(const Json&)>& test, double seconds) const {
    std::unique_lock guard(lock_);
    Json found;
    // The predicate runs before the first sleep and again after each wake, leaving its latest
    // result in found; on a timeout that is null.
    added_.wait_for(guard, std::chrono::duration<double>(seconds), [&] { return !(found = FirstLocked(test)).is_null(); });
    return found;
}

SocketTestPeer::Json SocketTestPeer::WaitForEvent(const std::string& event, double seconds) const {
    return WaitFor([&](const Json& l) { return HasEvent(l, event); }, seconds);
}
