#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "Progress/GameMission.h"
#include "Progress/ResultLayer.h"
#include "eng/Label.h"

// The result screen over the real asset pack, built as the game builds it after a run: the
// run's values in GameInfo, the missions in their slot keys.
class ResultFixture : public GameTestFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameTestFixture::SetUp());
        ASSERT_TRUE(eng::FileUtils::instance().isFileExist("Data/mission.xml"))
            << "these tests need the built asset pack";
        GameMission::instance()->clearArming();
    }
    void TearDown() override {
        if (result_) result_->release();
        result_ = nullptr;
        GameTestFixture::TearDown();
    }

    void slots(int a, int b, int c) {
        setKey(KEY_MISSION_1, a);
        setKey(KEY_MISSION_2, b);
        setKey(KEY_MISSION_3, c);
    }
    // The finished run's result screen; kept alive by the fixture until the next one.
    ResultLayer* finishRun() {
        if (result_) result_->release();
        result_ = ResultLayer::create();
        if (result_) result_->retain();
        return result_;
    }
    ResultLayer* result() { return result_; }
    // The three mission texts, slot 1 first.
    std::vector<std::string> missionTexts() {
        std::vector<std::string> texts;
        if (!result_) return texts;
        for (eng::Node* child : result_->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child)) texts.push_back(label->getString());
        return texts;
    }

private:
    ResultLayer* result_ = nullptr;
};
