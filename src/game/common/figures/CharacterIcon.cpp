/*
 * Chooses the face picture of a figure and puts it on a sprite renderer. One table pairs the
 * sprite fields with their picture names; the constructor, the name list and the search by name
 * all run over it, so they agree on names and order. The constructor fills the fields from
 * pictures kept in static storage and shared by the icons. Later, IconChange and TalkIconChange
 * have IconOf find the field that fits the figure, face and rank, and that field is copied to the
 * renderer. Without a renderer, changing or clearing the icon does nothing.
 */
#include "game/common/figures/CharacterIcon.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/world/SpriteLibrary.h"

using CID = Constants::CharacterID;
using FACE = CharacterIcon::FACE;
using engine::SpritePtr;

namespace {

using Field = SpritePtr CharacterIcon::*;

// Member pointers name a field without an object, so one table serves all icons; this->*field
// applies an entry to a particular icon. A sprite field left out of the table would be neither
// filled by the constructor nor found by SpriteField, and SpriteNames would not list it.
const std::vector<std::pair<std::string, Field>>& Fields() {
    static const std::vector<std::pair<std::string, Field>> fields{
        {"MaouNormal", &CharacterIcon::MaouNormal},
        {"MaouAmazed", &CharacterIcon::MaouAmazed},
        {"MaouAngry", &CharacterIcon::MaouAngry},
        {"MaouAse", &CharacterIcon::MaouAse},
        {"MaouCry", &CharacterIcon::MaouCry},
        {"MaouSad", &CharacterIcon::MaouSad},
        {"MaouSmile", &CharacterIcon::MaouSmile},
        {"PartnerNormal", &CharacterIcon::PartnerNormal},
        {"PartnerNormal2", &CharacterIcon::PartnerNormal2},
        {"ElfNormal", &CharacterIcon::ElfNormal},
        {"ElfSmile", &CharacterIcon::ElfSmile},
        {"ManagerNormal", &CharacterIcon::ManagerNormal},
        {"ManagerAmazed", &CharacterIcon::ManagerAmazed},
        {"ManagerAngry", &CharacterIcon::ManagerAngry},
        {"ManagerAse", &CharacterIcon::ManagerAse},
        {"ManagerCry", &CharacterIcon::ManagerCry},
        {"ManagerSmile", &CharacterIcon::ManagerSmile},
        {"BraveNormal", &CharacterIcon::BraveNormal},
        {"BraveAngry", &CharacterIcon::BraveAngry},
        {"BraveSmile", &CharacterIcon::BraveSmile},
        {"WizardNormal", &CharacterIcon::WizardNormal},
        {"WizardAmazed", &CharacterIcon::WizardAmazed},
        {"WizardSad", &CharacterIcon::WizardSad},
        {"WizardSmile", &CharacterIcon::WizardSmile},
        {"HealerNormal", &CharacterIcon::HealerNormal},
        {"HealerAmazed", &CharacterIcon::HealerAmazed},
        {"HealerAse", &CharacterIcon::HealerAse},
        {"HealerSmile", &CharacterIcon::HealerSmile},
        {"FighterNormal", &CharacterIcon::FighterNormal},
        {"FighterSmile", &CharacterIcon::FighterSmile},
        {"FighterHungry", &CharacterIcon::FighterHungry},
        {"FighterSleep", &CharacterIcon::FighterSleep},
        {"Hatena", &CharacterIcon::Hatena},
        {"Special", &CharacterIcon::Special},
        {"Manager2Normal", &CharacterIcon::Manager2Normal},
        {"Manager2Amazed", &CharacterIcon::Manager2Amazed},
        {"Manager2Angry", &CharacterIcon::Manager2Angry},
        {"Manager2Ase", &CharacterIcon::Manager2Ase},
        {"Manager2Smile", &CharacterIcon::Manager2Smile},
        {"QueenNormal", &CharacterIcon::QueenNormal},
        {"QueenAmazed", &CharacterIcon::QueenAmazed},
        {"QueenAngry", &CharacterIcon::QueenAngry},
        {"QueenKirakira", &CharacterIcon::QueenKirakira},
        {"QueenSekimen", &CharacterIcon::QueenSekimen},
        {"QueenSmile", &CharacterIcon::QueenSmile},
        {"Slime1", &CharacterIcon::Slime1},
        {"Slime2", &CharacterIcon::Slime2},
        {"Slime3", &CharacterIcon::Slime3},
        {"Skelton1", &CharacterIcon::Skelton1},
        {"Skelton2", &CharacterIcon::Skelton2},
        {"Skelton3", &CharacterIcon::Skelton3},
        {"Kinoko1", &CharacterIcon::Kinoko1},
        {"Kinoko2", &CharacterIcon::Kinoko2},
        {"Kinoko3", &CharacterIcon::Kinoko3},
        {"Golem1", &CharacterIcon::Golem1},
        {"Golem2", &CharacterIcon::Golem2},
        {"Golem3", &CharacterIcon::Golem3},
        {"Witch1", &CharacterIcon::Witch1},
        {"Witch2", &CharacterIcon::Witch2},
        {"Witch3", &CharacterIcon::Witch3},
        {"Dragon1", &CharacterIcon::Dragon1},
        {"Dragon2", &CharacterIcon::Dragon2},
        {"Dragon3", &CharacterIcon::Dragon3},
        {"Knight1", &CharacterIcon::Knight1},
        {"Knight2", &CharacterIcon::Knight2},
        {"Knight3", &CharacterIcon::Knight3},
        {"Knight4", &CharacterIcon::Knight4},
        {"Knight5", &CharacterIcon::Knight5},
        {"Knight6", &CharacterIcon::Knight6},
        {"Warrior1", &CharacterIcon::Warrior1},
        {"Warrior2", &CharacterIcon::Warrior2},
        {"Warrior3", &CharacterIcon::Warrior3},
        {"Warrior4", &CharacterIcon::Warrior4},
        {"Warrior5", &CharacterIcon::Warrior5},
        {"Warrior6", &CharacterIcon::Warrior6},
        {"Archer1", &CharacterIcon::Archer1},
        {"Archer2", &CharacterIcon::Archer2},
        {"Archer3", &CharacterIcon::Archer3},
        {"Archer4", &CharacterIcon::Archer4},
        {"Archer5", &CharacterIcon::Archer5},
        {"Archer6", &CharacterIcon::Archer6},
        {"Shield1", &CharacterIcon::Shield1},
        {"Shield2", &CharacterIcon::Shield2},
        {"Shield3", &CharacterIcon::Shield3},
        {"Shield4", &CharacterIcon::Shield4},
        {"Shield5", &CharacterIcon::Shield5},
        {"Shield6", &CharacterIcon::Shield6},
        {"Rider1", &CharacterIcon::Rider1},
        {"Rider2", &CharacterIcon::Rider2},
        {"Rider3", &CharacterIcon::Rider3},
        {"Rider4", &CharacterIcon::Rider4},
        {"Rider5", &CharacterIcon::Rider5},
        {"Rider6", &CharacterIcon::Rider6},
        {"Chemist1", &CharacterIcon::Chemist1},
        {"Chemist2", &CharacterIcon::Chemist2},
        {"Chemist3", &CharacterIcon::Chemist3},
        {"Gigant1", &CharacterIcon::Gigant1},
        {"Gigant2", &CharacterIcon::Gigant2},
        {"Gigant3", &CharacterIcon::Gigant3},
        {"Gigant4", &CharacterIcon::Gigant4},
        {"Gigant5", &CharacterIcon::Gigant5},
        {"Gigant6", &CharacterIcon::Gigant6},
        {"Lancer1", &CharacterIcon::Lancer1},
        {"Lancer2", &CharacterIcon::Lancer2},
        {"Lancer3", &CharacterIcon::Lancer3},
        {"Lancer4", &CharacterIcon::Lancer4},
        {"Lancer5", &CharacterIcon::Lancer5},
        {"Lancer6", &CharacterIcon::Lancer6},
    };
    return fields;
}

// Rank 1, 2, anything else: sprite 1, 2, 3.
const SpritePtr& ByRank3(int rank, const SpritePtr& s1, const SpritePtr& s2, const SpritePtr& s3) {
    // No rank is rejected: 0 and 7 both give the third sprite, unlike
    // CharaAnmations::GetAnimationList, which answers an empty name out of range.
    return rank == 1 ? s1 : rank == 2 ? s2 : s3;
}

// Rank 1-5: sprite 1-5; anything else: sprite 6.
const SpritePtr& ByRank6(int rank, const SpritePtr& s1, const SpritePtr& s2, const SpritePtr& s3, const SpritePtr& s4,
                         const SpritePtr& s5, const SpritePtr& s6) {
    // Rank 6 has no case of its own; it shares the default with values out of range, so rank 0
    // also gives s6.
    switch (rank) {
        case 1: return s1;
        case 2: return s2;
        case 3: return s3;
        case 4: return s4;
        case 5: return s5;
        default: return s6;
    }
}

}  // namespace

const std::vector<std::string>& CharacterIcon::SpriteNames() {
    // The list is built by the lambda on the first call and kept, so the returned reference stays
    // valid and later calls do not build it again.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        // The order is that of the table, so the table has to follow the header's declarations for
        // the promised order to hold.
        for (const auto& [name, field] : Fields()) out.push_back(name);
        return out;
    }();
    return names;
}

CharacterIcon::CharacterIcon() {
    // Every icon holds the same pictures: they are looked up once per picture library (a reset
    // of the library, which may read other files, looks them up again).
    static std::vector<SpritePtr> looked;
    static uint64_t lookedAt = UINT64_MAX;
    const auto& fields = Fields();
    // The size test alone forces the first fill, as an empty vector differs from the table. After
    // that the lookup is repeated only when the library's generation number has changed.
    if (lookedAt != engine::SpriteLibrary::Generation() || looked.size() != fields.size()) {
        // Without this, a second fill would append behind the old pictures, and index i would
        // still give the old one.
        looked.clear();
        // Pushed in table order, because the loop below pairs pictures and fields by index alone.
        for (const auto& [name, field] : fields) looked.push_back(engine::SpriteLibrary::Get(kPictureSet, name));
        // The number is read again after the lookups, so what is stored is the generation as they
        // left it.
        lookedAt = engine::SpriteLibrary::Generation();
    }
    // Each icon gets its own copies of the pointers; a field set later on one icon changes neither
    // the stored pictures nor the other icons.
    for (size_t i = 0; i < fields.size(); ++i) this->*fields[i].second = looked[i];
}

// Searches the table for an exact, case-sensitive match. The result points into this icon, so it
// is usable only while the icon lives, and writing through it replaces the picture that IconOf
// returns from then on.
SpritePtr* CharacterIcon::SpriteField(const std::string& name) {
    for (const auto& [n, field] : Fields())
        if (n == name) return &(this->*field);
    return nullptr;
}

// The result refers to a field of this icon and is not a copy, so it follows later changes to that
// field and must not outlive the icon. A face or rank without a sprite of its own still yields a
// field.
const SpritePtr& CharacterIcon::IconOf(CID cid, FACE face, int rank) const {
    switch (cid) {
        case CID::Slime: return ByRank3(rank, Slime1, Slime2, Slime3);
        case CID::Skelton: return ByRank3(rank, Skelton1, Skelton2, Skelton3);
        case CID::Kinoko: return ByRank3(rank, Kinoko1, Kinoko2, Kinoko3);
        case CID::Golem: return ByRank3(rank, Golem1, Golem2, Golem3);
        case CID::Witch: return ByRank3(rank, Witch1, Witch2, Witch3);
        case CID::Dragon: return ByRank3(rank, Dragon1, Dragon2, Dragon3);
        // The Chemist has three ranks and so is chosen the way the monsters are: rank 4 gives
        // Chemist3.
        case CID::Chemist: return ByRank3(rank, Chemist1, Chemist2, Chemist3);
        case CID::Knight: return ByRank6(rank, Knight1, Knight2, Knight3, Knight4, Knight5, Knight6);
        case CID::Warrior: return ByRank6(rank, Warrior1, Warrior2, Warrior3, Warrior4, Warrior5, Warrior6);
        case CID::Archer: return ByRank6(rank, Archer1, Archer2, Archer3, Archer4, Archer5, Archer6);
        case CID::Shield: return ByRank6(rank, Shield1, Shield2, Shield3, Shield4, Shield5, Shield6);
        case CID::Rider: return ByRank6(rank, Rider1, Rider2, Rider3, Rider4, Rider5, Rider6);
        case CID::Gigant: return ByRank6(rank, Gigant1, Gigant2, Gigant3, Gigant4, Gigant5, Gigant6);
        case CID::Lancer: return ByRank6(rank, Lancer1, Lancer2, Lancer3, Lancer4, Lancer5, Lancer6);
        case CID::Maou:
            switch (face) {
                case FACE::Amazed: return MaouAmazed;
                case FACE::Angry: return MaouAngry;
                case FACE::Ase: return MaouAse;
                case FACE::Cry: return MaouCry;
                case FACE::Sad: return MaouSad;
                case FACE::Smile: return MaouSmile;
                default: return MaouNormal;
            }
        // Amazed is the one face that selects the Partner's second sprite.
        case CID::Partner: return face == FACE::Amazed ? PartnerNormal2 : PartnerNormal;
        case CID::Elf: return face == FACE::Smile ? ElfSmile : ElfNormal;
        case CID::Manager1:
            switch (face) {
                case FACE::Amazed: return ManagerAmazed;
                case FACE::Angry: return ManagerAngry;
                case FACE::Ase: return ManagerAse;
                case FACE::Cry: return ManagerCry;
                case FACE::Smile: return ManagerSmile;
                default: return ManagerNormal;
            }
        case CID::Manager2:
            switch (face) {
                case FACE::Amazed: return Manager2Amazed;
                case FACE::Angry: return Manager2Angry;
                case FACE::Ase: return Manager2Ase;
                case FACE::Smile: return Manager2Smile;
                // Unlike Manager1 there is no crying sprite, so Cry shows Manager2Normal.
                default: return Manager2Normal;
            }
        case CID::Brave: return face == FACE::Smile ? BraveSmile : face == FACE::Angry ? BraveAngry : BraveNormal;
        case CID::Wizard:
            switch (face) {
                case FACE::Amazed: return WizardAmazed;
                case FACE::Sad: return WizardSad;
                case FACE::Smile: return WizardSmile;
                default: return WizardNormal;
            }
        case CID::Healer:
            switch (face) {
                case FACE::Amazed: return HealerAmazed;
                case FACE::Ase: return HealerAse;
                case FACE::Smile: return HealerSmile;
                default: return HealerNormal;
            }
        case CID::Fighter:
            switch (face) {
                case FACE::Smile: return FighterSmile;
                // Hungry and Sleep have sprites for this figure alone; for the others chosen by
                // face they fall back to the normal one.
                case FACE::Hungry: return FighterHungry;
                case FACE::Sleep: return FighterSleep;
                default: return FighterNormal;
            }
        case CID::QUEEN:
            switch (face) {
                case FACE::Amazed: return QueenAmazed;
                case FACE::Angry: return QueenAngry;
                case FACE::Smile: return QueenSmile;
                // Kirakira and Sekimen are answered by the queen alone.
                case FACE::Kirakira: return QueenKirakira;
                case FACE::Sekimen: return QueenSekimen;
                default: return QueenNormal;
            }
        case CID::Special: return Special;
        case CID::Hatena: return Hatena;
        // Props, effects and unknown ids end here, which keeps the returned reference bound to a
        // real field.
        default: return MaouNormal;
    }
}

void CharacterIcon::IconChange(CID cid, FACE face, int rank) {
    // The renderer receives the sprite as it is now; changing the field afterwards shows only at
    // the next IconChange.
    if (engine::SpriteRenderer* r = sRenderer.get()) r->sprite = IconOf(cid, face, rank);
}

void CharacterIcon::TalkIconChange(CID cid, FACE face, bool isPlayerSide) {
    engine::SpriteRenderer* r = sRenderer.get();
    // The renderer is tested as well, since the branch goes through it to the transform.
    if (cid == CID::Hatena && isPlayerSide && r) {
        // The question mark reads the same on both sides: drop any mirroring of the renderer.
        r->flipX = false;
        engine::Vector3& s = r->transform()->localScale;
        // Only the sign goes: a scale of -1.5 becomes 1.5, and a positive one is kept, so repeated
        // calls do not flip it back.
        if (s.x < 0) s.x = -s.x;
    }
    // The caller gives no rank, so 1 is passed: a talking Knight shows Knight1.
    IconChange(cid, face, 1);
}

void CharacterIcon::IconVisOut() {
    // Only the picture is removed; the renderer stays linked, and the next IconChange shows a face
    // again.
    if (engine::SpriteRenderer* r = sRenderer.get()) r->sprite = nullptr;
}
