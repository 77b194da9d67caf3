// Merge candidate gathering on a large cluster and a large merge on a full board, against the 16.7 ms frame
// budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bench/BudgetReporter.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/bubbles/BubbleManager.h"
#include "board/engine/CampEngine.h"
#include "board/merge/MergeBehaviour.h"
#include "board/merge/MergeGather.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "content/BoardCurves.h"
#include "content/BoardObjectTemplates.h"
#include "data/CampEngineConfig.h"
#include "data/Utils.h"
#include "data/registries/AssetManager.h"
#include "data/saves/CampCellData.h"
#include "data/saves/DataManager.h"
#include "data/specs/GameDataManager.h"
#include "data/specs/ObjectSpec.h"
#include "data/specs/SpecManager.h"
#include "data/tables/RawDataContainer.h"
#include "data/tables/RawRows.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/tween/TweenManager.h"

namespace {

// A board of healthy cells, the first `objects` cells in index order covered by alike 1x1 objects.
struct ClusterBoard {
    // Builds the board in the order its parts depend on: the size settings, the camp, a record and
    // open cell for each position, the one spec, then the objects. The benchmark loop reuses the
    // finished board, so none of this work is timed.
    explicit ClusterBoard(int width, int height, int objects) {
        // Static settings shared by the whole process, not by one board. They are set before the
        // Camp is created, and the loops below must run over the same width and height.
        CampEngineConfig::WIDTH = width;
        CampEngineConfig::HEIGHT = height;
        camp = std::make_unique<Camp>(nullptr);
        camp->SetAllDisplayPositions();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // A std::list never moves its elements, so the reference handed to SetUserCell
                // stays good while later records are appended. A growing vector would move them.
                records.emplace_back(1, x, y, false, 0, false, false);
                camp->SetUserCell(records.back());
                CampCell* cell = camp->GetCell(x, y);
                cell->isclosed = false;
                cell->isdisabled = false;
            }
        // One spec serves all the objects by address, which is what makes them alike. It is level
        // 1 of 5 and names 1100102 as its merge result.
        spec.chainID = 1001;
        spec.chainType = static_cast<ObjectChainType>(1001);
        spec.objectID = 1100101;
        spec.level = 1;
        spec.totalChainCount = 5;
        spec.sizeType = static_cast<SizeType>(1);
        spec.mergeResultObjectID = 1100102;
        // The second bound stops at the last cell: asking for 2000 objects on 35 x 42 lays 1,470.
        for (int i = 0; i < objects && i < width * height; ++i) {
            engine::GameObject* go = engine::GameObject::Create("obj");
            go->transform();
            auto* obj = go->AddComponent<CampObjectBase>();
            obj->SetSpec(&spec);
            obj->AttachToCampCell(camp->Cells()[static_cast<size_t>(i)].get(), true);
            list.push_back(obj);
        }
    }
    // Declared first, so it exists before the constructor body creates any game object and is
    // destroyed after the other members.
    engine::World world;
    std::unique_ptr<Camp> camp;
    std::list<CampCellData> records;
    ObjectSpec spec;
    // Plain pointers in cell order: entry i sits on cell i, so back() is the object with the
    // highest cell index.
    std::vector<CampObjectBase*> list;
};

void BM_PreSelectCluster(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const int objects = static_cast<int>(state.range(0));
    ClusterBoard board(35, 42, objects);
    // The player drags one object of the cluster onto a cell beside it.
    CampObjectBase* dragged = board.list.back();
    // With 1000 objects on cells 0 to 999, the dragged one is on cell 999 and this is cell 1000,
    // the first left empty. The count must stay below 1,470 or there is no such cell.
    CampCell* target = board.camp->Cells()[static_cast<size_t>(objects)].get();
    MergeSelection selection;
    for (auto _ : state) {
        MergeGather::PreSelect(*board.camp, target, dragged, dragged, nullptr, selection);
        benchmark::DoNotOptimize(selection.listMergeObject.data());
    }
    // Read once after the loop, so it shows the last gathering. A sudden change here means the
    // timing no longer covers the same amount of work.
    state.counters["candidates"] = selection.Count();
}

BENCHMARK(BM_PreSelectCluster)->Name("PreSelect/1000alike")->Arg(1000)->Unit(benchmark::kMillisecond);

// The real merge road: a board engine on a 35 x 42 board whose cells are all taken but for the drop cell,
// 50 alike objects in one cluster merged by the engine, and the frames of its result routine.
struct MergeBoard {
    // Paths come first, then the registrations, then the managers, and only then the camp and its
    // engine. Keep that order when adding a step, since the later ones may look up what the
    // earlier ones set.
    MergeBoard() {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tessaline_merge_bench";
        std::filesystem::create_directories(dir);
        engine::Paths::SetPersistentFolder(dir.string());
        engine::Paths::SetPackagedFolder(std::string(TESSALINE_SOURCE_DIR) + "/assets");
        engine::TweenManager::AttachTo(world);
        BoardObjectTemplates::Register();
        BoardCurves::Register();
        MergeBehaviour::Register();
        AssetManager::Instance()->Initialize();
        GameDataManager::Instance().Init(RawDataContainer());
        DataManager::Instance()->Initialize();
        RawDataContainer raw;
        // Two chains: 1001 for the cluster to be merged and 1104 for the filler, so that the
        // filler is never alike with the cluster.
        raw.listObjChain.push_back({1001, 5, false, 1, "skin", 0});
        raw.listObjChain.push_back({1104, 5, false, 1, "skin", 0});
        // Each level names the next as its result: level 1 gives 2, level 2 gives 3, and level 3
        // gets -1 because no row follows it.
        for (int level = 1; level <= 3; ++level) {
            Raw_ObjectGeneralSpec g;
            g.objID = Utils::MakeObjectID(1001, level);
            g.sizeType = 1;
            g.mergeResult = level < 3 ? Utils::MakeObjectID(1001, level + 1) : -1;
            raw.listObjGeneral.push_back(g);
        }
        Raw_ObjectGeneralSpec filler;
        filler.objID = Utils::MakeObjectID(1104, 1);
        filler.sizeType = 1;
        filler.mergeResult = -1;
        raw.listObjGeneral.push_back(filler);
        // Must come after the last push_back, as the specs are read from the rows present in this
        // call.
        SpecManager::Instance()->Initialize(raw);
        CampObjectFactory::Instance()->Initialize();
        BubbleManager::Instance()->Initialize();

        CampEngineConfig::WIDTH = 35;
        CampEngineConfig::HEIGHT = 42;
        auto board = std::make_unique<Camp>(nullptr);
        board->SetAllDisplayPositions();
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 35; ++x) {
                records.emplace_back(1, x, y, false, 0, false, false);
                board->SetUserCell(records.back());
            }
        // Taken before the move below, which leaves `board` null. The Camp itself stays at the
        // same address, now owned by the engine's list.
        camp = board.get();
        campEngine = engine::GameObject::Create("CampEngine")->AddComponent<CampEngine>();
        campEngine->_listCamp.push_back(std::move(board));
    }
    // A cluster of `count` alike objects from the first cells on, the drop cell beside it, the rest full.
    void Lay(int count) {
        // Needs a count from 1 to one less than the number of cells, since cell count - 1 becomes
        // the pivot and cell count the drop. The cast gives null for an empty cell, which is
        // skipped.
        for (const auto& cell : camp->Cells())
            if (auto* obj = dynamic_cast<CampObjectBase*>(cell->campobject)) obj->Despawn();
        // One frame runs between clearing and refilling, so what the despawned objects still have
        // to do is not left for the timed frames.
        world.Step(1.0 / 60.0);
        for (int i = 0; i < static_cast<int>(camp->Cells().size()); ++i) {
            CampCell* cell = camp->Cells()[static_cast<size_t>(i)].get();
            if (i == count) {
                drop = cell;
                continue;
            }
            // For a count of 50, cells 0 to 49 get the cluster piece, cell 50 stays empty and
            // cells 51 to 1,469 get 1,419 fillers.
            const int id = i < count ? Utils::MakeObjectID(1001, 1) : Utils::MakeObjectID(1104, 1);
            if (CampObjectBase* obj = CampObjectFactory::Instance()->Make(id))
                obj->AttachToCampCell(cell, true);
        }
        pivot = dynamic_cast<CampObjectBase*>(camp->Cells()[static_cast<size_t>(count - 1)]->campobject);
    }
    engine::World world;
    std::list<CampCellData> records;
    Camp* camp = nullptr;
    CampEngine* campEngine = nullptr;
    CampCell* drop = nullptr;
    CampObjectBase* pivot = nullptr;
};

// The slowest frame of the merge: the release frame (gathering and the merge itself) or one of the frames of
// its result routine (the results are placed in one of them).
void BM_MergeFiftyOnAFullBoard(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    MergeBoard board;
    int results = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        board.Lay(50);
        const auto start = Clock::now();
        board.campEngine->hoveringObject = board.pivot;
        board.campEngine->hoveringObjectPrevRealOrigin = board.drop;
        board.campEngine->PreSelectMergeableObjects(board.drop);
        board.campEngine->CheckAndMerge(nullptr, 1);
        board.world.Step(1.0 / 60.0);
        // Covers the selection, the merge and the first world step together, as they would fall in
        // one frame of play.
        double slowest = std::chrono::duration<double>(Clock::now() - start).count();
        // The result routine: two waits of 0.2 s.
        for (int frame = 0; frame < 26; ++frame) {
            const auto t = Clock::now();
            board.world.Step(1.0 / 60.0);
            slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - t).count());
        }
        // Reports the worst single frame, not the sum, because a stutter is one frame over the
        // budget. The 26 steps cover about 0.43 s of game time, just past the 0.4 s of waits.
        state.SetIterationTime(slowest);
        results = board.camp->CountObject(static_cast<ObjectChainType>(1001), 2);
    }
    state.counters["results"] = results;
}

// UseManualTime makes the library take the value from SetIterationTime. The count is fixed because
// each pass also relays the whole board untimed, and a count chosen from the short reported times
// would run long.
BENCHMARK(BM_MergeFiftyOnAFullBoard)
    ->Name("Merge/50candidates_fullboard_slowest_frame")
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunAgainstBudget(argc, argv);
}
