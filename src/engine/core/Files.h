#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// File access for the game. Every write that must not be lost goes through WriteAtomic:
// a temporary file beside the target, a flush to disk, then a rename over the target.
class Files {
public:
    [[nodiscard]] static std::optional<std::string> ReadText(const std::string& path);
    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path);
    [[nodiscard]] static bool Move(const std::string& from, const std::string& to);
    [[nodiscard]] static bool CreateDirectories(const std::string& path);

    // Writes through `path + tempSuffix`; returns false (and logs) when any step fails,
    // leaving the previous file untouched. `ownerOnly` creates the file with mode 0600.
    [[nodiscard]] static bool WriteAtomic(const std::string& path, std::string_view data, bool ownerOnly = false,
                                          const std::string& tempSuffix = ".tmp");

    // The persistent data folder (made on first use, and made again by a write into it when it
    // was deleted since) and a path inside it.
    static std::string PersistentDataPath();
    static std::string PersistentPath(const std::string& name);

    // Test hook: while set, a write to a path for which it answers true fails as a full disk would.
    static void SetWriteFault(std::function<bool(const std::string& path)> fault);
};

}  // namespace engine
