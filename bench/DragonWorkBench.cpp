// Frame cost of dragons at work on a full open board (35 x 42 cells), simulation alone, against the
// 16.7 ms budget, with heap allocations per frame. Four scenarios at 15, 100 and 500 dragons: all roaming;
// harvesting and carrying on a near-full board; all tired with no house; 30 % asleep in 5 houses.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <memory>
#include <new>
#include <vector>

#include "bench/BudgetReporter.h"
#include "bench/CountingAllocator.h"
#include "board/BoardServices.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/behaviours/BoardBehaviours.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "board/objects/CampObjectManager.h"
#include "content/BoardCurves.h"
#include "content/BoardObjectTemplates.h"
#include "content/CreatureTemplates.h"
#include "creatures/CreatureBoardService.h"
#include "creatures/DragonBase.h"
#include "creatures/DragonManager.h"
#include "data/CampEngineConfig.h"
#include "data/Utils.h"
#include "data/registries/AssetManager.h"
#include "data/saves/CampCellData.h"
#include "data/saves/DataManager.h"
#include "data/specs/GameDataManager.h"
#include "data/specs/SpecManager.h"
#include "data/tables/RawDataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr int kWidth = 35;
constexpr int kHeight = 42;
// Tree, leaf and house are chain numbers, which become object ids only through MakeObjectID; the
// dragon's number is used directly as a creature id.
constexpr int kTree = 1001;
constexpr int kLeaf = 1101;
constexpr int kHouse = 1000;
constexpr int kDragon = 2500101;

// The values travel as benchmark arguments and are explained by the text main prints, so
// renumbering means changing Scenarios and that text too.
enum Scenario { Roaming = 0, Harvesting = 1, TiredNoHouse = 2, AsleepInHouses = 3 };

// Takes the number of dragons and a scenario. Every call rebuilds the tables, board and dragons,
// lets the scenario settle for 900 steps, then times single steps. The scenario decides the
// maximum stamina, what stands on the board, who starts tired and whether harvest orders are
// given.
void BM_DragonsAtWork(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto scenario = static_cast<Scenario>(state.range(1));
    engine::Log::SetQuiet(true);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tessaline-bench-work";
    std::filesystem::create_directories(folder);
    engine::Paths::SetPersistentFolder(folder.string());
    engine::Random::InitState(7);

    engine::World world;
    // The tween manager is shared between runs, so old tweens are dropped before it is attached to
    // this run's world.
    engine::TweenManager::Instance().Clear();
    engine::TweenManager::AttachTo(world);
    // Services, objects and behaviour makers are held in shared state that survives a run. They
    // are emptied first and registered afterwards; the other way round, the clearing would undo
    // the registration.
    BoardServices::Current().Reset();
    CampObjectManager::Instance()->Reset();
    CampObjectBase::objectdict().clear();
    CampObjectBase::ClearBehaviourMakers();
    BoardObjectTemplates::Register();
    BoardCurves::Register();
    BoardBehaviours::Register();
    CreatureTemplates::Register();
    BoardServices::Current().SetCreatures(std::make_shared<CreatureBoardService>());

    RawDataContainer raw;
    raw.listObjChain.push_back({kTree, 5, false, 1, "skin", 0});
    raw.listObjChain.push_back({kLeaf, 5, false, 1, "skin", 0});
    raw.listObjChain.push_back({kHouse, 5, false, 1, "skin", 0});
    // All three kinds get a general row, but only the tree is marked harvestable, so the leaves
    // and houses are not.
    for (int chain : {kTree, kLeaf, kHouse}) {
        Raw_ObjectGeneralSpec g;
        g.objID = Utils::MakeObjectID(chain, 1);
        g.sizeType = 1;
        g.harvestable = chain == kTree;
        raw.listObjGeneral.push_back(g);
    }
    // Links the tree to the leaf by object id, built with the same call as the leaf's own row so
    // that the two match.
    raw.listHarvest.push_back({Utils::MakeObjectID(kTree, 1), 4, 0, 2.0f,
                               "1," + std::to_string(Utils::MakeObjectID(kLeaf, 1)), -1});
    raw.listHouse.push_back({Utils::MakeObjectID(kHouse, 1), 0.0f});
    raw.listCrtChain.push_back({5001, 605001, "DragonEmber"});
    Raw_CreatureGeneralSpec row;
    row.creatureID = kDragon;
    row.maxStamina = scenario == Harvesting ? 1000000 : 10;
    row.power = 2;
    row.moveSpeed = 1.2f;
    row.harvestSpeed = 1;
    row.recoverySpeed = 1;
    raw.listCrtGeneral.push_back(row);
    AssetManager::Instance()->Initialize();
    GameDataManager::Instance().Init(raw);
    DataManager::Instance()->Initialize();
    SpecManager::Instance()->Initialize(raw);
    CampObjectFactory* factory = CampObjectFactory::Instance();
    factory->Initialize();

    CampEngineConfig::WIDTH = kWidth;
    CampEngineConfig::HEIGHT = kHeight;
    Camp camp(nullptr);
    camp.SetAllDisplayPositions();
    // Set before objects are placed and dragons hatched, and cleared at the end because the camp
    // is a local variable.
    CampEngine::SetActiveCamp(&camp);
    std::list<CampCellData> cells;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            cells.emplace_back(1, x, y, false, 0, false, false);
            camp.SetUserCell(cells.back());
        }
    // An object that cannot be attached is despawned at once, so no stray stays behind. Failures
    // are silent, and the board can therefore hold fewer objects than the loops ask for.
    auto place = [&](int chain, int x, int y) {
        if (CampObjectBase* obj = factory->Make(Utils::MakeObjectID(chain, 1)))
            if (!obj->AttachToCampCell(camp.GetCell(x, y), true)) obj->Despawn();
    };
    if (scenario == Harvesting) {
        // Trees on every third cell, leaves on most of the rest: a near-full board.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Trees take 490 of the 1,470 cells. The second test leaves about a tenth of the
                // others empty: (1, 0) gives 7 and gets a leaf, (1, 3) gives 10 and stays free.
                if ((x + y) % 3 == 0)
                    place(kTree, x, y);
                else if ((x * 7 + y) % 10 != 0)
                    place(kLeaf, x, y);
            }
    }
    // The houses stand in row 20 at x = 5, 11, 17, 23 and 29, all within the width of 35.
    if (scenario == AsleepInHouses)
        for (int i = 0; i < 5; ++i)
            place(kHouse, 5 + i * 6, 20);

    DragonManager& roster = DragonManager::Instance();
    roster.Clear();
    // Plain pointers for giving orders; they are not deleted here, and must not be used once the
    // roster is cleared.
    std::vector<DragonBase*> dragons;
    for (int i = 0; i < count; ++i) {
        const CampCell* cell =
            camp.GetCell(engine::Random::Range(0, kWidth), engine::Random::Range(0, kHeight));
        DragonBase* dragon = roster.HatchFromEgg(kDragon, cell->displayPos);
        if (!dragon) continue;
        dragons.push_back(dragon);
        // Picks the first three of every ten by index: 30 of 100 and 150 of 500. With 15 dragons
        // it picks 0 to 2 and 10 to 12, which is 6.
        const bool tired = scenario == TiredNoHouse || (scenario == AsleepInHouses && i % 10 < 3);
        dragon->SetStamina(tired ? 0 : 10);
    }
    // Past the hatch, into the rhythm of the scenario.
    for (int i = 0; i < 900; ++i) {
        // Orders go out at steps 0, 60 and so on up to 840, which makes 15 rounds, so the dragons
        // are already at work when timing starts.
        if (scenario == Harvesting && i % 60 == 0)
            for (DragonBase* dragon : dragons)
                dragon->OrderAutoHarvest();
        world.Step(1.0 / 60.0);
    }

    long long frames = 0;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        // The auto-harvest timer sends one dragon a round; here every idle one is sent once a second.
        if (scenario == Harvesting && frames % 60 == 0) {
            // Giving the orders is kept out of the time, but not out of the allocation count,
            // which simply spans the whole loop.
            state.PauseTiming();
            for (DragonBase* dragon : dragons)
                dragon->OrderAutoHarvest();
            state.ResumeTiming();
        }
        world.Step(1.0 / 60.0);
        ++frames;
    }
    const long long allocations = gAllocations.load() - before;
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
    // Shared state is emptied while the camp and the world still exist, so that nothing kept there
    // outlives the locals it belongs to.
    roster.Clear();
    CampEngine::SetActiveCamp(nullptr);
    CampObjectManager::Instance()->Reset();
    BoardServices::Current().Reset();
    engine::TweenManager::Instance().Clear();
    engine::Log::SetQuiet(false);
}

// Makes 12 runs, the three dragon counts for each scenario in turn. The limit of 4 must follow the
// enum.
void Scenarios(benchmark::internal::Benchmark* b) {
    for (int scenario = 0; scenario < 4; ++scenario)
        for (int count : {15, 100, 500})
            b->Args({count, scenario});
}
// The argument names become part of each run's name, as in "dragons:15/scenario:0".
BENCHMARK(BM_DragonsAtWork)
    ->Apply(Scenarios)
    ->ArgNames({"dragons", "scenario"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Result lines carry only the scenario's number, so the meanings are printed first; the
    // doubled percent sign is printf's escape.
    std::printf(
        "scenario 0: all roaming; 1: harvesting on a near-full board; 2: all tired with no house; "
        "3: 30 %% asleep in 5 houses\n");
    return RunAgainstBudget(argc, argv);
}
