/*
 * Derives the start view's edges from the camera's start position and size, then tests points
 * against them.
 */
#include "board/CampStartView.h"

#include <cmath>

#include "board/engine/CampEngine.h"

float CampStartView::HalfHeight() {
    return CampEngine::CAMERA_START_SIZE;
}

float CampStartView::HalfWidth() {
    // The view is 9:16, so a half height of 8 would give a half width of 4.5.
    return HalfHeight() * 9.0f / 16.0f;
}

float CampStartView::ClearBottom() {
    return CampEngine::CAMERA_START_Y - HalfHeight() + BOTTOM_BAR;
}

float CampStartView::ClearTop() {
    return CampEngine::CAMERA_START_Y + HalfHeight() - TOP_BAR;
}

bool CampStartView::InView(engine::Vector3 p, float sideMargin) {
    // The bars are ignored here, and the margin widens only the sides.
    return std::fabs(p.x - CampEngine::CAMERA_START_X) <= HalfWidth() + sideMargin &&
           std::fabs(p.y - CampEngine::CAMERA_START_Y) <= HalfHeight();
}

bool CampStartView::IsClear(engine::Vector3 p, float margin) {
    return std::fabs(p.x - CampEngine::CAMERA_START_X) <= HalfWidth() - margin &&
           p.y <= ClearTop() - margin && p.y >= ClearBottom() + margin;
}
