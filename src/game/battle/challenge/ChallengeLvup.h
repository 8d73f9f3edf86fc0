#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "game/battle/challenge/ChaLvupBar.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/state/Constants.h"

// The level-up popup of a challenge battle: three cards dealt from the level-up table (or the
// two filler cards), one flung away to choose it, and the reroll card (two free rerolls per
// battle, then two paid by a rewarded video). Closing sets isClose for the challenge clock.
class ChallengeLvup : public engine::Component {
public:
    using SCT = Constants::SkillChallengeType;
    static constexpr int SKILL_LENGTH = 3;
    static constexpr int REROLL_MAX = 2;
    static constexpr int DOUGA_CHECK_TIMING = 30;

    std::array<engine::Ref<ChaLvupBar>, 4> checkSkills{};  // slots 1-3
    engine::Ref<ChaLvupBar> rerollBar;
    std::array<bool, 4> isSelectSkills{};
    engine::Ref<engine::Image> backGround;
    bool isSelectWait = false;
    int rerollCnt = 0;
    int rerollRivivalCnt = REROLL_MAX;
    engine::Ref<engine::Text> rerollCountText;
    engine::Ref<engine::Image> lvupPic;
    engine::Ref<engine::Image> lvupDescriptionPic;
    engine::Ref<engine::Image> setVideoOKPic;
    engine::SpritePtr rerollRevival, rerollRevivalNG, rerollOK;
    engine::SpritePtr iconPotHP, iconMonsterHP, iconMonsterAtk, iconGameSpeedup, iconFoodRespawn;
    engine::SpritePtr iconSlimeup, iconSkeltonup, iconKinokoup, iconGolemup, iconWitchup, iconDragonup;
    engine::SpritePtr iconSkillFighter, iconSkillHealer, iconSkillWizard, iconSkillBrave, iconSkillManager, iconSkillQueen;
    engine::Ref<SoundMain> soundMain;
    bool isDougaNG = false;
    int dougaChecker = 0;
    bool isClose = false;
    bool isAnimWait = false;
    int animWaitNo = 0;

    void Start() override;
    void FixedUpdate() override;

    void OpenPop();
    void ClosePop();
    void SetSelectSkills(float animTime);
    void OnRerollCntRevival();
    void StartReroll();
    void VideoNG();
    void SelectSkill1() { isSelectSkills[1] = !isSelectSkills[1]; }
    void SelectSkill2() { isSelectSkills[2] = !isSelectSkills[2]; }
    void SelectSkill3() { isSelectSkills[3] = !isSelectSkills[3]; }

    // The card icon of a level-up kind.
    engine::SpritePtr IconOf(SCT type) const;

private:
    void SetRerollText(int count);
    void ShowCountText(bool shown);
    void ShowRerollCard(bool shown);
    void SetFace(const engine::SpritePtr& face);
    void HideRerollWhenSpent();
    static bool VideoAvailable();
};
