/*
 * Gives other code numbers that it relies on as numbers, not just as names. Some enum values are
 * stored in the save data, some serve directly as list positions, and some are compared by range
 * or turned into one another by arithmetic. Renumbering or reordering them therefore changes the
 * meaning of existing saves and breaks those calculations. The limits also set list lengths in the
 * save data, usually with one entry more so that positions can count from 1.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The game's fixed limits, the enumerations every subsystem passes around, and small lookups
// from an area and a stage to other numbers.
class Constants {
public:
    // ----- limits -----
    static constexpr uint8_t STAGE_MAX = 40;
    static constexpr uint8_t AREA_MAX = 8;
    static constexpr uint8_t EXTRA_MAX = 8;
    // The cooking counter list has one entry more, 11, so index 10 is valid.
    static constexpr uint8_t RECIPE_MAX = 10;
    // Has to agree with the two limits above: 8 areas * 5 stages = STAGE_MAX, 40.
    static constexpr uint8_t STAGE_PER_AREA = 5;
    // The saved party list has one entry more, 5, so slots 1 to 4 exist while slots 5 and 6 from
    // GetBravePartyArrayIndex lie outside it.
    static constexpr uint8_t SKILL_TYPE_MAX = 4;
    // Caps the saved merge levels on loading, and is the limit that MargeCheck uses for a potion.
    static constexpr int MARGE_MAX = 3;
    static constexpr int ENEMY_MAX = 6;
    // The saved counter stops at this value, and InterStitialADCheck turns true once it is
    // reached.
    static constexpr uint8_t INTERSTITIAL_MAX = 2;
    // Skill recharges in fixed steps, from Main::fps.
    static const int16_t SKILL_DELAY_TIME_BRAVE;
    static const int16_t SKILL_DELAY_TIME_WIZARD;
    static const int16_t SKILL_DELAY_TIME_HEALER;
    static const int16_t SKILL_DELAY_TIME_FIGHTER;
    static const int16_t SKILL_DELAY_TIME_MANAGER;
    static const int16_t SKILL_DELAY_TIME_QUEEN;
    static constexpr int PLAYER_CHARACTER_MAX = 6;
    // Pick weights of a new food's monster, by list length 3, 4, 5, 6 (a weight belongs to a
    // list position, not to a monster).
    static inline const std::vector<uint8_t> random1{4, 3, 3};
    // The weights add up to 11, so the fourth monster has 2 chances in 11.
    static inline const std::vector<uint8_t> random2{3, 3, 3, 2};
    static inline const std::vector<uint8_t> random3{3, 3, 3, 3, 2};
    // Out of a total of 20, each of the last two monsters has 2 chances, or 10 percent.
    static inline const std::vector<uint8_t> random4{4, 4, 4, 4, 2, 2};
    static inline const std::vector<uint8_t> randomC1{1, 1, 1};
    static inline const std::vector<uint8_t> randomC2{7, 7, 7, 2};
    static inline const std::vector<uint8_t> randomC3{16, 16, 16, 5, 5};
    // Out of a total of 57, each of the last three monsters has 5 chances, about 9 percent.
    static inline const std::vector<uint8_t> randomC4{14, 14, 14, 5, 5, 5};
    // Inclusive, so the valid points are 0 to 8, nine in all.
    static constexpr uint8_t FIELD_POINT_MAX = 8;
    static constexpr float battlePosYCorrect = -0.1f;
    // Lies beyond the six story entries kept for an area, so looking up its watched flag gives
    // NoWatch.
    static constexpr uint8_t NoStory = 100;
    static constexpr int IDLE_TYPE_SMALL_HOUR = 1;
    static constexpr int IDLE_TYPE_MIDDLE_HOUR = 6;
    static constexpr int IDLE_TYPE_LARGE_HOUR = 12;

    // ----- enumerations -----
    enum class SCENE : uint8_t {
        // Counting starts at 1, so a zeroed SCENE equals no enumerator, not NONE.
        NONE = 1,
        Game = 2,
        MAP = 3,
        STORY = 4,
        TITLE = 5,
        END = 6,
        CHALLENGE = 7,
        CHALLENGE_Game = 8,
        TEST1 = 240,
    };

    // Ids come in blocks that start just above a multiple of 256, such as 257, 513, 769 and 2561.
    // Slime to Dragon must stay consecutive from 1, and Knight to Lancer consecutive too, because
    // the save code tests them by range and computes slots from them. The monster ids are also
    // direct positions in the saved level lists.
    enum class CharacterID : int {
        None = 0,
        Slime = 1,
        Skelton = 2,
        Kinoko = 3,
        Golem = 4,
        Witch = 5,
        Dragon = 6,
        Potion = 17,
        Knight = 257,
        Warrior = 258,
        Archer = 259,
        Shield = 260,
        Rider = 261,
        Chemist = 262,
        Gigant = 263,
        Lancer = 264,
        Brave = 513,
        Wizard = 514,
        Healer = 515,
        Fighter = 516,
        Manager1 = 517,
        DUMMY = 518,
        Manager2 = 519,
        QUEEN = 520,
        Maou = 769,
        Partner = 770,
        Special = 771,
        Arrow = 2561,
        Elf = 2562,
        Nabe = 2563,
        Hatena = 2564,
        OtherObjBasket1 = 2565,
        OtherObjBasket2 = 2566,
        OtherObjCartWait = 2567,
        OtherObjFood1 = 2568,
        OtherObjFood2 = 2569,
        OtherObjPot = 2570,
        OtherObjStep = 2571,
        OtherObjTable1 = 2572,
        OtherObjTable2Down = 2573,
        OtherObjTable2Wait = 2574,
        OtherObjChair = 2575,
        HealEffect = 2576,
        Sword = 2577,
        SwordTable = 2578,
    };

    // Each value equals that of the matching CharacterID; Manager matches Manager1 and Queen
    // matches QUEEN.
    enum class SkillType : int {
        None = 0,
        Brave = 513,
        Wizard = 514,
        Healer = 515,
        Fighter = 516,
        Manager = 517,
        Queen = 520,
    };

    enum class AnimationPattern : int {
        None = 0,
        Damage = 1,
        Walk = 2,
        Spawn = 3,
        Down = 4,
        Special = 5,
        SpecialEffect = 6,
        Escape = 7,
        Wait1 = 8,
        Wait2 = 9,
        Walk2 = 10,
        Walk3 = 11,
        Cart = 12,
        Hungry = 13,
        Eat = 14,
        ChairAkire = 15,
        ChairNone = 16,
        ChairTalk = 17,
        ChairWait = 18,
        Sit = 19,
        Sleep = 20,
        Angry = 21,
        Smile = 22,
        Fall = 23,
        Landing = 24,
        Wait3 = 25,
        Attack = 26,
        Cry = 27,
        Aseri = 28,
        AseriLoop = 29,
        Victory = 30,
        Dance = 31,
        ChairKirakira = 32,
        Standby = 33,
        Surprise = 34,
        Sit1 = 35,
        Sit2 = 36,
        Eat1 = 37,
        Eat2 = 38,
        Eat3 = 39,
        Eat4 = 40,
        Uber = 41,
        ArrowFall = 42,
        OpenPop = 1000,
    };

    // The monster entries form two runs, 16 to 21 and 32 to 37, in the order of the CharacterID
    // values 1 to 6. PowerupTypeToCharacterID depends on that order: GolemMergeUp gives 19 - 16 +
    // 1 = 4, Golem.
    enum class PowerupType : uint16_t {
        None = 0,
        RespawnTimeCut = 1,
        MaouPotHP = 2,
        SlimeMergeUp = 16,
        SkeltonMergeUp = 17,
        KinokoMergeUp = 18,
        GolemMergeUp = 19,
        WitchMergeUp = 20,
        DragonMergeUp = 21,
        SlimeBasePowUp = 32,
        SkeltonBasePowUp = 33,
        KinokoBasePowUp = 34,
        GolemBasePowUp = 35,
        WitchBasePowUp = 36,
        DragonBasePowUp = 37,
    };

    // A value is used directly as the position in the saved challenge levels, so a new one must
    // stay below CHALLENGE_ARRAY_LENGTH or its level is refused.
    enum class ShopChallengeType : uint16_t {
        None = 0,
        MonsterHPUp = 1,
        MonsterAtkUp = 2,
        MonsterSpdUp = 3,
        MonsterStaUp = 4,
        SkillSpeedup = 5,
        FoodSpawnSpd = 17,
        PodHPUp = 18,
        ExpUp = 19,
        MoneyUp = 20,
        EnemyAllUp = 21,
    };

    // Not interchangeable with ShopChallengeType, although the numbers overlap: 17 is PotHP here
    // and FoodSpawnSpd there.
    enum class SkillChallengeType : uint16_t {
        None = 0,
        SkillFighter = 1,
        SkillHealer = 2,
        SkillWizard = 3,
        SkillBrave = 4,
        SkillManager = 5,
        SkillQueen = 6,
        PotHP = 17,
        GameSpeedUp = 18,
        FoodRespawn = 19,
        MonsterAtk = 20,
        MonsterHp = 21,
        SlimeUp = 33,
        SkeltonUp = 34,
        KinokoUp = 35,
        GolemUp = 36,
        WitchUp = 37,
        DragonUp = 38,
        PotHPHeal = 81,
        SummonSpeedUp = 82,
    };

    // Each Two value is its One counterpart plus 16, for example 15 and 31.
    enum class ChallengeMode : uint8_t {
        OneFiveMin = 1,
        OneSevenMin = 2,
        OneTenMin = 3,
        OneMugen = 15,
        TwoFiveMin = 17,
        TwoSevenMin = 18,
        TwoTenMin = 19,
        TwoMugen = 31,
    };

    // The order matters: a saved state is replaced only by a higher one.
    enum class ClearStat : uint16_t { None = 0, Clear = 1, StageOpend = 2 };

    // isLoockedStory compares this as a number and accepts values above Watching.
    enum class StoryFlg : uint8_t { NoWatch = 0, Watching = 1, Watched = 2 };

    enum class BADSTATUS : uint8_t { None = 0, Poison = 1, Paralysis = 2, Hungry = 3 };

    enum class JikkyouPattern : uint8_t { Normal = 1, Damage = 2, Attack = 3, Spawn = 4, Skill = 5 };

    enum class ScreenEffectType : uint8_t {
        None = 0,
        BlackOut = 1,
        BlackOutRelease = 2,
        WhiteOut = 3,
        WhiteOutRelease = 4,
        SPBlackOut = 5,
    };

    // ----- lookups -----
    // stage + STAGE_PER_AREA * (area - 1), in 8 bits: 1-1 is 1, 8-5 is 40.
    static uint8_t GetStageCnt(uint8_t area, uint8_t stage);
    static std::string GetAreaName(int areaNo);
    static uint8_t StagenoToStoryno(uint8_t stageNo);
    static CharacterID GetItemTypeID(int areaNo, int stageNo);
    static int GetBravePartyArrayIndex(SkillType st);
    static int GetChallengeModeToNo(ChallengeMode cMode);
    static int GetIdleTypeToMinutes();
    static int GetIdleTypeToSeconds();
    static float GetCharacterCorrectY(CharacterID cid);
    static float GetBattleFieldY(CharacterID cid, int point);
    static float GetStoryFieldY(CharacterID cid, int point);
    static int GetChallengeLength();
    static CharacterID RandomPlayerCharacterID();
};
