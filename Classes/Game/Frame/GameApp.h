#pragma once

#include "eng/Application.h"

// The application delegate: screen model, data, save store and the first scene.
class GameApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
