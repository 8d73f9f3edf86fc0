#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Sprite.h"
#include "game/common/state/Constants.h"

// The projectile of a shooting character: the hero Archer's arrow on an arc, the Manager2
// ally's spear in a straight line. A component on the object copied from the shooter's
// projectile template, placed next to its figure. One launch per attack cycle; on arrival
// isArrowEnd is raised and the character deals its hit. Every flight tween carries the id
// "arrowTween", by which all projectiles pause and resume together.
//
// The target is held weakly: when it is removed mid-flight the projectile flies on to the end
// point taken at launch and still arrives.
class ArcherArrowManager : public engine::Component {
public:
    enum class MoveFlg : int { None = 0, Move = 1 };

    static constexpr float SHOT_DELAY_ARROW = 0.8f;
    static constexpr float SHOT_DELAY_SPEAR = 0.266f;
    static constexpr float ARROW_RADIUS = 0.7f;
    static constexpr float SPEAR_RADIUS = 0.7f;
    static inline const std::string tweenID = "arrowTween";

    engine::Ref<engine::GameObject> arrowObj;
    engine::Ref<engine::SpriteRenderer> baseArrow;
    engine::SpritePtr arrowOther;
    engine::Vector2 startPos;
    float startRot = 0;
    float startDistance = 0;
    float currentDistance = 0;
    float arrowOneDistanceX = 0;
    bool isShotStart = false;
    engine::Ref<engine::Transform> archerTra;
    engine::Ref<engine::Transform> targetTra;
    MoveFlg moveFlg = MoveFlg::None;
    float TIME_ARROW = 1.0f;
    float TIME_SPEAR = 0.533f;
    bool isSpearDelete = false;
    float spearDeleteTime = 0;
    engine::Vector3 prevPos;
    bool isArrowEnd = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // Launches one projectile from `shooter` at `target` (the goal's transform at the goal).
    void SetTarget(engine::Transform* shooter, engine::Transform* target, Constants::CharacterID id, int rank);
    void TweenPause();
    void TweenPauseRelease();
    // Kills this controller's tweens without completing them and destroys its object.
    void Remove();
    void OpacityZeroTween(float seconds);

    // The latest flight (inactive between shots).
    const engine::Tween& currentTween() const { return tween_; }
    // The end point (local) taken at launch.
    engine::Vector3 endPoint() const { return endPoint_; }

private:
    void FlightCheck(engine::Tween& flight, engine::Vector3 end);
    engine::Vector3 ToLocal(engine::Transform* t) const;

    engine::Tween tween_;
    std::vector<std::shared_ptr<engine::Tween>> flights_;
    engine::Vector3 endPoint_;
};
