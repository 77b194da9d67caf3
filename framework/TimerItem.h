#pragma once

// One countdown of the timer service.
class TimerItem {
  public:
    int id = -1;  // -1 while the record waits in the pool
    float remainSeconds = 0.0f;

    void Decrease(float nDiff_) { remainSeconds -= nDiff_; }
    bool IsComplete() const { return remainSeconds <= 0.0f; }

    template <class Archive>
    void serialize(Archive& archive) {
        archive(id, remainSeconds);
    }
};
