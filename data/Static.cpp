/*
 * Turns board cells into row-major indexes and casts physics rays.
 */
#include "data/Static.h"

#include "data/CampEngineConfig.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"

bool Static::IsInBoundary(int x, int y) {
    return x >= 0 && x < CampEngineConfig::WIDTH && y >= 0 && y < CampEngineConfig::HEIGHT;
}

int Static::PositionToIndex(int x, int y) {
    // Without this test the cell (WIDTH, 0) would get index WIDTH, the same as (0, 1).
    if (!IsInBoundary(x, y)) return -1;
    return x + y * CampEngineConfig::WIDTH;
}

engine::RaycastHit2D Static::Raycast2D(engine::Vector2 origin, engine::Vector2 direction) {
    engine::Physics2D::Simulate(engine::Time::fixedDeltaTime());
    return engine::Physics2D::Raycast(origin, direction);
}
