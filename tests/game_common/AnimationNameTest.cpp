/*
 * Pins down two lookups that together lead from a figure to what is played: AnimationName turns a
 * character id and a pattern into a clip name, and CharaAnmations turns a character id and a level
 * into a template name. Both are driven from tables, so a new case is one more row. A clip name is
 * normally a figure key, an underscore and a pattern name, as in slime_walk, while some ids or
 * pairs have a name of their own. The two tests share no state, and their messages print the
 * failing id.
 */
#include <gtest/gtest.h>

#include "game/common/figures/AnimationName.h"
#include "game/common/figures/CharaAnmations.h"

using CID = Constants::CharacterID;
using AP = Constants::AnimationPattern;

namespace {

// One row: the lookup with id and pattern must give exactly this name, letter case included, as
// knight_Wait3 shows beside slime_wait2. An empty name is a valid expectation too.
struct NameCase {
    CID id;
    AP pattern;
    // Points at a string literal, so a row owns no memory.
    const char* name;
};

// Every figure key, every pattern name, every exception and every fixed name.
const NameCase kNames[] = {
    // keys
    {CID::Slime, AP::Walk, "slime_walk"},
    {CID::Skelton, AP::Attack, "skelton_attack"},
    {CID::Kinoko, AP::Damage, "kinoko_damage"},
    {CID::Golem, AP::Down, "golem_down"},
    {CID::Witch, AP::Attack, "witch_attack"},
    {CID::Dragon, AP::Spawn, "dragon_appe"},
    {CID::Knight, AP::Wait3, "knight_Wait3"},
    {CID::Warrior, AP::Walk, "warrier_walk"},
    {CID::Archer, AP::Attack, "archer_attack"},
    {CID::Shield, AP::Damage, "shield_damage"},
    {CID::Rider, AP::Walk, "rider1_walk"},
    {CID::Chemist, AP::Attack, "chemist1_attack"},
    {CID::Brave, AP::Special, "yusya_special"},
    {CID::Wizard, AP::Attack, "magic_attack"},
    {CID::Healer, AP::Walk, "healer_walk"},
    {CID::Fighter, AP::Walk2, "fighter_walk2"},
    {CID::Manager2, AP::Walk, "chariot_walk"},
    {CID::QUEEN, AP::Walk2, "queen_walk2"},
    {CID::Maou, AP::Victory, "maoh_victory"},
    {CID::Elf, AP::Wait1, "elf_wait"},
    // exceptions of single figures
    {CID::Manager1, AP::Walk, "manager_walk1"},
    {CID::QUEEN, AP::Walk, "queen_walk1"},
    {CID::Fighter, AP::Down, "fighter_hungry"},
    {CID::Wizard, AP::Special, "magic_fireball"},
    {CID::Wizard, AP::SpecialEffect, "magic_firepillar"},
    {CID::Manager1, AP::Wait1, "manager_wait1"},
    {CID::QUEEN, AP::Smile, "queen_laugh"},
    {CID::Brave, AP::SpecialEffect, "yusya_special_effect"},
    {CID::Healer, AP::Down, "healer_down"},
    {CID::Manager2, AP::Wait1, "chariot_wait"},
    // every other pattern name
    {CID::Slime, AP::Escape, "slime_escape"},
    {CID::Slime, AP::Wait2, "slime_wait2"},
    {CID::Slime, AP::Walk3, "slime_walk3"},
    {CID::Slime, AP::Cart, "slime_cart"},
    {CID::Slime, AP::Hungry, "slime_hungry"},
    {CID::Slime, AP::Eat, "slime_eat"},
    {CID::Slime, AP::ChairAkire, "slime_chair_akire"},
    {CID::Slime, AP::ChairNone, "slime_chair_none"},
    {CID::Slime, AP::ChairTalk, "slime_chair_talk"},
    {CID::Slime, AP::ChairWait, "slime_chair_wait"},
    {CID::Slime, AP::ChairKirakira, "slime_chair_kirakira"},
    {CID::Slime, AP::Sit, "slime_sit"},
    {CID::Slime, AP::Sit1, "slime_sit1"},
    {CID::Slime, AP::Sit2, "slime_sit2"},
    {CID::Slime, AP::Sleep, "slime_sleep"},
    {CID::Slime, AP::Angry, "slime_angry"},
    {CID::Slime, AP::Fall, "slime_fall"},
    {CID::Slime, AP::Landing, "slime_landing"},
    {CID::Slime, AP::Smile, "slime_smile"},
    {CID::Slime, AP::Cry, "slime_cry"},
    {CID::Slime, AP::Aseri, "slime_aseri"},
    {CID::Slime, AP::Standby, "slime_standby"},
    {CID::Slime, AP::Surprise, "slime_surprise"},
    {CID::Slime, AP::Uber, "slime_uber"},
    {CID::Slime, AP::Eat1, "slime_eat1"},
    {CID::Slime, AP::Eat2, "slime_eat2"},
    {CID::Slime, AP::Eat3, "slime_eat3"},
    {CID::Slime, AP::Eat4, "slime_eat4"},
    {CID::Slime, AP::Special, "slime_special"},
    {CID::Slime, AP::SpecialEffect, "slime_special_effect"},
    // patterns without a name keep the separator
    {CID::Slime, AP::None, "slime_"},
    {CID::Maou, AP::Dance, "maoh_"},
    {CID::Maou, AP::AseriLoop, "maoh_"},
    {CID::Knight, AP::ArrowFall, "knight_"},
    {CID::Knight, AP::OpenPop, "knight_"},
    {CID::Slime, static_cast<AP>(999), "slime_"},
    // the giant and the lancer: the pattern alone
    {CID::Gigant, AP::Attack, "attack"},
    {CID::Lancer, AP::Walk, "walk"},
    {CID::Gigant, AP::Wait3, "Wait3"},
    {CID::Lancer, AP::None, ""},
    // figures without a key
    {CID::DUMMY, AP::Walk, "_walk"},
    {CID::Hatena, AP::Wait1, "_wait"},
    {CID::Potion, AP::Attack, "_attack"},
    {CID::None, AP::Walk, "_walk"},
    // fixed names, whatever the pattern
    {CID::Partner, AP::None, "maoh_partner"},
    {CID::Partner, AP::Walk, "maoh_partner"},
    {CID::Arrow, AP::ArrowFall, "arrow_fall"},
    {CID::Nabe, AP::Attack, "nabe"},
    {CID::OtherObjBasket1, AP::Walk, "basket1"},
    {CID::OtherObjBasket2, AP::None, "basket2"},
    {CID::OtherObjCartWait, AP::Cart, "cart_wait"},
    {CID::OtherObjFood1, AP::Eat, "food1"},
    {CID::OtherObjFood2, AP::Eat, "food2"},
    {CID::OtherObjPot, AP::Damage, "pot"},
    {CID::OtherObjPot, AP::Victory, "pot"},
    {CID::OtherObjStep, AP::Walk, "step"},
    {CID::OtherObjTable1, AP::Walk, "table1"},
    {CID::OtherObjTable2Down, AP::Down, "table2_down"},
    {CID::OtherObjTable2Wait, AP::Wait1, "table2_wait"},
    {CID::OtherObjChair, AP::ChairWait, "chair"},
    {CID::HealEffect, AP::Walk, "heal_effect"},
    {CID::Sword, AP::Walk, "sword"},
    {CID::SwordTable, AP::Walk, "sword_table"},
    // the ending's demon lord: three poses, nothing else
    {CID::Special, AP::Walk, "parts_emaoh_walk2"},
    {CID::Special, AP::Wait1, "parts_emaoh_kiduki"},
    {CID::Special, AP::Walk2, "parts_emaoh_walk1"},
    {CID::Special, AP::Damage, ""},
    {CID::Special, AP::None, ""},
};

}  // namespace

// The rows also show which rule wins. A fixed name ignores the pattern, so OtherObjPot gives pot
// for both Damage and Victory. An exception of one figure beats the joined name, so Down gives
// golem_down for the Golem but fighter_hungry for the Fighter. Otherwise key and pattern are
// joined even when one of them is empty, which gives slime_ for None and _walk for DUMMY.
TEST(AnimationName, ClipNameOfEveryFigureAndPattern) {
    // Code elsewhere asks for this clip through the constant, while the table reaches the same
    // name through the HealEffect id; both ways must agree.
    EXPECT_EQ(AnimationName::HEAL_EFFECT, "heal_effect");
    // EXPECT_EQ does not end the loop, so one run reports all the wrong rows. The casts let the
    // message show a pattern that has no enumerator, such as 999.
    for (const NameCase& c : kNames)
        EXPECT_EQ(AnimationName::GetAnimationName(c.id, c.pattern), c.name)
            << "id " << static_cast<int>(c.id) << " pattern " << static_cast<int>(c.pattern);
}

// Monsters and the Chemist have levels 1 to 3, the other soldiers 1 to 6. A level outside the
// range gives an empty string, not the nearest template: the Chemist at level 4 gives "", not
// Chemist3. Figures with a single template ignore the level, as Brave at level 2 shows. Ids may
// share a template: HealEffect uses the Healer's and Partner the Maou's.
TEST(CharaAnmations, TemplateByFigureAndLevel) {
    CharaAnmations a;
    // The expected text is held by value, so each row keeps the field's content from the moment
    // the table was built, even when a field is cleared later.
    struct Case {
        CID id;
        int level;
        std::string expected;
    };
    // Expected names are read from the object's own fields, so renaming a template needs no change
    // here; the test is about which field gets picked.
    const Case cases[] = {
        {CID::Slime, 1, a.Slime1},      {CID::Skelton, 2, a.Skelton2},  {CID::Kinoko, 3, a.Kinoko3},
        {CID::Golem, 1, a.Golem1},      {CID::Witch, 3, a.Witch3},      {CID::Dragon, 2, a.Dragon2},
        {CID::Slime, 0, ""},            {CID::Dragon, 4, ""},           {CID::Witch, -1, ""},
        {CID::Knight, 6, a.Knight6},    {CID::Warrior, 1, a.Warrior1},  {CID::Archer, 4, a.Archer4},
        {CID::Shield, 5, a.Shield5},    {CID::Rider, 2, a.Rider2},      {CID::Gigant, 3, a.Gigant3},
        {CID::Lancer, 6, a.Lancer6},    {CID::Knight, 7, ""},           {CID::Lancer, 0, ""},
        {CID::Chemist, 3, a.Chemist3},  {CID::Chemist, 4, ""},          {CID::Chemist, 1, a.Chemist1},
        {CID::Brave, 2, a.Brave},       {CID::Wizard, 1, a.Wizard},     {CID::Fighter, 1, a.Fighter},
        {CID::Manager1, 2, a.Manager1}, {CID::Manager2, 1, a.Manager2}, {CID::QUEEN, 1, a.Queen},
        {CID::Elf, 1, a.Elf},           {CID::Nabe, 1, a.Nabe},         {CID::Special, 1, a.Special},
        {CID::Healer, 1, a.Healer},     {CID::HealEffect, 1, a.Healer}, {CID::Maou, 1, a.Maou},
        {CID::Partner, 1, a.Maou},      {CID::Arrow, 1, a.otherObj},    {CID::OtherObjBasket1, 1, a.otherObj},
        {CID::OtherObjChair, 1, a.otherObj}, {CID::OtherObjPot, 1, a.otherObj}, {CID::Sword, 1, a.otherObj},
        {CID::SwordTable, 1, a.otherObj},    {CID::DUMMY, 1, ""},            {CID::Potion, 1, ""},
        {CID::Hatena, 1, ""},                {CID::None, 1, ""},
    };
    // Has to run before the clearing below, because the Knight's row for level 6 expects the field
    // as it was first filled.
    for (const Case& c : cases)
        EXPECT_EQ(a.GetAnimationList(c.id, c.level), c.expected)
            << "id " << static_cast<int>(c.id) << " level " << c.level;
    // A scene may clear a field: that figure then has no template.
    a.Knight6.clear();
    // The lookup reads the field at call time: the same call gave a name in the loop above and now
    // gives an empty string, without falling back to level 5.
    EXPECT_EQ(a.GetAnimationList(CID::Knight, 6), "");
}
