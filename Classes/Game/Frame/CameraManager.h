#pragma once

#include "eng/Geometry.h"

// The world point shown at the screen's bottom-left corner and its horizontal speed.
class CameraManager {
public:
    static CameraManager* instance();

    const eng::Vec2& getPosition() const { return position_; }
    void setSpeedX(int speed) { speedX_ = speed; }
    int getSpeedX() const { return speedX_; }
    // Advances by speedX · dt, then truncates both coordinates toward zero.
    void update(float dt);
    // Places the camera at (x, y); dt is not used.
    void update(float dt, int x, int y);
    void restore();  // back to (0, 0)

private:
    eng::Vec2 position_;
    int speedX_ = 0;  // whole pixels per second (a float would not hold every int)
};
