/*
 * Times one frame of a crowded board. One component type shifts its object a little at each update
 * and the other runs a routine that waits and wakes; the benchmark attaches them to objects under
 * a single parent, with colliders for the physics. World, objects and routines are built before
 * the timed loop, so a pass costs a step, a simulation and a point query.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/routine/Routine.h"

namespace {

using engine::GameObject;

struct Drifter : engine::Component {
    float phase = 0;
    void Update() override {
        phase += 0.01f;
        engine::Vector3 p = transform()->localPosition();
        // Phase grows by 0.01 an update, so the object moves right for about 100 updates and left
        // after that.
        p.x += phase > 1 ? -0.001f : 0.001f;
        transform()->SetLocalPosition(p);
    }
};

struct Walker : engine::Component {
    int steps = 0;
    engine::Routine Walk() {
        for (;;) {
            ++steps;
            co_await engine::NextFrame{};
            co_await engine::WaitForSeconds{0.1f};
        }
    }
};

// A board of 35x42 cells' worth of objects (about 1,000 with colliders) and a number of creatures with
// routines; one frame of 1/60 s plus a point query, against the 16.7 ms budget.
void BM_BoardFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    auto world = std::make_unique<engine::World>();
    engine::Physics2D::SetAutoSimulation(false);
    GameObject* board = GameObject::Create("board");
    for (int i = 0; i < 1000; ++i) {
        GameObject* cell = GameObject::Create("object", board->transform());
        cell->SetTag("CampObject");
        cell->transform()->SetLocalPosition({static_cast<float>(i % 35), static_cast<float>(i / 35), 0});
        cell->AddComponent<engine::BoxCollider2D>(engine::Vector2(1, 1));
        cell->AddComponent<Drifter>();
    }
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* creature = GameObject::Create("creature", board->transform());
        creature->SetTag("Creature");
        creature->AddComponent<engine::BoxCollider2D>(engine::Vector2(1, 1));
        Walker* w = creature->AddComponent<Walker>();
        w->StartCoroutine(w->Walk());
    }
    // The first step is taken outside the loop, so work that falls once on new objects stays out
    // of the timings.
    world->Step(1.0 / 60);
    for (auto _ : state) {
        world->Step(1.0 / 60);
        engine::Physics2D::Simulate(0.02f);
        benchmark::DoNotOptimize(engine::Physics2D::Raycast({10.2f, 10.3f}, engine::Vector2::zero));
    }
    // Rate and invert together give time divided by iterations times 0.0167 s, so frames of 8.35
    // ms read 0.5 and a value above 1 is over budget.
    state.counters["budget_ratio"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 0.0167,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BoardFrame)->Arg(15)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
