#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks. Items are run in order of their start time (insertion order on ties);
// a callback fires once, at the first step that reaches its time.
class SequenceCore final : public TweenCore {
  public:
    SequenceCore();

    // Each returns false (and logs) when the item cannot be added.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(duration, tween); }
    bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastInsertAt_, tween); }
    bool AppendInterval(double seconds);
    bool InsertCallback(double at, std::function<void()> callback);

  protected:
    void Startup() override;
    void Render(double time) override;
    void OnKilled() override;

  private:
    struct Item {
        double at = 0.0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    bool CanChange(const char* what) const;

    std::vector<Item> items_;
    double lastInsertAt_ = 0.0;
};

}  // namespace engine
