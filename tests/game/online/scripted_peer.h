#pragma once
// tools/socket_server/peer.js as a child process: one more player in the stand-in's rooms,
// whose printed lines (events received, its own steps) are gathered as they come.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/support/game_harness.h"

class NodeProcess;

class ScriptedPeer {
public:
    using Json = nlohmann::ordered_json;
    ScriptedPeer(int port, const std::vector<std::string>& options);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    // A JSON line on its standard input ({"cmd":"leave"}, ...).
    void Send(const Json& command);
    // The lines so far.
    std::vector<Json> Lines() const;
    bool Saw(const std::function<bool(const Json&)>& line) const;
    bool SawStatus(const std::string& status) const;
    bool SawEvent(const std::string& event) const;
    // The payloads of the events it received as `event`.
    std::vector<Json> Events(const std::string& event) const;

private:
    void Read();

    std::unique_ptr<NodeProcess> process_;
    std::atomic<bool> stop_{false};
    mutable std::mutex lock_;
    std::vector<Json> lines_;
    std::thread reader_;
};

// Racing the peer: it races in real time, the game on its fixed step.

// The multiplayer result screen's rematch, pressed once the race is over.
inline constexpr const char* kResultRematch =
    "GameOver_FX_Canvas/CareerRace_GameOver/CareerRace_GameOver_Panel/Replay_Button";
// Frames as fast as they run until `done`: a race is long in game time, and the server and the
// peer only wait on the game's reports.
template <class F>
bool RaceAgainstThePeer(GameHarness& h, F done, float maxRealSeconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<float>(maxRealSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        h.Frames(4);
        GameHarness::PauseMilliseconds(1);
    }
    return true;
}

// A whole sprint is raced in real time against the peer process, faster than the sanitizer
// builds can step the game; those builds keep the cases that end before the sprint.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SKIP_A_WHOLE_SPRINT_IN_SLOW_BUILDS() GTEST_SKIP() << "a whole sprint in real time outlasts its limit in the sanitizer builds"
#else
#define SKIP_A_WHOLE_SPRINT_IN_SLOW_BUILDS() (void)0
#endif
