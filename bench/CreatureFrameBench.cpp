// Frame cost of 15, 100 and 500 roaming dragons on a full open board (35 x 42 cells), simulation alone and
// with drawing into the headless surface, against the 16.7 ms budget; and heap allocations per frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <memory>
#include <new>

#include "bench/BudgetReporter.h"
#include "bench/CountingAllocator.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/engine/CampEngine.h"
#include "content/CreatureTemplates.h"
#include "creatures/DragonBase.h"
#include "creatures/DragonManager.h"
#include "data/CampEngineConfig.h"
#include "data/registries/AssetManager.h"
#include "data/saves/CampCellData.h"
#include "data/saves/DataManager.h"
#include "data/specs/SpecManager.h"
#include "data/tables/RawDataContainer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Paths.h"

namespace {

constexpr int kWidth = 35;
constexpr int kHeight = 42;

// Takes the number of dragons and a draw flag. The benchmark library may call this several times
// with different iteration counts, so each call builds its own world and board and clears the
// shared roster at both ends. Only the stepping inside the state loop is timed.
void BM_RoamingDragons(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool draw = state.range(1) != 0;
    engine::Log::SetQuiet(true);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tessaline-bench-creatures";
    std::filesystem::create_directories(folder);
    engine::Paths::SetPersistentFolder(folder.string());
    // A fixed seed gives repeated runs the same sequence of random numbers, so their figures can
    // be compared.
    engine::Random::InitState(7);

    // The render system is built on the world and the backend, so it is declared after them and
    // destroyed first.
    engine::World world;
    engine::HeadlessBackend backend;
    std::unique_ptr<engine::RenderSystem> render;
    // Without a render system a step costs simulation alone; that is the whole difference between
    // the two kinds of run.
    if (draw) {
        if (!backend.Open(540, 960)) {
            state.SkipWithError("no headless renderer");
            return;
        }
        engine::Input::SetScreenSize(540, 960);
        render = std::make_unique<engine::RenderSystem>(world, backend);
    }
    engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
    camObj->transform()->SetPosition({7, 8.4f, -10});
    camObj->AddComponent<engine::Camera>()->SetOrthographicSize(8);

    DataManager::Instance()->Initialize();
    RawDataContainer raw;
    raw.listCrtChain.push_back({5001, 605001, "DragonEmber"});
    Raw_CreatureGeneralSpec row;
    row.creatureID = 2500101;
    // Far above the 10 used where tired dragons are wanted, to keep resting out of the roaming
    // figures.
    row.maxStamina = 1000000;
    row.power = 2;
    row.moveSpeed = 1.2f;
    row.harvestSpeed = 1;
    row.recoverySpeed = 1;
    raw.listCrtGeneral.push_back(row);
    SpecManager::Instance()->Initialize(raw);
    CreatureTemplates::Register();
    AssetManager::Instance()->Initialize();

    // Shared settings, so they are assigned before the board is constructed; 35 x 42 makes 1,470
    // cells.
    CampEngineConfig::WIDTH = kWidth;
    CampEngineConfig::HEIGHT = kHeight;
    Camp camp(nullptr);
    camp.SetAllDisplayPositions();
    // A list does not move its elements as it grows, so the reference passed to SetUserCell is not
    // invalidated by later additions, as it could be with a vector.
    std::list<CampCellData> cells;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            cells.emplace_back(1, x, y, false, 0, false, false);
            camp.SetUserCell(cells.back());
        }
    DragonManager& roster = DragonManager::Instance();
    // The roster outlives a run; leftovers would add to the number of dragons being measured.
    roster.Clear();
    CampEngine::SetActiveCamp(&camp);
    for (int i = 0; i < count; ++i) {
        const CampCell* cell =
            camp.GetCell(engine::Random::Range(0, kWidth), engine::Random::Range(0, kHeight));
        roster.HatchFromEgg(2500101, cell->displayPos);
    }
    // Past the hatch, into the idle and roaming rhythm.
    for (int i = 0; i < 600; ++i)
        world.Step(1.0 / 60.0);

    long long frames = 0;
    // Read after the 600 warm-up steps, ten simulated seconds, so setup and hatching do not count
    // as allocations per frame.
    const long long before = gAllocations.load();
    for (auto _ : state) {
        world.Step(1.0 / 60.0);
        ++frames;
    }
    const long long allocations = gAllocations.load() - before;
    // An average over the timed frames: 1,200 allocations in 600 frames give 2.
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
    roster.Clear();
    // The active camp is a local variable here, so the pointer must be dropped before the function
    // returns.
    CampEngine::SetActiveCamp(nullptr);
    engine::Log::SetQuiet(false);
}

// The second argument is the draw flag. The names are written by hand and must be kept in step
// with the arguments.
BENCHMARK(BM_RoamingDragons)->Name("Roaming/15/simulation")->Args({15, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoamingDragons)->Name("Roaming/100/simulation")->Args({100, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoamingDragons)->Name("Roaming/500/simulation")->Args({500, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoamingDragons)->Name("Roaming/15/drawn")->Args({15, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoamingDragons)->Name("Roaming/100/drawn")->Args({100, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoamingDragons)->Name("Roaming/500/drawn")->Args({500, 1})->Unit(benchmark::kMillisecond);

}  // namespace

// With no counters named, the reporter prints the time itself: 5 ms shows as 0.300 of the budget.
int main(int argc, char** argv) {
    return RunAgainstBudget(argc, argv);
}
