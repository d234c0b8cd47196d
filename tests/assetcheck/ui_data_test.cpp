// The text data behind the menus: the 74 missions, the 8 costumes and the about screen's texts,
// read by position the way the game reads them.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PackReader.h"

namespace assetcheck {
namespace {

std::string childText(const tinyxml2::XMLElement* e, int index) {
    const tinyxml2::XMLElement* c = e->FirstChildElement();
    for (int i = 0; c && i < index; ++i) c = c->NextSiblingElement();
    return c && c->GetText() ? c->GetText() : "";
}

class UiData : public ::testing::Test {
protected:
    const tinyxml2::XMLElement* load(const char* rel) {
        const auto text = readFile(packDir() + "/" + rel);
        if (!text) return nullptr;
        if (doc_.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) return nullptr;
        return doc_.RootElement();
    }
    tinyxml2::XMLDocument doc_;
};

// The numbers (and the start item) each mission's goal is stated with; its description must
// name them all.
const std::vector<std::vector<std::string>> kGoalNumbers = {
    {},
    {"100"},
    {"500"},
    {"60"},
    {"3"},
    {"3"},
    {"1"},
    {"1"},
    {"1"},
    {"50"},
    {"1"},
    {"5"},
    {"1"},
    {"5000"},
    {"1000"},
    {"50"},
    {"10"},
    {"50"},
    {"1"},
    {"1"},
    {"30"},
    {"5"},
    {"1500"},
    {"10000"},
    {"2500"},
    {"200"},
    {"3"},
    {"30"},
    {"30"},
    {"3"},
    {"10"},
    {"10"},
    {"2"},
    {"100"},
    {"3"},
    {"20"},
    {"2"},
    {"3"},
    {"3"},
    {"1000", "1100"},
    {"3000"},
    {"20000"},
    {"5000"},
    {"500"},
    {"30"},
    {"5"},
    {"50"},
    {"50"},
    {"120"},
    {"20"},
    {"20"},
    {"200"},
    {"300"},
    {"4"},
    {"2200"},
    {"5"},
    {"1900", "2000"},
    {"200"},
    {"100"},
    {"50"},
    {"500"},
    {"10"},
    {"600", "初级火箭鞋"},
    {"2"},
    {"1600"},
    {"200"},
    {"80"},
    {"2"},
    {"2"},
    {"2"},
    {"20"},
    {"30"},
    {"2"},
    {"1200", "高级火箭鞋"},
    {"3"},
};

TEST_F(UiData, MissionsAreNumberedOneTo74WithGradeAndReward) {
    ASSERT_EQ(kGoalNumbers.size(), 75u);
    const tinyxml2::XMLElement* root = load("Data/mission.xml");
    ASSERT_TRUE(root) << "Data/mission.xml is missing or malformed";
    std::set<int> seen;
    long total = 0;
    for (const auto* m = root->FirstChildElement(); m; m = m->NextSiblingElement()) {
        const tinyxml2::XMLAttribute* first = m->FirstAttribute();
        ASSERT_TRUE(first) << "a mission without its number";
        const int n = std::atoi(first->Value());
        ASSERT_TRUE(n >= 1 && n <= 74) << "mission number " << first->Value();
        EXPECT_TRUE(seen.insert(n).second) << "mission " << n << " appears twice";
        const std::string description = childText(m, 0);
        const int grade = std::atoi(childText(m, 1).c_str());
        const int reward = std::atoi(childText(m, 2).c_str());
        EXPECT_FALSE(description.empty()) << "mission " << n;
        EXPECT_TRUE(grade >= 1 && grade <= 3) << "mission " << n << " grade " << grade;
        // Rewards stay moderate: the shop sells a mission for (reward / 100) * 500 coins.
        EXPECT_TRUE(reward >= 100 && reward <= 800) << "mission " << n << " reward " << reward;
        for (const std::string& number : kGoalNumbers[std::size_t(n)]) {
            EXPECT_NE(description.find(number), std::string::npos)
                << "mission " << n << " \"" << description << "\" does not say " << number;
        }
        total += reward;
    }
    EXPECT_EQ(seen.size(), 74u);
    // One pass through every mission takes a player most of the way up the 25 levels (level 25
    // needs 34800), not past it at once and not only a few levels.
    EXPECT_GT(total, 20000);
    EXPECT_LT(total, 36000);
}

TEST_F(UiData, CostumesHaveATitleAndThreeLines) {
    const tinyxml2::XMLElement* root = load("Data/avatar.xml");
    ASSERT_TRUE(root) << "Data/avatar.xml is missing or malformed";
    // What the texts of the costumes for sale must state: the level that offers them and the
    // price (list order).
    const std::vector<std::vector<std::string>> facts = {{},
                                                         {"5"},
                                                         {"25", "10000"},
                                                         {"10", "10000"},
                                                         {"8", "5000"},
                                                         {"20", "15000"},
                                                         {"15", "12000"},
                                                         {"15", "12000"}};
    int index = 0;
    for (const auto* a = root->FirstChildElement(); a; a = a->NextSiblingElement(), ++index) {
        ASSERT_LT(index, 8) << "more than eight costumes";
        std::string all;
        for (int i = 0; i < 4; ++i) {
            const std::string text = childText(a, i);
            EXPECT_FALSE(text.empty()) << "costume " << index << " text " << i;
            all += text;
        }
        for (const std::string& fact : facts[std::size_t(index)]) {
            EXPECT_NE(all.find(fact), std::string::npos)
                << "costume " << index << " omits " << fact;
        }
    }
    EXPECT_EQ(index, 8);
}

// The about screen shows three labels: one sentence, three lines, two lines.
TEST_F(UiData, AboutTextsAreThreeBlocksOfOneThreeAndTwoLines) {
    const auto text = readFile(packDir() + "/Data/about.txt");
    ASSERT_TRUE(text) << "Data/about.txt is missing";
    std::vector<std::vector<std::string>> blocks(1);
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            ASSERT_FALSE(blocks.back().empty()) << "two empty lines in a row";
            blocks.emplace_back();
        } else {
            blocks.back().push_back(line);
        }
    }
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].size(), 1u);
    EXPECT_EQ(blocks[1].size(), 3u);
    EXPECT_EQ(blocks[2].size(), 2u);
}

}  // namespace
}  // namespace assetcheck
