// Checks the story scripts: story_validator [FOLDER] (default: the shipped assets/Resources/Story).
// Prints one line per problem and exits with 1 when there is any.
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "story/StoryValidator.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: story_validator [FOLDER]\n");
        return 2;
    }
    engine::Log::SetEnabled(false);
    const std::string folder = argc == 2 ? argv[1] : engine::Resources::AssetPath("Resources/Story");
    StoryValidator validator;
    const auto problems = validator.CheckFolder(folder);
    for (const auto& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) std::printf("%zu scripts in %s keep every rule\n", StoryValidator::ScriptNames().size(), folder.c_str());
    return problems.empty() ? 0 : 1;
}
