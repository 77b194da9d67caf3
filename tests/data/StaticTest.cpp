/*
 * Checks cell numbering and bounds on a fixed 35 by 42 board, and pins a few display constants.
 */
#include <gtest/gtest.h>

#include "data/CampEngineConfig.h"
#include "data/GameConst.h"
#include "data/Static.h"

namespace {

TEST(StaticTest, IndexInsideTheBoardOnly) {
    CampEngineConfig::WIDTH = 35;
    CampEngineConfig::HEIGHT = 42;
    struct Row {
        int x;
        int y;
        int index;
    };
    // The index is x + y * 35, so (3, 2) gives 3 + 70 = 73. (35, 0) must give -1, not the 35 that
    // belongs to (0, 1).
    for (const Row& row : {Row{3, 2, 73}, Row{0, 0, 0}, Row{34, 41, 34 + 41 * 35}, Row{-1, 0, -1},
                           Row{35, 0, -1}, Row{0, 42, -1}, Row{0, -1, -1}}) {
        EXPECT_EQ(Static::PositionToIndex(row.x, row.y), row.index) << row.x << "," << row.y;
        EXPECT_EQ(Static::IsInBoundary(Vector2Int(row.x, row.y)), row.index >= 0);
    }
    // WIDTH and HEIGHT are shared statics, so they are put back for later tests.
    CampEngineConfig::ResetToStart();
}

TEST(StaticTest, SkinScaleAndUiSize) {
    EXPECT_EQ(GameConst::OBJECT_SKIN_SCALE, 0.41666669f);
    EXPECT_EQ(Static::uisizedelta.x, 720.0f);
    EXPECT_EQ(Static::uisizedelta.y, 1280.0f);
}

}  // namespace
