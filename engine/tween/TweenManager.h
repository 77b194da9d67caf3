#pragma once

#include <memory>
#include <vector>

namespace engine {

class TweenCore;
class World;

// Runs every free-standing tween once per frame, in creation order. Tweens made during a pass wait for the
// next pass; killed and finished tweens are swept after the pass.
class TweenManager {
  public:
    // The manager the tween shortcuts use; the world steps it at the tween stage of each frame.
    static TweenManager& Instance();

    // Steps the shared manager at the world's tween stage with the frame's scaled and unscaled times;
    // returns the stage callback's token.
    static int AttachTo(World& world);

    void Add(const std::shared_ptr<TweenCore>& tween);
    // Scaled and unscaled frame times in seconds; tweens that ignore the time scale take the unscaled one.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Kills every live tween bound to the target; returns how many.
    int Kill(const void* targetKey, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const void* targetKey) const;
    // Forgets every tween without running any callback (between tests, or when the world shuts down).
    void Clear();
    int ActiveCount() const;

  private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_;
    bool updating_ = false;
};

}  // namespace engine
