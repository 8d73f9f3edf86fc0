/*
 * Runs the challenge battle's clock, spawn timing, experience gauge and level-up state.
 * FixedUpdate advances them only while isTimerStart is set, and raises flags such as isEnemySapwn
 * and isTimerEnd rather than acting on them. ExpUpdate queues a gain for display, animates the bar
 * and sets isExpMax when the level is full; MaouLvup then opens the card popup, its closing sets
 * isLvupStop, and LvupComp begins the next level with an empty gauge.
 */
#include "game/battle/challenge/ChallengeBattleManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/battle/challenge/ChallengeLvup.h"
#include "game/common/state/Main.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/ChaShopData.h"
#include "game/common/tables/ChaSpawnData.h"
#include "game/common/util/KUtil.h"

using CM = Constants::ChallengeMode;

float ChallengeBattleManager::TimerMaxOf(CM mode) {
    switch (mode) {
    case CM::OneFiveMin: return 300;
    case CM::OneSevenMin: return 420;
    case CM::OneTenMin: return 600;
    // The largest float marks the endless mode; Start recognises it by exact comparison, so it
    // must be returned unchanged.
    case CM::OneMugen: return std::numeric_limits<float>::max();
    default: return 300;
    }
}

std::string ChallengeBattleManager::TimerText(float seconds) {
    // Written as a negated test so that NaN also gives "0:00". Fractions are dropped: 65.9 seconds
    // reads "1:05".
    if (!(seconds > 0)) return "0:00";
    const auto s = static_cast<long long>(seconds);
    const long long sec = s % 60;
    return std::to_string(s / 60) + (sec < 10 ? ":0" : ":") + std::to_string(sec);
}

void ChallengeBattleManager::Start() {
    // A normal battle has no challenge clock: nothing is loaded and nothing steps.
    isChallengeMode = Main::isChallengeBattle();
    if (!isChallengeMode) return;
    if (KUtil::isPC()) currentLv = 119;
    timerMax = TimerMaxOf(Main::challengeMode);
    isMugenMode = timerMax == std::numeric_limits<float>::max();
    if (gotExpText) {
        // The resting position and colour are kept because ShowGain animates away from them and
        // starts every gain from the same place.
        startGotExpTextPos = gotExpText->transform()->localPosition;
        startGotExpTextColor = gotExpText->color;
        gotExpText->text = "";
    }
    if (timerText) timerText->text = isMugenMode ? "0:00" : TimerText(timerMax);
    ChaSpawnData::StageLoad(Main::challengeMode);
    enemys = EnemySpawns{};
    if (expBar) expBarSize = expBar->transform()->localScale;
    SetFill(0);
    ChaShopData::EnemySpawnSpeedupSet();
}

void ChallengeBattleManager::FixedUpdate() {
    if (!isChallengeMode) return;
    if (!isTimerStart) {
        // The closed card popup hands over once: the director resumes on isLvupStop, and a
        // later stop of the clock (menu, skill) finds nothing left to turn into a level-up.
        if (challengeLvup && challengeLvup->isClose) {
            challengeLvup->isClose = false;
            isLvupStop = true;
        }
        return;
    }
    const float dt = engine::Time::deltaTime;

    timerValue += dt;
    timerCalcCheck -= dt;
    if (timerCalcCheck <= 0) {
        // The text and the end of time are checked only at this interval, so isTimerEnd can come
        // up to one interval late.
        timerCalcCheck = timerCheckTiming;
        const float shown = isMugenMode ? timerValue : timerMax - timerValue;
        if (!isMugenMode && shown <= 0) {
            isTimerEnd = true;
            if (timerText) timerText->text = "0:00";
        } else if (timerText) {
            timerText->text = TimerText(shown);
        }
    }

    // Both factors shorten the wait: at 1.5 and 2, a step of 0.02 seconds takes off 0.06. The flag
    // raised below stays set until SetSpawnFlgAndTimeReset.
    spawnTime -= dt * ChaLvupData::GameSpeedUp() * ChaShopData::enemySpeedUp;
    if (spawnTime <= 0) isEnemySapwn = true;

    // One gain is taken per step, since ShowGain replaces the text and the tweens of the one
    // before.
    if (!gotExps.empty()) {
        const uint32_t exp = gotExps.front();
        gotExps.pop_front();
        ShowGain(exp);
    }

    if (isGaugeUpdate) {
        expAnimSec += dt;
        const float t = std::min(1.0f, expAnimSec / EXP_GAUGE_TIME);
        // Going from 0.2 to 0.6, the bar stands at 0.4 halfway through EXP_GAUGE_TIME.
        SetFill(currentPer + (targetPer - currentPer) * t);
        if (t >= 1) isGaugeUpdate = false;
    }

    if (KUtil::isPC() && Main::isAutoBattle && engine::Input::GetKeyDown(engine::KeyCode::U)) isExpMax = true;
}

void ChallengeBattleManager::ShowGain(uint32_t exp) {
    engine::Text* t = gotExpText.get();
    if (!t) return;
    // The colour tween targets the text and the move targets its transform, so both have to be
    // killed.
    engine::Tweens::KillByTarget(t);
    engine::Tweens::KillByTarget(t->transform());
    t->text = "+" + std::to_string(exp);
    engine::Color from = startGotExpTextColor;
    from.a = 0;
    t->color = from;
    engine::Tweens::ColorTo(t, startGotExpTextColor, 0.2f).LinkTo(t);
    engine::Vector3 p = startGotExpTextPos;
    // With a resting x of 100, the text slides from 80 to 120 while fading in.
    p.x -= 20;
    t->transform()->localPosition = p;
    engine::Tweens::MoveLocalX(t->transform(), startGotExpTextPos.x + 20, 0.2f).LinkTo(t);
}

// Returns the shared enemys member, which GetSpawnBoss also writes, so read the result before
// calling either again. A time without a row gives None with rank 0.
const EnemySpawns& ChallengeBattleManager::GetSpawnEnemys() {
    switch (Main::challengeMode) {
    case CM::OneFiveMin:
    case CM::OneSevenMin:
    case CM::OneTenMin:
    case CM::OneMugen: {
        const CSpawn* row = ChaSpawnData::GetSpawns(timerValue);
        enemys.ENa1 = row ? row->GetEnemy(ChaSpawnData::enemyNo) : Constants::CharacterID::None;
        enemys.Ra1 = row ? row->GetRank(ChaSpawnData::enemyNo) : 0;
        break;
    }
    default: break;
    }
    return enemys;
}

// Null means there is no boss to spawn. When bossNo is zero or less, the pending boss and alarm
// flags are cleared as well.
const EnemySpawns* ChallengeBattleManager::GetSpawnBoss() {
    switch (Main::challengeMode) {
    case CM::OneFiveMin:
    case CM::OneSevenMin:
    case CM::OneTenMin:
    case CM::OneMugen: {
        if (ChaSpawnData::bossNo <= 0) {
            ChaSpawnData::isNextBoss = false;
            ChaSpawnData::isOnceAlerm = false;
            return nullptr;
        }
        const CSpawn* row = ChaSpawnData::GetBoss();
        if (!row) return nullptr;
        enemys.ENa1 = row->GetBoss(ChaSpawnData::bossNo);
        enemys.Ra1 = row->GetBossRank(ChaSpawnData::bossNo);
        // Called last, after the name and rank have been read with the present bossNo.
        ChaSpawnData::NextBossSet();
        return &enemys;
    }
    default: return &enemys;
    }
}

void ChallengeBattleManager::SetSpawnFlgAndTimeReset() {
    isEnemySapwn = false;
    spawnTime = ChaSpawnData::SpawnTime();
}

uint32_t ChallengeBattleManager::EXPMAX() const { return ChaLvupData::GetCheckEXP(currentLv); }

void ChallengeBattleManager::SetFill(float f) {
    fill_ = std::clamp(f, 0.0f, 1.0f);
    if (expPic) expPic->SetFillAmount(fill_);
}

void ChallengeBattleManager::ExpNoAnimUpdate(uint32_t exp) {
    // A float ratio: 5 of 10 is half a bar, not nothing.
    const float ratio = static_cast<float>(exp) / static_cast<float>(EXPMAX());
    if (ratio >= 1) {
        isGaugeUpdate = false;
        currentPer = targetPer = 1;
        SetFill(1);
        return;
    }
    targetPer = ratio;
    // Changes to a fill under one percent are set directly; others run from ExpFill() to the
    // target in FixedUpdate.
    if (ratio >= 0.01f) {
        currentPer = ExpFill();
        expAnimSec = 0;
        isGaugeUpdate = true;
    } else {
        isGaugeUpdate = false;
        currentPer = ratio;
        SetFill(ratio);
    }
}

void ChallengeBattleManager::ExpUpdate(uint32_t exp) {
    // Completing the swell starts the shrink from its callback, so a single completion would leave
    // the second tween running; hence the loop below.
    engine::Transform* bar = expBar ? expBar->transform() : nullptr;
    // A chain still running ends at once (its fill and its full-bar check included).
    for (int i = 0; bar && i < 4 && engine::Tweens::IsTweening(bar); ++i) engine::Tweens::CompleteByTarget(bar);
    // Zero still finishes a running chain above, but queues no gain and starts no new one.
    if (exp == 0) return;
    gotExps.push_back(exp);
    engine::Ref<ChallengeBattleManager> self = this;
    auto atEnd = [self, exp] {
        if (!self) return;
        const uint32_t max = self->EXPMAX();
        if (exp >= max) {
            // With 100 needed and 130 given, overExp becomes 30. Without a bar this check runs at
            // once, otherwise after the shrink.
            self->overExp = exp - max;
            self->isExpMax = true;
        }
    };
    if (!bar) {
        ExpNoAnimUpdate(exp);
        atEnd();
        return;
    }
    // Scales from the stored expBarSize rather than the current scale, so repeated gains cannot
    // make the bar creep larger.
    engine::Tweens::Scale(bar, expBarSize * 1.05f, 0.15f)
        .LinkTo(expBar.get())
        .OnComplete([self, exp, atEnd] {
            if (!self || !self->expBar) return;
            self->ExpNoAnimUpdate(exp);
            engine::Tweens::Scale(self->expBar->transform(), self->expBarSize, 0.1f)
                .SetEase(engine::Ease::OutBack)
                .LinkTo(self->expBar.get())
                .OnComplete(atEnd);
        });
}

void ChallengeBattleManager::MaouLvup() {
    // Stops the gauge first, or a later FixedUpdate would pull the full bar back to its
    // interpolated value.
    isGaugeUpdate = false;
    SetFill(1);
    if (challengeLvup) challengeLvup->OpenPop();
    Main::VibrateStart(platform::HapticPatterns::PresetType::Success);
}

void ChallengeBattleManager::LvupComp() {
    // EXPMAX depends on currentLv, so the requirement changes here; overExp is left as it was.
    ++currentLv;
    isExpMax = false;
    isLvupStop = false;
    isLvupEnd = false;
    isGaugeUpdate = false;
    currentPer = targetPer = 0;
    SetFill(0);
}
