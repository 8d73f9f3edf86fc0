/*
 * Fills a level-up card, slides it with the pointer and flings it away once chosen. SkillSet or
 * AnotherSkillSet brings the card home and clears its flags before AnimationStart grows it in.
 * OnMouseMove shifts it and records movedPos, FixedUpdate judges the release against
 * startPosition, and SelectAndCheck starts the fly-out whose end raises isAnimeEnd.
 */
#include "game/battle/challenge/ChaLvupBar.h"

#include <cmath>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/common/tables/ChaLvupData.h"

using SCT = Constants::SkillChallengeType;

engine::Transform* ChaLvupBar::Body() const { return moveObj ? moveObj->transform() : transform(); }

// Home is recorded once, before anything moves the body. Methods that may run ahead of Start call
// this too, as they would otherwise measure from an unset startPosition.
void ChaLvupBar::EnsureStart() {
    if (started_) return;
    started_ = true;
    startPosition = Body()->localPosition;
    movedPos = startPosition;
}

void ChaLvupBar::Start() { EnsureStart(); }

float ChaLvupBar::UnitsPerPixel() const {
    const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (canvas) canvas = canvas->rootCanvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // With a scale factor of 2 a 100 pixel drag moves the card 50 units; a missing canvas or a
    // scale of zero counts as 1.
    return scale > 0 ? 1.0f / scale : 1.0f;
}

void ChaLvupBar::FixedUpdate() {
    EnsureStart();
    engine::Transform* body = Body();
    if (engine::Input::GetMouseButtonDown(0)) {
        isTouch = true;
        isBackMove = false;
        mouseInitPos = engine::Input::mousePosition();
    }
    if (engine::Input::GetMouseButtonUp(0) && isTouch) {
        isTouch = false;
        if (std::fabs(movedPos.x - startPosition.x) >= checkDis) isSelect = true;
        isBackMove = true;
    }
    // isSelect blocks the slide back, so a chosen card stays where it was released until
    // SelectAndCheck.
    if (isBackMove && !isSelect) {
        engine::Vector3 p = body->localPosition;
        // Each step closes 95 percent of the gap: 100 units away becomes 5, then 0.25, which is
        // under 0.5 and snaps home.
        p.x += (startPosition.x - p.x) * 0.95f;
        if (std::fabs(startPosition.x - p.x) < 0.5f) {
            p.x = startPosition.x;
            isBackMove = false;
        }
        body->localPosition = p;
        movedPos = p;
    }
}

void ChaLvupBar::OnMouseMove() {
    EnsureStart();
    const engine::Vector2 mouse = engine::Input::mousePosition();
    engine::Transform* body = Body();
    engine::Vector3 p = body->localPosition;
    p.x += (mouse.x - mouseInitPos.x) * UnitsPerPixel();
    body->localPosition = p;
    // Moving the reference point makes the next call add only the new movement, not the whole drag
    // again.
    mouseInitPos = mouse;
    movedPos = p;
}

void ChaLvupBar::ResetFlags() {
    isTouch = false;
    isBackMove = false;
    isSelect = false;
    isAnimeEnd = false;
    isActive = true;
}

void ChaLvupBar::RerollToStartPos() {
    EnsureStart();
    engine::Tweens::KillByTarget(Body());
    Body()->localPosition = startPosition;
    movedPos = startPosition;
}

void ChaLvupBar::SkillSet(const CLvup& record, const engine::SpritePtr& icon) {
    RerollToStartPos();
    gameObject()->SetActive(true);
    skillType = record.SkillNo;
    if (skillIcon) skillIcon->sprite = icon;
    const int lv = ChaLvupData::LvCheck(skillType);
    // The card shows the level it would give, one above the current. With a maximum of 5, level 3
    // reads "Lv.4" and level 4 reads "MAX".
    if (skillDescription) skillDescription->text = lv >= 0 && lv <= 9 ? record.LvText(lv + 1) : std::string();
    if (skillName)
        skillName->text = record.Name + (lv + 1 < ChaLvupData::CLvMax(skillType) ? " Lv." + std::to_string(lv + 1) : " MAX");
    ResetFlags();
    isAnotherSkill = false;
}

void ChaLvupBar::AnotherSkillSet(const engine::SpritePtr& icon, SCT type) {
    RerollToStartPos();
    gameObject()->SetActive(true);
    const CLvup& record =
        type == SCT::SummonSpeedUp ? ChaLvupData::GetAnotherSkillSummonSpdUp() : ChaLvupData::GetAnotherSkillPotHPHeal();
    skillType = type;
    if (skillIcon) skillIcon->sprite = icon;
    if (skillDescription) skillDescription->text = record.Lv1;
    if (skillName) skillName->text = record.Name;
    ResetFlags();
    isAnotherSkill = true;
}

void ChaLvupBar::AnimationStart(float animTime, float delay) {
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(barBase.get()), static_cast<engine::Graphic*>(skillDescription.get()),
                               static_cast<engine::Graphic*>(skillName.get())}) {
        if (!g) continue;
        engine::Tweens::KillByTarget(g);
        // Alpha and scale drop to zero at once, so the card stays hidden through the delay.
        g->SetAlpha(0);
        engine::Tweens::Fade(g, 1, animTime / 2).SetDelay(delay).LinkTo(g);
    }
    engine::Transform* body = Body();
    body->localScale = {0, 0, 1};
    engine::Tweens::Scale(body, engine::Vector3(1, 1, 1), animTime).SetEase(engine::Ease::OutBack).SetDelay(delay).LinkTo(body->gameObject());
}

void ChaLvupBar::SkillVisOut() {
    isActive = false;
    isSelect = false;
    gameObject()->SetActive(false);
}

bool ChaLvupBar::SelectAndCheck() {
    if (!isSelect) return false;
    EnsureStart();
    engine::Transform* body = Body();
    engine::Tweens::CompleteByTarget(body);  // a grow-in still running ends at full size
    body->localPosition = movedPos;
    // The goal is measured from home, not from the release point: with home at 0, a release at
    // -450 flies to -1125.
    const float goal = movedPos.x >= startPosition.x ? startPosition.x + FLY_OUT_DISTANCE : startPosition.x - FLY_OUT_DISTANCE;
    engine::Ref<ChaLvupBar> self = this;
    engine::Tweens::MoveLocalX(body, goal, FLY_OUT_TIME).LinkTo(body->gameObject()).OnComplete([self] {
        if (self) self->isAnimeEnd = true;
    });
    return true;
}
