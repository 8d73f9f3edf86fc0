#pragma once
#include <string>

// The battle's templates besides the figures: health gauge, damage text, crown, arrow and spear,
// breath, flask, coin, hit sparks holder, heal glow and trap. Each is an engine template of the
// name below, drawn with the placeholder pictures of the picture set "battle".
class BattleTemplates {
public:
    static inline const std::string HPGauge = "battle_hp_gauge";
    static inline const std::string DamageText = "battle_damage_text";
    static inline const std::string Crown = "battle_crown";
    static inline const std::string Arrow = "battle_arrow";
    static inline const std::string Spear = "battle_spear";
    static inline const std::string Breath = "battle_breath";
    static inline const std::string Flask = "battle_flask";
    static inline const std::string Coin = "battle_coin";
    static inline const std::string HitEffect = "battle_hit_effect";
    static inline const std::string HealEffect = "battle_heal_effect";
    static inline const std::string Trap = "battle_trap";
    static inline const std::string PictureSet = "battle";

    // Registers them all (idempotent); answers how many.
    static int Register();
};
