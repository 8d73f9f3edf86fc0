#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/common/figures/CharacterIcon.h"
#include "game/story/script/StoryAction.h"

// One talk bubble of the log: the speaker's face icon slides in, the bubble pops, wobbles or
// shakes by its kind, and the text is typed line by line; a narration shows its text without
// bubble or icon. Every tween carries the id "talkAnim".
//
// A bubble object holds a child "fukidashiIn" (the inner picture) and a child "TalkText" (a
// canvas) with the line texts "Text_top", "Text_center" and "Text_bottom". The other looks are
// templates, made as children of this object when used.
class TalkSet : public engine::Component {
public:
    engine::Ref<engine::GameObject> fukidashiNormal_L;
    engine::Ref<CharacterIcon> iconLeft, iconRight;
    std::string fukidashiNormal_R;
    std::string fukidashiFuwa_L, fukidashiFuwa_R;
    std::string fukidashiToge_L, fukidashiToge_R;
    std::vector<engine::Ref<engine::Text>> fukidashiTexts;
    engine::Ref<engine::GameObject> currentFukidashi;
    engine::Ref<engine::Text> narration;
    static constexpr float ICON_MOVE_X = 10;
    static inline const std::string setID = "talkAnim";

    // Seconds before the bubble pops and its typing begins, and the typing time of one UTF-16 unit.
    static constexpr float kPopDelay = 0.5f;
    static constexpr float kSecondsPerUnit = 0.05f;
    // The character shown for one not yet typed.
    static inline const std::string kUntyped = "\u3000";

    // Builds and animates the bubble.
    void SetTalk(const StoryAction& action, bool isLeft);
    // While a line waits to be typed or is being typed, completes every "talkAnim" tween.
    void AnimSkip();
    // Ends this bubble's tweens without their callbacks (the bubble is going away).
    void KillTweens();
    bool IsTyping() const;

    // Font size of a TalkSize text.
    static int FontSizeOf(const std::string& talkSize);
    // The lines of a talk text (split at "\n").
    static std::vector<std::string> SplitLines(const std::string& talk);

private:
    engine::Tween& Keep(engine::Tween tween);
    void SetNarration(const StoryAction& action);
    void AnimateIcon(CharacterIcon* icon, bool isLeft);
    void AnimateBubble(uint8_t kind);

    std::vector<engine::Tween> tweens_;
    std::vector<engine::Tween> typing_;
};
