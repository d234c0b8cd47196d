/*
 * Checks what building the result screen does with a finished run: it banks counters, judges and
 * replaces missions, stores totals and records, and lays out the figures. Each test sets stored
 * keys and run values first and then calls build(), because the work happens while the layer is
 * created and nothing has to be tapped. The results are read back from the keys and from the
 * layer's child nodes. Building again repeats the whole settlement, so tests that build more than
 * once set up or reset the run in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "Model/RunCounters.h"
#include "Progress/GameMission.h"
#include "Progress/ResultLayer.h"
#include "TestPack.h"
#include "eng/Label.h"

namespace {

const eng::Vec2 P(480.f, 320.f);

// The result screen built over a pack of known missions and pictures, its layer kept alive
// by the test.
class ResultTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        pack = std::make_unique<TestPack>();
        pack->missions();
        // The four common numerals 0, 1, 3 and 5 are the digits of 1530, the coin balance whose
        // digit nodes are counted in CoinBalanceIncludesTheLevelReward.
        pack->pictures({"ui_result/result.png", "ui_result/new_record.png",
                        "ui_main/ui_common_num_0.png", "ui_main/ui_common_num_1.png",
                        "ui_main/ui_common_num_3.png", "ui_main/ui_common_num_5.png"});
        for (int d = 0; d <= 9; ++d) pack->picture("ui_result/" + std::to_string(d) + ".png");
        GameMission::instance()->clearArming();
    }
    void TearDown() override {
        // The layer is released while the pack and the base fixture still stand, and the pointer
        // is cleared so that nothing releases it twice.
        if (result) result->release();
        result = nullptr;
        pack.reset();
        GameTestFixture::TearDown();
    }
    // Only stores the numbers. Selecting the missions and arming their counters is left to the
    // creation of the result layer.
    void slots(int a, int b, int c) {
        setKey(KEY_MISSION_1, a);
        setKey(KEY_MISSION_2, b);
        setKey(KEY_MISSION_3, c);
    }
    // Drops the layer of an earlier call, then retains the new one so that it outlives create()
    // without a parent. A failed creation gives null, which the tests assert against before they
    // look at children.
    ResultLayer* build() {
        if (result) result->release();
        result = ResultLayer::create();
        if (result) result->retain();
        return result;
    }
    eng::Node* panel() {
        for (eng::Node* child : result->getChildren())
            if (showsPicture(child, "ui_result/result.png")) return child;
        return nullptr;
    }
    // Collects texts in child order, which the tests compare with slots 1 to 3.
    std::vector<std::string> labels() {
        std::vector<std::string> texts;
        for (eng::Node* child : result->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child)) texts.push_back(label->getString());
        return texts;
    }
    // Digit pictures "ui_result/<d>.png" on the panel left of x = P.x + 250 (the distance).
    std::vector<std::pair<int, eng::Vec2>> distanceDigits() {
        std::vector<std::pair<int, eng::Vec2>> digits;
        // The panel shows other figures with the same digit pictures, so the x limit separates
        // them. The longest distance tested has its last digit at offset 35 + 3 x 45 = 170, well
        // short of 250.
        for (eng::Node* child : panel()->getChildren())
            for (int d = 0; d <= 9; ++d)
                if (showsPicture(child, "ui_result/" + std::to_string(d) + ".png") &&
                    child->getPositionX() < P.x + 250.f)
                    digits.push_back({d, child->getPosition()});
        return digits;
    }
    // Null means that no new record was stamped, which is an expected result and not an error.
    eng::Node* stamp() {
        for (eng::Node* child : result->getChildren())
            if (showsPicture(child, "ui_result/new_record.png")) return child;
        return nullptr;
    }

    std::unique_ptr<TestPack> pack;
    ResultLayer* result = nullptr;
};

TEST_F(ResultTest, BanksArmedCountersOnlyAndClearsTheArming) {
    slots(1, 13, 16);  // keys 20, 30 and 31 are armed
    setKey(KEY_STAT_COIN, 10);
    setKey(KEY_STAT_METER, 100);
    setKey(KEY_STAT_STOMP, 4);
    runCounters()[Counter::Coin] = 30;
    // The fraction is dropped before banking: 100 + 123 gives 223.
    info()->meter = 123.9f;
    runCounters()[Counter::Stomp] = 5;
    ASSERT_NE(build(), nullptr);
    // The build itself counts the run, which is why the run statistic below goes from nothing to
    // 1.
    EXPECT_EQ(runCounters()[Counter::Run], 1);
    EXPECT_EQ(key(KEY_STAT_COIN), 40);
    EXPECT_EQ(key(KEY_STAT_METER), 223);
    EXPECT_EQ(key(KEY_STAT_RUN), 1);
    EXPECT_EQ(key(KEY_STAT_STOMP), 4);  // not armed
    // Banking ends with the arming cleared, so a counter is not still armed for a mission that may
    // just have been replaced.
    for (bool armed : GameMission::instance()->counterArmed) EXPECT_FALSE(armed);
}

TEST_F(ResultTest, BanksEachPurchaseOnce) {
    slots(45, 4, 5);  // key 23 armed, target 5: stays incomplete
    runCounters()[Counter::ItemsBought] = 2;
    runCounters()[Counter::UpgradesBought] = 3;  // key 24 is not armed: kept for a later bank
    ASSERT_NE(build(), nullptr);
    EXPECT_EQ(key(KEY_STAT_ITEMS_BOUGHT), 2);
    // Banking empties the purchase counter. Otherwise the second build below would add the same 2
    // again and store 4.
    EXPECT_EQ(runCounters()[Counter::ItemsBought], 0);
    EXPECT_EQ(runCounters()[Counter::UpgradesBought], 3);

    info()->reset();
    ASSERT_NE(build(), nullptr);  // no purchase since
    EXPECT_EQ(key(KEY_STAT_ITEMS_BOUGHT), 2);
    runCounters()[Counter::ItemsBought] = 1;
    ASSERT_NE(build(), nullptr);
    EXPECT_EQ(key(KEY_STAT_ITEMS_BOUGHT), 3);
    EXPECT_EQ(key(KEY_STAT_UPGRADES_BOUGHT), 0);
}

TEST_F(ResultTest, ReplacesCompletedMissionsAndShowsTheirStatus) {
    // All three complete at once with 600 m and 100 coins, so the slots take 61, 62 and 63 in
    // order and the next number moves to 64.
    slots(57, 58, 60);  // per run: 200 m, 100 coins, 500 m
    setKey(KEY_NEXT_MISSION, 61);
    info()->meter = 600.f;
    runCounters()[Counter::Coin] = 100;
    ASSERT_NE(build(), nullptr);
    EXPECT_EQ(key(KEY_MISSION_1), 61);
    EXPECT_EQ(key(KEY_MISSION_2), 62);
    EXPECT_EQ(key(KEY_MISSION_3), 63);
    EXPECT_EQ(key(KEY_NEXT_MISSION), 64);
    // The labels still name the missions that were judged, not the ones that have just taken their
    // slots.
    EXPECT_EQ(labels(), (std::vector<std::string>{"Mission 57(完成)", "Mission 58(完成)",
                                                  "Mission 60(完成)"}));

    slots(1, 52, 39);
    setKey(KEY_STAT_COIN, 7);
    info()->reset();
    runCounters()[Counter::Coin] = 30;
    info()->meter = 1101.f;
    ASSERT_NE(build(), nullptr);
    // The run's 30 coins are banked before judging, so mission 1 shows 7 + 30 = 37. Mission 52
    // counts this run alone and shows 30.
    EXPECT_EQ(labels(), (std::vector<std::string>{"Mission 1(37/100)", "Mission 52(30/300)",
                                                  "Mission 39(1101/1000-1100)"}));
    EXPECT_EQ(key(KEY_MISSION_1), 1);
}

TEST_F(ResultTest, RecordsNeedAStrictlyBetterRunAndTheStampSoundNeedsSound) {
    struct Case {
        int best;
        float meter;
        bool sound;
        bool stamped;
    };
    // 100.5 m counts as 100 and only ties the record, while 101 beats it. With sound off the
    // record is still stored and stamped, and just the effect is left out.
    const Case cases[] = {
        {100, 100.5f, true, false}, {100, 101.f, true, true}, {100, 101.f, false, true}};
    for (const Case& c : cases) {
        setKey(KEY_BEST_METER, c.best);
        MusicManager::instance()->soundOn = c.sound;
        audio().clearCalls();
        info()->reset();
        info()->meter = c.meter;
        ASSERT_NE(build(), nullptr);
        EXPECT_EQ(stamp() != nullptr, c.stamped) << c.meter;
        EXPECT_EQ(key(KEY_BEST_METER), c.stamped ? static_cast<int>(c.meter) : c.best);
        int stampSounds = 0;
        // Each comparison adds 0 or 1, so other effects played during the build do not disturb the
        // count.
        for (const auto& call : audio().calls())
            stampSounds +=
                call.op == "playEffect" && call.path.find("sound_stamp") != std::string::npos;
        EXPECT_EQ(stampSounds, c.stamped && c.sound ? 1 : 0) << c.meter << " sound " << c.sound;
    }
}

TEST_F(ResultTest, StoresStatisticsAndBestValues) {
    // With no completion there is no level reward, so the balance is just 500 + 30.
    slots(4, 5, 11);  // nothing completes, nothing is armed
    setKey(KEY_COIN, 500);
    setKey(KEY_TOTAL_METER, 1000);
    setKey(KEY_TOTAL_STOMP, 7);
    setKey(KEY_TOTAL_TICKET, 2);
    setKey(KEY_TOTAL_TIME, 60);
    setKey(KEY_BEST_COIN, 30);
    setKey(KEY_BEST_STOMP, 3);
    runCounters()[Counter::Coin] = 30;
    info()->meter = 77.7f;
    runCounters()[Counter::Stomp] = 4;
    runCounters()[Counter::Ticket] = 1;
    info()->secondsPlayed = 12.9f;
    ASSERT_NE(build(), nullptr);
    EXPECT_EQ(key(KEY_COIN), 530);
    EXPECT_EQ(key(KEY_TOTAL_METER), 1077);
    EXPECT_EQ(key(KEY_TOTAL_STOMP), 11);
    EXPECT_EQ(key(KEY_TOTAL_TICKET), 3);
    // Seconds lose their fraction as well: 60 + 12 gives 72.
    EXPECT_EQ(key(KEY_TOTAL_TIME), 72);
    EXPECT_EQ(key(KEY_BEST_COIN), 30);  // equal is no record
    EXPECT_EQ(key(KEY_BEST_STOMP), 4);
}

TEST_F(ResultTest, CoinBalanceIncludesTheLevelReward) {
    pack->write("Data/mission.xml",
                "<m><x n=\"1\"><t>Coins</t><g>1</g><e>10</e></x><x n=\"4\"><t/><g>1</g><e>0</e></x>"
                "<x n=\"5\"><t/><g>1</g><e>0</e></x></m>");
    GameMission::instance()->reload();
    slots(1, 4, 5);
    setKey(KEY_COIN, 500);
    setKey(KEY_STAT_COIN, 80);
    setKey(KEY_PLAYER_EXP, 290);
    runCounters()[Counter::Coin] = 30;  // key 20 reaches 110: mission 1 pays 10 experience, level 2
    ASSERT_NE(build(), nullptr);
    // 500 held, 30 from the run and 1000 for reaching level 2. Storing a balance worked out before
    // the missions are judged would lose the reward.
    EXPECT_EQ(key(KEY_COIN), 1530);
    EXPECT_EQ(key(KEY_STAT_COIN), 0);
    int balanceDigits = 0;
    for (eng::Node* child : panel()->getChildren()) balanceDigits += child->getTag() == 888;
    // Digit nodes carry tag 888. Four of them fit 1530, whereas a balance shown without the
    // reward, 530, would have three.
    EXPECT_EQ(balanceDigits, 4);
    EXPECT_EQ(labels().front(), "Coins(完成)");
}

TEST_F(ResultTest, DistanceDigitsClimbFromAStartThatDependsOnTheirCount) {
    struct Case {
        float meter;
        std::vector<int> digits;
        eng::Vec2 first;
    };
    // More digits start further left and lower, which keeps the climbing row in its place on the
    // panel.
    const Case cases[] = {{7.f, {7}, {130.f, 85.f}},
                          {45.f, {4, 5}, {100.f, 85.f}},
                          {123.f, {1, 2, 3}, {70.f, 78.f}},
                          {1234.9f, {1, 2, 3, 4}, {35.f, 70.f}}};
    for (const Case& c : cases) {
        info()->reset();
        info()->meter = c.meter;
        ASSERT_NE(build(), nullptr);
        const auto shown = distanceDigits();
        ASSERT_EQ(shown.size(), c.digits.size()) << c.meter;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].first, c.digits[i]) << c.meter;
            // Each digit stands 45 to the right of and 8 above the one before. For 123 the last
            // digit is at (480 + 70 + 90, 320 + 78 + 16) = (640, 414).
            const eng::Vec2 expected =
                P + c.first + eng::Vec2(45.f * static_cast<float>(i), 8.f * static_cast<float>(i));
            EXPECT_EQ(shown[i].second, expected) << c.meter << " digit " << i;
        }
    }
}

}  // namespace
