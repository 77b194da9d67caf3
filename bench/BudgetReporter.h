#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

// The frame budget of 60 frames a second.
inline constexpr double kBudgetMs = 1000.0 / 60.0;

// The console report, then each run's time as a share of the frame budget.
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

// main() of a benchmark program reported against the frame budget.
inline int RunAgainstBudget(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
