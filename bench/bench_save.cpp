// Cost of saving: one data-book count written into a save file holding every key of the game
// (the file written whole, through a temporary file and a rename), and the text of a 255-entry
// list (and a list of flags) spelled out directly or through a JSON value. Run with TMPDIR on a memory folder to
// leave the disk out.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/testing/TestHarness.h"
#include "game/common/state/SaveDataManager.h"
#include "platform/save/SaveFile.h"

namespace {

using CID = Constants::CharacterID;

void BM_SaveDataBookCount(benchmark::State& state) {
    engine::TestHarness h;
    SaveDataManager::SaveDataInitialize();
    const auto slot = static_cast<size_t>(SaveDataManager::GetCharacterCntID(CID::Slime, 1));
    for (auto _ : state) {
        SaveDataManager::characterDataCnt[slot] = 1;  // never reaches the count's cap
        SaveDataManager::SaveCharacterCntUp(CID::Slime, 1);
    }
    SaveDataManager::ResetForTests();
}
BENCHMARK(BM_SaveDataBookCount);

std::vector<uint16_t> Counts() {
    std::vector<uint16_t> counts(SaveDataManager::CHARACTER_CNT_LENGTH, 0);
    for (size_t i = 0; i < counts.size(); i += 3) counts[i] = static_cast<uint16_t>(i * 37);
    return counts;
}

void BM_ListTextDirect(benchmark::State& state) {
    const auto counts = Counts();
    std::string text;
    for (auto _ : state) {
        text.clear();
        platform::SaveValue<std::vector<uint16_t>>::AppendText(text, counts);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ListTextDirect);

void BM_ListTextThroughJson(benchmark::State& state) {
    const auto counts = Counts();
    for (auto _ : state) {
        std::string text = platform::SaveValue<std::vector<uint16_t>>::Encode(counts).dump();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ListTextThroughJson);

// The data book's seen flags, spelled on every first summon of a figure.
void BM_FlagListTextDirect(benchmark::State& state) {
    std::vector<bool> flags(SaveDataManager::CHARACTER_CNT_LENGTH, false);
    for (size_t i = 0; i < flags.size(); i += 5) flags[i] = true;
    std::string text;
    for (auto _ : state) {
        text.clear();
        platform::SaveValue<std::vector<bool>>::AppendText(text, flags);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_FlagListTextDirect);

}  // namespace

BENCHMARK_MAIN();
