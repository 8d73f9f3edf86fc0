/*
 * Ties the clip members of a SoundList to sound definitions through one table that pairs each name
 * with a pointer to the member. LinkClips passes that table to a LinkedClips cache, which answers
 * with clips in the same order, and writes them back through the member pointers by index.
 * FieldNamed searches the same table, so code that holds only a cue name, such as
 * SoundMain::SEStory, can reach a clip. A clip read before LinkClips has run is still null.
 */
#include "game/common/sound/SoundList.h"

#include "game/common/sound/LinkedClips.h"

// The name in a row is both the key given to AudioClip::Load and the one FieldNamed compares, so
// it must match the sound definition letter for letter. A wrong name still compiles, but its clip
// stays missing, and one missing clip makes LinkedClips look up the whole table again on each
// call. A clip member without a row is neither linked nor found by name.
const std::vector<SoundList::NamedField>& SoundList::Fields() {
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // returned reference.
    static const std::vector<NamedField> fields = {
        {"attack_archer", &SoundList::attack_archer},
        {"attack_chemist_break", &SoundList::attack_chemist_break},
        {"attack_dragon", &SoundList::attack_dragon},
        {"attack_gigant", &SoundList::attack_gigant},
        {"attack_golem", &SoundList::attack_golem},
        {"attack_golem_2", &SoundList::attack_golem_2},
        {"attack_kinoko", &SoundList::attack_kinoko},
        {"attack_knight", &SoundList::attack_knight},
        {"attack_lancer", &SoundList::attack_lancer},
        {"attack_low", &SoundList::attack_low},
        {"attack_manager", &SoundList::attack_manager},
        {"attack_queen", &SoundList::attack_queen},
        {"attack_shield", &SoundList::attack_shield},
        {"attack_skelton", &SoundList::attack_skelton},
        {"attack_slime", &SoundList::attack_slime},
        {"attack_warrier", &SoundList::attack_warrier},
        {"attack_witch", &SoundList::attack_witch},
        {"attack_yusya", &SoundList::attack_yusya},
        {"battle_alart", &SoundList::battle_alart},
        {"battle_appe", &SoundList::battle_appe},
        {"battle_finish", &SoundList::battle_finish},
        {"battle_finish_down", &SoundList::battle_finish_down},
        {"battle_hit_gigant", &SoundList::battle_hit_gigant},
        {"battle_hit_high", &SoundList::battle_hit_high},
        {"battle_marge_01", &SoundList::battle_marge_01},
        {"battle_marge_02", &SoundList::battle_marge_02},
        {"battle_marge_03", &SoundList::battle_marge_03},
        {"down_enemy", &SoundList::down_enemy},
        {"gameover", &SoundList::gameover},
        {"lastbattle", &SoundList::lastbattle},
        {"pot_break", &SoundList::pot_break},
        {"pot_crack", &SoundList::pot_crack},
        {"skill", &SoundList::skill},
        {"skill_standby", &SoundList::skill_standby},
        {"special_fighter", &SoundList::special_fighter},
        {"special_fireball", &SoundList::special_fireball},
        {"special_firepillar", &SoundList::special_firepillar},
        {"special_heal", &SoundList::special_heal},
        {"special_yusya_01", &SoundList::special_yusya_01},
        {"special_yusya_02", &SoundList::special_yusya_02},
        {"bell", &SoundList::bell},
        {"button_cancel", &SoundList::button_cancel},
        {"button_enter", &SoundList::button_enter},
        {"mimic_walk", &SoundList::mimic_walk},
        {"money_get", &SoundList::money_get},
        {"store_buy", &SoundList::store_buy},
        {"store_hirameki", &SoundList::store_hirameki},
        {"story_talk", &SoundList::story_talk},
        {"victory", &SoundList::victory},
        {"button_error", &SoundList::button_error},
        {"koumori", &SoundList::koumori},
        {"mimic_drop", &SoundList::mimic_drop},
        {"ui_key_open", &SoundList::ui_key_open},
        {"yoin", &SoundList::yoin},
        {"drop_iron", &SoundList::drop_iron},
        {"angry", &SoundList::angry},
        {"arrow_hit", &SoundList::arrow_hit},
        {"ase", &SoundList::ase},
        {"don", &SoundList::don},
        {"fall", &SoundList::fall},
        {"fire", &SoundList::fire},
        {"goki", &SoundList::goki},
        {"hirameki", &SoundList::hirameki},
        {"hungry", &SoundList::hungry},
        {"kaa", &SoundList::kaa},
        {"landing", &SoundList::landing},
        {"leaf", &SoundList::leaf},
        {"odoroki", &SoundList::odoroki},
        {"pop", &SoundList::pop},
        {"shock", &SoundList::shock},
        {"challengeLvup", &SoundList::challengeLvup},
        {"challengeLvdown", &SoundList::challengeLvdown},
        {"challengeBattleLvup", &SoundList::challengeBattleLvup},
        {"challengeQueenAttack", &SoundList::challengeQueenAttack},
    };
    return fields;
}

// A linear search with a case-sensitive comparison: "skill" finds its field, "Skill" does not.
// Test the answer before using it with ->*, since applying a null member pointer is undefined
// behaviour.
SoundList::ClipField SoundList::FieldNamed(const std::string& name) {
    for (const auto& f : Fields())
        if (name == f.name) return f.field;
    return nullptr;
}

void SoundList::LinkClips() {
    // Static, so every SoundList shares one cache and a later scene gets the clips already found.
    // It must serve this table alone: LinkedClips compares only the library generation and the
    // number of entries, not the names, so another table of equal length would be handed these
    // clips.
    static LinkedClips links;
    const auto& fields = Fields();
    const auto& clips = links.For(fields);
    // Index i means the same entry in both lists because For adds one element per row, found or
    // not. A missing clip therefore overwrites its field with null instead of shifting the ones
    // after it.
    for (size_t i = 0; i < fields.size(); ++i) this->*fields[i].field = clips[i];
}
