#pragma once
#include <memory>
#include <vector>

namespace engine {

class Tweener;

// The running tweens of a runtime, advanced each frame in the order they were made.
// Tweens made during the update first move in the next one. Per runtime.
class TweenWorld {
public:
    TweenWorld();
    static TweenWorld& Get();

    void Add(std::shared_ptr<Tweener> tweener);
    // Kills (or completes) every tween that animates `target`, sequences holding one included.
    void Kill(const void* target, bool complete);
    void KillById(int id, bool complete);
    void KillAll(bool complete);
    bool IsTweening(const void* target) const;
    // Kills the started tweens that write what `starting` writes on the same target.
    void ReplaceConflicts(const Tweener& starting);

    // A step of the frame.
    void Update();

private:
    template <class Match>
    void KillMatching(Match match, bool complete);

    std::vector<std::shared_ptr<Tweener>> tweeners_;
};

}  // namespace engine
