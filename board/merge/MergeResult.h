#pragma once

// One result of a merge rule.
struct MergeResult {
    static constexpr int TYPE_OBJECT = 1;
    static constexpr int TYPE_CREATURE = 2;

    int type = TYPE_OBJECT;
    int objectID = 0;  // an object id, or a creature id for TYPE_CREATURE
    int param = 0;

    friend bool operator==(const MergeResult&, const MergeResult&) = default;
};
