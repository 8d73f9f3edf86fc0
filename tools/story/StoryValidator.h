#pragma once
#include <string>
#include <vector>

// Checks story scripts against what the story player can play: known keys, texts from their
// sets, figures with templates and the clips their actions ask for, speakers with face icons,
// known music and sound cues, areas, points and rows in range, one screen effect a talk, talk
// numbers without gaps, black-outs released, the special black-out only before the last talk,
// the item popup only where a stage brings something, and the ending. Every problem names the
// script, the talk (when one is to blame) and the rule, as "<script> talk <n>: <rule>: <detail>".
class StoryValidator {
public:
    // Every script the game plays: "Story0" and "Story<area>-<story>" for areas 1-8, stories 1-4.
    static std::vector<std::string> ScriptNames();
    // Checks every script the game plays in `folder` (files "<name>.json"); a missing one is a
    // problem of the rule "present".
    std::vector<std::string> CheckFolder(const std::string& folder);
    // Checks one script's text under its name (which gives its area and story number).
    std::vector<std::string> CheckScript(const std::string& name, const std::string& text);
};
