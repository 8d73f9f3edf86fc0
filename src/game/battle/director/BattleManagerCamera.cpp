// The view: the boss zoom, the automatic follow of the frontmost monster and the follow of a
// tapped character. All of them move the field rig.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/characters/CharacterController.h"
#include "game/battle/director/BattleManager.h"
#include "game/common/state/SaveDataManager.h"

using GS = BattleManager::GameStat;

// One mode moves the rig per step, in fixed priority: boss zoom, then automatic follow, then
// tapped follow. A tapped follow can stay set while automatic follow is on, but it has no effect
// until that is switched off.
void BattleManager::CameraStep() {
    if (isBossAutoZoom) {
        BossZooming();
        return;
    }
    if (isAutoCharacterFollow) {
        AutoZoomSearch(false);
        AutoZoomCharacter();
        return;
    }
    if (isCharacterFollow) CharacterZooming();
}

// Closes only a fraction of the remaining distance, so repeated steps ease towards the character.
// With the rig at -3, a character at local x 5 and factor 0.1, the goal is -5 and the rig moves to
// -3.2.
void BattleManager::PullTowards(CharacterController* c, float factor) {
    engine::Vector3 p = transform()->position();
    const float goal = CentreX(transform()->InverseTransformPoint(c->GetPos()).x);
    p.x += (goal - p.x) * factor;
    transform()->SetPosition(p);
}

void BattleManager::BossZooming() {
    CharacterController* boss = bossObj.get();
    // The zoom ends when its boss has fallen or is gone.
    if (!boss || boss->GetCurrentHP() <= 0 || !boss->GetisActive()) {
        isBossAutoZoom = false;
        bossObj.reset();
        return;
    }
    engine::Vector3 p = transform()->position();
    p.x = CentreX(transform()->InverseTransformPoint(boss->GetPos()).x);
    transform()->SetPosition(p);
    // The boss zoom takes over from a tapped follow; the two flags record that it was cancelled
    // here.
    if (isCharacterFollow) {
        isCharacterFollow = false;
        isCancelCharacterFollow = true;
        bossZoomCancelledFollow_ = true;
    }
}

void BattleManager::AutoZoomSearch(bool forced) {
    autoCheckTimer += engine::Time::deltaTime;
    // Searches at most about every two seconds, unless forced or without a target; a lost target
    // is therefore replaced on the next search call.
    if (!(autoCheckTimer > 2.0f || forced || !autoZoomCharacter)) return;
    autoCheckTimer = 0;
    float best = -9999;
    CharacterController* chosen = nullptr;
    for (auto& c : controllers) {
        // Heroes are skipped; among the rest the largest local x wins, and on a tie the earlier
        // one in the list stays chosen.
        if (!c->GetisPlayer()) continue;
        const float x = c->GetLocalPos().x;
        if (x > best) {
            best = x;
            chosen = c.get();
        }
    }
    autoZoomCharacter = chosen;
    isSetAutoZoomCharacter = chosen != nullptr;
}

void BattleManager::AutoZoomCharacter() {
    CharacterController* c = autoZoomCharacter.get();
    if (!c) {
        isSetAutoZoomCharacter = false;
        return;
    }
    if (c->GetCurrentHP() <= 0) {
        // Dropping the fallen target makes the next AutoZoomSearch pick a new one without waiting
        // for its timer.
        autoZoomCharacter.reset();
        isSetAutoZoomCharacter = false;
        return;
    }
    PullTowards(c, 0.1f);
}

void BattleManager::CharacterZooming() {
    CharacterController* c = followCharacter.get();
    // A follow whose character is gone is released.
    if (!c) {
        isCharacterFollow = false;
        return;
    }
    PullTowards(c, 0.7f);
}

void BattleManager::SetFollowCharacter(engine::Vector3 worldPoint) {
    if (isBossAutoZoom || isBossAutoZoomBegin) return;
    for (auto& c : controllers) {
        const engine::Vector3 p = c->GetPos();
        // The first listed character within 0.8 on both axes wins, even if a later one is closer.
        // A tap that hits nobody leaves the current follow as it was.
        if (std::fabs(p.x - worldPoint.x) <= 0.8f && std::fabs(p.y - worldPoint.y) <= 0.8f) {
            followCharacter = c.get();
            isCharacterFollow = true;
            return;
        }
    }
}

void BattleManager::ResetFollow() {
    isCharacterFollow = false;
    isCancelCharacterFollow = false;
    followCharacter.reset();
}

void BattleManager::AutoFollowChange() {
    if (currentStat != GS::Battle) return;
    isAutoCharacterFollow = !isAutoCharacterFollow;
    SaveDataManager::ChangeisAutoCharacterFollow(isAutoCharacterFollow);
    FollowButtonChange();
    isNonMonsuterTap = true;
}

void BattleManager::FollowButtonChange() {
    if (!followButtonImage) return;
    followButtonImage->sprite = isAutoCharacterFollow ? followOnSprite : followOffSprite;
}

void BattleManager::BossZoomTweenStart(CharacterController* boss) {
    bossObj = boss;
    isBossAutoZoomBegin = true;
    // Must be stored before the tween moves the rig, because BossZoomReset returns to this x.
    bossZoomPrevPoint = transform()->position();
    // The goal is worked out once; if the boss walks on during the tween, BossZooming corrects the
    // view afterwards.
    const float x = CentreX(transform()->InverseTransformPoint(boss->GetPos()).x);
    FieldTween(x, 1.0f, engine::Ease::Linear, 0, [this] {
        isBossAutoZoomBegin = false;
        // A zoom that arrives after its warning has ended does not pin the view.
        isBossAutoZoom = bossWarning_.IsActive() && bossObj;
    });
}

void BattleManager::BossZoomReset() {
    CharacterController* boss = bossObj.get();
    // The view goes back only while the boss still lives; otherwise it stays where it is.
    if (isBossDefeated || !boss || boss->GetCurrentHP() <= 0) return;
    FieldTween(bossZoomPrevPoint.x, 0.5f, engine::Ease::Linear, 0, nullptr);
}
