/*
 * Checks how CSVParse splits a line into fields, reads a file into rows and cells, and searches
 * columns for values. Rows and columns count from 0 and the header line is row 0, so a search
 * returns a row index, not the id stored in that row. Input files are written to temporary assets
 * by the test that reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Resource/CSVParse.h"
#include "TempAssets.h"

namespace {

std::vector<std::string> fields(const std::string& line) {
    CSVParse table(",");
    std::vector<std::string> out;
    table.split(out, line);
    return out;
}

TEST(CsvSplit, FollowsTheQuotedFieldRules) {
    // Text after a closing quote joins the same field, so "ab"cd gives abcd. An empty line has no
    // fields, while a lone comma has two empty ones.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a,\"b,c\",d", {"a", "b,c", "d"}},
        {"\"\"\"word\"\"\"", {"\"word\""}},
        {"\"ab\"cd,e", {"abcd", "e"}},
        {"a,b,", {"a", "b", ""}},
        {"a,,b", {"a", "", "b"}},
        {"", {}},
        {" a , b", {" a ", " b"}},
        {"\"open,never closed", {"open,never closed"}},
        {",", {"", ""}},
        {"\"10,0,40,60\"", {"10,0,40,60"}},
    };
    for (const auto& [line, expected] : cases) EXPECT_EQ(fields(line), expected) << line;
}

TEST(CsvFile, ReadsRowsAndCells) {
    TempAssets assets;
    assets.write("Data/t.csv", "id,name,rect\r\n1,coin,\"1,2,3,4\"\r\n\r\n2,abc,\r\n3,,x");
    CSVParse table(",");
    EXPECT_TRUE(table.openFile("Data/t.csv"));
    // Header, coin, the empty line, abc and the last line, which needs no line feed, make five
    // rows.
    ASSERT_EQ(table.getRows(), 5);
    EXPECT_STREQ(table.getData(1, 1), "coin");
    EXPECT_STREQ(table.getData(2, 0), "");  // empty line: a row without fields
    // An empty or missing cell reads as -1, while text that is not a number reads as 0.
    EXPECT_EQ(table.getIntData(2, 0), -1);
    EXPECT_EQ(table.getIntData(3, 1), 0);  // "abc"
    EXPECT_EQ(table.getIntData(3, 2), -1);
    EXPECT_FLOAT_EQ(table.getFloatData(3, 2), -1.f);
    EXPECT_STREQ(table.getData(-1, 0), "");
    EXPECT_STREQ(table.getData(1, 99), "");
    EXPECT_STREQ(table.getData(99, 0), "");

    std::vector<std::string> rect;
    // This overload splits the cell's own text again at the commas, giving four parts.
    table.getData(1, 2, rect);
    EXPECT_EQ(rect, (std::vector<std::string>{"1", "2", "3", "4"}));

    EXPECT_EQ(table.findColsData(1, "coin"), 1);
    EXPECT_EQ(table.findColsIntData(0, 3), 4);
    EXPECT_EQ(table.findColsIntData(1, -1), 2);  // first empty or missing cell
    // Both columns must match: row 3 has 2 in column 0, and its "abc" in column 1 reads as 0.
    EXPECT_EQ(table.findMatchColsIntData(0, 2, 1, 0), 3);
    EXPECT_EQ(table.findMatchColsData(0, "3", 2, "x"), 4);
    EXPECT_EQ(table.findColsData(1, "none"), -1);
    // Row 2 has no fields and row 4 has an empty name. The other names are text, read as 0, and do
    // not match.
    EXPECT_EQ(table.findAllColsIntData(1, -1), (std::vector<int>{2, 4}));
    EXPECT_TRUE(table.findAllColsData(0, "zzz").empty());
}

TEST(CsvFile, LineEndsDoNotChangeTheRows) {
    TempAssets assets;
    assets.write("Data/lf.csv", "a,b\nc,d\n");
    assets.write("Data/crlf.csv", "a,b\r\nc,d\r\n");
    CSVParse lf(","), crlf(",");
    lf.openFile("Data/lf.csv");
    crlf.openFile("Data/crlf.csv");
    ASSERT_EQ(lf.getRows(), 2);  // nothing follows a final line feed
    ASSERT_EQ(crlf.getRows(), 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_STREQ(lf.getData(r, c), crlf.getData(r, c));
}

TEST(CsvFile, NameStemAlwaysGetsCsvAndMissingFilesAreEmpty) {
    TempAssets assets;
    assets.write("Data/actor.csv", "x\n");
    CSVParse byOtherExtension(","), missing(","), escaping(",");
    EXPECT_TRUE(byOtherExtension.openFile("Data/actor.txt"));
    EXPECT_EQ(byOtherExtension.getRows(), 1);
    // Opening reports true even when there is no such file, so only the row count tells a missing
    // table from a loaded one.
    EXPECT_TRUE(missing.openFile("Data/none.csv"));
    EXPECT_EQ(missing.getRows(), 0);
    EXPECT_TRUE(escaping.openFile("../../etc/passwd"));
    EXPECT_EQ(escaping.getRows(), 0);
}

}  // namespace
