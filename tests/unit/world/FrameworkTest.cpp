/*
 * Checks the actor, layer, scene and camera classes by deriving probes from them and watching what
 * the framework does with them. The fixture puts a plain layer into a running scene, and most
 * tests then call updateActors() by hand, so one call stands for one frame. An actor handed to the
 * layer waits for the next such call to join the live list, and a removal is carried out within
 * the call in which it is asked for. The director is shared state, so it is reset before and after
 * each fixture test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Frame/CameraManager.h"
#include "Frame/ModuleActor.h"
#include "Frame/ModuleLayer.h"
#include "Frame/ModuleMap.h"
#include "Frame/ModuleScene.h"
#include "eng/Director.h"
#include "eng/Scene.h"

namespace {

// An actor that records its updates and does what the test asks from inside its update.
class ProbeActor : public ModuleActor {
public:
    // The new actor belongs to the autorelease pool alone, so something has to take a reference
    // before the pool is next drained. The layer pointer is a plain back reference that update()
    // needs for spawning and removal.
    static ProbeActor* create(ModuleLayer* layer) {
        auto* actor = new ProbeActor();
        actor->layer = layer;
        actor->init(0);
        actor->autorelease();
        return actor;
    }
    // Runs inside the layer's actor step, so its addActor() and removeActor() calls reach the
    // layer while it is working through its actors. The spawn flag is cleared first, which gives
    // one new actor per request.
    void update(float) override {
        ++updates;
        if (spawnOnNextUpdate) {
            spawnOnNextUpdate = false;
            spawned = create(layer);
            layer->addChild(spawned);
            layer->addActor(spawned);
        }
        if (removeSelf) layer->removeActor(this);
    }
    void die() override { ++deaths; }

    ModuleLayer* layer = nullptr;
    int updates = 0;
    int deaths = 0;
    bool spawnOnNextUpdate = false;
    bool removeSelf = false;
    ProbeActor* spawned = nullptr;
};

// Records the order of the set-up and per-frame steps.
class OrderLayer : public ModuleLayer {
public:
    // init() runs the set-up steps, so steps already holds their names when the caller gets the
    // layer.
    static OrderLayer* create() {
        auto* layer = new OrderLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Calls the base step as well, because the order test also looks at the map it makes and at
    // the map's parent. The other overrides only record their name.
    void initMap() override {
        steps.push_back("initMap");
        ModuleLayer::initMap();
    }
    void initCamera() override { steps.push_back("initCamera"); }
    void initPlayer() override { steps.push_back("initPlayer"); }
    void initSceneData() override { steps.push_back("initSceneData"); }
    void updateCamera(float) override { steps.push_back("camera"); }
    void updateMap(float) override { steps.push_back("map"); }
    void updateActors(float) override { steps.push_back("actors"); }
    void updateUI(float) override { steps.push_back("ui"); }
    std::vector<std::string> steps;
};

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::instance().reset();
        layer = ModuleLayer::create();
        ASSERT_NE(layer, nullptr);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(layer);
        eng::Director::instance().runWithScene(scene);
        eng::Director::instance().mainLoop(0.f);
    }
    void TearDown() override { eng::Director::instance().reset(); }

    // Joining the scene graph and joining the actor pass are separate calls. The probe's first
    // update comes in the second updateActors() after this, since the first one only admits it.
    ProbeActor* addProbe() {
        ProbeActor* actor = ProbeActor::create(layer);
        layer->addChild(actor);
        layer->addActor(actor);
        return actor;
    }

    ModuleLayer* layer = nullptr;
};

TEST_F(FrameworkTest, SetUpAndFrameStepsRunInTheirFixedOrder) {
    OrderLayer* ordered = OrderLayer::create();
    ASSERT_NE(ordered, nullptr);
    EXPECT_EQ(ordered->steps,
              (std::vector<std::string>{"initSceneData", "initCamera", "initMap", "initPlayer"}));
    EXPECT_NE(ordered->getMap(), nullptr);
    EXPECT_EQ(ordered->getMap()->getParent(), ordered);
    // Drops the set-up names so that the next comparison sees the per-frame steps alone.
    ordered->steps.clear();
    ordered->update(0.1f);
    EXPECT_EQ(ordered->steps, (std::vector<std::string>{"camera", "map", "actors", "ui"}));
}

TEST_F(FrameworkTest, ActorAddedDuringFrameIsFirstUpdatedInTheNextFrame) {
    ProbeActor* first = addProbe();
    layer->updateActors(0.f);  // frame 0: the probe joins the live list
    EXPECT_EQ(first->updates, 0);

    first->spawnOnNextUpdate = true;
    layer->updateActors(0.f);  // frame N: the probe spawns another actor
    ASSERT_NE(first->spawned, nullptr);
    EXPECT_EQ(first->spawned->updates, 0);
    // The new actor is in the live list by the end of the step that spawned it, although that step
    // did not update it. The counts run 0, 1, 2 for the first probe and 0, 1 for the spawned one.
    EXPECT_EQ(layer->actorList.back(), first->spawned);

    layer->updateActors(0.f);  // frame N + 1
    EXPECT_EQ(first->spawned->updates, 1);
    EXPECT_EQ(first->updates, 2);
}

// An actor that asks to go still completes its update. By the end of the same step it has lost its
// parent and its place in the list, and the queue of removals is empty again.
TEST_F(FrameworkTest, SelfRemovalTakesEffectAtTheEndOfTheActorStep) {
    ProbeActor* leaving = addProbe();
    ProbeActor* staying = addProbe();
    layer->updateActors(0.f);
    leaving->retain();  // keep it readable after the layer lets it go
    leaving->removeSelf = true;

    layer->updateActors(0.f);
    EXPECT_EQ(leaving->updates, 1);
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_EQ(layer->actorList, (std::vector<ModuleActor*>{staying}));
    EXPECT_TRUE(layer->deleteList.empty());

    layer->updateActors(0.f);
    EXPECT_EQ(leaving->updates, 1);
    EXPECT_EQ(staying->updates, 2);
    leaving->release();
}

// Both calls feed the same delete list, so the second must find the entry made by the first
// instead of adding another.
TEST_F(FrameworkTest, DeletingTwiceInOneFrameKeepsOneEntryAndRemovesOnce) {
    ProbeActor* actor = addProbe();
    layer->updateActors(0.f);
    layer->addDeleteObject(actor);
    layer->removeActor(actor);
    EXPECT_EQ(layer->deleteList.size(), 1u);
    layer->updateActors(0.f);
    EXPECT_TRUE(layer->actorList.empty());
}

TEST_F(FrameworkTest, StepsOfTheActorsKillNobody) {
    ProbeActor* actor = addProbe();
    // The first step only admits the probe and the other four update it. None of them may call
    // die().
    for (int i = 0; i < 5; ++i) layer->updateActors(0.f);
    EXPECT_EQ(actor->deaths, 0);
}

// No parent holds this actor, so once the pool is drained only the layer's own reference keeps it
// alive. The main loop pass admits it and the next two steps update it, hence 2. After the removal
// the pointer is not read again.
TEST_F(FrameworkTest, RegisteredActorWithoutParentDoesNotDangle) {
    ProbeActor* orphan = ProbeActor::create(layer);  // never added to the scene graph
    layer->addActor(orphan);
    eng::Director::instance().mainLoop(0.f);  // one actor step; the autorelease pool is drained
    layer->updateActors(0.f);
    layer->updateActors(0.f);
    EXPECT_EQ(orphan->updates, 2);
    layer->removeActor(orphan);
    layer->updateActors(0.f);
    EXPECT_TRUE(layer->actorList.empty());
}

TEST_F(FrameworkTest, ModuleSceneHoldsAPlainLayer) {
    ModuleScene* scene = ModuleScene::scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<ModuleLayer*>(scene->getChildren().front()), nullptr);
}

// The fraction is dropped at each step and not carried over: 301 * 0.1 is 30.1, which gives 30
// from 0 and then 60 from 30. A negative speed moves back, so 100 - 5 is 95.
TEST(CameraTest, AdvancesBySpeedAndTruncatesToWholePixels) {
    struct Case {
        int speed;
        float dt;
        float fromX;
        float expectedX;
    } cases[] = {{300, 0.5f, 10.f, 160.f},
                 {301, 0.1f, 0.f, 30.f},
                 {301, 0.1f, 30.f, 60.f},
                 {-50, 0.1f, 100.f, 95.f},
                 {0, 1.f, 7.f, 7.f}};
    CameraManager* camera = CameraManager::instance();
    for (const Case& c : cases) {
        // Places the camera at the start of the case; the zero time step keeps the speed left by
        // the previous case out of it.
        camera->update(0.f, static_cast<int>(c.fromX), 0);
        camera->setSpeedX(c.speed);
        camera->update(c.dt);
        EXPECT_EQ(camera->getPosition().x, c.expectedX) << c.speed << " " << c.dt;
        EXPECT_EQ(camera->getPosition().y, 0.f);
        EXPECT_EQ(camera->getSpeedX(), c.speed);
    }
    camera->update(1.f, 123, 45);
    EXPECT_EQ(camera->getPosition(), eng::Vec2(123.f, 45.f));
    // The camera is a single shared instance, so its position would otherwise carry over into
    // later tests.
    camera->restore();
    EXPECT_EQ(camera->getPosition(), eng::Vec2(0.f, 0.f));
}

}  // namespace
