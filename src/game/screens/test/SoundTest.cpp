/*
 * Turns two wrapping numbers into a shown name and a call on SoundMain. The change methods move
 * bgmNo or seNo and refresh the label; the play methods read the same number later, so stepping
 * alone plays nothing. Name tables and dispatch are tied only by position and must be edited
 * together. Runs of similar sounds go through small arrays, indexed by the number minus the first
 * of the run, and the rest through a switch.
 */
#include "game/screens/test/SoundTest.h"

#include <array>

using CID = Constants::CharacterID;

namespace {

// The position is the track number BGMPlay dispatches on, so a name inserted in the middle would
// shift the later labels away from their tracks. The length has to stay BGMMAX + 1, here 21 for
// the numbers 0 to 20.
const std::array<const char*, 21> kBgmNames = {
    "Title",  "Map",  "Shop",   "Data",  "Battle", "BossBattle", "Result", "Ayashige", "Chariot", "Deai", "Desert",
    "Ekken",  "Elf",  "Ending", "Ending2", "Final", "Forest",    "Majime", "Relax",    "Ship",    "Challenge"};
// The story tracks 7-19 by their cue names.
const std::array<const char*, 13> kStoryCues = {"ayashige", "chariot", "deai",   "desert", "ekken", "elf", "ending",
                                                "ending2",  "final",   "forest", "majime", "relax", "ship"};

// The position is the number SEPlay dispatches on, 73 entries for 0 to SEMAX. "Hirameki" appears
// twice: number 4 goes to SEUI_StoreHirameki, number 20 to SEStory with the cue "hirameki".
const std::array<const char*, 73> kSeNames = {
    "OK", "Cancel", "MoneyGet", "Bought", "Hirameki", "Talk", "PopOpen", "PopClose", "MimicWalk", "MimicDrop",
    "StageOpen", "AreaOpen", "Koumori",
    "Angry", "ArrowHit", "Ase", "Don", "Fall", "Fire", "Goki", "Hirameki", "Hungry", "Kaa", "Landing", "Leaf",
    "Odoroki", "Pop", "Shock",
    "AttackSlime", "AttackSkelton", "AttackKinoko", "AttackGolem", "AttackDragon", "AttackKnight", "AttackWarrior",
    "AttackShield", "AttackArcher", "AttackGigant", "AttackLancer", "AttackBrave", "AttackManager", "AttackQueen",
    "HitNormal", "HitGigant", "HitWarrior", "HitLancer", "HitBrave", "HitQueen",
    "WitchWind", "Chemist", "SkillFighter", "SkillFireBall", "SkillFirePillar", "SkillHeal", "SkillYushaCharge",
    "SkillYushaSlash", "SkillDownEnemy", "FinishHit", "FinishHitDown", "Merge1", "Merge2", "Merge3", "UseSkill",
    "SkillStandbyOK", "Spawn", "PotDamage", "PotBreak", "GameOver", "GameClear", "Alert", "Bell",
    "ChallengeBattleLvup", "AttackSpecialQueen"};
// Sounds 13-27 by their cue names.
const std::array<const char*, 15> kStorySe = {"angry", "arrow_hit", "ase",     "don", "fall", "fire", "goki", "hirameki",
                                              "hungry", "kaa",      "landing", "leaf", "odoroki", "pop", "shock"};
// Attack sounds 28 to 41 by character. Number 37 gives index 9, Gigant, which matches
// "AttackGigant" at 37 in the names.
const std::array<CID, 14> kAttackers = {CID::Slime,  CID::Skelton, CID::Kinoko, CID::Golem,   CID::Dragon,
                                        CID::Knight, CID::Warrior, CID::Shield, CID::Archer,  CID::Gigant,
                                        CID::Lancer, CID::Brave,   CID::Manager1, CID::QUEEN};
// Hit sounds 42 to 47 by character; the one shown as "HitNormal" is requested with the slime's id.
const std::array<CID, 6> kHit = {CID::Slime, CID::Gigant, CID::Warrior, CID::Lancer, CID::Brave, CID::QUEEN};

// Wraps at both ends with max itself included: for max 20, one up from 20 gives 0 and one down
// from 0 gives 20.
int32_t Step(int32_t no, bool isPlus, int32_t max) {
    if (isPlus) return no + 1 > max ? 0 : no + 1;
    return no - 1 < 0 ? max : no - 1;
}

}  // namespace

// The sign is tested before the cast, because a negative number cast to size_t would become a huge
// index.
std::string SoundTest::BGMName(int32_t no) {
    return no >= 0 && no < static_cast<int32_t>(kBgmNames.size()) ? kBgmNames[static_cast<size_t>(no)] : "";
}

std::string SoundTest::SEName(int32_t no) {
    return no >= 0 && no < static_cast<int32_t>(kSeNames.size()) ? kSeNames[static_cast<size_t>(no)] : "";
}

void SoundTest::Start() {
    if (bgmTitle) bgmTitle->text = BGMName(bgmNo);
    if (seTitle) seTitle->text = SEName(seNo);
}

void SoundTest::BGMNumberChange(bool isPlus) {
    bgmNo = Step(bgmNo, isPlus, BGMMAX);
    if (bgmTitle) bgmTitle->text = BGMName(bgmNo);
}

void SoundTest::SENumberChange(bool isPlus) {
    seNo = Step(seNo, isPlus, SEMAX);
    if (seTitle) seTitle->text = SEName(seNo);
}

void SoundTest::BGMPlay() {
    SoundMain* s = soundM.get();
    if (!s) return;
    switch (bgmNo) {
        case 0: s->BGMPlayTitle(); break;
        case 1: s->BGMPlayMap(); break;
        case 2: s->BGMPlayShop(); break;
        case 3: s->BGMPlayData(); break;
        case 4: s->BGMPlayBattle(); break;
        case 5: s->BGMPlayBossBattle(); break;
        case 6: s->BGMPlayResult(); break;
        case 20: s->BGMPlayChallenge(); break;
        default:
            // Track 10 gives index 3, "desert". The range test keeps the index inside the 13 cues
            // even if bgmNo was set from outside to a number beyond the list.
            if (bgmNo >= 7 && bgmNo <= 19) s->BGMPlayStory(kStoryCues[static_cast<size_t>(bgmNo - 7)]);
            break;
    }
}

void SoundTest::SEPlay() {
    SoundMain* s = soundM.get();
    if (!s) return;
    const int32_t n = seNo;
    // The runs are tested before the switch and share no number with its cases. Each range is
    // exactly as wide as its array, 13 to 27 for 15 cues, so a longer array needs its range and
    // the numbers after it moved too.
    if (n >= 13 && n <= 27) return s->SEStory(kStorySe[static_cast<size_t>(n - 13)]);
    if (n >= 28 && n <= 41) return s->SEAttack(kAttackers[static_cast<size_t>(n - 28)]);
    if (n >= 42 && n <= 47) return s->SEHit(kHit[static_cast<size_t>(n - 42)]);
    // Numbers 59 to 61 pass 1 to 3, as in the names Merge1 to Merge3.
    if (n >= 59 && n <= 61) return s->SEMarge(n - 58);
    switch (n) {
        case 0: s->SEUI_OK(); break;
        case 1: s->SEUI_Cancel(); break;
        case 2: s->SEUI_MoneyGet(); break;
        case 3: s->SEUI_StoreBuy(); break;
        case 4: s->SEUI_StoreHirameki(); break;
        case 5: s->SEUI_StoryTalk(); break;
        case 6: s->SEUI_PopOpen(); break;
        case 7: s->SEUI_PopClose(); break;
        case 8: s->SEUI_MimicWalk(); break;
        case 9: s->SEMimicDrop(); break;
        case 10: s->SEMapKaijo(); break;
        case 11: s->SEMapBridgeMaking(); break;
        case 12: s->SEKoumori(); break;
        case 48: s->SEWitchWind(); break;
        case 49: s->SEAttackChemist(); break;
        case 50: s->SEAttackSpecialFighter(); break;
        case 51: s->SEAttackSpecialFireball(); break;
        case 52: s->SEAttackSpecialFirepillar(); break;
        case 53: s->SEAttackSpecialHeal(); break;
        case 54: s->SEAttackSpecialYusha1(); break;
        case 55: s->SEAttackSpecialYusha2(); break;
        case 56: s->SEAttackDownEnemy(); break;
        case 57: s->SEFinishHit(); break;
        case 58: s->SEFinishHitDown(); break;
        case 62: s->SEUseSkill(); break;
        case 63: s->SESkillStandby(); break;
        case 64: s->SESpawn(); break;
        case 65: s->SEPotDamage(); break;
        case 66: s->SEPotBreak(); break;
        case 67: s->SEGameOver(); break;
        case 68: s->SEClear(); break;
        case 69: s->SEAlert(); break;
        case 70: s->SEBell(); break;
        case 71: s->SEChallengeBattleLvup(); break;
        case 72: s->SEAttackSpecialQueen(); break;
        default: break;
    }
}

void SoundTest::BGMStop() {
    if (soundM) soundM->BGMFadeOut(1);
}

void SoundTest::SEStop() {
    if (soundM) soundM->SEUI_Stop();
}
