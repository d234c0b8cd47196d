/*
 * Keeps one global pointer to the application built last, and turns the result of
 * applicationDidFinishLaunching() into an exit code: 0 for success, 1 for failure.
 */
#include "eng/Application.h"

#include "eng/Log.h"

namespace eng {
namespace {
Application* g_instance = nullptr;
}

Application::Application() {
    if (g_instance) log("Application: a second application replaces the first");
    g_instance = this;
}

Application::~Application() {
    // An application that was already replaced must not clear the pointer to its successor.
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() {
    return g_instance;
}

int Application::run() {
    return applicationDidFinishLaunching() ? 0 : 1;
}

}  // namespace eng
