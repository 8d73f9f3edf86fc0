/*
 * Declares the defeat popup: scene references, the flag that lets it open once, and the private
 * state that SetUp prepares for both Start and GenerateGameOver.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "game/common/figures/AnimationController.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/widgets/MagicPowerManager.h"

// The popup after the pot broke: the logo, the demon lord dragged off, the gain, retry and map.
class PopGameOver : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> backGround;
    engine::Ref<engine::GameObject> AdRectan;
    engine::Ref<engine::GameObject> GameoverLogo, HikizuriAnim, BatAnim;  // the figures
    engine::Ref<AnimationController> animLogo, animHikizuri, animBat;
    std::vector<engine::Ref<engine::GameObject>> visOuts;
    engine::Ref<engine::GameObject> buttonCanvas;
    engine::Ref<engine::GameObject> visoutMaou;
    engine::Ref<engine::GameObject> visoutCharactersPlayer, visoutCharactersEnemy, visoutEffects;
    engine::Ref<engine::GameObject> resultBoard;
    engine::Ref<MagicPowerManager> mpManagerGotMP;
    engine::Ref<engine::GameObject> plusObj;
    engine::Ref<engine::Text> mpText;
    engine::Ref<SoundMain> soundM;
    // Tested by Start as well, so a popup opened before its first step is not hidden by it.
    bool isGameoverStart = false;
    // Takes the touches of the map button, while toMapImage carries its colour; locking the map
    // changes both.
    engine::Ref<engine::Image> toMapRaycast;
    engine::Ref<engine::Image> toMapImage;

    void Start() override;
    void GenerateGameOver(uint32_t gain);
    void toRetry();
    void toSelect();
    bool isMapLocked() const { return mapLocked_; }

private:
    void SetUp();
    bool setUp_ = false;
    // Decided once in SetUp, so a stage cleared later does not unlock the button of this instance.
    bool mapLocked_ = false;
    // The board's scale before the opening shrinks it to zero; the tween returns to it.
    engine::Vector3 resultBoardScale_{1, 1, 1};
};
