// Rules between the figures' clips and the battle's timing: the clip an attack plays is the
// attack's cycle, and every clip that a wait ends on must exist (a wait on a missing clip ends at
// once, or never).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "engine/anim/FigureLibrary.h"
#include "engine/testing/TestHarness.h"
#include "game/battle/characters/CharacterController.h"
#include "game/common/figures/AnimationName.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/common/state/Constants.h"
#include "game/common/tables/CharacterStatus.h"

using CID = Constants::CharacterID;
using AP = Constants::AnimationPattern;

namespace {

const engine::FigureClip* Clip(const std::string& figure, const std::string& clip) {
    auto def = engine::FigureLibrary::Load(figure);
    if (!def) return nullptr;
    for (const auto& c : def->clips)
        if (c.name == clip) return &c;
    return nullptr;
}

// How an attack request plays the attack clip of a figure: count and frames cut at the end
// (see the character's animation requests). Count 0: looping, no cycle of its own.
struct AttackPlay {
    int count;
    int endCut;
};

AttackPlay AttackPlayOf(CID id) {
    switch (id) {
        case CID::Witch: return {2, 20};
        case CID::Wizard: return {0, 38};
        case CID::Healer: return {0, 0};  // plays nothing
        case CID::QUEEN: return {1, 24};
        default: return {1, 0};
    }
}

}  // namespace

// Each one-shot attack clip, as played (frames less the end cut), lasts its status's AtkSpan:
// the rate the content's strength model counts.
TEST(ClipRules, OneShotAttackClipsLastTheirSpan) {
    engine::TestHarness h;
    CharacterStatus::Load();
    const CharaAnmations anims;
    int checked = 0;
    for (auto [id, levels] : std::vector<std::pair<CID, int>>{
             {CID::Slime, 3}, {CID::Skelton, 3}, {CID::Kinoko, 3}, {CID::Golem, 3}, {CID::Witch, 3}, {CID::Dragon, 3},
             {CID::Knight, 6}, {CID::Warrior, 6}, {CID::Archer, 6}, {CID::Shield, 6}, {CID::Rider, 6},
             {CID::Chemist, 6}, {CID::Gigant, 6}, {CID::Lancer, 6}, {CID::Brave, 2}, {CID::Wizard, 1},
             {CID::Healer, 1}, {CID::Fighter, 1}, {CID::Manager1, 2}, {CID::Manager2, 1}, {CID::QUEEN, 1}}) {
        const AttackPlay play = AttackPlayOf(id);
        if (play.count != 1) continue;
        for (int lv = 1; lv <= levels; ++lv) {
            const Status* s = CharacterStatus::GetStatus(id, lv);
            const std::string figure = anims.GetAnimationList(id, lv);
            if (!s || figure.empty()) continue;
            const std::string name = AnimationName::GetAnimationName(id, AP::Attack);
            const engine::FigureClip* c = Clip(figure, name);
            ASSERT_NE(c, nullptr) << figure << " lacks " << name;
            EXPECT_EQ(c->frameCount - play.endCut, s->AtkSpan) << figure << " " << name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 60);
}

// Every clip a wait ends on exists.
TEST(ClipRules, EveryClipAWaitEndsOnExists) {
    engine::TestHarness h;
    struct Need {
        const char* figure;
        std::string clip;
        const char* why;
    };
    auto name = [](CID id, AP p) { return AnimationName::GetAnimationName(id, p); };
    const Need needs[] = {
        {"brave", name(CID::Brave, AP::Spawn), "a rank-1 Brave boss's entrance"},
        {"brave", name(CID::Brave, AP::Special), "a rank-2 Brave boss's entrance"},
        {"wizard", name(CID::Wizard, AP::Spawn), "the Wizard boss's entrance"},
        {"fighter", name(CID::Fighter, AP::Spawn), "the Fighter boss's entrance"},
        {"healer", name(CID::Healer, AP::Wait1), "the Healer boss's entrance"},
        {"manager1", name(CID::Manager1, AP::Smile), "the Manager boss's entrance"},
        {"manager2", name(CID::Manager2, AP::Wait1), "the Manager2 boss's entrance"},
        {"queen", name(CID::QUEEN, AP::Smile), "the Queen boss's entrance"},
        {"maou", "maoh_fall", "the board waits for the demon lord's fall"},
        {"maou", name(CID::Maou, AP::Spawn), "the demon lord's gesture"},
        {"potion1", "chemist1_efe_crash", "a pot lives until its crash has played"},
        {"potion2", "chemist1_efe_crash", "a pot lives until its crash has played"},
        {"potion3", "chemist1_efe_crash", "a pot lives until its crash has played"},
        {"potion1", "chemist1_efe_poison", "the poison cloud"},
        {"wind1", "tornado", "a tornado lives until its clip has played"},
        {"wind2", "tornado", "a tornado lives until its clip has played"},
        {"wind3", "tornado", "a tornado lives until its clip has played"},
        {"hit_spark", "hit_new", "a spark is free again when its clip has played"},
        {"heal_glow", "heal_effect", "a heal glow ends with its clip"},
        {"vanish", "vanish", "a vanish effect ends with its clip"},
    };
    for (const Need& n : needs) EXPECT_NE(Clip(n.figure, n.clip), nullptr) << n.figure << " lacks " << n.clip << ": " << n.why;
    // The demon lord's dance names a clip no figure has: it plays nothing (logged when asked).
    EXPECT_EQ(Clip("maou", name(CID::Maou, AP::Dance)), nullptr);
}

// The character's remembered clip names are AnimationName's, for every figure and pattern, in a
// shuffled order and asked again (the second answer comes from the memory), and an answer stays
// where it was while others are added.
TEST(ClipRules, RememberedClipNamesAreTheNamesSpelledOutAfresh) {
    // Every figure value of the tables' ranges (and some beyond), every pattern.
    std::vector<int> ids, patterns;
    for (int v = 0; v <= 2600; ++v) ids.push_back(v);
    for (int v = 0; v <= 45; ++v) patterns.push_back(v);
    patterns.push_back(1000);
    std::vector<std::pair<int, int>> asks;
    for (int id : ids)
        for (int pattern : patterns) asks.emplace_back(id, pattern);
    std::mt19937 rng(28);
    std::shuffle(asks.begin(), asks.end(), rng);
    const std::string& first = CharacterController::ClipName(CID::Slime, AP::Walk);
    const std::string* firstAt = &first;
    for (int round = 0; round < 2; ++round)
        for (auto [id, pattern] : asks) {
            const auto cid = static_cast<CID>(id);
            const auto ap = static_cast<AP>(pattern);
            ASSERT_EQ(CharacterController::ClipName(cid, ap), AnimationName::GetAnimationName(cid, ap))
                << "figure " << id << " pattern " << pattern << " round " << round;
        }
    EXPECT_EQ(firstAt, &CharacterController::ClipName(CID::Slime, AP::Walk));
    EXPECT_EQ(*firstAt, AnimationName::GetAnimationName(CID::Slime, AP::Walk));
}
