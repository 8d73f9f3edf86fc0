#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/commentary/JikkyouWords.h"
#include "game/common/figures/CharacterIcon.h"
#include "game/common/widgets/TweenSupport.h"

// One speech bubble beside the battlefield: the speaker's face and one line. It slides in from
// the outside while fading in, stays a moment and slides back out.
class Jikkyou : public engine::Component {
public:
    static constexpr float END_TIME = 1.5f;
    static constexpr float moveValue = 1.5f;
    static constexpr float spawnSec = 0.3f;

    bool isActive = false;
    bool isAnimEnd = false;
    float checkTime = 0;
    engine::Ref<CharacterIcon> icon;
    engine::Ref<engine::Image> fukidashiImage;
    bool setPlayerFlg = false;
    engine::Ref<engine::Text> setMessage;
    engine::Ref<engine::RectTransform> imageRect;
    engine::Ref<TweenSupport> tSupport;
    engine::Vector3 basePos;
    engine::Vector3 moveStartPos;
    engine::Vector2 fukidashiStartSize;
    engine::Vector3 fukidashiPos;
    int fontSize = 0;

    void Start() override;
    void FixedUpdate() override;

    void AddMessage(const JikkyouWords& row, int rank);
    bool GetisActive() const { return isActive; }
    // Hides the bubble at once.
    void ForceMessageEnd();
    // Restarts the display time of a bubble that has slid in (the battle's end).
    void RestartDisplayTime();

private:
    void FadeAll(float alpha);
    void SetAlphaAll(float alpha);
    bool started_ = false;
};
