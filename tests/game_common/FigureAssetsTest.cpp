// The shipped figure templates and pictures against the rules the game depends on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/FigureLibrary.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/testing/TestHarness.h"
#include "engine/world/SpriteLibrary.h"
#include "game/common/figures/AnimationName.h"
#include "game/common/figures/BackgroundManager.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/common/figures/CharacterIcon.h"
#include "game/common/tables/CharacterStatus.h"

using CID = Constants::CharacterID;
using AP = Constants::AnimationPattern;
using engine::FigureDefinition;
using engine::FigureLibrary;

namespace {

// Loads the shipped figures through the real library and gives the tests short ways to reach a
// definition and a clip. Def and DefOf report a failure themselves, so callers only skip a null
// result and go on with the next figure.
class FigureAssets : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the harness is up before
    // CharaAnmations is made and outlives it.
    engine::TestHarness h;
    CharaAnmations anims;

    // The definition of a template; fails the test when it does not load.
    std::shared_ptr<const FigureDefinition> Def(const std::string& name) {
        auto def = FigureLibrary::Load(name);
        // EXPECT and not ASSERT: gtest's ASSERT macros return without a value and do not compile
        // in a function that returns one. The null goes on to the caller.
        EXPECT_NE(def, nullptr) << "figure '" << name << "' does not load";
        return def;
    }
    // Goes from id and level to a template name, then to its definition. An empty name is reported
    // here and not passed on to the library, so the message says which id and level lack a
    // template.
    std::shared_ptr<const FigureDefinition> DefOf(CID id, int level) {
        const std::string name = anims.GetAnimationList(id, level);
        EXPECT_FALSE(name.empty()) << "no template for id " << static_cast<int>(id) << " level " << level;
        return name.empty() ? nullptr : Def(name);
    }
    // Returns a pointer into def.clips, or null when the clip is missing. It stays valid only as
    // long as the definition does, so callers hold the shared_ptr from Def in a local while they
    // use it.
    static const engine::FigureClip* Clip(const FigureDefinition& def, const std::string& clip) {
        int i = def.ClipIndex(clip);
        return i < 0 ? nullptr : &def.clips[static_cast<size_t>(i)];
    }
};

// Every template the figure table hands out, with the levels it has.
std::vector<std::pair<CID, int>> AllFigureLevels() {
    // Each template appears once. The test for labels and colours relies on that: an id that
    // borrows another's template, such as Partner or HealEffect, would clash with the owner's
    // entry if it were added.
    std::vector<std::pair<CID, int>> out;
    for (CID id : {CID::Slime, CID::Skelton, CID::Kinoko, CID::Golem, CID::Witch, CID::Dragon})
        for (int lv = 1; lv <= 3; ++lv) out.push_back({id, lv});
    for (CID id : {CID::Knight, CID::Warrior, CID::Archer, CID::Shield, CID::Rider, CID::Gigant, CID::Lancer})
        for (int lv = 1; lv <= 6; ++lv) out.push_back({id, lv});
    for (int lv = 1; lv <= 3; ++lv) out.push_back({CID::Chemist, lv});
    // OtherObjPot stands for all the props, since they share a single template.
    for (CID id : {CID::Brave, CID::Wizard, CID::Healer, CID::Fighter, CID::Manager1, CID::Manager2, CID::QUEEN,
                   CID::Maou, CID::Elf, CID::Nabe, CID::Special, CID::OtherObjPot})
        out.push_back({id, 1});
    return out;
}

// The templates the scenes make besides the figure table's, each with the clips they play.
const std::map<std::string, std::vector<std::string>> kSceneTemplates = {
    {"bell", {}},  // played by index 0
    {"vanish", {}},
    {"spawn_smoke", {}},
    {"bridge", {}},
    {"kujira", {}},
    {"fade_pot", {}},
    {"fade_potfire", {}},
    {"mp_drop", {"drop"}},
    {"hit_spark", {"hit_new"}},
    {"heal_glow", {AnimationName::HEAL_EFFECT}},
    {"marge_spawn", {"marge_2"}},
    {"skill_standby", {"skill_standby_hero", "skill_standby_magic", "skill_standby_healer", "skill_standby_fighter",
                       "skill_standby_commander", "skill_standby_queen"}},
    {"wind1", {"tornado"}},
    {"wind2", {"tornado"}},
    {"wind3", {"tornado"}},
    {"potion1", {"chemist1_efe_crash", "chemist1_efe_poison"}},
    {"potion2", {"chemist1_efe_crash", "chemist1_efe_poison"}},
    {"potion3", {"chemist1_efe_crash", "chemist1_efe_poison"}},
    {"gameclear_logo", {"GAMEOVER"}},
    {"gameover_logo", {"GAMEOVER"}},
    {"fanfare_left", {"fanfare_left"}},
    {"fanfare_right", {"fanfare_right"}},
    {"hikizuri", {"hikizuri"}},
    {"komori", {"komori"}},
    {"stage_unlock", {"rock_2"}},
    {"maou_pot", {}},
};

}  // namespace

// Asks for clips the way the game does, by id, level and pattern through AnimationName, so a
// mismatch between the naming rules and the shipped files shows up as a missing clip.
TEST_F(FigureAssets, EveryFigureHasTheClipsTheGamePlays) {
    const std::vector<AP> fighter = {AP::Walk, AP::Attack, AP::Damage, AP::Down};
    // Every id in a row is checked with every pattern in it, at each of the id's levels.
    struct Need {
        std::vector<CID> ids;
        std::vector<AP> patterns;
    };
    // Ids whose clip name ignores the pattern are listed with AP::None, since one pattern is
    // enough for them. HealEffect and Partner are looked up in the templates of the Healer and the
    // Maou, so those must hold the borrowed clips as well.
    const Need needs[] = {
        {{CID::Slime, CID::Skelton, CID::Kinoko, CID::Golem, CID::Witch, CID::Dragon, CID::Knight, CID::Warrior,
          CID::Archer, CID::Shield, CID::Rider, CID::Chemist, CID::Gigant, CID::Lancer},
         fighter},
        {{CID::Brave}, {AP::Walk, AP::Attack, AP::Damage, AP::Down, AP::Special, AP::SpecialEffect, AP::Spawn, AP::Escape}},
        {{CID::Wizard}, {AP::Walk, AP::Attack, AP::Damage, AP::Down, AP::Special, AP::SpecialEffect, AP::Spawn, AP::Escape}},
        {{CID::Healer}, {AP::Walk, AP::Attack, AP::Damage, AP::Down, AP::Wait1}},
        {{CID::HealEffect}, {AP::None}},
        {{CID::Fighter}, {AP::Walk, AP::Walk2, AP::Attack, AP::Damage, AP::Down, AP::Hungry, AP::Spawn}},
        {{CID::Manager1}, {AP::Walk, AP::Attack, AP::Damage, AP::Down, AP::Smile, AP::Wait1, AP::Walk3}},
        {{CID::Manager2}, {AP::Walk, AP::Attack, AP::Damage, AP::Down, AP::Wait1}},
        {{CID::QUEEN}, {AP::Walk, AP::Walk2, AP::Attack, AP::Damage, AP::Down, AP::Smile, AP::Spawn}},
        {{CID::Maou}, {AP::Spawn, AP::Wait1, AP::Fall, AP::Aseri, AP::Victory, AP::Walk}},
        {{CID::Partner}, {AP::None}},
        {{CID::Elf}, {AP::Wait1, AP::Walk}},
        {{CID::Special}, {AP::Walk, AP::Wait1, AP::Walk2}},
        {{CID::Nabe, CID::Arrow, CID::OtherObjBasket1, CID::OtherObjBasket2, CID::OtherObjCartWait, CID::OtherObjFood1,
          CID::OtherObjFood2, CID::OtherObjPot, CID::OtherObjStep, CID::OtherObjTable1, CID::OtherObjTable2Down,
          CID::OtherObjTable2Wait, CID::OtherObjChair, CID::Sword, CID::SwordTable},
         {AP::None}},
    };
    for (const Need& need : needs)
        for (CID id : need.ids) {
            // Ids up to 6 have three levels and ids from 257 to 264 have six. The Chemist is
            // tested first so that it gets three whatever range its number falls in. Others count
            // one level, because their template does not depend on it.
            const int levels = id == CID::Chemist || static_cast<int>(id) <= 6 ? 3
                               : (static_cast<int>(id) >= 257 && static_cast<int>(id) <= 264) ? 6
                                                                                              : 1;
            for (int lv = 1; lv <= levels; ++lv) {
                auto def = DefOf(id, lv);
                // DefOf has already reported the failure; going on lets the other figures be
                // checked in the same run.
                if (!def) continue;
                for (AP p : need.patterns) {
                    const std::string clip = AnimationName::GetAnimationName(id, p);
                    EXPECT_GE(def->ClipIndex(clip), 0) << def->name << " lacks '" << clip << "'";
                }
            }
        }
    // Clips named outright by the screens.
    auto maou = DefOf(CID::Maou, 1);
    // The loop below dereferences the definition, so a missing one has to end the test here.
    ASSERT_NE(maou, nullptr);
    for (const char* clip : {"maoh_matibouke", "maoh_study", "maoh_victory", "maoh_partner", "maoh_partner2"})
        EXPECT_GE(maou->ClipIndex(clip), 0) << clip;
    // These templates are asked for by name, not by figure. One with an empty clip list is played
    // by index, so all it needs is at least one clip.
    for (const auto& [name, clips] : kSceneTemplates) {
        auto def = Def(name);
        if (!def) continue;
        EXPECT_FALSE(def->clips.empty()) << name;
        for (const std::string& clip : clips) EXPECT_GE(def->ClipIndex(clip), 0) << name << " lacks '" << clip << "'";
    }
    // Every template the figure table names is registered with the engine.
    EXPECT_GE(CharaAnmations::RegisterTemplates(), static_cast<int>(kSceneTemplates.size()));
    // Depends on the RegisterTemplates call above, which has to come first.
    for (auto [id, lv] : AllFigureLevels()) EXPECT_TRUE(engine::Templates::Has(anims.GetAnimationList(id, lv)));
    for (const auto& [name, clips] : kSceneTemplates) EXPECT_TRUE(engine::Templates::Has(name)) << name;
    // A problem the loaders only log, while still returning a definition, fails the test here.
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);
}

// Frame counts in the tests below are compared with numbers of game steps, which holds only while
// a clip runs at this one rate: 30 frames are then one second.
TEST_F(FigureAssets, EveryClipRunsAtThirtyFramesASecond) {
    for (const std::string& name : FigureLibrary::Names()) {
        // rfind with position 0 can match only at the start, so this is a prefix test; a name with
        // example_ further in is still checked.
        if (name.rfind("example_", 0) == 0) continue;  // the engine's own samples
        auto def = Def(name);
        if (!def) continue;
        for (const auto& clip : def->clips) EXPECT_EQ(clip.frameRate, 30) << name << " " << clip.name;
    }
}

// Guards clips against being shortened below what the code that plays them needs. A clip that
// starts at, or is cut by, a fixed frame has to be longer than that number.
TEST_F(FigureAssets, ClipsAreAsLongAsTheirPlaysNeed) {
    // The last field is printed on failure, so whoever shortens a clip sees which play depends on
    // it.
    struct Rule {
        std::string figure;
        std::string clip;
        int minFrames;
        const char* why;
    };
    // Playing from frame n takes at least n + 1 frames, as they count from 0: frame 77 needs 78,
    // frame 39 needs 40. For the tornado, the fifth hit comes 4 * 10 = 40 steps after the first,
    // which makes 41.
    const Rule rules[] = {
        {"witch1", "witch_attack", 78, "the tornado is cast from frame 77"},
        {"witch2", "witch_attack", 78, "the tornado is cast from frame 77"},
        {"witch3", "witch_attack", 78, "the tornado is cast from frame 77"},
        {"wizard", "magic_attack", 40, "the special plays from frame 39; the stance cuts 38"},
        {"healer", "healer_attack", 15, "the heal plays from frame 14; the stance cuts 13"},
        {"queen", "queen_attack", 26, "the special plays from frame 25; the attack cuts 24"},
        {"maou", "maoh_victory", 49, "the dance cuts the last 48 frames of the victory"},
        {"wind1", "tornado", 41, "five hits ten steps apart live as long as the clip"},
        {"wind2", "tornado", 41, "five hits ten steps apart live as long as the clip"},
        {"wind3", "tornado", 41, "five hits ten steps apart live as long as the clip"},
        {"manager1", "manager_walk3", 27, "the story cuts 26 frames from its end"},
        {"maou_pot", "pot_break", 27, "the break plays from frame 26"},
        {"fighter", "fighter_appe", 10, "the Fighter hits on the 9th step of its entrance"},
        {"brave", "yusya_special", 58, "the first slash starts on step 57 of the special"},
    };
    for (const Rule& r : rules) {
        auto def = Def(r.figure);
        if (!def) continue;
        const engine::FigureClip* clip = Clip(*def, r.clip);
        // The frame count is read through this pointer on the next line, so a missing clip ends
        // the test.
        ASSERT_NE(clip, nullptr) << r.figure << " lacks " << r.clip;
        EXPECT_GE(clip->frameCount, r.minFrames) << r.figure << " " << r.clip << ": " << r.why;
    }
}

// Takes the hit frames from the Status table instead of a fixed list, so a change to that table is
// checked against the clips too.
TEST_F(FigureAssets, EveryAttackClipLastsUntilTheLastHitOfItsStatus) {
    // Without the table there is nothing to compare, and the test reports itself as skipped, not
    // as passed.
    if (!engine::Resources::LoadText("Status")) GTEST_SKIP() << "the Status table is not shipped yet";
    CharacterStatus::Load();
    // Counts real comparisons, because the loop below may pass over a row for several reasons.
    int checked = 0;
    // The levels are those to look for in the Status table and can exceed the templates: the
    // Chemist is tried up to 6 but has templates up to 3. Brave and Manager1 use the same template
    // for both of their levels.
    for (auto [id, levels] : std::vector<std::pair<CID, int>>{
             {CID::Slime, 3}, {CID::Skelton, 3}, {CID::Kinoko, 3}, {CID::Golem, 3}, {CID::Witch, 3}, {CID::Dragon, 3},
             {CID::Knight, 6}, {CID::Warrior, 6}, {CID::Archer, 6}, {CID::Shield, 6}, {CID::Rider, 6},
             {CID::Chemist, 6}, {CID::Gigant, 6}, {CID::Lancer, 6}, {CID::Brave, 2}, {CID::Wizard, 1},
             {CID::Healer, 1}, {CID::Fighter, 1}, {CID::Manager1, 2}, {CID::Manager2, 1}, {CID::QUEEN, 1},
             {CID::Maou, 1}, {CID::Elf, 1}}) {
        for (int lv = 1; lv <= levels; ++lv) {
            const Status* s = CharacterStatus::GetStatus(id, lv);
            const std::string name = anims.GetAnimationList(id, lv);
            // The order matters: the null test has to come before the record is read. Leaving out
            // empty hit lists also guards max_element below, whose result could not be
            // dereferenced for an empty list.
            if (!s || s->AtkPatterns.empty() || name.empty()) continue;  // no record, or a figure never made
            auto def = Def(name);
            if (!def) continue;
            const std::string clip = AnimationName::GetAnimationName(id, AP::Attack);
            const engine::FigureClip* c = Clip(*def, clip);
            ASSERT_NE(c, nullptr) << name << " lacks " << clip;
            const int lastHit = *std::max_element(s->AtkPatterns.begin(), s->AtkPatterns.end());
            // Equal is enough here: a last hit on 20 needs a clip of 20 frames.
            EXPECT_GE(c->frameCount, lastHit) << name << " " << clip << " against the hits " << s->AtkPattern;
            ++checked;
        }
    }
    // If every row had been passed over, the test would succeed without having compared anything;
    // this makes that a failure.
    EXPECT_GT(checked, 0);
}

// The pot's clips are chosen by position, so moving one in the file would play the wrong clip
// without any lookup failing.
TEST_F(FigureAssets, ThePotsClipsStandInTheOrderItPlaysThemByIndex) {
    auto def = Def("maou_pot");
    ASSERT_NE(def, nullptr);
    // Index 7 is read below, so there must be at least eight clips; fewer would mean reading past
    // the end.
    ASSERT_GE(def->clips.size(), 8u);
    // Position 4 is not tied to a name here, but it still has to be filled, or the waits would
    // move up to 4, 5 and 6.
    const std::pair<int, const char*> order[] = {{0, "pot_appe"},    {1, "pot_appe_d1"}, {2, "pot_appe_d2"},
                                                 {3, "pot_break"},   {5, "pot_wait"},    {6, "pot_wait_d1"},
                                                 {7, "pot_wait_d2"}};
    for (auto [index, name] : order) EXPECT_EQ(def->clips[static_cast<size_t>(index)].name, name) << index;
    // A playCount of 0 means the clip repeats without end.
    for (int i : {5, 6, 7}) EXPECT_EQ(def->clips[static_cast<size_t>(i)].playCount, 0) << "the waits loop";
    // The damage stages look different.
    EXPECT_NE(def->LookOf(&def->clips[5]).color, def->LookOf(&def->clips[6]).color);
    // Each stage is compared with the one before it, since that is the change the player has to
    // notice.
    EXPECT_NE(def->LookOf(&def->clips[6]).color, def->LookOf(&def->clips[7]).color);
}

// Monsters are ellipses, heroes rectangles, the party rounded, the demon lord a star and props
// diamonds; within those, every kind has its colour and every level or rank its own label.
TEST_F(FigureAssets, FiguresAreToldApartAtAGlance) {
    using engine::FigureShape;
    // Both maps go from a look to the template that used it first, so a clash can name both sides.
    std::map<std::string, std::string> byLabel, byColor;
    // Turns a colour into text by whole steps of 255, cutting off the rest: 0.5 becomes 127.
    // Colours less than a step apart can therefore count as the same, and alpha is left out.
    auto colorKey = [](engine::Color c) {
        return std::to_string(static_cast<int>(c.r * 255)) + "," + std::to_string(static_cast<int>(c.g * 255)) + "," +
               std::to_string(static_cast<int>(c.b * 255));
    };
    // Labels and colours are compared across all templates, so two levels of one kind need
    // different colours as well, not just different labels.
    for (auto [id, lv] : AllFigureLevels()) {
        auto def = DefOf(id, lv);
        if (!def) continue;
        const int v = static_cast<int>(id);
        // The expected shape follows from the id alone. The Elf, Maou and Special are named one by
        // one because they do not go by a range, and what is left, here Nabe and the props, must
        // be a diamond.
        FigureShape want = v <= 6                          ? FigureShape::Ellipse
                           : v >= 257 && v <= 264          ? FigureShape::Rectangle
                           : (v >= 513 && v <= 520) || id == CID::Elf ? FigureShape::RoundRect
                           : id == CID::Maou || id == CID::Special     ? FigureShape::Star
                                                                      : FigureShape::Diamond;
        EXPECT_EQ(def->look.shape, want) << def->name;
        // emplace keeps an existing entry and returns an iterator to it together with false, so on
        // a clash l points at the earlier owner, which the message then names.
        auto [l, freshLabel] = byLabel.emplace(def->look.label, def->name);
        EXPECT_TRUE(freshLabel) << def->name << " shares its label with " << l->second;
        auto [c, freshColor] = byColor.emplace(colorKey(def->look.color), def->name);
        EXPECT_TRUE(freshColor) << def->name << " shares its colour with " << c->second;
    }
    // Templates holding several things show each in a look of its own.
    auto props = DefOf(CID::OtherObjPot, 1);
    ASSERT_NE(props, nullptr);
    // Props are told apart by label and colour together: two may share a label if their colours
    // differ, or the other way round.
    std::set<std::string> propLooks;
    for (const auto& clip : props->clips) {
        // The look is optional on a clip and is dereferenced right after this, so a clip without
        // one ends the test.
        ASSERT_TRUE(clip.look.has_value()) << clip.name;
        EXPECT_EQ(clip.look->shape, FigureShape::Diamond) << clip.name;
        EXPECT_TRUE(propLooks.insert(clip.look->label + "/" + colorKey(clip.look->color)).second) << clip.name;
    }
    auto maou = DefOf(CID::Maou, 1);
    ASSERT_NE(maou, nullptr);
    // A fixed name, so the pattern passed makes no difference.
    const std::string partner = AnimationName::GetAnimationName(CID::Partner, AP::None);
    const auto* bat = Clip(*maou, partner);
    ASSERT_NE(bat, nullptr);
    // Partner and demon lord share one template, so only a look set for the clip can set them
    // apart. The Healer and the glow are checked the same way below.
    EXPECT_NE(maou->LookOf(bat).shape, maou->look.shape) << "the partner looks like the demon lord";
    auto healer = DefOf(CID::Healer, 1);
    ASSERT_NE(healer, nullptr);
    const auto* glow = Clip(*healer, AnimationName::HEAL_EFFECT);
    ASSERT_NE(glow, nullptr);
    EXPECT_NE(healer->LookOf(glow).shape, healer->look.shape) << "the heal glow looks like the Healer";
}

// Checks both directions: each icon name has its own picture, and the picture set holds none
// beyond those names.
TEST_F(FigureAssets, EveryFaceIconAndBackgroundHasAPictureOfItsOwn) {
    CharacterIcon icon;
    std::set<std::string> labels;
    for (const std::string& name : CharacterIcon::SpriteNames()) {
        // A pointer to the field, so two failures can be told apart: null when the name has no
        // field, and a field holding null when its picture is not there.
        engine::SpritePtr* s = icon.SpriteField(name);
        ASSERT_NE(s, nullptr) << name;
        ASSERT_NE(*s, nullptr) << "no picture " << name;
        // Catches a field that was filled with the picture of another icon.
        EXPECT_EQ((*s)->name, name);
        EXPECT_TRUE(labels.insert((*s)->label).second) << name << " shares its label";
    }
    // All the names were found above, so equal counts mean that the set has nothing left over.
    EXPECT_EQ(engine::SpriteLibrary::LoadSet(CharacterIcon::kPictureSet).size(), CharacterIcon::SpriteNames().size())
        << "pictures no icon shows";
    BackgroundManager bg;
    std::set<std::string> backgrounds;
    // Walks the fields by address, which avoids copying the sprite pointers. Backgrounds have a
    // set of labels of their own, so one may share a label with an icon but not with another
    // background.
    for (const auto* s : {&bg.BG_Aria1, &bg.BG_Aria2, &bg.BG_Aria3, &bg.BG_Aria4, &bg.BG_Aria5, &bg.BG_Aria6,
                          &bg.BG_Aria7, &bg.BG_Aria8, &bg.BG_Challenge}) {
        ASSERT_NE(*s, nullptr);
        EXPECT_TRUE(backgrounds.insert((*s)->label).second) << (*s)->name;
    }
    // Covers loads that logged an error yet still filled the field.
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);
}
