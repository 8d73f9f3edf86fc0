/*
 * Turns a stored script into the list of actions a story plays. GetStoryActions chooses the text,
 * from the one-shot override or the asset, and ParseStory converts it through a JSON value and a
 * StoryActionJSON record. A failure ends in a log entry and an empty list, so callers need no
 * error path.
 */
#include "game/story/script/StoryData.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/story/script/StoryActionJSON.h"

std::string StoryData::StoryAssetName(int areaNo, int storyNo) {
    // Area 0 has a single script, so the story number is ignored there.
    if (areaNo == 0) return "Story/Story0";
    return "Story/Story" + std::to_string(areaNo) + "-" + std::to_string(storyNo);
}

bool StoryData::ParseStory(const std::string& text, std::vector<StoryAction>& out, std::string* error) {
    try {
        // Plain scripts go through the quick reader; whatever it declines, the library's parser
        // reads or refuses with its own message.
        const std::string_view body = engine::JsonUtility::StripBom(text);
        engine::Json j;
        if (!engine::JsonReader::TryParse(body, j)) j = engine::Json::parse(body);
        StoryActionJSON record;
        j.get_to(record);
        // Reached only once the whole record has converted, so `out` never holds half a script.
        out = std::move(record.inputData);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        out.clear();
        return false;
    }
}

std::vector<StoryAction> StoryData::GetStoryActions(int areaNo, int storyNo) {
    const std::string name = StoryAssetName(areaNo, storyNo);
    std::string text;
    if (isFileLoad) {
        text = std::move(loadText);
        isFileLoad = false;
        loadText.clear();
    } else if (auto loaded = engine::Resources::LoadText(name)) {
        text = std::move(*loaded);
    } else {
        engine::Log::Error("StoryData: the script \"" + name + "\" is missing; it plays as an empty story");
        return {};
    }
    std::vector<StoryAction> actions;
    std::string error;
    // The logged name is the requested asset's, even when the text came from the override.
    if (!ParseStory(text, actions, &error)) {
        engine::Log::Error("StoryData: the script \"" + name + "\" cannot be read (" + error +
                           "); it plays as an empty story");
        return {};
    }
    return actions;
}

void StoryData::ResetForTests() {
    isFileLoad = false;
    loadText.clear();
    fileLoadAreaNo = 0;
}
