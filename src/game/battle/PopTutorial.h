#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/world/SpriteRenderer.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/state/TutorialManager.h"

// The battle's tutorial pages over a dimming sprite. A page grows in, its button ends it (its
// tutorial is then saved as done) and it shrinks away; page 1 leads to page 2, page 3 to page 4
// when a skill can be used and its page is not done yet; then the tutorial ends.
class PopTutorial : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> BlackBG;
    engine::Ref<engine::GameObject> Battle1;
    engine::Ref<engine::GameObject> Battle2;
    engine::Ref<engine::GameObject> Battle3;
    engine::Ref<engine::GameObject> Battle4;
    engine::Ref<SoundMain> soundM;
    float blackBGStartAlpha = 0;
    bool isActive = false;
    bool misTutorialEnd = false;
    bool isClickWait = false;

    bool isTutorialEnd() const { return misTutorialEnd; }

    // Pages 1 to 4 (BattleStart1, BattleStart2, BeginMonsterMarge, BeginSkill); others do nothing.
    void TutorialOpen(TutorialManager::TutorialNo tutorialNo);

    // Bound to the pages' buttons.
    void OnBattle1TutorialEnd();
    void OnBattle2TutorialEnd();
    void OnBeginMonsterMargeTutorialEnd();
    void OnBeginSkillTutorialEnd();

    void Start() override;

private:
    engine::GameObject* Page(int number) const;
    void TakePageScales();
    void EndPage(int number);
    void AfterPage(int number);

    std::array<engine::Vector3, 4> pageScales_{};
    bool scalesTaken_ = false;
};
