#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/battle/commentary/JikkyouWords.h"
#include "game/common/state/Constants.h"

// The commentary table, loaded once at start-up from the text asset "実況文言".
class JikkyouData {
public:
    static inline const std::string kAssetName = "実況文言";
    static inline std::vector<JikkyouWords> JikkyouCharacter;

    // The start-up hook: reads the table (a missing or broken asset leaves it empty, logged).
    static void Load();
    // A random line of that speaker for that occasion; none when the table has no such row.
    static std::optional<JikkyouWords> GetData(Constants::CharacterID character, Constants::JikkyouPattern pattern);

    static void ResetForTests() { JikkyouCharacter.clear(); }
};
