#pragma once
#include <cstdint>
#include <functional>

#include "PlayerHand.h"
#include "engine/core/Vector.h"
#include "game/common/state/Constants.h"

class BattleManager;
class FoodsImage;
class GameMain;

// What one battle came to, read from the director when it ended.
struct BattleResult {
    bool finished = false;   // it reached the clear or the game over within the frame cap
    bool won = false;
    int64_t frames = 0;      // frames from the battle scene's first frame to its end
    double gameSeconds = 0;  // scaled game time over those frames
    uint32_t gotMP = 0;      // the battle's gain (a clear's includes its bonus)
    int potHP = 0, potHPMax = 0;
    int merges = 0, summons = 0, skills = 0;
    int lastState = 0;       // the director's state when the battle ended or was given up
    int challengeLevel = 0;  // the demon lord's level at the end of a challenge battle (0 otherwise)
    int64_t challengeMoney = 0;  // the challenge money a challenge battle paid
};

// Plays the battle scene "Game" through touches only, as a person can: it taps the tutorial
// pages' OK, merges equal occupants greedily by dragging one over the other (following the
// merged monster on the finger for chains), drags finished monsters off the board to summon
// them, drops potions on the highest monster they raise, and taps the skill buttons when they
// are ready. It reads the board and the director to decide and never calls into them.
class BattlePlayer {
public:
    struct Options {
        bool useSkills = true;
        int64_t frameCap = 30 * 60 * 15;  // fifteen minutes of frames
    };
    // Called while the director is in Stop and the battle's menu is closed (a challenge level-up
    // waiting for its card); it answers whether it did something. Without one the player waits.
    using StopHandler = std::function<bool(PlayerHand&)>;

    BattlePlayer(PlayerHand& hand, Options options) : hand_(hand), options_(options) {}
    StopHandler onStop;

    // The scene "Game" is loaded; plays until its clear or game over (or the frame cap).
    BattleResult Play();

private:
    bool InBattle() const;
    bool Act();
    bool UseSkill();
    bool SummonCapped();
    bool MergeBestPair();
    bool UsePotion();
    bool SummonWhenNeeded();
    void Summon(int x, int y);
    // Drags the picked item on from merge to merge while an equal one waits on the board.
    void Chain();
    void Finish();
    FoodsImage* Occ(int x, int y) const;
    // Every cell's occupant, by cell index x + 5 * y.
    void ReadCells(FoodsImage* (&occ)[25]) const;
    // The board's check that an item may merge on (without a potion).
    bool CanMerge(Constants::CharacterID food, int level) const;
    engine::Vector3 Cell(int x, int y) const;
    engine::Vector2 PressPoint(int x, int y) const;
    engine::Vector2 OverPoint(int x, int y) const;
    engine::Vector2 OffBoard() const;
    int EmptyCells() const;
    int FieldCount(bool players) const;

    PlayerHand& hand_;
    Options options_;
    GameMain* board_ = nullptr;
    BattleManager* bm_ = nullptr;
    BattleResult result_;
    int64_t startFrame_ = 0;
    double startTime_ = 0;
};
