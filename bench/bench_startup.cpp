// Cost of the game's start-up as a player meets it: the scenes registered, the tables, figures,
// pictures and sounds read, and the map scene built and started, from nothing each time (the
// harness empties every library's cache). Also the JSON reading under it: the quick reader
// beside the library's parser on the largest table and on a figure file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/JsonReader.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/testing/TestHarness.h"
#include "game/scenes/GameScenes.h"

namespace {

void DataFolderOnMemory() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) setenv("TMPDIR", "/dev/shm", 1);
}

void BM_BootToTheMap(benchmark::State& state) {
    DataFolderOnMemory();
    for (auto _ : state) {
        engine::TestHarness h;
        engine::Log::SetEnabled(false);
        RegisterGameScenes();
        h.Boot("Select");
        h.Step();
    }
}
BENCHMARK(BM_BootToTheMap)->Unit(benchmark::kMillisecond);

std::string Asset(const std::string& relative) {
    return engine::Files::ReadText(engine::Resources::AssetPath(relative)).value_or("");
}

void BM_ReadJsonQuick(benchmark::State& state, const std::string& relative) {
    const std::string text = Asset(relative);
    for (auto _ : state) {
        engine::Json j;
        benchmark::DoNotOptimize(engine::JsonReader::TryParse(text, j));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ReadJsonLibrary(benchmark::State& state, const std::string& relative) {
    const std::string text = Asset(relative);
    for (auto _ : state) {
        engine::Json j = engine::Json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK_CAPTURE(BM_ReadJsonQuick, status_table, std::string("Resources/Status.json"));
BENCHMARK_CAPTURE(BM_ReadJsonLibrary, status_table, std::string("Resources/Status.json"));
BENCHMARK_CAPTURE(BM_ReadJsonQuick, figure, std::string("figures/slime1.json"));
BENCHMARK_CAPTURE(BM_ReadJsonLibrary, figure, std::string("figures/slime1.json"));

}  // namespace

BENCHMARK_MAIN();
