/*
 * Checks the services that surround the scene: logging, message boxes, the clock, the mapping from
 * device to design coordinates, notifications and the application object. Several of them are
 * shared by the whole process, so the tests that swap in a handler or a fake clock put the default
 * back before they end. Refused input is recognised by the log lines that the fixture collects.
 */
#include <string>

#include "EngineTest.h"
#include "eng/Application.h"
#include "eng/Clock.h"
#include "eng/MessageBox.h"
#include "eng/NotificationCenter.h"
#include "eng/View.h"

using namespace eng;

namespace {

using ServicesTest = EngineTest;

TEST_F(ServicesTest, LogFormatsLinesForTheSink) {
    log("level is %d", 7);
    log("%s", std::string(3000, 'x').c_str());
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[0], "level is 7");
    EXPECT_EQ(logLines[1].size(), 3000u) << "long lines are not cut";
}

TEST_F(ServicesTest, MessageBoxLogsAndReachesTheHandler) {
    std::string seen;
    setMessageBoxHandler(
        [&](const std::string& text, const std::string& title) { seen = title + ":" + text; });
    messageBox("no network", "Oops");
    // The handler refers to the local string, so it has to be taken out before that string goes.
    setMessageBoxHandler(nullptr);
    EXPECT_EQ(seen, "Oops:no network");
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("no network"), std::string::npos);
}

TEST_F(ServicesTest, ClockCanBeReplacedAndRestored) {
    auto fake = std::make_unique<FakeClock>(500.0);
    // Ownership moves to Clock in the next step, so the pointer for advancing the fake is taken
    // first. It must not be used once the instance is replaced again.
    FakeClock* f = fake.get();
    Clock::setInstance(std::move(fake));
    f->advance(2.5);
    EXPECT_EQ(Clock::instance().now(), 502.5);
    Clock::setInstance(nullptr);
    EXPECT_GT(Clock::instance().now(), 1.5e9) << "back on the system clock";
}

TEST_F(ServicesTest, ViewStretchesTheDeviceOverTheDesignArea) {
    struct Case {
        Size frame;
        Vec2 device, design;
    };
    // Each axis is stretched by its own factor, and y is flipped because the device counts from
    // the top and the design area from the bottom. In the last case x is 120 * 960 / 480 = 240,
    // and y is 640 - 200 * 640 / 800 = 480.
    const Case cases[] = {
        {{960, 640}, {0, 0}, {0, 640}},
        {{960, 640}, {960, 640}, {960, 0}},
        {{1920, 1080}, {960, 540}, {480, 320}},
        {{480, 800}, {120, 200}, {240, 480}},
    };
    for (const Case& c : cases) {
        View view;
        view.setDesignResolutionSize(960, 640);
        view.setFrameSize(c.frame.width, c.frame.height);
        const Vec2 p = view.deviceToDesign(c.device);
        EXPECT_FLOAT_EQ(p.x, c.design.x);
        EXPECT_FLOAT_EQ(p.y, c.design.y);
    }
    View view;
    // A width of 0 would leave the conversion nothing to divide by. The size expected next is the
    // one a new view starts with.
    view.setFrameSize(0, 100);
    EXPECT_EQ(view.getFrameSize(), Size(960, 640)) << "a bad size is refused";
    EXPECT_EQ(logLines.size(), 1u);
}

class Listener : public Node {
public:
    static Listener* create() {
        auto* l = new Listener();
        l->init();
        l->autorelease();
        return l;
    }
    // Can change the list of observers while a post is going through it, which is the case the
    // notification test is after.
    void heard(Ref* object) {
        ++count;
        lastObject = object;
        if (removeOther) NotificationCenter::instance().removeAllObservers(removeOther);
        if (addOther)
            NotificationCenter::instance().addObserver(addOther, &Listener::heard, "ping");
    }
    int count = 0;
    Ref* lastObject = nullptr;
    Listener* removeOther = nullptr;
    Listener* addOther = nullptr;
};

TEST_F(ServicesTest, NotificationsReachObserversAndSurviveChangesWhilePosting) {
    NotificationCenter& nc = NotificationCenter::instance();
    RefPtr<Listener> a(Listener::create()), b(Listener::create()), c(Listener::create()),
        filtered(Listener::create());
    nc.addObserver(a.get(), &Listener::heard, "ping");
    nc.addObserver(a.get(), &Listener::heard, "ping");  // the same observer once
    nc.addObserver(b.get(), &Listener::heard, "ping");
    // Registered for posts that carry c as their object, so the first post, which carries none,
    // passes it by.
    nc.addObserver(filtered.get(), &Listener::heard, "ping", c.get());
    a->removeOther = b.get();
    a->addOther = c.get();
    // The count belongs to the shared center and may include earlier posts, so the test checks the
    // difference.
    const std::size_t before = nc.postedCount("ping");

    // a registered first and so is called first. It removes b, whose turn in this post is still to
    // come, and adds c, which must not be called before the next one.
    nc.postNotification("ping");
    EXPECT_EQ(a->count, 1);
    EXPECT_EQ(b->count, 0) << "removed while posting";
    EXPECT_EQ(c->count, 0) << "added while posting: waits for the next post";
    EXPECT_EQ(filtered->count, 0) << "its object did not match";

    // c is registered by now. This post carries c as its object, so it reaches a, c and filtered.
    a->addOther = nullptr;
    nc.postNotification("ping", c.get());
    EXPECT_EQ(a->count, 2);
    EXPECT_EQ(c->count, 1);
    EXPECT_EQ(filtered->count, 1);
    EXPECT_EQ(filtered->lastObject, c.get());
    EXPECT_EQ(nc.postedCount("ping"), before + 2);

    for (Listener* l : {a.get(), b.get(), c.get(), filtered.get()}) nc.removeAllObservers(l);
    // Posted once more to show that the removal worked: a stays at 2.
    nc.postNotification("ping");
    EXPECT_EQ(a->count, 2);
}

class CountingApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launches = 0;
};

TEST_F(ServicesTest, ApplicationIsTheOneInstanceAndRunLaunchesIt) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        // Constructing the object makes it the current instance and destroying it withdraws it, so
        // the inner block ends its life before the last check.
        CountingApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.launches, 1);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
