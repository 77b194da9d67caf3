#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "data/saves/SaveFileStore.h"
#include "data/saves/SaveRecords.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"

namespace {

namespace fs = std::filesystem;

// The seven saves of a full board: 35x42 = 1,470 cells, 1,000 objects with their state, 500 dragons.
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
        for (int i = 0; i < 500; ++i) {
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
    explicit Folder(const fs::path& parent) {
        engine::Log::SetQuiet(true);
        path = parent / ("tessaline-bench-save-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        engine::Paths::SetPersistentFolder(path.string());
    }
    ~Folder() {
        engine::Paths::SetPersistentFolder({});
        fs::remove_all(path);
    }
};

bool OnTmpfs(const fs::path& folder) {
    struct statfs fs {};
    return ::statfs(folder.c_str(), &fs) == 0 && fs.f_type == TMPFS_MAGIC;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A file written atomically with nothing but system calls: a temporary file written and flushed to the
// disk, renamed over the file, then the folder flushed.
bool BareAtomicWrite(const std::string& folder, const std::string& name, const std::string& bytes) {
    const std::string path = folder + "/" + name, temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool ok = done == bytes.size() && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) return false;
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    ok = ::fsync(dir) == 0;
    ::close(dir);
    return ok;
}

// All seven files saved as the game saves them (text made, previous copy kept as the backup, atomic
// write), against writing the same bytes atomically with bare system calls and nothing else, the two in
// turns (first one, then the other). Counters: "ratio", the game's save over the bare write in wall time,
// and "cpu_ratio", the same in processor time. On the disk (the temporary folder, TMPDIR) the wall time is
// mostly the disk's, and the goal is a ratio of at most 1.2; on tmpfs (/dev/shm) nothing waits for a disk,
// which shows the work of the save itself, and the goal is a cpu_ratio of at most 3.
void BM_BoardSaveAgainstBareWrite(benchmark::State& state, bool tmpfs) {
    const fs::path parent = tmpfs ? fs::path("/dev/shm") : fs::temp_directory_path();
    if (OnTmpfs(parent) != tmpfs) {
        state.SkipWithError(tmpfs ? "/dev/shm is not a tmpfs"
                                  : "the temporary folder is on tmpfs; set TMPDIR to a folder on the disk");
        return;
    }
    Folder folder(parent);
    BoardSaves saves;
    std::vector<std::string> texts;
    size_t bytes = 0;
    for (BaseDataContainer* c : saves.All()) {
        texts.push_back(c->ToJsonText());
        bytes += texts.back().size();
        if (!c->SaveToFile()) state.SkipWithError("a save was not written");  // the first save of a run
    }
    double saveTime = 0, bareTime = 0, saveCpu = 0, bareCpu = 0;
    const std::string where = folder.path.string();
    auto save = [&] {
        auto start = std::chrono::steady_clock::now();
        double cpu = CpuSeconds();
        for (BaseDataContainer* c : saves.All())
            benchmark::DoNotOptimize(c->SaveToFile());
        saveTime += Seconds(std::chrono::steady_clock::now() - start);
        saveCpu += CpuSeconds() - cpu;
    };
    auto bare = [&] {
        auto start = std::chrono::steady_clock::now();
        double cpu = CpuSeconds();
        for (size_t i = 0; i < texts.size(); ++i)
            benchmark::DoNotOptimize(BareAtomicWrite(where, "bare-" + std::to_string(i), texts[i]));
        bareTime += Seconds(std::chrono::steady_clock::now() - start);
        bareCpu += CpuSeconds() - cpu;
    };
    bool saveFirst = true;
    for (auto _ : state) {
        if (saveFirst) {
            save();
            bare();
        } else {
            bare();
            save();
        }
        saveFirst = !saveFirst;
    }
    state.counters["ratio"] = bareTime > 0 ? saveTime / bareTime : 0;
    state.counters["cpu_ratio"] = bareCpu > 0 ? saveCpu / bareCpu : 0;
    state.counters["save_ms"] = 1000 * saveTime / static_cast<double>(state.iterations());
    state.counters["bare_ms"] = 1000 * bareTime / static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_BoardSaveAgainstBareWrite, disk, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_BoardSaveAgainstBareWrite, tmpfs, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
