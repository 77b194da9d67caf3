#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/SaveFileStore.h"
#include "data/SaveRecords.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Paths.h"

namespace {

namespace fs = std::filesystem;

// The seven saves of a full board: 35x42 = 1,470 cells and 1,000 objects with their state.
struct BoardSaves {
    BasicUserDataToSave user;
    CampUserDataToSave camp;
    CampObjectDataToSave objects;
    CampCreatureDataToSave creatures;
    DiscoverHistoryDataToSave discover;
    UserBehaviourDataToSave behaviour;
    KeyValuePairDataToSave pairs;

    BoardSaves() {
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 35; ++x)
                camp.listCells.emplace_back(1 + x / 7, x, y, (x + y) % 3 == 0, 5, false, false);
        for (int i = 0; i < 1000; ++i) {
            CampObjectData o;
            o.uid = i + 1;
            o.objectID = 1100101 + i % 40;
            o.x = i % 35;
            o.y = i / 35;
            objects.listObjects.push_back(o);
        }
        for (int i = 0; i < 60; ++i) {
            CampDragonData d;
            d.uid = i + 1;
            d.creatureID = 2500101 + i % 5;
            creatures.listCreatures.push_back(d);
        }
        for (int i = 0; i < 200; ++i)
            discover.listDiscovered.push_back(1100101 + i);
    }
    std::vector<BaseDataContainer*> All() {
        return {&user, &camp, &objects, &creatures, &discover, &behaviour, &pairs};
    }
};

struct Folder {
    fs::path path;
    Folder() {
        engine::Log::SetQuiet(true);
        path = fs::temp_directory_path() / ("tessaline-bench-save-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        engine::Paths::SetPersistentFolder(path.string());
    }
    ~Folder() {
        engine::Paths::SetPersistentFolder({});
        fs::remove_all(path);
    }
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// All seven files saved as the game saves them (text made, previous copy kept as the backup, atomic
// write), against writing the same bytes atomically and nothing else. Counter "ratio" is the game's
// save over the bare write; the goal is at most 2.
void BM_BoardSaveAgainstBareWrite(benchmark::State& state) {
    Folder folder;
    BoardSaves saves;
    std::vector<std::string> texts;
    size_t bytes = 0;
    for (BaseDataContainer* c : saves.All()) {
        texts.push_back(c->ToJsonText());
        bytes += texts.back().size();
        if (!c->SaveToFile()) state.SkipWithError("a save was not written");  // the first save of a run
    }
    double saveTime = 0, bareTime = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (BaseDataContainer* c : saves.All())
            benchmark::DoNotOptimize(c->SaveToFile());
        auto middle = std::chrono::steady_clock::now();
        for (size_t i = 0; i < texts.size(); ++i)
            benchmark::DoNotOptimize(
                engine::AtomicFile::Write((folder.path / ("bare-" + std::to_string(i))).string(), texts[i]));
        auto end = std::chrono::steady_clock::now();
        saveTime += Seconds(middle - start);
        bareTime += Seconds(end - middle);
    }
    state.counters["ratio"] = bareTime > 0 ? saveTime / bareTime : 0;
    state.counters["save_ms"] = 1000 * saveTime / static_cast<double>(state.iterations());
    state.counters["bare_ms"] = 1000 * bareTime / static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BoardSaveAgainstBareWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
