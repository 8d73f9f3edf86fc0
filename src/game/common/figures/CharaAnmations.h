#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/common/state/Constants.h"

// The figure templates of a scene and which one a figure at a merge level or rank is made
// from. A template is the name of an engine template (see RegisterTemplates); the fields start
// with the shipped figures of assets/figures, and a scene may set others. An empty field is no
// template.
class CharaAnmations : public engine::Component {
public:
    std::string Maou = "maou";
    std::string Slime1 = "slime1", Slime2 = "slime2", Slime3 = "slime3";
    std::string Skelton1 = "skelton1", Skelton2 = "skelton2", Skelton3 = "skelton3";
    std::string Kinoko1 = "kinoko1", Kinoko2 = "kinoko2", Kinoko3 = "kinoko3";
    std::string Golem1 = "golem1", Golem2 = "golem2", Golem3 = "golem3";
    std::string Witch1 = "witch1", Witch2 = "witch2", Witch3 = "witch3";
    std::string Dragon1 = "dragon1", Dragon2 = "dragon2", Dragon3 = "dragon3";
    std::string Knight1 = "knight1", Knight2 = "knight2", Knight3 = "knight3", Knight4 = "knight4", Knight5 = "knight5",
                Knight6 = "knight6";
    std::string Warrior1 = "warrior1", Warrior2 = "warrior2", Warrior3 = "warrior3", Warrior4 = "warrior4",
                Warrior5 = "warrior5", Warrior6 = "warrior6";
    std::string Archer1 = "archer1", Archer2 = "archer2", Archer3 = "archer3", Archer4 = "archer4", Archer5 = "archer5",
                Archer6 = "archer6";
    std::string Shield1 = "shield1", Shield2 = "shield2", Shield3 = "shield3", Shield4 = "shield4", Shield5 = "shield5",
                Shield6 = "shield6";
    std::string Rider1 = "rider1", Rider2 = "rider2", Rider3 = "rider3", Rider4 = "rider4", Rider5 = "rider5",
                Rider6 = "rider6";
    std::string Chemist1 = "chemist1", Chemist2 = "chemist2", Chemist3 = "chemist3";
    std::string Gigant1 = "gigant1", Gigant2 = "gigant2", Gigant3 = "gigant3", Gigant4 = "gigant4", Gigant5 = "gigant5",
                Gigant6 = "gigant6";
    std::string Lancer1 = "lancer1", Lancer2 = "lancer2", Lancer3 = "lancer3", Lancer4 = "lancer4", Lancer5 = "lancer5",
                Lancer6 = "lancer6";
    std::string Brave = "brave", Wizard = "wizard", Healer = "healer", Fighter = "fighter", Manager1 = "manager1",
                Manager2 = "manager2", Queen = "queen", Elf = "elf", Nabe = "nabe", otherObj = "other_obj",
                Special = "special";

    // The template of a figure: monsters by merge level 1-3, heroes by rank 1-6 (the Chemist
    // 1-3), the others their one template (the heal effect the Healer's, the partner the demon
    // lord's, the arrow, props and swords the shared props template). Empty for a level out of
    // range and for figures without one.
    std::string GetAnimationList(Constants::CharacterID cid, int margeLv) const;

    // Registers every figure file of assets/figures as an engine template of its name, so the
    // fields above can be made with engine::Instantiate; answers how many were registered.
    static int RegisterTemplates();
};
