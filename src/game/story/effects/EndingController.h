#pragma once
#include <string>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Sits on the ending animation: its main part plays once, then the loop part takes over.
class EndingController : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainEDObj, loopEDObj;
    engine::Ref<engine::SpriteAnimationPlayer> mainMeshRender, loopMeshRender;
    bool isAnimEnd = false;
    // The clips the two parts play.
    std::string mainClip = "ending_stand";
    std::string loopClip = "ending_idle";

    // Whether the main part has ended (from then on always true).
    bool isEndEndingMovie();

    void Start() override;
    void Update() override;

private:
    // Animation players are ready only from the frame after they are made; the parts start then.
    void StartParts();
    bool mainStarted_ = false;
    bool loopStarted_ = false;
};
