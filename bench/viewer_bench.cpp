// kurvex's start on big result files: reading "graf.grp" and laying out the first picture,
// with the peak memory of the process while it does so.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "viewer/TGraphFile.h"
#include "viewer/TGraphPicture.h"
#include "viewer/TGraphState.h"

namespace {

namespace fs = std::filesystem;

// A result file of one curve (or of many) holding about the given number of megabytes.
std::string MakeFile(int megabytes, int curves)
{
    const fs::path path = fs::temp_directory_path() /
                          ("kurvex-bench-" + std::to_string(megabytes) + "-" + std::to_string(curves) + ".grp");
    const std::int64_t record = 4 * (static_cast<std::int64_t>(curves) + 1);
    const auto points = static_cast<std::int32_t>(static_cast<std::int64_t>(megabytes) * 1000000 / record);
    if (fs::exists(path) && static_cast<std::int64_t>(fs::file_size(path)) == 12 + points * record)
        return path.string();
    std::ofstream out(path, std::ios::binary);
    const float step = 1e-5f;
    const std::int32_t header[2] = {curves, points};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(&step), sizeof step);
    std::vector<float> row(static_cast<std::size_t>(curves) + 1);
    for (std::int32_t j = 0; j < points; ++j) {
        row[0] = static_cast<float>(j) * step;
        for (int i = 0; i < curves; ++i)
            row[static_cast<std::size_t>(i) + 1] = std::sin(j * 1e-4f + i) * (1 + i % 7) + ((j * 7919) % 101) * 1e-3f;
        out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size() * 4));
    }
    return path.string();
}

// The process's peak resident size since the last reset, in megabytes.
double PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

void LoadAndLayOut(benchmark::State& state)
{
    const int megabytes = static_cast<int>(state.range(0));
    const int curves = static_cast<int>(state.range(1));
    const std::string path = MakeFile(megabytes, curves);
    double peak = 0;
    double layoutSeconds = 0;
    for (auto _ : state) {
        ResetPeak();
        const double before = PeakMegabytes();
        TGraphState graph;
        LoadGraph(graph, ReadGraphFile(path), path);
        const auto start = std::chrono::steady_clock::now();
        TGraphLayout layout = LayoutScreen(graph, 1000, 700, nullptr);
        layoutSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(layout.Primitives.data());
        peak = PeakMegabytes() - before;
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
    state.counters["peak_MB"] = peak;
    state.counters["layout_s"] = layoutSeconds;
}

BENCHMARK(LoadAndLayOut)
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({200, 1})
    ->Args({240, 60000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

BENCHMARK_MAIN();
