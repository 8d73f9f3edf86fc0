#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "game/common/state/Constants.h"

// A face icon for a figure (talk bubbles, commentary, stage enemies, data book), shown on a
// sprite renderer. The sprites start as the shipped face pictures of assets/pictures/icons.json
// (named as the fields); a scene may set others.
class CharacterIcon : public engine::Component {
public:
    enum class FACE : uint8_t {
        Normal = 1,
        Amazed = 2,
        Angry = 3,
        Ase = 4,
        Cry = 5,
        Sad = 6,
        Smile = 7,
        Hungry = 8,
        Sleep = 9,
        Kirakira = 10,
        Sekimen = 11,
    };

    // The picture set the sprites are read from.
    static inline const std::string kPictureSet = "icons";
    // Every sprite field's name, in declaration order.
    static const std::vector<std::string>& SpriteNames();

    engine::Ref<engine::SpriteRenderer> sRenderer;
    engine::SpritePtr MaouNormal, MaouAmazed, MaouAngry, MaouAse, MaouCry, MaouSad, MaouSmile;
    engine::SpritePtr PartnerNormal, PartnerNormal2;
    engine::SpritePtr ElfNormal, ElfSmile;
    engine::SpritePtr ManagerNormal, ManagerAmazed, ManagerAngry, ManagerAse, ManagerCry, ManagerSmile;
    engine::SpritePtr BraveNormal, BraveAngry, BraveSmile;
    engine::SpritePtr WizardNormal, WizardAmazed, WizardSad, WizardSmile;
    engine::SpritePtr HealerNormal, HealerAmazed, HealerAse, HealerSmile;
    engine::SpritePtr FighterNormal, FighterSmile, FighterHungry, FighterSleep;
    engine::SpritePtr Hatena;
    engine::SpritePtr Special;
    engine::SpritePtr Manager2Normal, Manager2Amazed, Manager2Angry, Manager2Ase, Manager2Smile;
    engine::SpritePtr QueenNormal, QueenAmazed, QueenAngry, QueenKirakira, QueenSekimen, QueenSmile;
    engine::SpritePtr Slime1, Slime2, Slime3;
    engine::SpritePtr Skelton1, Skelton2, Skelton3;
    engine::SpritePtr Kinoko1, Kinoko2, Kinoko3;
    engine::SpritePtr Golem1, Golem2, Golem3;
    engine::SpritePtr Witch1, Witch2, Witch3;
    engine::SpritePtr Dragon1, Dragon2, Dragon3;
    engine::SpritePtr Knight1, Knight2, Knight3, Knight4, Knight5, Knight6;
    engine::SpritePtr Warrior1, Warrior2, Warrior3, Warrior4, Warrior5, Warrior6;
    engine::SpritePtr Archer1, Archer2, Archer3, Archer4, Archer5, Archer6;
    engine::SpritePtr Shield1, Shield2, Shield3, Shield4, Shield5, Shield6;
    engine::SpritePtr Rider1, Rider2, Rider3, Rider4, Rider5, Rider6;
    engine::SpritePtr Chemist1, Chemist2, Chemist3;
    engine::SpritePtr Gigant1, Gigant2, Gigant3, Gigant4, Gigant5, Gigant6;
    engine::SpritePtr Lancer1, Lancer2, Lancer3, Lancer4, Lancer5, Lancer6;

    CharacterIcon();

    // Shows the sprite of a figure: monsters and heroes by rank (the face ignored), the others
    // by face (the rank ignored); an unknown figure shows MaouNormal.
    void IconChange(Constants::CharacterID cid, FACE face, int rank);
    // A talk icon: the question mark on the player's side is shown unmirrored; then the face.
    void TalkIconChange(Constants::CharacterID cid, FACE face, bool isPlayerSide);
    void IconVisOut();
    engine::SpriteRenderer* GetSpRenderer() const { return sRenderer.get(); }

    // The sprite field of that name; null for an unknown name.
    engine::SpritePtr* SpriteField(const std::string& name);

    // The sprite IconChange shows (exposed for the checks of the shipped pictures).
    const engine::SpritePtr& IconOf(Constants::CharacterID cid, FACE face, int rank) const;
};
