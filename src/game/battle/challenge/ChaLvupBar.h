#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "game/common/state/Constants.h"
#include "game/common/tables/CLvup.h"

// One level-up card (or the reroll card): its face, and the fling that chooses it. A press
// anywhere arms the card; the drag of its touch area slides it sideways; a release 400 canvas
// units or more from home chooses it, anything less lets it slide back.
class ChaLvupBar : public engine::Component {
public:
    static constexpr float checkDis = 400;
    static constexpr float FLY_OUT_DISTANCE = 1125;
    static constexpr float FLY_OUT_TIME = 0.3f;

    engine::Ref<engine::GameObject> moveObj;
    engine::Ref<engine::Image> barBase;
    engine::Ref<engine::Image> skillIcon;
    engine::Ref<engine::Text> skillDescription;
    engine::Ref<engine::Text> skillName;
    Constants::SkillChallengeType skillType = Constants::SkillChallengeType::None;
    bool isAnotherSkill = false;
    engine::Vector3 startPosition;
    bool isTouch = false;
    bool isBackMove = false;
    bool isSelect = false;
    bool isActive = false;
    engine::Vector2 mouseInitPos;
    engine::Vector3 movedPos;
    bool isAnimeEnd = false;

    void Start() override;
    void FixedUpdate() override;

    void SkillSet(const CLvup& record, const engine::SpritePtr& icon);
    void AnotherSkillSet(const engine::SpritePtr& icon, Constants::SkillChallengeType type);
    void AnimationStart(float animTime, float delay);
    void RerollToStartPos();
    void SkillVisOut();
    // Starts the fly-out of a chosen card; whether it was chosen.
    bool SelectAndCheck();
    // The drag event of the card's touch area.
    void OnMouseMove();

private:
    void EnsureStart();
    void ResetFlags();
    engine::Transform* Body() const;
    // Canvas units per screen pixel of the canvas the card is drawn on.
    float UnitsPerPixel() const;
    bool started_ = false;
};
