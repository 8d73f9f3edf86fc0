#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/common/state/Constants.h"
#include "game/common/tables/Status.h"

// The statistics of every figure ("Status"), by merge level or rank, and the figures derived
// from them for battle: current strength, the strongest monster, the summoned Fighter and
// Manager, power-up multipliers and party skill damage. All members are static.
class CharacterStatus : public engine::Component {
public:
    using CID = Constants::CharacterID;
    using Slots = std::vector<std::optional<Status>>;

    static inline Slots SlimeData, SkeltonData, KinokoData, GolemData, DragonData, WitchData;
    static inline Slots KnightData, WarriorData, ArcherData, ShieldData, RiderData, ChemistData, GigantData, LancerData;
    static inline Slots BraveData, Manager1Data;
    static inline std::optional<Status> WizardData, HealerData, FighterData, DummyData, Manager2Data, QueenData, MaouData,
        PartnerData, SpecialData, ElfData;

    // The start-up hook: reads "Status".
    static void Load();

    // The figure's record at `margeLv` (figures with one record ignore it); null for figures
    // without records and for empty slots. Records are shared and read-only.
    static const Status* GetStatus(CID cID, int margeLv);
    static const Status* GetCurrentData(CID cid);
    static int GetHP(CID cid);
    static int GetDPS(CID cid);
    static int GetMonsterTopHP();
    static int GetMonsterTopDPS();
    static int GetFighterHP();
    static int GetManagerrHP();
    static int GetFighterPow();
    static int GetManagerPow();
    static float GetBaseUp(CID cid);
    static float GetChallengeModeBaseUp(CID cid);
    static float GetChallengeMonsterAtkUp();
    static float GetChallengeMonsterHpUp();
    static int GetSkillDamage(Constants::SkillType st, bool isPlayer);

    static void ResetForTests();

private:
    // Every array at its size with all slots empty, every single record absent.
    static void MakeEmpty();
    static Slots* ArrayOf(CID cid);
    static std::optional<Status>* SingleOf(CID cid);
};
