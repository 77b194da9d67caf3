// Merge candidate gathering on large clusters, against the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <list>
#include <memory>
#include <vector>

#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/CampEngineConfig.h"
#include "board/merge/MergeGather.h"
#include "board/objects/CampObjectBase.h"
#include "data/CampCellData.h"
#include "data/ObjectSpec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

// A board of healthy cells, the first `objects` cells in index order covered by alike 1x1 objects.
struct ClusterBoard {
    explicit ClusterBoard(int width, int height, int objects) {
        CampEngineConfig::WIDTH = width;
        CampEngineConfig::HEIGHT = height;
        camp = std::make_unique<Camp>(nullptr);
        camp->SetAllDisplayPositions();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                records.emplace_back(1, x, y, false, 0, false, false);
                camp->SetUserCell(records.back());
                CampCell* cell = camp->GetCell(x, y);
                cell->isclosed = false;
                cell->isdisabled = false;
            }
        spec.chainID = 1001;
        spec.chainType = static_cast<ObjectChainType>(1001);
        spec.objectID = 1100101;
        spec.level = 1;
        spec.totalChainCount = 5;
        spec.sizeType = static_cast<SizeType>(1);
        spec.mergeResultObjectID = 1100102;
        for (int i = 0; i < objects && i < width * height; ++i) {
            engine::GameObject* go = engine::GameObject::Create("obj");
            go->transform();
            auto* obj = go->AddComponent<CampObjectBase>();
            obj->SetSpec(&spec);
            obj->AttachToCampCell(camp->Cells()[static_cast<size_t>(i)].get(), true);
            list.push_back(obj);
        }
    }
    engine::World world;
    std::unique_ptr<Camp> camp;
    std::list<CampCellData> records;
    ObjectSpec spec;
    std::vector<CampObjectBase*> list;
};

void BM_PreSelectCluster(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const int objects = static_cast<int>(state.range(0));
    ClusterBoard board(35, 42, objects);
    // The player drags one object of the cluster onto a cell beside it.
    CampObjectBase* dragged = board.list.back();
    CampCell* target = board.camp->Cells()[static_cast<size_t>(objects)].get();
    MergeSelection selection;
    for (auto _ : state) {
        MergeGather::PreSelect(*board.camp, target, dragged, dragged, nullptr, selection);
        benchmark::DoNotOptimize(selection.listMergeObject.data());
    }
    state.counters["candidates"] = selection.Count();
}

BENCHMARK(BM_PreSelectCluster)->Name("PreSelect/1000alike")->Arg(1000)->Unit(benchmark::kMillisecond);

// Prints each result as a share of the frame budget.
class BudgetReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const double ms = r.GetAdjustedRealTime();
            std::printf("%s: %.3f ms = %.3f of the 16.7 ms budget\n", r.benchmark_name().c_str(), ms,
                        ms / kBudgetMs);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
