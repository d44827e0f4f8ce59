// Cost of one committed preferences write, as the main thread sees it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Prefs.h"

namespace {

// Each iteration is one SetInt, timed on its own, so that the rare slow write shows in the
// percentiles instead of vanishing into the mean.
void PrefsWrite(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "town-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    std::filesystem::path dir = pattern;
    if (!town::Prefs::Open(dir)) {
        state.SkipWithError("cannot open the store");
        return;
    }

    std::vector<double> times;
    times.reserve(static_cast<size_t>(state.max_iterations));
    int32_t n = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        town::Prefs::SetInt("n", ++n);
        auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    town::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);

    std::sort(times.begin(), times.end());
    auto at = [&](double q) { return times[static_cast<size_t>(q * (times.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = times.back();
}
BENCHMARK(PrefsWrite)->Iterations(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
