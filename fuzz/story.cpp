// Story scripts, read as the story player reads them.
#include <vector>

#include "FuzzSupport.h"
#include "game/story/script/StoryData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<StoryAction> actions;
    std::string error;
    StoryData::ParseStory(std::string(fuzz::Bytes(data, size)), actions, &error);
    return 0;
}
