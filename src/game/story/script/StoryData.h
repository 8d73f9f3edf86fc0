#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/story/script/StoryAction.h"

// Loads story scripts: "Story/Story0" for area 0, otherwise "Story/Story<area>-<story>".
class StoryData {
public:
    // Developer override: when set, `loadText` is read once instead of the asset, and the flag
    // and text are cleared. Nothing in the game sets it.
    static inline bool isFileLoad = false;
    static inline std::string loadText;
    static inline uint8_t fileLoadAreaNo = 0;

    // The asset name of a script.
    static std::string StoryAssetName(int areaNo, int storyNo);
    // A new list of the script's actions in file order. A missing or unreadable script is
    // logged as an error naming it and plays as an empty one.
    static std::vector<StoryAction> GetStoryActions(int areaNo, int storyNo);
    // Reads a script's text; false (with `error` set) when it is not a script.
    static bool ParseStory(const std::string& text, std::vector<StoryAction>& out, std::string* error = nullptr);

    static bool GetisFileLoad() { return isFileLoad; }
    static void OnFileLoadToActionSet() {}

    static void ResetForTests();
};
