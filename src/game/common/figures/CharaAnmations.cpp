/*
 * Maps a figure and its level to the name of the template it is made from. GetAnimationList
 * chooses the figure's fields and Pick takes the one for the level, or an empty name if the level
 * has none; figures with a single template ignore the level. The names come from the instance's
 * fields, so a scene's changes to them take effect on the next call.
 */
#include "game/common/figures/CharaAnmations.h"

#include "engine/anim/FigureLibrary.h"

using CID = Constants::CharacterID;

namespace {

// Counts levels from 1: level 2 of Slime reads index 1, which is Slime2. The list holds pointers
// to the fields, so the returned reference stays valid after the temporary list is gone.
const std::string& Pick(int level, int max, std::initializer_list<const std::string*> levels) {
    static const std::string none;
    // The size check keeps the index inside the list even if max is larger than the number of
    // templates given; level 0 and negative levels stop at the first test.
    if (level < 1 || level > max || static_cast<size_t>(level) > levels.size()) return none;
    return *levels.begin()[level - 1];
}

}  // namespace

std::string CharaAnmations::GetAnimationList(CID cid, int margeLv) const {
    const int m = Constants::MARGE_MAX, e = Constants::ENEMY_MAX;
    switch (cid) {
        case CID::Slime: return Pick(margeLv, m, {&Slime1, &Slime2, &Slime3});
        case CID::Skelton: return Pick(margeLv, m, {&Skelton1, &Skelton2, &Skelton3});
        case CID::Kinoko: return Pick(margeLv, m, {&Kinoko1, &Kinoko2, &Kinoko3});
        case CID::Golem: return Pick(margeLv, m, {&Golem1, &Golem2, &Golem3});
        case CID::Witch: return Pick(margeLv, m, {&Witch1, &Witch2, &Witch3});
        case CID::Dragon: return Pick(margeLv, m, {&Dragon1, &Dragon2, &Dragon3});
        case CID::Knight: return Pick(margeLv, e, {&Knight1, &Knight2, &Knight3, &Knight4, &Knight5, &Knight6});
        case CID::Warrior: return Pick(margeLv, e, {&Warrior1, &Warrior2, &Warrior3, &Warrior4, &Warrior5, &Warrior6});
        case CID::Archer: return Pick(margeLv, e, {&Archer1, &Archer2, &Archer3, &Archer4, &Archer5, &Archer6});
        case CID::Shield: return Pick(margeLv, e, {&Shield1, &Shield2, &Shield3, &Shield4, &Shield5, &Shield6});
        case CID::Rider: return Pick(margeLv, e, {&Rider1, &Rider2, &Rider3, &Rider4, &Rider5, &Rider6});
        // The Chemist has three templates, so ENEMY_MAX does not apply: level 4 gives an empty
        // name.
        case CID::Chemist: return Pick(margeLv, 3, {&Chemist1, &Chemist2, &Chemist3});
        case CID::Gigant: return Pick(margeLv, e, {&Gigant1, &Gigant2, &Gigant3, &Gigant4, &Gigant5, &Gigant6});
        case CID::Lancer: return Pick(margeLv, e, {&Lancer1, &Lancer2, &Lancer3, &Lancer4, &Lancer5, &Lancer6});
        case CID::Brave: return Brave;
        case CID::Wizard: return Wizard;
        case CID::Healer:
        case CID::HealEffect: return Healer;
        case CID::Fighter: return Fighter;
        case CID::Manager1: return Manager1;
        case CID::Manager2: return Manager2;
        case CID::QUEEN: return Queen;
        case CID::Elf: return Elf;
        case CID::Nabe: return Nabe;
        case CID::Special: return Special;
        case CID::Maou:
        case CID::Partner: return Maou;
        case CID::Arrow:
        case CID::OtherObjBasket1:
        case CID::OtherObjBasket2:
        case CID::OtherObjCartWait:
        case CID::OtherObjFood1:
        case CID::OtherObjFood2:
        case CID::OtherObjPot:
        case CID::OtherObjStep:
        case CID::OtherObjTable1:
        case CID::OtherObjTable2Down:
        case CID::OtherObjTable2Wait:
        case CID::OtherObjChair:
        case CID::Sword:
        case CID::SwordTable: return otherObj;
        default: return {};  // DUMMY, Potion, Hatena and unknown ids
    }
}

int CharaAnmations::RegisterTemplates() { return engine::FigureLibrary::RegisterTemplates(); }
