/*
 * Builds the name of the clip that a figure plays for a pattern. A name is settled in three
 * stages: props and effects have one fixed name and ignore the pattern, the ending's parts have a
 * small table of their own, and the remaining figures get a key and a pattern name joined by an
 * underscore. Everything is a lookup over constants, with no state that changes between calls. An
 * unmatched id or pattern contributes an empty string rather than an error, so callers get a name
 * back in every case.
 */
#include "game/common/figures/AnimationName.h"

using CID = Constants::CharacterID;
using AP = Constants::AnimationPattern;

namespace {

// First part of a clip name; empty for figures without clips of their own pattern.
const char* KeyOf(CID id) {
    // The keys are the clips' spellings, not the enumerators': Warrior gives "warrier", Brave
    // "yusya" and Wizard "magic". Correcting one here would ask for a clip of another name.
    switch (id) {
        case CID::Slime: return "slime";
        case CID::Skelton: return "skelton";
        case CID::Kinoko: return "kinoko";
        case CID::Golem: return "golem";
        case CID::Witch: return "witch";
        case CID::Dragon: return "dragon";
        case CID::Knight: return "knight";
        case CID::Warrior: return "warrier";
        case CID::Archer: return "archer";
        case CID::Shield: return "shield";
        // The digit is part of the key; the merge level or rank does not reach this lookup.
        case CID::Rider: return "rider1";
        case CID::Chemist: return "chemist1";
        case CID::Brave: return "yusya";
        case CID::Wizard: return "magic";
        case CID::Healer: return "healer";
        case CID::Fighter: return "fighter";
        case CID::Manager1: return "manager";
        case CID::Manager2: return "chariot";
        case CID::QUEEN: return "queen";
        case CID::Maou: return "maoh";
        case CID::Elf: return "elf";
        // Gigant and Lancer end here too, but GetAnimationName returns before it asks for their
        // key.
        default: return "";
    }
}

// Second part of a clip name, with the exceptions of single figures.
const char* PatternOf(CID id, AP pattern) {
    switch (pattern) {
        case AP::Damage: return "damage";
        // Manager1 and QUEEN number their first walk: "manager_walk1" and "queen_walk1", against
        // "knight_walk".
        case AP::Walk: return (id == CID::Manager1 || id == CID::QUEEN) ? "walk1" : "walk";
        case AP::Spawn: return "appe";
        // For the Fighter, Down and Hungry lead to the same clip, "fighter_hungry".
        case AP::Down: return id == CID::Fighter ? "hungry" : "down";
        case AP::Special: return id == CID::Wizard ? "fireball" : "special";
        case AP::SpecialEffect: return id == CID::Wizard ? "firepillar" : "special_effect";
        case AP::Escape: return "escape";
        case AP::Wait1: return id == CID::Manager1 ? "wait1" : "wait";
        case AP::Wait2: return "wait2";
        case AP::Walk2: return "walk2";
        case AP::Walk3: return "walk3";
        case AP::Cart: return "cart";
        case AP::Hungry: return "hungry";
        case AP::Eat: return "eat";
        case AP::ChairAkire: return "chair_akire";
        case AP::ChairNone: return "chair_none";
        case AP::ChairTalk: return "chair_talk";
        case AP::ChairWait: return "chair_wait";
        case AP::ChairKirakira: return "chair_kirakira";
        case AP::Sit: return "sit";
        case AP::Sit1: return "sit1";
        case AP::Sit2: return "sit2";
        case AP::Sleep: return "sleep";
        case AP::Angry: return "angry";
        case AP::Fall: return "fall";
        case AP::Landing: return "landing";
        case AP::Smile: return id == CID::QUEEN ? "laugh" : "smile";
        case AP::Wait3: return "Wait3";
        case AP::Attack: return "attack";
        case AP::Cry: return "cry";
        case AP::Aseri: return "aseri";
        case AP::Victory: return "victory";
        case AP::Standby: return "standby";
        case AP::Surprise: return "surprise";
        case AP::Uber: return "uber";
        case AP::Eat1: return "eat1";
        case AP::Eat2: return "eat2";
        case AP::Eat3: return "eat3";
        case AP::Eat4: return "eat4";
        // The joining underscore is still added for an empty pattern name, so Slime with None
        // becomes "slime_".
        default: return "";  // None, AseriLoop, Dance, ArrowFall, OpenPop and unknown values
    }
}

// Props and effects have one clip whatever the pattern; null for every other figure.
const std::string* FixedName(CID id) {
    // Static storage keeps the returned pointers valid after the call; a pointer is used so that
    // null can stand for a figure without a fixed name.
    static const std::string partner = "maoh_partner", arrow = "arrow_fall", nabe = "nabe", basket1 = "basket1",
                             basket2 = "basket2", cartWait = "cart_wait", food1 = "food1", food2 = "food2", pot = "pot",
                             step = "step", table1 = "table1", table2Down = "table2_down", table2Wait = "table2_wait",
                             chair = "chair", sword = "sword", swordTable = "sword_table";
    switch (id) {
        case CID::Partner: return &partner;
        case CID::Arrow: return &arrow;
        case CID::Nabe: return &nabe;
        case CID::OtherObjBasket1: return &basket1;
        case CID::OtherObjBasket2: return &basket2;
        case CID::OtherObjCartWait: return &cartWait;
        case CID::OtherObjFood1: return &food1;
        case CID::OtherObjFood2: return &food2;
        case CID::OtherObjPot: return &pot;
        case CID::OtherObjStep: return &step;
        case CID::OtherObjTable1: return &table1;
        case CID::OtherObjTable2Down: return &table2Down;
        case CID::OtherObjTable2Wait: return &table2Wait;
        case CID::OtherObjChair: return &chair;
        case CID::HealEffect: return &AnimationName::HEAL_EFFECT;
        case CID::Sword: return &sword;
        case CID::SwordTable: return &swordTable;
        default: return nullptr;
    }
}

// The ending's demon lord parts: three named poses, nothing for other patterns.
std::string SpecialName(AP pattern) {
    // The numbers run crosswise: Walk takes the clip ending in walk2 and Walk2 the one ending in
    // walk1.
    switch (pattern) {
        case AP::Walk: return "parts_emaoh_walk2";
        case AP::Wait1: return "parts_emaoh_kiduki";
        case AP::Walk2: return "parts_emaoh_walk1";
        default: return "";
    }
}

}  // namespace

std::string AnimationName::GetAnimationName(CID id, AP pattern) {
    // This has to come first: KeyOf knows no props, so they would otherwise get names such as
    // "_walk".
    if (const std::string* fixed = FixedName(id)) return *fixed;
    if (id == CID::Special) return SpecialName(pattern);
    const char* name = PatternOf(id, pattern);
    // The giant and the lancer have clips named by the pattern alone.
    if (id == CID::Gigant || id == CID::Lancer) return name;
    // The first part becomes a std::string because two C strings cannot be added. QUEEN with Smile
    // gives "queen" + "_" + "laugh", so "queen_laugh".
    return std::string(KeyOf(id)) + "_" + name;
}
