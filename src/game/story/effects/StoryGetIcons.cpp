/*
 * Loads seven pictures from the "story" set when built and maps a character id to one of them for
 * the Image on the same object.
 */
#include "game/story/effects/StoryGetIcons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteLibrary.h"

using CID = Constants::CharacterID;

StoryGetIcons::StoryGetIcons() {
    auto get = [](const char* name) { return engine::SpriteLibrary::Get(kPictureSet, name); };
    foodGolem = get("foodGolem");
    foodWitch = get("foodWitch");
    foodDragon = get("foodDragon");
    skillFighter = get("skillFighter");
    skillHealer = get("skillHealer");
    skillWizard = get("skillWizard");
    skillBrave = get("skillBrave");
}

const engine::SpritePtr& StoryGetIcons::IconOf(CID cid) const {
    switch (cid) {
        case CID::Witch: return foodWitch;
        case CID::Dragon: return foodDragon;
        case CID::Brave: return skillBrave;
        case CID::Wizard: return skillWizard;
        case CID::Healer: return skillHealer;
        case CID::Fighter: return skillFighter;
        // An id without a case above, such as None, gets foodGolem, so the answer is always one of
        // the seven fields.
        default: return foodGolem;
    }
}

void StoryGetIcons::ChangeToIcon(CID cid) {
    // Without an Image beside this component the call changes nothing.
    if (auto* image = GetComponent<engine::Image>()) image->sprite = IconOf(cid);
}
