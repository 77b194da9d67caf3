#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

// The frame budget of 60 frames a second.
inline constexpr double kBudgetMs = 1000.0 / 60.0;

// Processor time of the calling thread, in milliseconds: on a shared machine the wall clock also counts
// the time other programs held the processor.
inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// A counter of a run, or 0.
inline double CounterOf(const benchmark::BenchmarkReporter::Run& r, const char* name) {
    auto it = r.counters.find(name);
    return it == r.counters.end() ? 0.0 : static_cast<double>(it->second);
}

// The coefficient of variation of repeated runs is a ratio (the spread over the mean), never a time.
inline bool IsSpread(const benchmark::BenchmarkReporter::Run& r) {
    return r.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate &&
           r.aggregate_unit == benchmark::kPercentage;
}

// The console report, then each run's time as a share of the frame budget. With counters named, those
// are printed instead of the run's time (each already a share of the budget or a ratio).
class BudgetReporter : public benchmark::ConsoleReporter {
  public:
    explicit BudgetReporter(std::vector<std::string> shares = {}) : shares_(std::move(shares)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string& name = r.benchmark_name();
            if (IsSpread(r)) {
                std::printf("%s: %.3f (spread over mean)", name.c_str(), r.real_accumulated_time);
                for (const std::string& s : shares_)
                    std::printf(", %s %.3f", s.c_str(), CounterOf(r, s.c_str()));
                std::printf("\n");
                continue;
            }
            if (shares_.empty()) {
                const double ms = r.GetAdjustedRealTime();
                std::printf("%s: %.3f ms = %.3f of the 16.7 ms budget\n", name.c_str(), ms, ms / kBudgetMs);
                continue;
            }
            std::printf("%s:", name.c_str());
            for (const std::string& s : shares_)
                std::printf(" %s %.3f", s.c_str(), CounterOf(r, s.c_str()));
            std::printf("\n");
        }
    }

  private:
    std::vector<std::string> shares_;
};

// main() of a benchmark program reported against the frame budget.
inline int RunAgainstBudget(int argc, char** argv, std::vector<std::string> shares = {}) {
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter(std::move(shares));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
