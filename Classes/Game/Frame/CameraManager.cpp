/*
 * Holds the single camera's position, which either advances by its speed or is set outright.
 */
#include "Frame/CameraManager.h"

#include <cmath>

CameraManager* CameraManager::instance() {
    static CameraManager camera;
    return &camera;
}

void CameraManager::update(float dt) {
    const float x = position_.x + static_cast<float>(speedX_) * dt;
    // From x = 10, speed 300 and dt 0.025 give 17.5, stored as 17.
    position_ = eng::Vec2(std::trunc(x), std::trunc(position_.y));
}

void CameraManager::update(float, int x, int y) {
    position_ = eng::Vec2(static_cast<float>(x), static_cast<float>(y));
}

void CameraManager::restore() {
    position_ = eng::Vec2(0.f, 0.f);
}
