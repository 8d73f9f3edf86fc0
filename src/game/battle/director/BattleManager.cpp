/*
 * Directs a battle as a state machine that FixedUpdate steps by currentStat. The opening runs from
 * Wait through Zoom to Battle, with Tutorial between them when a page is due; a win goes through
 * ClearWait to Clear and a loss through Dead to Over. Stop is a pause laid over another state,
 * which prevStat remembers. The view moves by sliding this object's own transform, and the tween
 * completions set the flags or states that let the next stage begin. Both outcomes share
 * GameEndSet, and EndedAlready keeps a second outcome from being booked.
 */
#include "game/battle/director/BattleManager.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/board/PotHPManager.h"
#include "game/battle/challenge/ChallengeBattleManager.h"
#include "game/battle/characters/ArcherArrowManager.h"
#include "game/battle/characters/CharacterController.h"
#include "game/battle/director/BattleMinimap.h"
#include "game/battle/effects/DamageAnim.h"
#include "game/battle/effects/DragonBlessManager.h"
#include "game/battle/effects/DropItemAnim.h"
#include "game/battle/effects/EffectController.h"
#include "game/battle/effects/HealEffect.h"
#include "game/battle/effects/TrapAttack.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/ChaShopData.h"
#include "game/common/tables/EnemySpawnData.h"
#include "game/common/state/Main.h"
#include "game/common/tables/PowerUpData.h"
#include "game/common/state/SaveDataManager.h"

using GS = BattleManager::GameStat;
using SCT = Constants::SkillChallengeType;
using TNo = TutorialManager::TutorialNo;

BattleManager::BattleManager() = default;
BattleManager::~BattleManager() = default;

BattleMinimap* BattleManager::GetBattleMap() const { return minimap.get(); }

float BattleManager::GetTimer() const { return challengeBManager ? challengeBManager->GetTimer() : 0; }

bool BattleManager::isCameraMoveOK() const {
    // The view may be moved only in plain battle: not while a skill acts, nor while the boss zoom
    // is running or about to begin.
    return currentStat == GS::Battle && !(skillAction && skillAction->GetisActioning()) && !isBossAutoZoom &&
           !isBossAutoZoomBegin;
}

float BattleManager::AdjustGoal() const {
    if (Main::isNormalBattle()) {
        static constexpr float kByArea[] = {0, 0, 1, 2, 3, 4, 4, 4, 4};
        const uint8_t area = Main::currentArea;
        // Area 2 gives 1, area 4 gives 3 and areas 5 to 8 give 4. The range check also keeps the
        // index inside the array.
        return area >= 2 && area <= 8 ? kByArea[area] : 0;
    }
    switch (Main::challengeMode) {
    case Constants::ChallengeMode::OneFiveMin: return 1;
    case Constants::ChallengeMode::OneSevenMin: return 2;
    case Constants::ChallengeMode::OneTenMin: return 3;
    case Constants::ChallengeMode::OneMugen: return 4;
    default: return 0;
    }
}

float BattleManager::PlayerGoalLocalX() const {
    return PlayerGoal ? PlayerGoal->transform()->localPosition.x : 0;
}

float BattleManager::EnemyGoalLocalX() const { return EnemyGoal ? EnemyGoal->transform()->localPosition.x : 0; }

bool BattleManager::EndedAlready() const {
    // The flag is needed beside the states because a pause replaces currentStat with Stop, which
    // would otherwise hide that the battle is over.
    return currentStat == GS::Dead || currentStat == GS::Over || currentStat == GS::ClearWait ||
           currentStat == GS::Clear || battleEnded_;
}

std::array<SkillButton*, 4> BattleManager::Buttons() const {
    // The order matters: a challenge level-up opens the first free button in this list.
    return {SkillButtonFighter.get(), SkillButtonHealer.get(), SkillButtonWizard.get(), SkillButtonBrave.get()};
}

SkillButton* BattleManager::ButtonOf(ST type) const {
    for (SkillButton* b : Buttons())
        if (b && b->setSkill == type) return b;
    return nullptr;
}

void BattleManager::FieldTween(float x, float seconds, engine::Ease ease, float delay, std::function<void()> done) {
    // The tween's target is the rig's transform, which is what lets the pause halt it and the game
    // over kill it by that target.
    auto t = engine::Tweens::MoveX(transform(), x, seconds).SetEase(ease).SetDelay(delay);
    if (done) t.OnComplete(std::move(done));
}

void BattleManager::Start() {
    const uint8_t area = Main::currentArea, stage = Main::currentStage;
    PlayerHP = PowerUpData::GetMaxHP();
    if (Main::isNormalBattle()) {
        // A slot outside the table and a record with area 0 both count as no record. The wave
        // values are then not read, and later steps check noWaveRecord_ before relying on them.
        const uint8_t slot = Constants::GetStageCnt(area, stage);
        noWaveRecord_ = slot >= EnemySpawnData::StageAreaData.size() || EnemySpawnData::StageAreaData[slot].Area == 0;
        if (noWaveRecord_) {
            engine::Log::Error("BattleManager: the stage " + std::to_string(area) + "-" + std::to_string(stage) +
                               " has no wave record; no hero will come");
        } else {
            currentBossCnt = EnemySpawnData::GetBossCnt(area, stage);
            spawnTime = EnemySpawnData::GetSpawnTime(area, stage);
        }
    } else {
        ChaShopData::SetExpANDMoneyUp();
        switch (Main::challengeMode) {
        case Constants::ChallengeMode::OneFiveMin: moneyUpValue = 1.0f; break;
        case Constants::ChallengeMode::OneSevenMin: moneyUpValue = 1.1f; break;
        case Constants::ChallengeMode::OneTenMin: moneyUpValue = 1.2f; break;
        case Constants::ChallengeMode::OneMugen: moneyUpValue = 1.4f; break;
        default: moneyUpValue = 1.0f; break;
        }
    }
    if (potHpManager) {
        potHpManager->maxHP = PlayerHP;
        potHpManager->HPSet(PlayerHP);
    }

    // The goals serve as position markers: they are switched off, yet their transforms are still
    // read for the goal positions.
    if (EnemyGoal) EnemyGoal->SetActive(false);
    if (PlayerGoal) PlayerGoal->SetActive(false);
    currentStat = GS::Wait;
    const float adjust = AdjustGoal();
    // The goal and the bell move outwards by the same amount, so they stay together. In area 4
    // both go 3 units to the right.
    if (PlayerGoal) PlayerGoal->transform()->localPosition.x += adjust;
    if (bellAnim && bellAnim->transform()->parent()) {
        engine::Transform* bellControl = bellAnim->transform()->parent();
        engine::Vector3 p = bellControl->position();
        p.x += adjust;
        bellControl->SetPosition(p);
    }

    engine::GameObject* canvas = engine::GameObject::Find("BattleCanvas");
    // The goals are read by every walking figure each step (first, so found first); the figures
    // hang under their roots, the gauges under the canvas.
    fieldFrame_.Watch({PlayTransform.get(), EnemyTransform.get(), CharactersRoot(true), CharactersRoot(false),
                       canvas ? canvas->transform() : nullptr});
    directDamageAnim = std::make_unique<DamageAnim>(DamageTextBase, canvas);
    hitDAnims = std::make_unique<DamageAnim>(DamageTextBase, canvas);
    mpAnims.clear();
    if (engine::GameObject* sm = engine::GameObject::Find("SoundManager"))
        if (auto* s = sm->GetComponent<SoundMain>()) soundManager = s;
    scrollStartX = transform()->position().x;
    // A goal farther to the right needs the rig to slide farther to the left to bring it into
    // view, hence the minus sign.
    scrollGoalX = SCROLL_DEFAULT_GOALX - adjust;
    scrollOverMaouPosX = scrollClearMaouPosX = scrollStartX + 3;
    engine::Tweens::Init();
    isZoomIn = false;
    for (SkillButton* b : Buttons())
        if (b) b->soundM = soundManager.get();

    // This has to follow the goal shift above, since the goal's x is handed over here as a plain
    // number.
    skillAction = std::make_unique<SkillAction>(charaAnim.get(), soundManager.get(), PlayerGoalLocalX());
    for (ST t : {ST::Brave, ST::Wizard})
        if (SaveDataManager::isJoinBraveParty(t) || Main::isChallengeBattle() || Main::isDebugSkillNoDelay)
            skillAction->InitEffect(t, true);
    enemySkillAction = std::make_unique<SkillAction>(charaAnim.get(), soundManager.get(), EnemyGoalLocalX());
    for (ST t : {ST::Brave, ST::Wizard})
        if (Main::isChallengeBattle() ||
            (!noWaveRecord_ && EnemySpawnData::GetisThisStageSpawnEnemy(area, stage, static_cast<CID>(t))))
            enemySkillAction->InitEffect(t, false);

    if (blackBGObj) {
        if (auto* sr = blackBGObj->GetComponent<engine::SpriteRenderer>()) blackBG = sr;
        blackBGObj->SetActive(false);
    }
    if (bossAlert) bossAlert->SetEnabled(false);

    if (Main::isNormalBattle()) {
        // A boss count of 0 means the boss is next, so a stage without a record has to be excluded
        // explicitly.
        isNextBoss = currentBossCnt == 0 && !noWaveRecord_;
        if (isNextBoss) {
            isStartBoss = true;
            // The boss is created before the opening pan and held by isScreenStop. StateZoom lets
            // it go when the bell rings and then skips its own first spawn.
            EnemySpawn();
            for (auto& c : controllers) c->isScreenStop = true;
        }
    } else {
        isNextBoss = false;
    }

    isAutoCharacterFollow = SaveDataManager::GetisAutoCharacterFollow();
    FollowButtonChange();
}

void BattleManager::OnDestroy() {
    for (auto& c : controllers)
        if (c) c->OnDestroy();
    controllers.clear();
    ++controllersVersion_;
    effectControllers.clear();
    mpAnims.clear();
}

void BattleManager::FixedUpdate() {
    switch (currentStat) {
    case GS::Wait: StateWait(); break;
    case GS::Zoom: StateZoom(); break;
    case GS::Battle: StateBattle(); break;
    case GS::Dead:
        // The pan to the pot still moves the field, so the gauges are brought along although the
        // battle loop no longer runs.
        for (auto& c : controllers) c->HPGaugePosChange();
        break;
    case GS::ClearWait: StateClearWait(); break;
    case GS::Tutorial:
        // A missing popup counts as finished, so the battle cannot hang in this state.
        if (!popTuto || popTuto->isTutorialEnd()) {
            currentStat = GS::Battle;
            if (popTuto) popTuto->gameObject()->SetActive(false);
        }
        break;
    case GS::Stop: StateStop(); break;
    default: break;
    }
}

void BattleManager::StateWait() {
    gameStartWaitTime += engine::Time::deltaTime;
    if (gameStartWaitTime < 0.3f) return;
    // The pan waits another 0.5 seconds after the 0.3 counted here. The state changes at once, and
    // StateZoom holds back until the completion sets isOpeningZoomStart.
    FieldTween(scrollGoalX, MOVE_TIME, engine::Ease::InOutCirc, 0.5f, [this] { isOpeningZoomStart = true; });
    currentStat = GS::Zoom;
    if (soundManager) {
        // A normal stage gets the boss music when no waves stand before the boss, and a challenge
        // only in the OneMugen mode.
        const bool boss = Main::isNormalBattle() ? currentBossCnt == 0
                                                 : Main::challengeMode == Constants::ChallengeMode::OneMugen;
        if (boss) soundManager->BGMPlayBossBattle();
        else soundManager->BGMPlayBattle();
    }
    SkillAllStartOrStop(true);
}

void BattleManager::StateZoom() {
    if (!isOpeningZoomStart) {
        if (isStartBoss)
            for (size_t i = 0; i < controllers.size(); ++i) controllers[i]->SelfUpdate();
        return;
    }
    if (!isZoomIn) {
        // This block runs once, in the first step after the pan has arrived. The figures are
        // released before the spawn, so the new hero is not part of that release.
        if (startEnemyCreate) {
            startEnemyCreate = false;
            if (bellAnim)
                if (auto* p = engine::SpriteAnimationPlayer::Find(bellAnim.get()); p && p->ClipCount() > 0) p->Play(0, 1);
            if (soundManager) soundManager->SEBell();
            for (auto& c : controllers) {
                c->isScreenStop = false;
                c->AnimationPauseRelease();
            }
            PauseTraps(false);
            if (!isStartBoss) EnemySpawn();
        }
        for (size_t i = 0; i < controllers.size(); ++i) controllers[i]->SelfUpdate();
        zoomTimeCounter += engine::Time::deltaTime;
        // Once the stop at the goal has lasted long enough, the view starts back after one more
        // second. The challenge clock starts here, before the view has returned.
        if (zoomTimeCounter >= ZOOM_STOP_TIME) {
            isZoomIn = true;
            if (minimap) {
                minimap->SetEnemyPosX(PlayerGoalLocalX() + ENEMY_SPAWN_POS_ADJUST, EnemyGoalLocalX());
                minimap->MapUpdate(controllers);
            }
            if (Main::isChallengeBattle() && challengeBManager) challengeBManager->TimerStart();
            FieldTween(scrollStartX, MOVE_TIME, engine::Ease::InOutCirc, 1.0f, [this] { isOpeningZoomEnd = true; });
        }
        return;
    }
    // The completion flag stays set, so a second flag makes sure that the bell is destroyed and
    // the choice made only once.
    if (isOpeningZoomEnd && !openingChoiceMade_) {
        openingChoiceMade_ = true;
        if (bellAnim)
            if (auto* p = engine::SpriteAnimationPlayer::Find(bellAnim.get())) p->Stop();
        if (engine::GameObject* bell = engine::GameObject::Find("bell_Control")) engine::Object::Destroy(bell);
        OpeningChoice();
    }
    // The battle already runs while the view travels back, and also in the step that makes the
    // opening choice.
    BattleLoop();
}

void BattleManager::OpeningChoice() {
    auto hidePopup = [this] {
        if (popTuto) popTuto->gameObject()->SetActive(false);
    };
    auto open = [this](TNo page) {
        currentStat = GS::Tutorial;
        if (popTuto) popTuto->TutorialOpen(page);
    };
    if (SaveDataManager::isTutorialNotClear(TNo::BattleStart1)) {
        open(TNo::BattleStart1);
    } else if (SaveDataManager::isTutorialNotClear(TNo::BeginMonsterMarge)) {
        // An uncleared merge page comes before the skill page even when no merge is possible yet;
        // the battle then starts with no page at all.
        if (SaveDataManager::isCanMargeMonster()) {
            open(TNo::BeginMonsterMarge);
        } else {
            currentStat = GS::Battle;
            hidePopup();
        }
    } else if (SaveDataManager::isTutorialNotClear(TNo::BeginSkill) && SaveDataManager::isCanSkill()) {
        open(TNo::BeginSkill);
    } else {
        currentStat = GS::Battle;
        hidePopup();
    }
}

void BattleManager::StateBattle() {
    BattleLoop();
    // A level-up starts only while the battle still runs: not after the pot broke in the loop
    // above, and not once the clock has ended (the challenge end comes first).
    if (Main::isChallengeBattle() && challengeBManager && challengeBManager->isExpMax && currentStat == GS::Battle &&
        !challengeBManager->isTimerEnd && !(skillAction && skillAction->GetisActioning()) && !isBossAutoZoom &&
        !isBossAutoZoomBegin) {
        if (soundManager) soundManager->SEChallengeBattleLvup();
        challengeBManager->MaouLvup();
        GamePause();
        // The pause has set the state to Stop. StateStop waits for lvupPending_, which tells this
        // pause from one opened by the menu.
        isEXPMAX_STOP = true;
        lvupPending_ = true;
        gotEXP = 0;
    }
    if (!isSkilling) CameraStep();
    // The reservation is cleared before it is acted on, so one request leads to one use.
    if (isReserveSkill) {
        isReserveSkill = false;
        SkillUseCommon();
    }
    PlayerSkillStep();
    EnemySkillStep();
    HealEffectsStep();
    DamageAnimUpdate();
    DropItemAnimationUpdate();
    // The state is checked again because the loop above may have lost the battle in this very
    // step, and a loss must not turn into a clear.
    if (Main::isChallengeBattle() && challengeBManager && challengeBManager->isTimerEnd && currentStat == GS::Battle)
        GameclearSetToChallenge();
}

void BattleManager::StateClearWait() {
    DamageAnimUpdate();
    DropItemAnimationUpdate();
    // After a boss clear the wait is still 0 until the pan to the boss completes, so only the
    // numbers and drops move. A challenge clear sets it at once.
    if (clearWaitTime <= 0) return;
    BattleLoop();
    clearWaitTime -= engine::Time::deltaTime;
    // The closing pan starts in the one step that takes the wait to 0 or below; from then on the
    // check above returns early.
    if (clearWaitTime > 0) return;
    // The wait has run out: back to normal speed and over to the demon lord.
    engine::Time::timeScale = 1;
    // The world position is turned into the rig's local space, so the result does not depend on
    // how far the view has slid.
    const float maouX = MaouPos ? transform()->InverseTransformPoint(MaouPos->position()).x : 0;
    FieldTween(CentreX(maouX), MOVE_TIME, engine::Ease::OutCirc, 0.2f, [this] { ToClear(); });
    if (blackBigBG) {
        // The completion holds its own reference and tests it, since the backdrop may be gone by
        // the time the fade ends.
        engine::Ref<engine::SpriteRenderer> big = blackBigBG;
        engine::Tweens::Fade(blackBigBG.get(), 0, 1.0f).SetDelay(0.2f).OnComplete([big] {
            if (big) big->SetEnabled(false);
        });
    }
}

void BattleManager::StateStop() {
    // Only the level-up this director opened ends here; the menu's stop is the board's.
    if (!lvupPending_ || !challengeBManager || !challengeBManager->isLvupStop) return;
    lvupPending_ = false;
    // The release comes first, so the level-up is applied with the earlier state restored and the
    // figures running again.
    GamePauseRelease();
    challengeBManager->LvupComp();
    isChallengeLvupUpdate = true;
    ApplyChallengeLvup();
    // The same carried amount goes into gotEXP and the bar, so the two agree after gotEXP was set
    // to 0 at the level-up.
    gotEXP = challengeBManager->overExp;
    challengeBManager->ExpUpdate(challengeBManager->overExp);
}

void BattleManager::ApplyChallengeLvup() {
    const SCT type = ChaLvupData::prevLvupSkillType;
    const auto v = static_cast<int>(type);
    // These two types are not looked up and get level 0.
    const int lv = (type == SCT::PotHPHeal || type == SCT::SummonSpeedUp) ? 0 : ChaLvupData::LvCheck(type);
    if (v >= 1 && v <= 6) {
        // Only the first level opens a button; higher levels of the same skill need nothing here.
        // There are six types for four buttons, and when none is free nothing is opened.
        if (lv != 1) return;
        static constexpr ST kSkillOf[] = {ST::None, ST::Fighter, ST::Healer, ST::Wizard, ST::Brave, ST::Manager, ST::Queen};
        for (SkillButton* b : Buttons()) {
            if (b && !b->isGetParty) {
                b->SkillOpen(kSkillOf[v]);
                return;
            }
        }
        return;
    }
    switch (type) {
    case SCT::PotHP: PotHPMax(); break;
    case SCT::GameSpeedUp:
        for (auto& c : controllers) c->CharacterSpeedUp();
        break;
    case SCT::MonsterAtk:
    case SCT::MonsterHp:
        for (auto& c : controllers)
            if (c->GetisPlayer()) c->MonsterStatuReset();
        break;
    default:
        if (v >= 33 && v <= 38) {
            // Types 33 to 38 map to character ids 1 to 6, so 35 refreshes the player's figures
            // with id 3.
            const auto id = static_cast<CID>(v - 32);
            if (!ChaLvupData::isMonsterStatusUpLv(id)) break;
            for (auto& c : controllers)
                if (c->GetisPlayer() && c->setID == id) c->MonsterStatuReset();
        }
        break;
    }
}

void BattleManager::FreezeAll(bool freeze) {
    for (auto& c : controllers) {
        c->isScreenStop = freeze;
        if (freeze) c->AnimationPause();
        else c->AnimationPauseRelease();
    }
}

void BattleManager::PauseTraps(bool pause) {
    for (auto& t : traps) {
        if (!t) continue;
        if (pause) t->AnimationPause();
        else t->AnimationPauseRelease();
    }
}

void BattleManager::GamePause() {
    // A second pause must not get through: it would store Stop in prevStat, and the release would
    // then restore Stop forever.
    if (currentStat == GS::Stop) return;
    if (challengeBManager) challengeBManager->TimerStop();
    prevStat = currentStat;
    currentStat = GS::Stop;
    engine::Tweens::PauseByTarget(transform());
    // During a skill the figures and traps are left as they are, and the release skips them under
    // the same condition.
    if (!isSkilling) {
        for (auto& c : controllers) c->AnimationPause();
        PauseTraps(true);
    }
    SkillAllStartOrStop(false);
}

void BattleManager::GamePauseRelease() {
    if (currentStat != GS::Stop) return;
    currentStat = prevStat;
    engine::Tweens::PlayByTarget(transform());
    if (!isSkilling) {
        // A skill that still acts keeps the clock and the cooldowns stopped until it ends.
        if (challengeBManager) challengeBManager->TimerStart();
        for (auto& c : controllers) c->AnimationPauseRelease();
        PauseTraps(false);
        SkillAllStartOrStop(true);
    }
    // The debt is paid only on a return to Battle; a release into another state leaves it for a
    // later one.
    if (musicResumeOwed_ && currentStat == GS::Battle) {
        musicResumeOwed_ = false;
        ResumeMusicAfterWarning();
    }
}

void BattleManager::PotHPMax() {
    PlayerHP = PowerUpData::GetMaxHP();
    if (potHpManager) {
        potHpManager->maxHP = PlayerHP;
        potHpManager->HPSet(PlayerHP);
    }
}

void BattleManager::PotHPHeal() {
    const int max = PowerUpData::GetMaxHP();
    // The tenth is cut to a whole number and the sum capped: with a maximum of 255 the gain is 25,
    // and 240 ends at 255.
    PlayerHP = std::min(max, PlayerHP + static_cast<int>(max * 0.1f));
    if (potHpManager) potHpManager->HPSet(PlayerHP);
}

void BattleManager::SummonSpdUp() {
    for (SkillButton* b : Buttons())
        if (b) b->SummonSpdUp();
}

void BattleManager::GameclearSet(CharacterController* boss) {
    // A clear after the battle has ended (lost or already won) changes nothing.
    if (EndedAlready()) return;
    const uint8_t area = Main::currentArea, stage = Main::currentStage;
    if (Main::isNormalBattle()) {
        // The stage's item id doubles as a hero's skill type, and only these four ids add a party
        // member.
        const CID item = Constants::GetItemTypeID(area, stage);
        if (item == CID::Brave || item == CID::Wizard || item == CID::Healer || item == CID::Fighter)
            SaveDataManager::SaveJoinBraveParty(static_cast<ST>(item));
        SaveDataManager::SaveToClearStage(area, stage, Constants::ClearStat::Clear);
        // The bonus has to be added before GameEndSet, which hands the total to the save data.
        gotMP += EnemySpawnData::GetClearBonus(area, stage);
        SaveDataManager::SetTutorialEnd(TNo::Prologue);
    }
    GameEndSet();
    currentStat = GS::ClearWait;
    if (soundManager) soundManager->BGMFadeOut(1);
    // At a timeScale of 0.5 this is half of CLEAR_MOVE_TIME, which a tween running on scaled time
    // stretches back to the full time in real seconds.
    const float d = engine::Time::timeScale * CLEAR_MOVE_TIME;
    // This must be set before the fade below, which leaves out the figure it points to.
    clearBoss_ = boss;
    AnimationCharacterOpacityZero(d);
    const float bossX = boss ? transform()->InverseTransformPoint(boss->GetPos()).x : 0;
    // Setting the wait at the end of the pan is what starts the countdown in StateClearWait.
    FieldTween(CentreX(bossX), d, engine::Ease::Linear, 0, [this] { clearWaitTime = CLEAR_MOVE_TIME; });
    // The boss is given layer 100 because it stays visible while the dark backdrop fades in.
    if (boss) boss->SetLayer(100);
    if (blackBG) blackBG->SetEnabled(false);
    if (blackBGObj) blackBGObj->SetActive(false);
    if (blackBigBG) {
        blackBigBG->SetEnabled(true);
        blackBigBG->SetAlpha(0);
        engine::Tweens::Fade(blackBigBG.get(), 0.5f, d);
    }
}

void BattleManager::AnimationCharacterOpacityZero(float t) {
    for (auto& c : controllers) {
        if (c.get() == clearBoss_) continue;
        // The figures are stopped as well as faded, because StateClearWait runs the battle loop
        // again during the wait.
        c->isScreenStop = true;
        if (auto* p = c->GetScriptRoot()) engine::Tweens::Fade(p, 0, t).SetEase(engine::Ease::Linear);
        if (c->blessManager) c->blessManager->OpacityZeroTween(t);
        if (c->arrowManager) c->arrowManager->OpacityZeroTween(t);
    }
    for (auto& tr : traps)
        if (tr) tr->OpacityZero(t);
    if (potHpManager) potHpManager->OpacityZero(t);
    if (minimap) minimap->OpacityZero(t);
    if (optionPic) engine::Tweens::Fade(optionPic.get(), 0, t).SetEase(engine::Ease::Linear);
    if (autoFollowButton) engine::Tweens::Fade(autoFollowButton.get(), 0, t).SetEase(engine::Ease::Linear);
}

void BattleManager::GameclearSetToChallenge() {
    if (EndedAlready()) return;
    SaveDataManager::SaveChallengeClear(Main::challengeMode);
    // The clocks stop with the battle: no hero is due during the clear wait.
    if (challengeBManager) challengeBManager->TimerStop();
    GameEndSet();
    currentStat = GS::ClearWait;
    if (soundManager) soundManager->BGMFadeOut(1);
    // There is no boss to pan to, so the wait is set directly and StateClearWait counts it down
    // from its next step.
    clearWaitTime = 0.2f;
}

void BattleManager::GameoverSet() {
    if (EndedAlready()) return;
    if (Main::isChallengeBattle() && challengeBManager) challengeBManager->TimerStop();
    GameEndSet();
    if (soundManager) soundManager->BGMFadeOut(1);
    currentStat = GS::Dead;
    // The pan to the pot replaces whatever the view was doing.
    engine::Tweens::KillByTarget(transform());
    float maouX = MaouPos ? MaouPos->localPosition.x : 0;
    const float potX = PotPos ? PotPos->localPosition.x : maouX;
    // The view centres halfway between the two: x values of -2.9 and -2.35 give -2.625. Without a
    // pot it centres on the demon lord.
    maouX += (potX - maouX) * 0.5f;
    FieldTween(CentreX(maouX), MOVE_GAMEOVER_TIME, engine::Ease::OutCirc, 0, [this] { ToOver(); });
}

void BattleManager::ToClear() {
    currentStat = GS::Clear;
    isGameClear = true;
}

void BattleManager::ToOver() { currentStat = GS::Over; }

void BattleManager::GameEndSet() {
    // Callers must test EndedAlready first, since a second run would hand gotMP to the save data
    // twice.
    battleEnded_ = true;
    if (directDamageAnim) directDamageAnim->OnRemove();
    if (battleUICanvas) battleUICanvas->SetActive(false);
    for (auto& c : controllers) c->AnimationPause();
    PauseTraps(true);
    if (skillAction) skillAction->isForcedEnd();
    for (SkillButton* b : Buttons()) {
        if (!b) continue;
        b->GameEnd();
        b->SetColor(0.5f, 0.5f, 0.5f, 1);
    }
    SaveDataManager::GotMagicPower(gotMP);
    Main::prevGotMP = gotMP;
    // The queue is emptied and closed, so no commentary starts over the ending.
    if (jikkyouM) jikkyouM->EndMessage();
}

void BattleManager::ForcedClearSet() {
    // The slow motion is set before the clear because GameclearSet scales its durations by it.
    // StateClearWait returns the speed to 1 when the wait runs out.
    engine::Time::timeScale = 0.5f;
    // The first figure in the list stands in for the boss. With no figures the null pointer makes
    // the view centre on local x 0.
    GameclearSet(controllers.empty() ? nullptr : controllers.front().get());
}

void BattleManager::EndlessScrollStart() {
    // The first stretch is a single relative move of 6.51 units to the left in 9 seconds, about
    // 0.72 per second, and its completion starts the repeating one.
    engine::Tweens::MoveX(transform(), -6.51f, 9.0f)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { EndlessScroll(); });
}

void BattleManager::EndlessScroll() {
    // This repeats without end and so has no completion; it runs until the rig's tweens are
    // killed.
    engine::Tweens::MoveX(transform(), EndlessMoveX, 3.0f).SetRelative().SetEase(engine::Ease::Linear).SetLoops(-1);
}
