#pragma once

#include "GameTestFixture.h"
#include "Progress/StartItems.h"
#include "eng/KeypadDispatcher.h"
#include "eng/Menu.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"

// A game scene on its title screen with the first-run help already seen, plus touches aimed
// at nodes wherever they are on screen.
class FlowTest : public GameTestFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameTestFixture::SetUp());
        ASSERT_TRUE(eng::FileUtils::instance().isFileExist("ui_main/ui_main_play.png"))
            << "these tests need the built asset pack";
        setKey(KEY_HELP_SHOWN, 1);
    }

    // The screen point at the centre of a node's bounding box.
    static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Rect box = node->boundingBox();
        const eng::Vec2 local(box.getMidX(), box.getMidY());
        return node->getParent() ? node->getParent()->convertToWorldSpace(local) : local;
    }
    void tapNode(const eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Vec2 at = centreOf(node);
        tap(at.x, at.y);
    }
    // What the layer answers to a touch beginning at (x, y).
    bool takes(float x, float y) {
        eng::Touch touch(99, {x, y});
        const bool taken = layer()->onTouchBegan(&touch);
        if (taken) layer()->onTouchEnded(&touch);
        return taken;
    }
    void startRun() {
        ASSERT_NO_FATAL_FAILURE(startGameScene());
        ASSERT_NO_FATAL_FAILURE(tapNode(layer()->playSprite()));
        ASSERT_TRUE(info()->getIsGameStart());
        frames(30);  // the title screen has slid away
    }
    // The close button of a popup: the item of the menu on its background.
    static eng::Node* closeButtonOf(const eng::Node* popup) {
        if (!popup) return nullptr;
        for (eng::Node* child : popup->getChildren())
            if (dynamic_cast<eng::Menu*>(child) && !child->getChildren().empty())
                return child->getChildren().front();
        return nullptr;
    }
    // Drops the running scene so that a loop can start a new one from the title screen.
    void endScene() {
        eng::Director::instance().reset();
        info()->setIsGameStart(false);
    }
    bool onResultScreen() {
        frames(1);
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        return scene && !dynamic_cast<GameScene*>(scene);
    }
};
