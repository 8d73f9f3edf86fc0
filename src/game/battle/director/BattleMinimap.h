#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"

class CharacterController;

// The strip above the battlefield that shows where the heroes are between their entry (right
// end) and the demon lord's pot (left end). Only normal battles show icons.
class BattleMinimap : public engine::Component {
public:
    static constexpr float DEFAULT_DISTANCE = 9999;

    engine::Ref<engine::Transform> SetParent;
    engine::Vector2 playerInitLocalPos;
    engine::Vector2 enemyInitLocalPos;
    float iconDistance = 0;
    engine::Ref<engine::GameObject> Line;
    engine::Ref<engine::GameObject> PlayerIcon;
    engine::Ref<engine::GameObject> EnemyIcon;
    engine::Ref<engine::Image> BossIcon;
    std::vector<engine::Ref<engine::Image>> EnemyIcons;
    float EnemyStartPosX = 0;
    float EnemyGoalPosX = 0;
    float EnemyStartGoalDistance = DEFAULT_DISTANCE;
    float playerInitPosX = 0;
    float enemyInitPosX = 0;
    float screenIconDistance = 0;
    engine::Ref<engine::Image> linePic;
    engine::Ref<engine::Image> leftPointPic;
    engine::Ref<engine::Image> rightPointPic;
    bool isMinimapActivate = false;

    void Start() override;

    void SetEnemyPosX(float start, float goal);
    void WaveAddIcon(bool isBoss);
    void MapUpdate(const std::vector<std::unique_ptr<CharacterController>>& characters);
    // 0 at the demon lord's end, 1 at the heroes' end, for a world x.
    float GetTapPosPercent(float x) const;
    void VisChange(bool visible);
    void OpacityZero(float seconds);

private:
    void Init();
    float IconX(float heroLocalX) const;
    bool initDone_ = false;
};
