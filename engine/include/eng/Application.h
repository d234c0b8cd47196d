#pragma once

namespace eng {

// The application delegate. run() calls applicationDidFinishLaunching once.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();  // the one created, or null

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    int run();
};

}  // namespace eng
