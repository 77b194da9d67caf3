#pragma once

#include <vector>

#include "board/merge/MergeResult.h"
#include "board/objects/ObjectBehaviour.h"

struct ObjectSpec;

// The merge rule of a board object: how many next-level and same-level objects a merge of `count` alike
// objects gives, plus bonus objects rolled from the design row.
class MergeBehaviour : public ObjectBehaviour {
  public:
    // Registers this rule and the egg rule as the host's merge behaviour kinds.
    static void Register();

    static void CalcMergeResultObjectCount(int count, int& countLvUp, int& countLvStay);

    // False only when the results cannot be made; the list is then empty and nothing may be merged.
    [[nodiscard]] virtual bool TryGetMergeResultList(int count, std::vector<MergeResult>& listResult);

  protected:
    // Empties the list and splits count into level-ups and stays for the host, logged under tag; the host's
    // spec, none without a host.
    const ObjectSpec* StartResultList(int count, const char* tag, int& lvUp, int& lvStay,
                                      std::vector<MergeResult>& listResult);
    // The bonus results of the host's design row, appended to the list.
    static void AddBonusResults(const ObjectSpec& spec, int count, std::vector<MergeResult>& listResult);
};
