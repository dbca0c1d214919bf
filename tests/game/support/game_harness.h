#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/host/host.h"
#include "engine/prefs/prefs_store.h"

// The real game started through Host, headless, on a fixed step with a manual clock, an
// in-memory store (or a given store file), a device of the given memory size and a counting device-id source.
struct GameHarness {
    struct Options {
        int memoryMb = 8192;
        uint64_t seed = 7;
        engine::DateTime utcNow{2026, 6, 1, 9, 0, 0, 0};
        std::string language = "en";  // the device's system language
        std::filesystem::path storeFile = {};  // a store file kept across runs instead of memory
    };
    explicit GameHarness(Options options);
    GameHarness() : GameHarness(Options{}) {}
    ~GameHarness();

    // Registers the game and loads its first scene, as the app does.
    void Boot();
    void Frames(int n) { runtime->StepFrames(n, dt); }
    void Seconds(float s) { runtime->StepSeconds(s, dt); }
    // Runs frames until `condition` holds or `maxSeconds` of frames have passed.
    template <class F>
    bool RunUntil(F condition, float maxSeconds = 10) {
        for (int i = 0; i < int(maxSeconds / dt); ++i) {
            if (condition()) return true;
            runtime->Step(dt);
        }
        return condition();
    }

    // For work that waits on the outside world (HTTP): frames with a real pause between them.
    template <class F>
    bool RunUntilReal(F condition, float maxRealSeconds = 10) {
        for (int i = 0; i < int(maxRealSeconds * 1000 / 2); ++i) {
            if (condition()) return true;
            runtime->Step(dt);
            PauseMilliseconds(2);
        }
        return condition();
    }
    static void PauseMilliseconds(int ms);

    // A player's tap: the pointer pressed for one frame at the centre of where the shown UI object
    // is drawn on screen. False, with the reason in tapRefusal, when it is not shown or another
    // drawn control or layer (not its own child) lies on top of its centre.
    bool Tap(std::string_view nameOrPath);
    // The object is shown: drawn by a rendering camera or the overlay, on screen, not fully transparent.
    static bool Shown(std::string_view nameOrPath);
    std::string tapRefusal;

    float dt = 1.0f / 60.0f;
    engine::ManualClock clock;
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Host> host;
    engine::Runtime* runtime;
    engine::PrefsStore& store;

private:
    static std::filesystem::path MakeDataDir();
    std::unique_ptr<engine::Host> MakeHost(const Options& options);
};
