// The statistics and mission popups, opened from the settings bar, and the time text.
#include <climits>

#include "EconomyFixture.h"
#include "Progress/GameMission.h"

namespace {

TEST(FormatTime, HoursMinutesSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 3661 is one hour, one minute and one second. The hours grow to three digits up to 999:59:59;
    // from 1000 hours on the text is empty, and negative times count as zero.
    const Case cases[] = {{0, "00:00:00"},       {3661, "01:01:01"},     {359999, "99:59:59"},
                          {360000, "100:00:00"}, {3599999, "999:59:59"}, {3600000, ""},
                          {INT_MAX, ""},         {-5, "00:00:00"},       {INT_MIN, "00:00:00"}};
    for (const Case& c : cases) {
        // The longest text, "999:59:59", needs 10 characters with its terminator.
        char buffer[15];
        // Filled with 'x' so that an empty result must come from formatTime and not from a buffer
        // that happened to start with zero.
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        GameLayer::formatTime(buffer, c.seconds);
        EXPECT_STREQ(buffer, c.text) << c.seconds;
    }
}

class StatsTest : public EconomyFixture {
protected:
    // Slides the settings bar out and presses its button `tag`.
    void pressSettingsButton(int tag) {
        tapNode(layer()->box1Sprite());
        // The bar has to be out before its buttons can be tapped where they end up.
        frames(20);
        // The buttons are grandchildren of the bar, so each child is searched for the tag and the
        // first hit is kept. If there is none, tapNode reports the null.
        eng::Node* item = nullptr;
        for (eng::Node* child : layer()->box2Sprite()->getChildren())
            if (!item) item = child->getChildByTag(tag);
        tapNode(item);
        frames(1);
    }
    std::vector<std::string> levelPictures(eng::Node* backdrop) {
        std::vector<std::string> found;
        for (eng::Node* child : backdrop->getChildren())
            if (pictureOf(child).rfind("ui_rank/level", 0) == 0) found.push_back(pictureOf(child));
        return found;
    }
    // Labels come in the order in which they were added, which lets a test compare names and
    // values as one alternating list.
    std::vector<std::string> labels(eng::Node* backdrop) {
        std::vector<std::string> texts;
        for (eng::Node* child : backdrop->getChildren())
            if (dynamic_cast<eng::Label*>(child)) texts.push_back(labelText(child));
        return texts;
    }
};

TEST_F(StatsTest, StatisticsShowTheSavedFigures) {
    // Each figure differs from the others, so a value shown beside the wrong name is noticed. The
    // coins appear twice, in the header and as the total.
    const std::pair<int, int> saved[] = {{KEY_COIN, 1205},       {KEY_TOTAL_TIME, 3661},
                                         {KEY_BEST_METER, 4321}, {KEY_BEST_COIN, 88},
                                         {KEY_BEST_STOMP, 9},    {KEY_TOTAL_METER, 123456},
                                         {KEY_TOTAL_STOMP, 77},  {KEY_PLAYER_LEVEL, 7}};
    for (auto [k, v] : saved) setKey(k, v);
    startGameScene();
    pressSettingsButton(BUTTON_RANK);
    eng::Node* stats = popup(TAG_RANK_LAYER);
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(layer()->popupOpen());
    EXPECT_EQ(stats->getPosition(), eng::Vec2(480, 320));
    EXPECT_EQ(digitsShown(stats, 888), "1205");
    std::vector<float> xs;
    for (eng::Node* digit : childrenTagged(stats, 888)) {
        xs.push_back(digit->getPositionX());
        EXPECT_FLOAT_EQ(digit->getPositionY(), 399);
    }
    // Four digits, 18 apart, starting at x 678. The list is not sorted, so the child order is
    // checked too.
    EXPECT_EQ(xs, (std::vector<float>{678, 696, 714, 732}));
    EXPECT_EQ(levelPictures(stats),
              (std::vector<std::string>{"ui_rank/level_07.png", "ui_rank/levelChar_07.png"}));
    // Each name and its value, the values in two columns.
    EXPECT_EQ(labels(stats),
              (std::vector<std::string>{"英雄当前等级", "7", "累计游戏时间", "01:01:01",
                                        "单次游戏最长里程", "4321", "单次游戏捡取最多金币", "88",
                                        "单次游戏最高杀人数量", "9", "累计里程总数", "123456",
                                        "累计金币总数", "1205", "累计杀敌总数", "77"}));
}

TEST_F(StatsTest, LevelsOutsideOneToTwentyFiveShowLevelOne) {
    struct Case {
        const char* stored;
        const char* statistics;  // level picture on the statistics screen
        const char* missions;    // and on the mission screen ("" for none)
    };
    const Case cases[] = {{"0", "ui_rank/level_01.png", "ui_rank/level_01.png"},
                          // no level: read as 0, as on a fresh save
                          {"30", "ui_rank/level_01.png", "ui_rank/level_01.png"},
                          {"-2", "ui_rank/level_01.png", "ui_rank/level_01.png"},
                          {"25", "ui_rank/level_25.png", "ui_rank/level_25.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TearDown();
        SetUp();
        startGameScene();
        setKeyText(KEY_PLAYER_LEVEL, c.stored);  // after start-up, which repairs a 0
        pressSettingsButton(BUTTON_RANK);
        ASSERT_FALSE(levelPictures(popup(TAG_RANK_LAYER)).empty());
        EXPECT_EQ(levelPictures(popup(TAG_RANK_LAYER)).front(), c.statistics);
        pressSettingsButton(BUTTON_MISSION);  // under the open popup: takes no touch
        EXPECT_NE(popup(TAG_RANK_LAYER), nullptr);
        EXPECT_EQ(popup(TAG_MISSION_LAYER), nullptr);
        // Closes the statistics but leaves the settings bar out, so the mission button can be
        // tapped next without touching the bar's handle.
        layer()->kickCloesButton();
        ASSERT_TRUE(layer()->box2Open());  // the bar is still out
        for (eng::Node* child : layer()->box2Sprite()->getChildren())
            if (eng::Node* item = child->getChildByTag(BUTTON_MISSION)) tapNode(item);
        frames(1);
        // Collected after the popup has changed, so these pictures belong to the mission screen.
        const auto shown = levelPictures(popup(TAG_MISSION_LAYER));
        EXPECT_EQ(shown.empty() ? "" : shown.front(), std::string(c.missions));
    }
}

TEST_F(StatsTest, TheRunnerWearsTheSavedCostume) {
    struct Case {
        const char* stored;
        bool dressed;
        // Where the costume parts must sit; this can differ from the runner's own place at 210,
        // 340, as for costume 21.
        eng::Vec2 at;
    };
    // 0 means no costume, and the numbers 99 and -1 must look the same as 0.
    const Case cases[] = {{"0", false, {}},
                          {"21", true, {197, 339}},
                          {"18", true, {210, 340}},
                          {"99", false, {}},
                          {"-1", false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TearDown();
        SetUp();
        setKeyText(KEY_AVATAR, c.stored);
        startGameScene();
        pressSettingsButton(BUTTON_RANK);
        eng::Node* stats = popup(TAG_RANK_LAYER);
        int rabbit = 0;
        std::vector<eng::Node*> parts;
        for (eng::Node* child : stats->getChildren()) {
            // The coin digits are sprites as well and would otherwise be sorted in by their
            // z-order.
            if (!dynamic_cast<eng::Sprite*>(child) || child->getTag() == 888) continue;
            // The runner is made of two sprites, at z-orders 2 and 3. Costume parts lie at 1 and
            // 4, behind and in front of it.
            if (child->getZOrder() == 2 || child->getZOrder() == 3) {
                ++rabbit;
                EXPECT_EQ(child->getPosition(), eng::Vec2(210, 340));
                // The sprite must be animated, not just placed.
                EXPECT_GT(child->numberOfRunningActions(), 0u);
            }
            if (child->getZOrder() == 4 || child->getZOrder() == 1) parts.push_back(child);
        }
        EXPECT_EQ(rabbit, 2);
        EXPECT_EQ(!parts.empty(), c.dressed);
        for (eng::Node* part : parts) EXPECT_EQ(part->getPosition(), c.at);
        // Lets the animations run on for a while before the scene is taken down, with unusable
        // costume numbers too.
        frames(30);
    }
}

TEST_F(StatsTest, MissionScreenListsTheActiveMissions) {
    const int kSlots[3] = {5, 30, 52};
    for (int s = 0; s < 3; ++s) setKey(KEY_MISSION_1 + s, kSlots[s]);
    startGameScene();
    pressSettingsButton(BUTTON_MISSION);
    eng::Node* missions = popup(TAG_MISSION_LAYER);
    ASSERT_NE(missions, nullptr);
    GameMission* mission = GameMission::instance();
    const eng::Vec2 textAt[3] = {{280, 333}, {280, 248}, {280, 158}};  // level with the medals
    const eng::Vec2 medalAt[3] = {{106, 333}, {106, 248}, {106, 158}};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        ASSERT_NE(mission->slotElement[s], nullptr);
        EXPECT_EQ(mission->getMissionID(mission->slotElement[s]), kSlots[s]);
        eng::Node* text = nullptr;
        for (eng::Node* child : missions->getChildren())
            if (dynamic_cast<eng::Label*>(child) && child->getPosition() == textAt[s]) text = child;
        EXPECT_EQ(labelText(text), mission->getMissionDescription(mission->slotElement[s]));
        eng::Node* medal = childWithPicture(
            missions, "ui_shop/mission" +
                          std::to_string(mission->getMissionGrade(mission->slotElement[s])) +
                          ".png");
        ASSERT_NE(medal, nullptr);
        bool placed = false;
        // Two missions may share a grade and thus a picture, so the medal found above may belong
        // to another slot. Any child with that picture at this slot's position is accepted.
        for (eng::Node* child : missions->getChildren())
            placed |= pictureOf(child) == pictureOf(medal) && child->getPosition() == medalAt[s];
        EXPECT_TRUE(placed);
    }
}

}  // namespace
