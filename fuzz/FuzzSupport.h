#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What every fuzz target shares: a scratch folder of its own (assets and persistent data),
// the engine's settings pointed at it, and the log kept quiet so runs stay fast.
namespace fuzz {

// Prepares the scratch folder once per process and returns its path.
const std::string& Scratch();
// Folders inside the scratch folder, both emptied by ClearData / ClearAssets.
std::string AssetsFolder();
std::string DataFolder();
void ClearData();
// Writes `bytes` to `path` (folders created); aborts when the scratch folder cannot be written.
void Put(const std::string& path, std::string_view bytes);
// When QP_FUZZ_EMIT names a folder, copies what the data folder holds now into it (scripts/fuzz
// makes seeds of the files the game writes this way).
void EmitData();
inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
