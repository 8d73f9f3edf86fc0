#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/common/state/Constants.h"
#include "game/story/script/StoryAction.h"

namespace engine {
class SpriteAnimationPlayer;
}

// The stage of the story scene. Every figure a script names is made once at the start and
// parked off screen; actions then play its animations, move it along a grid of ten points and
// rows in depth, let it enter or leave past the edges, drop it from above or lift it away, and
// turn it. Figures whose animation is not ready yet are served on later fixed steps. Every
// move tween carries the id "charaAnim".
class StoryCharaManager : public engine::Component {
public:
    // The four figure lists are parallel: index i of each belongs to the i-th staged figure.
    // A figure without a template keeps an empty object entry so the lists stay in step.
    std::vector<Constants::CharacterID> spawnsID;
    std::vector<engine::Ref<engine::GameObject>> spawnsCharas;
    std::vector<bool> isSpawnsOnceChange;
    std::vector<bool> isRight;
    std::vector<int> playAnimNos;
    engine::Ref<CharaAnmations> charaAnim;
    float fieldGroundY = 2.95f;
    float fallPosY = 7.4f;  // not used
    static constexpr float MaxX = 3.2f;
    static constexpr float OutX = 8.5f;
    int maxPointX = 10;
    float onePoint = 0.7111111f;
    float halfPoint = -0.35555553f;  // not used
    static inline const std::string setID = "charaAnim";
    bool isReAnimation = false;
    std::vector<StoryAction> reAnimations;

    StoryCharaManager();

    // Stages the action's figure once.
    void SetAnimChara(const StoryAction& action);
    // Animation, then move or turn.
    void AnimChange(int storyNo, const StoryAction& action);
    // Move or turn without changing the animation.
    void MoveAction(int storyNo, const StoryAction& action);
    void DicretionChangeOnly(const StoryAction& action);
    // Whether the speaker's bubble belongs on the left.
    bool GetisLeft(const StoryAction& action) const;
    // Finishes running moves at once.
    void AnimSkip();

    bool IsAnimationPlay() const;
    void AnimationPause();
    void AnimationPauseRelease();

    float GetPointX(float point) const { return (point - 1) * onePoint - MaxX; }
    float GetCameraX(float point) const { return -(point - 1) * onePoint; }
    float GetOnePoint() const { return onePoint; }

    // The staged figure of an id (null when it is not staged or has no object).
    engine::GameObject* FigureOf(Constants::CharacterID id) const;
    // Whether the figure faces right now.
    bool FacesRight(int index) const;

    void Start() override;
    void FixedUpdate() override;

    // Whether a figure's art faces right at a positive x scale.
    static bool ArtFacesRight(Constants::CharacterID id);

private:
    int IndexOf(Constants::CharacterID id) const;
    // The figure's object for an action; logs and answers -1 when it has none.
    int ActionIndex(const StoryAction& action) const;
    // Answers false when the figure's animation is not ready (the caller queues the action).
    bool AnimChangeOnly(int index, const StoryAction& action);
    void MoveCharacter(int index, const StoryAction& action);
    void MoveEnd(int index, const StoryAction& action, bool leaving);
    void DirectionChange(int index, const std::string& direction);
    void Turn(int index, bool faceRight);
    static engine::SpriteAnimationPlayer* ReadyPlayer(engine::GameObject* go);
};
