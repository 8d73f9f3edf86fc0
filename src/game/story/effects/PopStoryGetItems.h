#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/state/Constants.h"
#include "game/common/sound/SoundMain.h"
#include "game/story/effects/StoryGetIcons.h"

// The popup that tells what the current stage brings: a new recipe, and with it a new monster,
// or a hero who joins the party.
class PopStoryGetItems : public engine::Component {
public:
    engine::Ref<engine::Image> blackBG;
    engine::Ref<StoryGetIcons> storyGetIcons;
    engine::Ref<engine::Text> titleText, messageText;
    engine::Ref<engine::Image> gotMark;
    engine::Ref<SoundMain> soundM;
    bool isOpenEnd = false;

    static inline const std::string TITLE_FOODS = "获得了xxx";
    static inline const std::string MESSAGE_FOODS = "可以制作新的魔物\r\n「xxx」了！";
    static inline const std::string TITLE_SKILL = "xxx加入了！";
    static inline const std::string MESSAGE_SKILL = "战斗中可以召唤\r\n「xxx」了！";
    static inline const std::string REPLACE_TEXT = "xxx";

    static constexpr float kOpenSeconds = 0.6f;
    static constexpr float kCloseSeconds = 0.3f;

    void AnimationStart(int areaNo, int stageNo);
    void OnPopClose();

    // The title and message shown for an item; both empty for none.
    static std::pair<std::string, std::string> TextsOf(Constants::CharacterID item);

    void Start() override;
};
