// Frame cost of a full board in play: the game started headless from its packaged content, Play pressed,
// the lobby's board grown to 35 x 42 with its cells open, 1,000 objects and 15 or 500 dragons, then run
// past the island's rise. Simulation (everything but drawing) and drawing are reported apart, as shares
// of the 16.7 ms frame, at the start zoom, panning, and zoomed out fully.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BudgetReporter.h"
#include "board/Camp.h"
#include "board/CampCell.h"
#include "board/engine/CampEngine.h"
#include "board/objects/CampObjectBase.h"
#include "board/objects/CampObjectFactory.h"
#include "content/GameContent.h"
#include "creatures/DragonManager.h"
#include "data/CampEngineConfig.h"
#include "data/Static.h"
#include "data/saves/CampCellData.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/specs/SpecManager.h"
#include "engine/app/AppHooks.h"
#include "engine/app/CommandLine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TouchCamera.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Services.h"
#include "engine/storage/Paths.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "scenes/Loader.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace engine;

constexpr double kStep = 1.0 / 60.0;
constexpr int kObjects = 1000;
constexpr int kDragon = 2500101;

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The game up to the lobby after Play, in a fresh persistent folder, its board then grown to a full one:
// every cell outside the mission island open, 1,000 objects of one cell each, and the dragons asked for.
struct BoardInPlay {
    World world;
    HeadlessBackend backend;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<EventSystem> events;
    std::filesystem::path folder;
    std::chrono::steady_clock::time_point drawStart;
    double drawStartCpu = 0;
    double drawMs = 0, drawCpuMs = 0;
    int openCells = 0, objects = 0, dragons = 0, holds = 0;
    bool ok = false;

    explicit BoardInPlay(int dragonCount) {
        folder = std::filesystem::temp_directory_path() / ("tessaline-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        Paths::SetPersistentFolder(folder.string());
        if (!backend.Open(540, 960)) return;
        TweenManager::AttachTo(world);
        Input::SetScreenSize(540, 960);
        Services::Device().SetScreenSize(540, 960);
        // Drawing is timed between two render-stage callbacks around the render system's own.
        world.AddStageCallback(FrameStage::Render, [this] {
            drawStart = std::chrono::steady_clock::now();
            drawStartCpu = ThreadCpuMs();
        });
        render = std::make_unique<RenderSystem>(world, backend);
        world.AddStageCallback(FrameStage::Render, [this] {
            drawMs += Ms(drawStart, std::chrono::steady_clock::now());
            drawCpuMs += ThreadCpuMs() - drawStartCpu;
        });
        events = std::make_unique<EventSystem>(world);
        GameContent::Install();
        AppHooks::GameStart start;
        if (!AppHooks::TryGetGameStart(start)) return;
        AppOptions options;
        options.headless = true;
        start(options);
        // Until the title screen offers Play, then Play, then a second for the lobby to settle.
        for (int i = 0; i < 1200 && CampEngine::Active() == nullptr; ++i) {
            world.Step(kStep);
            Loader* loader = Loader::HasInstance() ? Loader::Instance() : nullptr;
            Button* play = loader ? loader->btnPlay.Get() : nullptr;
            if (play && play->gameObject()->activeInHierarchy()) loader->OnClickBtnPlay();
        }
        for (int i = 0; i < 60; ++i)
            world.Step(kStep);
        CampEngine* engine = CampEngine::Active();
        if (engine == nullptr || engine->camp() == nullptr) return;
        Grow(*engine->camp(), dragonCount);
        // Past the rise of the island and the hatching: until no hold is left, or at most 30 s (a new
        // player's first page may keep its own hold; counter "holds").
        for (int i = 0; i < 1800 && (i < 300 || engine->SuspendHolds() > 0); ++i)
            world.Step(kStep);
        holds = engine->SuspendHolds();
        ok = true;
    }
    ~BoardInPlay() {
        render.reset();
        events.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    static bool OnMissionIsland(const CampCell& cell) {
        return cell.posX >= CampEngineConfig::MISSION_ISLAND_ORIGIN_X &&
               cell.posX <
                   CampEngineConfig::MISSION_ISLAND_ORIGIN_X + CampEngineConfig::MISSION_ISLAND_WIDTH &&
               cell.posY >= CampEngineConfig::MISSION_ISLAND_ORIGIN_Y &&
               cell.posY <
                   CampEngineConfig::MISSION_ISLAND_ORIGIN_Y + CampEngineConfig::MISSION_ISLAND_LENGTH;
    }

    void Grow(Camp& board, int dragonCount) {
        CampUserDataContainer* records = DataManager::CampData();
        for (const auto& cell : board.Cells()) {
            if (OnMissionIsland(*cell) || !cell->IsInactive()) continue;
            CampCellData& record = records->AllocCampCellData();
            record = CampCellData(cell->areaid, cell->posX, cell->posY, false, 0, false, false);
            board.SetUserCell(record);
            if (cell->isclosed) cell->SetUnlock();
        }
        board.InitGrid();
        // Plain objects of one cell, lowest ids first, dealt round the board.
        std::vector<int> kinds;
        for (const auto& [id, spec] : SpecManager::Instance()->ObjectSpecs())
            if (spec.sizeType == SizeType::ONE_ONE && spec.consumeType == ConsumeType::NONE &&
                static_cast<int>(spec.chainType) >= static_cast<int>(ObjectChainType::StrangeLotus) &&
                !spec.isSpawnable && !spec.isChargable)
                kinds.push_back(id);
        std::sort(kinds.begin(), kinds.end());
        std::vector<CampCell*> empty = board.FindAllEmptyCells();
        for (size_t i = 0; i < empty.size() && objects < kObjects && !kinds.empty(); ++i) {
            CampCell* cell = empty[(i * 7919) % empty.size()];
            if (!cell->IsEmptyAndActive()) continue;
            CampObjectBase* obj =
                CampObjectFactory::Instance()->Make(kinds[static_cast<size_t>(objects) % kinds.size()]);
            if (obj == nullptr) continue;
            if (board.SetObject({cell->posX, cell->posY}, obj)) ++objects;
        }
        DragonManager& roster = DragonManager::Instance();
        const int have = roster.CountDragon();
        for (int i = have; i < dragonCount; ++i) {
            const CampCell* cell = board.Cells()[static_cast<size_t>(i * 131) % board.Cells().size()].get();
            if (roster.HatchFromEgg(kDragon, cell->displayPos)) ++dragons;
        }
        dragons += have;
        for (const auto& cell : board.Cells())
            openCells += cell->IsInactive() ? 0 : 1;
    }
};

enum class View { Start, Panning, ZoomedOut };

// Counters: sim and draw (shares of the 16.7 ms frame: everything but drawing, and drawing), sim_cpu and
// draw_cpu (the same in the thread's processor time, which other programs on the machine do not inflate),
// cells (open
// cells), objects, dragons, holds (the board's suspension holds while measured), draw_calls, peak_mib (the
// process's peak resident memory so far).
void RunFrames(benchmark::State& state) {
    const int dragonCount = static_cast<int>(state.range(0));
    const auto view = static_cast<View>(state.range(1));
    Log::SetQuiet(true);
    BoardInPlay game(dragonCount);
    if (!game.ok) {
        state.SkipWithError("the full board did not open");
        return;
    }
    Camera* camera = CampEngine::Active()->worldCamera.Get();
    const Vector3 home = camera->transform()->position();
    if (view == View::ZoomedOut) {
        if (TouchCamera* touch = CampEngine::Active()->touchController.Get())
            camera->SetOrthographicSize(touch->maxOrthographicSize());
        // Settle the zoomed-out view (its copies baked) before measuring.
        for (int i = 0; i < 2 * Texture::kSettleFrames; ++i)
            game.world.Step(kStep);
    }
    int frame = 0;
    double totalMs = 0, totalCpuMs = 0;
    game.drawMs = game.drawCpuMs = 0;
    for (auto _ : state) {
        if (view == View::Panning) {
            // Back and forth across about two screens of the board.
            const float t = static_cast<float>(frame) / 120.0f;
            camera->transform()->SetPosition(
                {home.x + 2.5f * std::sin(t), home.y + 1.5f * std::sin(t * 0.7f), home.z});
        }
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = ThreadCpuMs();
        game.world.Step(kStep);
        totalMs += Ms(start, std::chrono::steady_clock::now());
        totalCpuMs += ThreadCpuMs() - startCpu;
        ++frame;
    }
    using C = benchmark::Counter;
    state.counters["sim"] = C((totalMs - game.drawMs) / kBudgetMs, C::kAvgIterations);
    state.counters["draw"] = C(game.drawMs / kBudgetMs, C::kAvgIterations);
    state.counters["sim_cpu"] = C((totalCpuMs - game.drawCpuMs) / kBudgetMs, C::kAvgIterations);
    state.counters["draw_cpu"] = C(game.drawCpuMs / kBudgetMs, C::kAvgIterations);
    state.counters["cells"] = game.openCells;
    state.counters["objects"] = game.objects;
    state.counters["dragons"] = game.dragons;
    state.counters["holds"] = game.holds;
    state.counters["draw_calls"] = game.render->lastDrawCalls();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // of the process so far
}

BENCHMARK(RunFrames)
    ->Name("BoardInPlay")
    ->ArgNames({"dragons", "view"})
    ->Args({15, static_cast<int>(View::Start)})
    ->Args({15, static_cast<int>(View::Panning)})
    ->Args({500, static_cast<int>(View::Start)})
    ->Args({500, static_cast<int>(View::ZoomedOut)})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::printf("view 0: the start zoom; 1: panning; 2: zoomed out fully\n");
    return RunAgainstBudget(argc, argv, {"sim", "draw", "sim_cpu", "draw_cpu"});
}
