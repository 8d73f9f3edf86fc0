/*
 * Checks the game's story scripts without playing them and answers one line of text for each
 * problem found. CheckFolder goes through a fixed list of names and gives each file's text to
 * CheckScript. That looks at the keys of the raw JSON first, then reads the text into actions,
 * checks them one by one and finally checks the script as a whole. The rules add to one shared
 * list, so a broken rule doesn't keep the later ones from running; only text that can't be read
 * ends a script early.
 */
#include "story/StoryValidator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/anim/FigureLibrary.h"
#include "engine/core/JsonUtility.h"
#include "game/common/figures/AnimationName.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/common/figures/CharacterIcon.h"
#include "game/common/state/Constants.h"
#include "game/common/sound/SoundMain.h"
#include "game/story/script/StoryAction.h"
#include "game/story/script/StoryData.h"

using CID = Constants::CharacterID;
using Pattern = Constants::AnimationPattern;
using Effect = Constants::ScreenEffectType;

namespace {

// Each of these sets holds the empty string, so a field left empty passes.
const std::set<std::string> kFukidashi{"", "ふわふわ", "トゲトゲ", "ナレーション"};
const std::set<std::string> kTalkSize{"", "小", "大"};
const std::set<std::string> kTalkPos{"", "中央"};
// Matching is exact, so both "LeftIn" and "Leftin" have to be listed; "leftin" would be reported.
const std::set<std::string> kSpawnDirection{"",        "LeftIn",   "Leftin",   "RightIn",      "Rightin",    "LeftOut",
                                            "Leftout", "RightOut", "Rightout", "FallToGround", "GroundToSky"};
const std::set<std::string> kMoveEndDirection{"", "左", "右"};
// The stage whose story a story number is: stories 1 to 3 come before stages 1, 3 and 5, story
// 4 after the clear of stage 5.
int StageOfStory(int story) { return story == 1 ? 1 : story == 2 ? 3 : (story == 3 || story == 4) ? 5 : 0; }

bool IsRecipe(CID id) { return id == CID::Golem || id == CID::Witch || id == CID::Dragon; }

// Whether a move takes time, which turns a waiting figure into a walking one in CheckFigure. With
// MoveTo set, MoveTime alone decides; without it a SpawnDirection is needed too. MoveToX and
// MoveToY count for Moves but not here.
bool MovesWithTime(const StoryAction& a) {
    if (a.MoveTo != 0) return a.MoveTime != 0;
    return !a.SpawnDirection.empty() && a.MoveTime != 0;
}

bool Moves(const StoryAction& a) {
    return a.MoveTo != 0 || a.MoveToX != 0 || a.MoveToY != 0 || !a.SpawnDirection.empty() || !a.MoveEndDirection.empty();
}

// Collects the problems of one script. It keeps a reference to the caller's list, so that list
// must outlive it.
class Check {
public:
    Check(std::string name, std::vector<std::string>& out) : name_(std::move(name)), out_(out) {}

    // A negative talk number marks a problem of the whole script: talk 3 of "Story1-2" is reported
    // as "Story1-2 talk 3: ...", and -1 as "Story1-2: ...".
    void Problem(int talk, const std::string& rule, const std::string& detail) {
        std::string where = talk < 0 ? name_ : name_ + " talk " + std::to_string(talk);
        out_.push_back(where + ": " + rule + ": " + detail);
    }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::vector<std::string>& out_;
};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Works on the raw JSON, because a misspelt key has no field in a StoryAction where it could still
// be seen.
void CheckKeys(Check& c, const engine::Json& root) {
    // The allowed keys come from a default action turned into JSON, so a field added to that
    // conversion is known here without a second list. The set is built once, on the first call.
    static const std::set<std::string> known = [] {
        std::set<std::string> keys;
        engine::Json j = StoryAction{};
        for (auto it = j.begin(); it != j.end(); ++it) keys.insert(it.key());
        return keys;
    }();
    if (!root.is_object()) {
        c.Problem(-1, "read", "the script is not an object");
        return;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "inputData") c.Problem(-1, "keys", Quoted(it.key()) + " is not a key of a script");
    // A missing or wrongly typed inputData isn't reported here; CheckScript gives the same text to
    // ParseStory next.
    auto rows = root.find("inputData");
    if (rows == root.end() || !rows->is_array()) return;
    for (const auto& row : *rows) {
        if (!row.is_object()) continue;
        // A row without a whole-number TalkNo gets -1, so its unknown keys are reported against
        // the whole script.
        int talk = row.contains("TalkNo") && row["TalkNo"].is_number_integer() ? row["TalkNo"].get<int>() : -1;
        for (auto it = row.begin(); it != row.end(); ++it)
            if (!known.count(it.key())) c.Problem(talk, "keys", Quoted(it.key()) + " is not a key of an action");
    }
}

void CheckTexts(Check& c, const StoryAction& a) {
    const std::pair<const char*, std::pair<const std::string*, const std::set<std::string>*>> fields[] = {
        {"Fukidashi", {&a.Fukidashi, &kFukidashi}},
        {"TalkSize", {&a.TalkSize, &kTalkSize}},
        {"TalkPos", {&a.TalkPos, &kTalkPos}},
        {"SpawnDirection", {&a.SpawnDirection, &kSpawnDirection}},
        {"MoveEndDirection", {&a.MoveEndDirection, &kMoveEndDirection}},
    };
    for (const auto& [key, field] : fields)
        if (!field.second->count(*field.first))
            c.Problem(a.TalkNo, "texts", std::string(key) + " " + Quoted(*field.first) + " is none of its texts");
}

// Works out which patterns the action asks of its figure and looks up a clip for each in the
// figure's template. An action without a figure may neither animate nor move. A missing or
// unreadable template ends the check, as there are no clips to search.
void CheckFigure(Check& c, const StoryAction& a, const CharaAnmations& anims) {
    // OpenPop opens the item popup, so it needs neither a figure nor a clip.
    const bool animates = a.Animation != Pattern::None && a.Animation != Pattern::OpenPop;
    if (a.AnimChara == CID::None) {
        if (animates) c.Problem(a.TalkNo, "figure", "an animation without a figure (AnimChara 0)");
        if (Moves(a)) c.Problem(a.TalkNo, "figure", "a move or turn without a figure (AnimChara 0)");
        return;
    }
    const int id = static_cast<int>(a.AnimChara);
    const std::string templ = anims.GetAnimationList(a.AnimChara, 1);
    if (templ.empty()) {
        c.Problem(a.TalkNo, "figure", "the figure " + std::to_string(id) + " has no template to be staged from");
        return;
    }
    auto def = engine::FigureLibrary::Load(templ);
    if (!def) {
        c.Problem(a.TalkNo, "figure", "the template " + Quoted(templ) + " of the figure " + std::to_string(id) + " cannot be read");
        return;
    }
    std::vector<Pattern> patterns;
    if (animates) {
        Pattern p = a.Animation;
        // A figure that waits while it makes a timed move is looked up as walking: Wait1 with
        // MoveTo 4 and MoveTime 2 needs the Walk clip, not the Wait1 clip.
        if ((p == Pattern::Wait1 || p == Pattern::Wait2) && MovesWithTime(a)) p = Pattern::Walk;
        patterns.push_back(p);
    }
    // Loop can add a second pattern: 200 adds Wait2, and a value other than 100, 200 or 300 adds
    // none. Fall overrides this with Wait1. The Manager1 exception must come last, as it looks at
    // the final choice: Loop 300 gives that figure Walk3, but Loop 300 together with Fall gives
    // Wait1.
    Pattern wait = a.Loop == 100 ? Pattern::Wait1 : a.Loop == 200 ? Pattern::Wait2 : a.Loop == 300 ? Pattern::Wait3 : Pattern::None;
    if (a.Animation == Pattern::Fall) wait = Pattern::Wait1;
    if (wait == Pattern::Wait3 && a.AnimChara == CID::Manager1) wait = Pattern::Walk3;
    if (wait != Pattern::None) patterns.push_back(wait);
    for (Pattern p : patterns) {
        const std::string clip = AnimationName::GetAnimationName(a.AnimChara, p);
        if (def->ClipIndex(clip) < 0)
            c.Problem(a.TalkNo, "clip",
                      "the figure " + std::to_string(id) + " (" + templ + ") has no clip " + Quoted(clip) + " for the pattern " +
                          std::to_string(static_cast<int>(p)));
    }
}

void CheckTalk(Check& c, const StoryAction& a, const CharacterIcon& icons) {
    if (a.Talk.empty()) return;
    // Two line breaks make three lines, so the third break is the first to be reported. This comes
    // before the narration test so that narration is held to the limit too.
    if (std::count(a.Talk.begin(), a.Talk.end(), '\n') > 2) c.Problem(a.TalkNo, "lines", "a bubble of more than three lines");
    if (a.GetFukidashi() == StoryAction::FukidashiNarration) return;
    const auto& sprite = icons.IconOf(a.TalkChara, a.FacePattern, 1);
    // The normal Maou face given for another speaker counts as no icon of their own.
    if (!sprite || (sprite == icons.MaouNormal && a.TalkChara != CID::Maou))
        c.Problem(a.TalkNo, "icon", "the speaker " + std::to_string(static_cast<int>(a.TalkChara)) + " has no face icon");
}

void CheckRanges(Check& c, const StoryAction& a) {
    if (!a.BGMName.empty() && !SoundMain::IsStoryMusicCue(a.BGMName))
        c.Problem(a.TalkNo, "cue", "BGMName " + Quoted(a.BGMName) + " is no story music");
    if (!a.SEName.empty() && !SoundMain::IsStorySoundCue(a.SEName))
        c.Problem(a.TalkNo, "cue", "SEName " + Quoted(a.SEName) + " is no story sound");
    if (a.BGAriaNo > Constants::AREA_MAX)
        c.Problem(a.TalkNo, "area", "BGAriaNo " + std::to_string(a.BGAriaNo) + " is no area");
    const std::pair<const char*, float> points[] = {{"MoveTo", a.MoveTo}, {"MoveToX", a.MoveToX}, {"MoveCamera", a.MoveCamera}};
    for (const auto& [key, value] : points) {
        // 0 passes as a point that isn't set. Points needn't be whole: 2.5 passes, while 0.5 and
        // 11 are reported.
        if (value != 0 && !(value >= 1 && value <= 10)) {
            // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
            std::ostringstream v;
            v << value;
            c.Problem(a.TalkNo, "point", std::string(key) + " " + v.str() + " is outside the points 1 to 10");
        }
    }
    if (a.MoveToY > Constants::FIELD_POINT_MAX + 1)
        c.Problem(a.TalkNo, "row", "MoveToY " + std::to_string(a.MoveToY) + " is outside the rows 1 to 9");
    // Relies on SPBlackOut having the highest value of the enum; an effect added after it would be
    // reported until this limit is moved.
    if (static_cast<int>(a.ScreenEffect) > static_cast<int>(Effect::SPBlackOut))
        c.Problem(a.TalkNo, "effect", "ScreenEffect " + std::to_string(static_cast<int>(a.ScreenEffect)) + " is no screen effect");
}

// Holds the rules that need the whole script: talk numbers without gaps, screen effects that
// follow one another properly, and the item popup in the story where it is due.
void CheckFlow(Check& c, const std::vector<StoryAction>& actions, int area, int story) {
    if (actions.empty()) {
        c.Problem(-1, "talks", "the script has no talk");
        return;
    }
    // Several actions can share a talk number, so effects are gathered by talk before they are
    // compared.
    std::map<int, std::vector<Effect>> effects;
    std::set<int> talks;
    bool popup = false;
    for (const StoryAction& a : actions) {
        talks.insert(a.TalkNo);
        if (a.ScreenEffect != Effect::None) effects[a.TalkNo].push_back(a.ScreenEffect);
        popup = popup || a.Animation == Pattern::OpenPop;
    }
    // The empty script has returned above, so there is a last number to read. With talks 0, 1 and
    // 3 this is 3, and the loop reports 2.
    const int max = *talks.rbegin();
    for (int t = 0; t <= max; ++t)
        if (!talks.count(t)) c.Problem(-1, "talks", "the talk numbers skip " + std::to_string(t) + " (they run 0 to " + std::to_string(max) + ")");
    auto has = [&](int t, Effect e) {
        auto it = effects.find(t);
        return it != effects.end() && std::find(it->second.begin(), it->second.end(), e) != it->second.end();
    };
    for (const auto& [t, list] : effects) {
        if (list.size() > 1) c.Problem(t, "effect", "more than one screen effect in one talk");
        for (Effect e : list) {
            // When the last talk is 6, only talk 5 may hold the special black-out.
            if (e == Effect::SPBlackOut && t != max - 1)
                c.Problem(t, "spblackout", "the special black-out must come in the talk before the last (" + std::to_string(max - 1) + ")");
            // A black-out in talk 3 needs BlackOutRelease in talk 4, and a white-out its own
            // release. In the last talk neither is asked for, as no talk follows.
            if ((e == Effect::BlackOut || e == Effect::WhiteOut) && t < max) {
                Effect release = e == Effect::BlackOut ? Effect::BlackOutRelease : Effect::WhiteOutRelease;
                if (!has(t + 1, release))
                    c.Problem(t, "release", std::string(e == Effect::BlackOut ? "a black-out" : "a white-out") +
                                                " before the last talk is not released in the next talk");
            }
        }
    }
    if (area == Constants::AREA_MAX && story == 4 && !has(max, Effect::BlackOut))
        c.Problem(max, "ending", "the last story must end in a black-out, which the ending releases");

    // Story0 comes with area 0 and has no stage, so no item is looked up for it.
    const CID item = area == 0 ? CID::None : Constants::GetItemTypeID(area, StageOfStory(story));
    // Stories 3 and 4 both belong to stage 5 and look up the same item. A recipe is due in story 3
    // and any other item in story 4, so the popup is expected in just one of them. Stories 1 and 2
    // expect it only for a recipe.
    const bool shows = item != CID::None && (IsRecipe(item) ? story != 4 : story == 4);
    if (popup && !shows) c.Problem(-1, "item", "the item popup (Animation 1000) opens where the stage brings nothing");
    if (!popup && shows)
        c.Problem(-1, "item", "the stage brings the item " + std::to_string(static_cast<int>(item)) + " but the popup never opens");
}

}  // namespace

// The order is Story0, then "Story1-1" to "Story1-4", then the next area's four; CheckFolder
// reports in this order.
std::vector<std::string> StoryValidator::ScriptNames() {
    std::vector<std::string> names{"Story0"};
    for (int area = 1; area <= Constants::AREA_MAX; ++area)
        for (int story = 1; story <= 4; ++story) names.push_back("Story" + std::to_string(area) + "-" + std::to_string(story));
    return names;
}

// Only the listed names are opened, so other files in the folder go unnoticed. A missing script is
// one problem, and the rest are still checked.
std::vector<std::string> StoryValidator::CheckFolder(const std::string& folder) {
    std::vector<std::string> problems;
    for (const std::string& name : ScriptNames()) {
        std::ifstream in(std::filesystem::path(folder) / (name + ".json"), std::ios::binary);
        if (!in) {
            problems.push_back(name + ": present: the script is missing");
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto found = CheckScript(name, text.str());
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

std::vector<std::string> StoryValidator::CheckScript(const std::string& name, const std::string& text) {
    std::vector<std::string> problems;
    Check c(name, problems);
    // "Story3-2" gives area 3 and story 2, which CheckFlow needs for the item and the ending.
    // Story0 keeps both at 0.
    int area = 0, story = 0;
    if (name != "Story0" && std::sscanf(name.c_str(), "Story%d-%d", &area, &story) != 2)
        c.Problem(-1, "present", "the name is no script the game plays");

    // The text is parsed here for its keys and again by ParseStory for its actions, since
    // CheckKeys needs the tree and ParseStory takes the text.
    engine::Json root;
    std::string error;
    if (!engine::JsonUtility::Parse(text, root, &error)) {
        c.Problem(-1, "read", "the script is no JSON: " + error);
        return problems;
    }
    CheckKeys(c, root);
    std::vector<StoryAction> actions;
    if (!StoryData::ParseStory(text, actions, &error)) {
        c.Problem(-1, "read", "the script cannot be read: " + error);
        return problems;
    }
    // Built on the first script that gets this far and shared by all later calls.
    static const CharaAnmations anims;
    static const CharacterIcon icons;
    for (const StoryAction& a : actions) {
        CheckTexts(c, a);
        CheckFigure(c, a, anims);
        CheckTalk(c, a, icons);
        CheckRanges(c, a);
    }
    CheckFlow(c, actions, area, story);
    return problems;
}
