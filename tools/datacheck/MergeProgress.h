#pragma once

#include <vector>

namespace datacheck {

class ContentSet;

// Counts objects toward a merge target: an object k merges below it counts 3^-k of the target.
class MergeProgress {
  public:
    explicit MergeProgress(int target) : target_(target) {}

    // Merges from one object to reach another by following merge results; -1 when it never does.
    static int Distance(const ContentSet& content, int from, int target);

    void Add(const ContentSet& content, int objectId);
    // True when the objects added can make the target by merging at least once; the target itself
    // does not count.
    bool Reaches() const;
    int Sources() const { return static_cast<int>(distances_.size()); }

  private:
    int target_;
    std::vector<int> distances_;
};

}  // namespace datacheck
