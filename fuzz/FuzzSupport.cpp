/*
 * Gives each fuzz process a folder tree of its own and points the engine's settings at it, so
 * inputs written as files are found by the ordinary loaders. The first call that needs a path
 * builds the tree, and later calls reuse it. The data half can be emptied between inputs, while
 * files in the assets half stay until they are overwritten.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"

namespace fuzz {
namespace fs = std::filesystem;

namespace {
std::string MakeScratch() {
    // Shared memory keeps the per-input file writes off the disk when it is there.
    std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
    std::string dir = base + "/qp-fuzz-" + std::to_string(::getpid());
    // Process ids are reused, so a folder left by an earlier run is cleared before the new one is
    // built.
    fs::remove_all(dir);
    fs::create_directories(dir + "/assets/Resources");
    fs::create_directories(dir + "/data");
    auto& settings = engine::Settings::Get();
    settings.assetsPath = dir + "/assets";
    settings.persistentDataPath = dir + "/data";
    engine::Resources::SetOverrideFolder("");
    if (!std::getenv("QP_FUZZ_LOG")) engine::Log::SetEnabled(false);
    return dir;
}

// The scratch folder, removed when the process ends.
struct ScratchFolder {
    std::string path = MakeScratch();
    ~ScratchFolder() {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing; an exception leaving a
        // destructor would end the process.
        fs::remove_all(path, ec);
    }
};
}  // namespace

const std::string& Scratch() {
    static const ScratchFolder folder;
    return folder.path;
}

std::string AssetsFolder() { return Scratch() + "/assets"; }
std::string DataFolder() { return Scratch() + "/data"; }

void ClearData() {
    std::error_code ec;
    fs::remove_all(DataFolder(), ec);
    fs::create_directories(DataFolder(), ec);
}

void Put(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

void EmitData() {
    const char* out = std::getenv("QP_FUZZ_EMIT");
    if (!out) return;
    std::error_code ec;
    fs::create_directories(out, ec);
    fs::copy(DataFolder(), out, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
}

}  // namespace fuzz
