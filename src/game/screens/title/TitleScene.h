#pragma once
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/state/Constants.h"
#include "game/common/widgets/PopupAnimation.h"
#include "game/common/sound/SoundMain.h"

// The title screen: plays the title music, shows the party members who have joined, and after
// a short wait takes one start tap into the opening story (fresh save) or the map. Its credits,
// privacy-page and age-rating buttons work at any time.
class TitleScene : public engine::Component {
public:
    engine::Ref<engine::Text> versionText;
    bool isGameStart = false;
    engine::Ref<SoundMain> soundM;
    engine::Ref<engine::Image> titleImage;
    engine::Ref<engine::SpriteAnimationPlayer> yusha;
    engine::Ref<engine::SpriteAnimationPlayer> wizard;
    engine::Ref<engine::SpriteAnimationPlayer> healer;
    engine::Ref<engine::SpriteAnimationPlayer> fighter;
    engine::Ref<PopupAnimation> creditPop;
    bool isCanPush = false;
    float TimeOut = 3;

    // Bound to the title's buttons.
    void GameStart();
    void OpenCredit();
    void CloseCredit();
    void OpenPrivacyPolicy();
    void OpenCadpa();

    // Starts the walk of a party member's figure; any other id does nothing.
    void animStart(Constants::CharacterID setID);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
};
