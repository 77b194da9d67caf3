#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;

// A handle to a sequence: tweens and callbacks placed on one timeline. Items are added before it first runs.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceCore>& core);

    // At the end of the timeline (after the tween's own delay).
    Sequence& Append(const Tween& tween);
    // At the start of the item added last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atPosition, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

  private:
    std::weak_ptr<SequenceCore> sequence_;
};

}  // namespace engine
