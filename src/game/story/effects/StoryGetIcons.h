#pragma once
#include "engine/core/Component.h"
#include "engine/world/Sprite.h"
#include "game/common/state/Constants.h"

// Switches an image to the picture of what a stage brings: a recipe or a joining hero. The
// pictures start as the shipped placeholders of assets/pictures/story.json.
class StoryGetIcons : public engine::Component {
public:
    static inline const std::string kPictureSet = "story";
    engine::SpritePtr foodGolem, foodWitch, foodDragon, skillFighter, skillHealer, skillWizard, skillBrave;

    StoryGetIcons();
    void ChangeToIcon(Constants::CharacterID cid);
    // The picture ChangeToIcon shows.
    const engine::SpritePtr& IconOf(Constants::CharacterID cid) const;
};
