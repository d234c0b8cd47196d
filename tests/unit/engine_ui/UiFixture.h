#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "eng/Engine.h"

namespace ui_test {

// Keeps what the widgets hand to the renderer, and measures text with a simple rule so that
// label sizes can be checked: every byte is half the font size wide, a line 1.25 sizes high.
class RecordingRenderer : public eng::Renderer {
public:
    void beginFrame() override {
        quads.clear();
        texts.clear();
        clips.clear();
    }
    void drawQuad(const eng::QuadCommand& quad) override { quads.push_back(quad); }
    void drawText(const eng::TextCommand& text) override {
        texts.push_back(text);
        textStrings.push_back(*text.text);
    }
    void pushClip(const eng::Rect& r) override {
        clips.push_back(r);
        ++depth;
    }
    void popClip() override { --depth; }
    void endFrame() override {}
    eng::Size measureText(const std::string& text, const std::string&, float size) override {
        return {static_cast<float>(text.size()) * size * 0.5f, size * 1.25f};
    }

    std::vector<eng::QuadCommand> quads;
    std::vector<eng::TextCommand> texts;
    std::vector<std::string> textStrings;
    std::vector<eng::Rect> clips;
    int depth = 0;
};

// A running scene with a recording renderer, an asset root of generated pictures and a clean
// engine before and after every test.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::instance().reset();
        eng::Director::instance().setRenderer(&renderer);
        root = std::filesystem::temp_directory_path() /
               ("rabbitrun_ui_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root);
        eng::FileUtils::instance().setAssetRoot(root.string());
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        runFrame();
    }

    void TearDown() override {
        eng::Director::instance().reset();
        eng::Director::instance().setRenderer(nullptr);
        eng::TextureCache::instance().removeAllTextures();
        eng::SpriteFrameCache::instance().removeAll();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void runFrame() { eng::Director::instance().mainLoop(1.f / 60.f); }

    // A plain picture file of w x h pixels under the asset root.
    std::string picture(const std::string& name, int w, int h) {
        eng::Image image;
        image.width = w;
        image.height = h;
        image.rgba.assign(static_cast<std::size_t>(w * h * 4), 200);
        const auto path = root / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(image.savePng(path.string()));
        return name;
    }

    // A texture built in memory (never read from disk).
    static eng::Texture2D* memoryTexture(int w, int h) {
        eng::Image image;
        image.width = w;
        image.height = h;
        image.rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
        return eng::Texture2D::create(std::move(image),
                                      "memory://" + std::to_string(w) + "x" + std::to_string(h));
    }

    eng::TouchDispatcher& touches() { return eng::Director::instance().getTouchDispatcher(); }
    void tap(const eng::Vec2& at, int id = 1) {
        touches().touchBegan(id, at);
        touches().touchEnded(id, at);
    }

    RecordingRenderer renderer;
    std::filesystem::path root;
    eng::Scene* scene = nullptr;
};

// Swallows every touch it is offered, like the game layer while a popup is open.
class GreedyLayer : public eng::Layer {
public:
    static GreedyLayer* create() {
        auto* layer = new GreedyLayer();
        layer->init();
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(eng::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

}  // namespace ui_test
