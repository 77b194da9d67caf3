#pragma once

#include "board/merge/MergeBehaviour.h"

// The merge rule of an egg: each level-up hatches a creature rolled from the egg's merge row.
class EggMergeBehaviour : public MergeBehaviour {
  public:
    [[nodiscard]] bool TryGetMergeResultList(int count, std::vector<MergeResult>& listResult) override;
};
