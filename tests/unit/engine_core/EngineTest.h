#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "eng/Scene.h"

// Every engine test starts and ends with a clean director; log lines are kept, not printed.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::instance().reset();
        eng::setLogQuiet(true);
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }

    // A running scene, entered at once.
    eng::Scene* startScene() {
        eng::Scene* scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        return scene;
    }
    static void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop(dt);
    }

    std::vector<std::string> logLines;
};

// Counts calls of its callbacks; the tests hang it in the scene as an ordinary node.
class Probe : public eng::Node {
public:
    static Probe* create() {
        auto* p = new Probe();
        p->init();
        p->autorelease();
        return p;
    }
    void tick(float dt) {
        ++ticks;
        args.push_back(dt);
        if (unscheduleSelf) unschedule(&Probe::tick);
        if (removeSelf) removeFromParent();
    }
    void other(float) { ++others; }
    void call() { ++calls; }
    void callAndStop() {
        ++calls;
        stopAllActions();
    }
    void callAndRemove() {
        ++calls;
        removeFromParent();
    }
    void update(float dt) override {
        ++updates;
        lastDt = dt;
        if (order) order->push_back(this);
    }

    int ticks = 0, others = 0, calls = 0, updates = 0;
    float lastDt = -1.f;
    std::vector<float> args;
    bool unscheduleSelf = false, removeSelf = false;
    std::vector<Probe*>* order = nullptr;
};
