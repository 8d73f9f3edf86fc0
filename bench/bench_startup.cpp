// Cost of the game's start-up as a player meets it: the scenes registered, the tables, figures,
// pictures and sounds read, and the map scene built and started, from nothing each time (the
// harness empties every library's cache). Also the JSON reading under it: the quick reader
// beside the library's parser on the largest table and on a figure file. Picture files are parsed
// once per process, so the boot after the first reuses what they gave. Then each of the scene
// loads of a stage, and a picture set's first use after a reset.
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
#include "engine/world/SpriteLibrary.h"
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

// One scene load as the scripted player meets them on a stage (the map, the stage's story, the
// battle scene): the scene before removed and the new one built and started, in a booted game.
void BM_LoadScene(benchmark::State& state, const std::string& scene) {
    DataFolderOnMemory();
    engine::TestHarness h;
    engine::Log::SetEnabled(false);
    RegisterGameScenes();
    h.Boot("Select");
    h.Step();
    for (auto _ : state) {
        h.LoadScene(scene);
        h.Step();
    }
}
BENCHMARK_CAPTURE(BM_LoadScene, select, std::string("Select"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, story, std::string("Story"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, game, std::string("Game"))->Unit(benchmark::kMillisecond);

// A picture set's first use after a reset (as each scene's first look at a set was): the file
// is read and compared with what it gave before, and its sprites made.
void BM_PictureSetFirstUse(benchmark::State& state) {
    engine::TestHarness h;
    engine::Log::SetEnabled(false);
    benchmark::DoNotOptimize(engine::SpriteLibrary::LoadSet("select").size());
    for (auto _ : state) {
        engine::SpriteLibrary::ResetForTests();
        benchmark::DoNotOptimize(engine::SpriteLibrary::LoadSet("select").size());
    }
}
BENCHMARK(BM_PictureSetFirstUse)->Unit(benchmark::kMicrosecond);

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
