#pragma once
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "game/battle/commentary/JikkyouManager.h"
#include "game/common/state/Constants.h"
#include "game/common/sound/SoundMain.h"

// One of the four skill buttons under the battlefield: its skill, its cooldown shown as two
// radial fills, the ready effect with its commentary, and its opening by a challenge level-up.
// The cooldown counts only the calls the director passes on (SelfUpdate).
class SkillButton : public engine::Component {
public:
    Constants::SkillType setSkill = Constants::SkillType::None;
    engine::Ref<engine::Image> useImage;
    engine::Ref<engine::Image> backImage;
    engine::SpritePtr hiddenImage;
    engine::Ref<engine::GameObject> skillMaxObj;
    engine::Ref<JikkyouManager> jikkyouM;
    engine::Ref<engine::Image> skillChargeLight;
    engine::Ref<engine::SpriteAnimationPlayer> skillMaxAnim;
    engine::Ref<engine::SpriteAnimationPlayer> animRender;
    engine::SpritePtr skillONFighter, skillONHealer, skillONWizard, skillONBrave, skillONManager, skillONQueen;
    engine::SpritePtr skillOFFFighter, skillOFFHealer, skillOFFWizard, skillOFFBrave, skillOFFManager, skillOFFQueen;
    bool isSkillStart = false;
    engine::Ref<SoundMain> soundM;
    bool isDelaing = false;
    bool isGetParty = false;
    float maxDelayTime = 0;
    float delayTime = 0;

    void Start() override;

    // The cooldown's step, for a started button of a joined hero (most calls are for others:
    // the check sits here so that they cost no call).
    void SelfUpdate() {
        if (isSkillStart && isGetParty) CooldownStep();
    }
    void DelayStart();
    void SkillOpen(Constants::SkillType type);
    void SummonSpdUp();
    void SetColor(float r, float g, float b, float a);
    void GameEnd() { isDelaing = false; }
    void DelaySet();
    bool GetisSkillCanUse() const { return !isDelaing; }
    Constants::SkillType GetSkillType() const { return setSkill; }
    void DelayClearToUseOK() { delayTime = 0; }
    bool checkisGetParty() const { return isGetParty; }
    bool isSameSkill(Constants::SkillType type) const { return setSkill == type; }

    // The cooldown of a skill in fixed steps (the Brave's for any other value).
    static float DelayOf(Constants::SkillType type);
    // The standby animation's clip name of a skill; empty for none.
    static const char* StandbyAnimOf(Constants::SkillType type);

private:
    void CooldownStep();
    void SetFills(float use, float back);
    void ShowHidden();
    void StandbyVisible(bool visible);
};
