/*
 * Runs two separate states: isIdling and idleArea tell whether a period is under way, while
 * currentStat_ tells which view the popup shows. Start restores the period from the save,
 * OnStartIdle begins one, and SetTime, called about once a second from FixedUpdate, works out the
 * time left and turns an Idling view into Open at the end. Collecting passes CanCollect and then
 * GetMPCommon, which books the reward, launches the coins and clears the period. mpStat then leads
 * the coins through FixedUpdate until the counter is told.
 */
#include "game/screens/idle/PopIdle.h"

#include <chrono>
#include <cmath>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/common/state/Constants.h"
#include "game/common/tables/EnemySpawnData.h"
#include "game/common/util/KUtil.h"
#include "game/framework/GameAdManager.h"
#include "game/screens/powerups/PowerupManager.h"

using engine::Tweens;
using engine::Vector3;

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (go) go->SetActive(show);
}

}  // namespace

// Minutes are not split into hours: 65 gives "01:05" and 7200 gives "120:00". Below 600 seconds
// the minutes have one digit and get a leading zero.
std::string PopIdle::TimeText(int64_t left) {
    int64_t minutes = left / 60, seconds = left % 60;
    std::string m = std::to_string(minutes), s = std::to_string(seconds);
    if (left < 600) m = "0" + m;
    if (seconds <= 9) s = "0" + s;
    return m + ":" + s;
}

// Worked out from the clock on each call, so no countdown can drift. The result goes negative once
// the period is overdue.
int64_t PopIdle::SecondsLeft() const {
    auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(engine::Time::Now() - lastTime).count();
    return Constants::GetIdleTypeToSeconds() - static_cast<int64_t>(elapsed);
}

bool PopIdle::CanCollect() const {
    return currentStat_ == IdleStat::Open && idleArea != 0 && isIdling && SecondsLeft() <= 0 && !isVideoRequest_;
}

void PopIdle::Start() {
    // The idle button stays hidden until stage 1-3 has a clear state.
    if (idleButtonObj && SaveDataManager::LoadToClearStage(1, 3) == Constants::ClearStat::None)
        idleButtonObj->SetActive(false);
    if (rewardBundle && rewardBundle->animationPop) rewardBundle->animationPop->SetActive(false);
    // Taken before any pulse runs, so FixedUpdate has a true resting scale to return to.
    if (shojiMPUI) counterScale_ = shojiMPUI->transform()->localScale;
    lastTime = SaveDataManager::LoadToLastIdleTime();
    idleArea = SaveDataManager::LoadToIdleArea();
    idleStage = SaveDataManager::LoadToIdleStage();
    SetCurrentStat(IdleStat::None);
    IdleSet();
}

// Overwrites the saved area and stage with the furthest cleared ones, so progress made during a
// period also raises its reward.
uint32_t PopIdle::IdleCalc() {
    auto [area, stage] = SaveDataManager::GetMaxClearAreaAndStage();
    idleArea = area;
    idleStage = stage;
    return EnemySpawnData::GetIdleMP(area, stage);
}

// Brings the reward and the button's look in line with idleArea, where 0 means no period. Callers
// must set idleArea, and lastTime for a new period, before calling it.
void PopIdle::IdleSet() {
    if (idleArea != 0) {
        isIdling = true;
        getMP = IdleCalc();
        if (getBaseMP) getBaseMP->SetMP(getMP);
        // Widened before doubling, so the shown amount cannot wrap at 32 bits.
        if (getDoubleMP) getDoubleMP->SetMP(static_cast<int64_t>(getMP) * 2);
        if (idleStartButton) idleStartButton->sprite = idleCanNotButtonImage;
        if (UITime) UITime->SetEnabled(true);
        if (UITimeBase) UITimeBase->SetEnabled(true);
        if (UIExcl) UIExcl->SetEnabled(false);
        SetTime();
    } else {
        isIdling = false;
        if (idleStartButton) idleStartButton->sprite = idleCanButtonImage;
        if (UITime) UITime->SetEnabled(false);
        if (UITimeBase) UITimeBase->SetEnabled(false);
        if (UIExcl) UIExcl->SetEnabled(true);
        if (timeLeft) timeLeft->text = std::to_string(Constants::GetIdleTypeToMinutes()) + ":00";
    }
}

void PopIdle::SetTime() {
    if (!isIdling) return;
    int64_t left = SecondsLeft();
    // Despite its name, elapsedTime holds the seconds left. They are clamped to the int range
    // before the cast, as a changed clock can make them very large.
    elapsedTime = static_cast<int>(std::max<int64_t>(std::min<int64_t>(left, INT32_MAX), INT32_MIN));
    if (left <= 0) {
        // Only the Idling view opens by itself. A closed popup stays closed, and a mimic still
        // walking off first reaches Idling, to be opened by a later tick.
        if (currentStat_ == IdleStat::Idling) {
            SetCurrentStat(IdleStat::Open);
            soundMPGotCnt = SOUND_MP_TIMING;
        }
        elapsedTime = 0;
        if (UITime) UITime->SetEnabled(false);
        if (UITimeBase) UITimeBase->SetEnabled(false);
        if (UIExcl) UIExcl->SetEnabled(true);
        if (timeLeft) timeLeft->text = "00:00";
        return;
    }
    std::string text = TimeText(left);
    if (timeLeft) timeLeft->text = text;
    if (UITime) UITime->text = text;
}

// Figures are told apart by pointer; one that matches none of the first three gets the idling
// clip.
std::string PopIdle::ClipOf(const engine::SpriteAnimationPlayer* sRoot) const {
    if (sRoot == mimicOpen.get()) return openClip;
    if (sRoot == mimicWait.get()) return waitClip;
    if (sRoot == mimicWalk.get()) return walkClip;
    return idlingClip;
}

// A missing figure counts as finished, so Walk and Open move on without it instead of waiting
// forever.
bool PopIdle::IsAnimationPlay(const engine::SpriteAnimationPlayer* sRoot) const {
    return sRoot && sRoot->RemainingPlays() >= 0;
}

void PopIdle::AnimStart(engine::SpriteAnimationPlayer* sRoot, int loop) {
    if (!sRoot) return;
    sRoot->gameObject()->SetActive(true);
    sRoot->Play(ClipOf(sRoot), loop);
}

void PopIdle::AnimStop(engine::SpriteAnimationPlayer* sRoot) {
    if (!sRoot) return;
    sRoot->Stop();
    sRoot->gameObject()->SetActive(false);
}

// Hides both bundles and stops all four figures before showing the new view, so no two views
// overlap and entering the same state again restarts its clip.
void PopIdle::SetCurrentStat(IdleStat stat) {
    currentStat_ = stat;
    Show(bundleWait_idleing, false);
    Show(bundleIdleEnd, false);
    for (auto* r : {mimicOpen.get(), mimicWait.get(), mimicWalk.get(), mimicIdling.get()}) AnimStop(r);
    switch (stat) {
        case IdleStat::Wait:
            Show(bundleWait_idleing, true);
            AnimStart(mimicWait.get(), -1);
            break;
        case IdleStat::Walk:
            Show(bundleWait_idleing, true);
            AnimStart(mimicWalk.get(), 1);
            break;
        case IdleStat::Open:
            Show(bundleIdleEnd, true);
            Show(bundleOpenAnim, true);
            // Arms the drop sound again, which plays at most once per opening.
            dropPlayed_ = false;
            AnimStart(mimicOpen.get(), 1);
            break;
        case IdleStat::Idling:
            Show(bundleWait_idleing, true);
            AnimStart(mimicIdling.get(), -1);
            break;
        case IdleStat::None:
            break;
    }
}

void PopIdle::IdlePopOpen() {
    if (idleArea == 0) {
        SetCurrentStat(IdleStat::Wait);
    } else {
        // Refreshes elapsedTime first, because the choice of view below depends on it and the last
        // tick may be up to a second old.
        SetTime();
        SetCurrentStat(elapsedTime <= 0 ? IdleStat::Open : IdleStat::Idling);
    }
    soundMPGotCnt = SOUND_MP_TIMING;
}

void PopIdle::OnStartIdle() {
    // A second tap during a running period must not reset its start time.
    if (isIdling) return;
    if (soundM) soundM->SEUI_IdleStart();
    walkSoundCnt = 0;
    lastTime = engine::Time::Now();
    auto [area, stage] = SaveDataManager::GetMaxClearAreaAndStage();
    idleArea = area;
    idleStage = stage;
    SaveDataManager::SaveToLastIdleTime(lastTime);
    SaveDataManager::SaveToIdleArea(idleArea);
    SaveDataManager::SaveToIdleStage(idleStage);
    // Walk plays its clip once; FixedUpdate then changes the view to Idling.
    SetCurrentStat(IdleStat::Walk);
    IdleSet();
}

void PopIdle::OnIdleEnd() {
    if (!CanCollect()) return;
    GetMPCommon();
}

void PopIdle::OnIdleVideoEnd() {
    if (!CanCollect()) return;
    GameAdManager* ads = GameAdManager::Instance();
    if (!ads) return;
    // Set before the video is requested, so that CanCollect refuses both buttons until one of the
    // callbacks clears it.
    isVideoRequest_ = true;
    engine::Ref<PopIdle> self(this);
    ads->ShowVideo(
        [self] {
            PopIdle* me = self.get();
            if (!me) return;
            me->isVideoRequest_ = false;
            // The flag has to be cleared first, since CanCollect fails while it is set. The check
            // is repeated because the popup may have changed during the video.
            if (me->CanCollect()) me->GetVideoMP();
        },
        [self] {
            if (PopIdle* me = self.get()) me->isVideoRequest_ = false;
        });
}

void PopIdle::GetVideoMP() {
    // The doubling does not carry over: the next period gets a fresh getMP from IdleCalc.
    getMP *= 2;
    GetMPCommon();
}

void PopIdle::GetMPCommon() {
    if (soundM) soundM->SEUI_MoneyGet();
    if (rewardBundle) rewardBundle->ClosePopAnimation();
    // Keeps the amount for the counter, which is told only when the coins land; a new period may
    // overwrite getMP before then.
    gotMP = getMP;
    // The reward is booked here, before the flight, so it does not depend on the coin animation
    // finishing.
    SaveDataManager::GotMagicPower(gotMP);
    if (powerupManager) powerupManager->BuyCanUpdate();
    LaunchCoins();
    SetCurrentStat(IdleStat::Wait);
    // Must be zero before IdleSet below, which would otherwise treat the period as still running.
    idleArea = 0;
    idleStage = 0;
    SaveDataManager::SaveToIdleArea(0);
    SaveDataManager::SaveToIdleStage(0);
    IdleSet();
}

void PopIdle::LaunchCoins() {
    if (!dropStartPoint || !dropGoalPoint) return;
    int n = KUtil::GetRandom(7, 10);
    Vector3 s = dropStartPoint->transform()->position(), g = dropGoalPoint->transform()->position();
    float dx = std::fabs(g.x - s.x), dy = std::fabs(g.y - s.y);
    // The coins swing past the goal and come back to it. From (0,0) to (4,2), dx is 4 and dy is 2,
    // so the bend lies at (6,1); each coin's via point then varies by up to 1.2 across and 0.6 up
    // or down.
    Vector3 bend{g.x + 0.5f * dx, g.y - 0.5f * dy, g.z};
    engine::Ref<PopIdle> self(this);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* coin = engine::Instantiate(mpAnimBase, transform());
        if (!coin) continue;
        coin->transform()->localScale = {1, 1, 1};
        coin->transform()->SetPosition({s.x + KUtil::GetFloatRandom(-0.1f * dx, 0.1f * dx),
                                        s.y + KUtil::GetFloatRandom(-0.1f * dy, 0.1f * dy), s.z});
        Vector3 via{bend.x + KUtil::GetFloatRandom(-0.3f * dx, 0.3f * dx),
                    bend.y + KUtil::GetFloatRandom(-0.3f * dy, 0.3f * dy), g.z};
        Tweens::Path(coin->transform(), {via, g}, 1.5f, engine::PathSpace::World, 10)
            .SetEase(engine::Ease::InCubic)
            .OnComplete([self] {
                // All coins fly for the same 1.5 seconds, so the first to land may end the flight
                // for the whole group.
                if (PopIdle* me = self.get()) me->mpStat = MPAnimStat::MoveEnd;
            });
        mpAnims.emplace_back(coin);
    }
    mpStat = MPAnimStat::LayerChange;
}

void PopIdle::FixedUpdate() {
    const float dt = engine::Time::deltaTime;
    if (currentStat_ == IdleStat::Open) {
        if (IsAnimationPlay(mimicOpen.get())) {
            // Counts fixed steps, not seconds: from 12, the sound comes on the twelfth step of the
            // opening clip.
            if (!dropPlayed_ && soundMPGotCnt > 0) {
                soundMPGotCnt -= 1;
                if (soundMPGotCnt <= 0) {
                    dropPlayed_ = true;
                    if (soundM) soundM->SEMimicDrop();
                }
            }
        } else if (rewardBundle && rewardBundle->isNonActive() && rewardBundle->animationPop &&
                   !rewardBundle->animationPop->activeSelf()) {
            // Reached once the opening clip is over. Activating animationPop makes the condition
            // above false, so the reward popup opens only once.
            Show(bundleOpenAnim, false);
            rewardBundle->animationPop->SetActive(true);
            rewardBundle->OpenPopAnimation();
            GameAdManager* ads = GameAdManager::Instance();
            isDougaOK = ads && ads->IsVideoAdAvaliable();
            if (dougaButtonImage) dougaButtonImage->sprite = isDougaOK ? dougaButtonPic : dougaButtonNGPic;
            dougaChecker = 0;
        } else if (rewardBundle && !rewardBundle->isNonActive() && !isDougaOK) {
            // While no video is ready, asks again on every tenth step and changes the button's
            // picture as soon as one is.
            if (++dougaChecker >= 10) {
                dougaChecker = 0;
                GameAdManager* ads = GameAdManager::Instance();
                isDougaOK = ads && ads->IsVideoAdAvaliable();
                if (isDougaOK && dougaButtonImage) dougaButtonImage->sprite = dougaButtonPic;
            }
        }
    } else if (currentStat_ == IdleStat::Walk) {
        if (!IsAnimationPlay(mimicWalk.get())) {
            SetCurrentStat(IdleStat::Idling);
        } else {
            walkSoundCnt += dt;
            if (walkSoundCnt >= 0.5f) {
                walkSoundCnt = 0;
                if (soundM) soundM->SEUI_MimicWalk();
            }
        }
    }

    // Runs with the popup closed too, as the map button shows the same time.
    if (isIdling) {
        oneSec -= dt;
        if (oneSec <= 0) {
            oneSec = 1;
            SetTime();
        }
    }

    if (mpStat == MPAnimStat::LayerChange) {
        // A coin's animation player may not be found yet, so this repeats each step until every
        // remaining coin has been raised to order 305.
        bool all = true;
        for (auto& c : mpAnims) {
            engine::SpriteAnimationPlayer* root = c ? engine::SpriteAnimationPlayer::Find(c.get()) : nullptr;
            if (root)
                root->sortingOrder = 305;
            else if (c)
                all = false;
        }
        if (all) mpStat = MPAnimStat::MoveEndWait;
    } else if (mpStat == MPAnimStat::MoveEnd) {
        for (auto& c : mpAnims)
            if (c) engine::Object::Destroy(c.get());
        mpAnims.clear();
        if (shojiMPUI) {
            engine::Transform* t = shojiMPUI->transform();
            // Ends a pulse still running from an earlier collection and restores the resting
            // scale, so that pulses cannot add up.
            Tweens::KillByTarget(t);
            t->localScale = counterScale_;
            Vector3 big{counterScale_.x * 1.2f, counterScale_.y * 1.2f, counterScale_.z};
            Tweens::NewSequence().Append(Tweens::Scale(t, big, 0.2f)).Append(Tweens::Scale(t, counterScale_, 0.4f));
        }
        if (mpManager) mpManager->GetMagicPower(gotMP);
        mpStat = MPAnimStat::None;
    }
}
