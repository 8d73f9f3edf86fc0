/*
 * Combines grid, drag, menu, scroll and timer state in one component, stepped through its Start,
 * Update and FixedUpdate overrides, while the other public methods serve scene controls and tests.
 * Two parallel 5 by 5 arrays hold the cells and their occupants, so one pair of indexes addresses
 * both. Scene objects are reached through Refs that start out empty. Merge effects are kept in a
 * separate MargeAnimManager, whose grid types match the ones here, so the arrays can be handed
 * over without conversion.
 */
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle/board/FoodPanel.h"
#include "game/battle/board/FoodsImage.h"
#include "game/battle/board/MargeAnimManager.h"
#include "game/battle/board/PotAnim.h"
#include "game/battle/commentary/JikkyouManager.h"
#include "game/battle/director/BattleManager.h"
#include "game/battle/effects/MaouAnim.h"
#include "game/battle/popups/PopGameClear.h"
#include "game/battle/popups/PopGameOver.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/widgets/PopupAnimation.h"

namespace engine {
// The name is enough for the Ref member below; code that calls into the camera has to include its
// header.
class Camera;
}

// The merge board, the lower half of the battle scene: a 5×5 grid of cells whose occupants the
// player drags onto equal ones to merge them and off the board to summon them; it refills
// emptied cells on timers, scrolls the battlefield when a touch starts above it, runs the
// in-battle menu and reacts to the director's states (pot damage, game over, clear).
class GameMain : public engine::Component {
public:
    using CID = Constants::CharacterID;
    using GS = BattleManager::GameStat;
    // The numbers follow the menu through one cycle, from opening (1) to closed again (5);
    // currentOption starts at None, outside that cycle.
    enum class OptionMode : uint8_t { None = 0, OpenTween = 1, Open = 2, Active = 3, CloseTween = 4, Close = 5 };
    using PanelGrid = std::array<std::array<engine::Ref<FoodPanel>, 5>, 5>;
    using FoodGrid = std::array<std::array<engine::Ref<FoodsImage>, 5>, 5>;

    static constexpr float SCROLL_GOAL_BASE = -11.7f;
    static constexpr float GAME_OVER_TIME = 1;
    static constexpr int POT_BREAK_TIMING = 52;

    // ----- scene values -----
    std::vector<engine::Ref<FoodPanel>> foodPanelLine1, foodPanelLine2, foodPanelLine3, foodPanelLine4, foodPanelLine5;
    // A Ref tests false while unset and also after its object is destroyed, so test it before each
    // use.
    engine::Ref<PopGameOver> popGameover;
    engine::Ref<PopGameClear> popGameclear;
    // The challenge result popup's opening (money, clock, won).
    std::function<void(int64_t, float, bool)> popChallengeEnd;
    engine::Ref<BattleManager> battleManager;
    engine::Ref<MaouAnim> maouAnim;
    engine::Ref<PotAnim> potAnim;
    engine::Ref<engine::GameObject> scrollObj;
    engine::Ref<MargeAnimManager> margeAnimManager;
    engine::Ref<SoundMain> soundM;
    engine::Ref<engine::GameObject> bat;
    engine::Ref<engine::GameObject> TopBG, BottomBG;
    engine::Ref<engine::GameObject> panels;
    engine::Ref<engine::SpriteRenderer> blackBG;
    engine::Ref<engine::GameObject> spawnOKAnim;
    engine::Ref<JikkyouManager> jikkyouM;
    engine::Ref<PopupAnimation> popOption;
    engine::Ref<engine::GameObject> swipePos;
    engine::Ref<engine::Camera> camera;

    // ----- state -----
    uint8_t gridWidh = 5, gridHeight = 5;
    float mouseDistance = 0.75f;
    // The start value -1 is not a valid index, so both need a check before they are used on
    // foodPanels or foodsImage, whose indexes run from 0 to 4.
    int foodNoX = -1, foodNoY = -1;
    float foodsOneHandDistance = 110;
    float optionMoveDisX = 0, optionMoveDisY = 0;
    // Starts as the identity scale, so multiplying by it before it is set changes nothing.
    engine::Vector3 startScalePanel{1, 1, 1};
    float respawnTime = 25;
    // Starts empty, unlike the fixed grids, so it must be filled before it is indexed.
    std::vector<float> timers;
    std::vector<int> timersNo;
    std::vector<engine::Ref<engine::Image>> timerImages;
    float minimapY = 0;
    float scrollStartX = 0, scrollGoalX = 0, scrollDistance = 0;
    // All four edges are 0 until written, so a point tested against them before that is compared
    // with an area of no size.
    float TopOutY = 0, BottomOutY = 0, LeftOutX = 0, RightOutX = 0;
    float fingerCheckY = 0.8f;
    float spawnOKAnimPosCorrectX = 0.7f, spawnOKAnimPosCorrectY = 0.5f;
    int gameTime = 0;
    int TIME_RANDOM_EVENT = 600;
    OptionMode currentOption = OptionMode::None;
    bool isMerging = false;
    bool isMargeMonster = false;
    engine::Ref<engine::GameObject> margeFood;
    engine::Ref<engine::GameObject> margeAnimation;
    bool isOrderLayerChange = false;
    bool isScreenSwipe = false;
    float tapStartX = 0;
    float inertia = 0;
    // Starts far in the past: at a clock reading of 0 the distance to it is already 1000, so no
    // early moment looks close to a tap.
    float followTapTime = -1000;
    engine::Vector2 followTapPos;
    bool isBattleStart = false;
    bool isOnceDeadCheck = false;
    bool isOnceGameoverCheck = false;
    bool isOnceGameoverPop = false;
    // Eight bits wide, so an increment past 255 wraps to 0.
    uint8_t potBreakSoundCnt = 0;
    float autoMargeChecker = 0, autoSpawnChecker = 0;
    bool isDebugMarge = false, isDebugSpawn = false;
    bool isAutoSwitch = false;
    float blackBGAlpha = 0.8f;

    // The empty braces start each Ref as null. Both grids are indexed [x][y], column first, as
    // MargeAnimManager does when it looks up an occupant.
    PanelGrid foodPanels{};
    FoodGrid foodsImage{};

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // ----- bound to scene controls -----
    void PazzlePosChanger();
    void OnOpenMenu();
    void CloseOption();
    void SetVibration(bool on);
    void SetAuto();
    void OnDragMinimap();
    void OnTapMinimap();

    // ----- the board's steps (public for the scene's tests) -----
    void MouseOutPosSet();
    bool isOutside(engine::Vector3 p) const;
    // Gives the same answer as isOutside, so a change to that test also changes where a summon is
    // accepted.
    bool isSpawnOKChecker(engine::Vector3 p) const { return isOutside(p); }
    bool isPlayStat() const;
    engine::Vector3 FingerWorld() const;
    engine::Vector3 DraggedShownPos() const;
    void MonsterTapDown();
    void MonsterTapUp();
    void Merging(bool isRelease, engine::Vector3 q);
    void MargeOKCheck();
    void MargeOKReset();
    void SpawnTimerSet(int x, int y);
    void GameEndMargeReset();
    void AllFoodsColor(float r, float g, float b, float a);
    // Being const, this and isMargeMaxCheck can be asked at any point of a drag without altering
    // the board's own members.
    bool MargeCheck(CID id, int lv, bool withPotion) const;
    bool isMargeMaxCheck(CID id, int lv) const;
    // The result is a plain pointer that, unlike a Ref, does not turn null when the occupant is
    // destroyed, so fetch it again rather than keep it across frames.
    FoodsImage* Picked() const;
    void RedrawMaxPanels();

private:
    void MergeChecker();
    void Swipe();
    void TimersStep();
    void StateReactions();
    void MenuStep();
    void DebugAids();
    void CancelDrag();
    void EndDrag(FoodsImage* occ, const engine::Vector3& lastShown);
    void Minimap(bool tween);
    engine::GameObject* MakeDraggedLook(FoodsImage* occ, engine::Vector3 at);
    engine::GameObject* CopyOfSprite(engine::GameObject* source, bool bigVariant);
    void Commentary(CID who, Constants::JikkyouPattern pattern);
    bool started_ = false;
    bool noLookLogged_ = false;
};
