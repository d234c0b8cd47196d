#pragma once

// The game's process-wide singleton holder: created on first use, never destroyed (managers
// outlive every scene and are still reachable from exit-time destructors).
template <class T>
class Singleton {
public:
    static T* getInstance() {
        static T* instance = new T();
        return instance;
    }
};
