#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// The placeholder sound definitions: every *.json file of the assets' "sounds" folder holds an
// object whose members are clip definitions by clip name. Read on first use; a broken file or
// definition is logged (naming the file and the clip) and left out.
class SoundLibrary {
public:
    static std::shared_ptr<AudioClip> Clip(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    // Changes whenever the library reads its folder again or forgets what it read: while it stays
    // the same, Clip answers each name with the clip it answered before.
    static uint64_t Generation();
    // Forgets what was read (tests; the folder follows the assets setting).
    static void ResetForTests();
};

}  // namespace engine
