/*
 * Checks how CSV text becomes rows of typed values keyed by column name.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/tables/LobbyCSVReader.h"

namespace {

TEST(LobbyCSVReaderTest, QuotedCommasNumbersAndSkippedLines) {
    // A lone \r also ends a line, a row with an empty first cell is dropped, and the short last
    // row has no rate entry.
    auto rows = LobbyCSVReader::ReadText("id,name,rate\r\n007,\"a, b\",1.5\n,skipped,1\r3,c\\d");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::get<int>(rows[0].at("id")), 7);
    EXPECT_EQ(std::get<std::string>(rows[0].at("name")), "a, b");
    EXPECT_FLOAT_EQ(std::get<float>(rows[0].at("rate")), 1.5f);
    EXPECT_EQ(std::get<std::string>(rows[1].at("name")), "cd");
    EXPECT_FALSE(rows[1].contains("rate"));
    EXPECT_TRUE(LobbyCSVReader::ReadText("only,a,header").empty());
    EXPECT_TRUE(LobbyCSVReader::ReadText("").empty());
}

}  // namespace
