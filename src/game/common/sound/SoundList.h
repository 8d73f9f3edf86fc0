#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The sound-effect source and every sound-effect clip of a scene; it has no behaviour. The
// clips are linked by the scene (LinkClips links each to the sound of its own name).
class SoundList : public engine::Component {
public:
    engine::Ref<engine::AudioSource> sePlayer;

    engine::AudioClipPtr attack_archer, attack_chemist_break, attack_dragon, attack_gigant, attack_golem,
        attack_golem_2, attack_kinoko, attack_knight, attack_lancer, attack_low, attack_manager, attack_queen,
        attack_shield, attack_skelton, attack_slime, attack_warrier, attack_witch, attack_yusya, battle_alart,
        battle_appe, battle_finish, battle_finish_down, battle_hit_gigant, battle_hit_high, battle_marge_01,
        battle_marge_02, battle_marge_03, down_enemy, gameover, lastbattle, pot_break, pot_crack, skill, skill_standby,
        special_fighter, special_fireball, special_firepillar, special_heal, special_yusya_01, special_yusya_02, bell,
        button_cancel, button_enter, mimic_walk, money_get, store_buy, store_hirameki, story_talk, victory,
        button_error, koumori, mimic_drop, ui_key_open, yoin, drop_iron, angry, arrow_hit, ase, don, fall, fire, goki,
        hirameki, hungry, kaa, landing, leaf, odoroki, pop, shock, challengeLvup, challengeLvdown, challengeBattleLvup,
        challengeQueenAttack;

    using ClipField = engine::AudioClipPtr SoundList::*;
    struct NamedField {
        const char* name;
        ClipField field;
    };
    // Every clip field with its name, in declaration order.
    static const std::vector<NamedField>& Fields();
    // The field of that exact name; null when there is none.
    static ClipField FieldNamed(const std::string& name);

    // Links every clip field to the sound definition of the same name.
    void LinkClips();
};
