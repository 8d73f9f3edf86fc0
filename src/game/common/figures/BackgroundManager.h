#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"

// Shows the background of an area, or in a challenge battle the challenge background, on a
// sprite renderer or else on an image. The pictures start as the shipped ones of
// assets/pictures/backgrounds.json (named as the fields); a scene may set others.
class BackgroundManager : public engine::Component {
public:
    static inline const std::string kPictureSet = "backgrounds";
    // The battle scene, the only scene whose background follows the battle mode.
    static inline const std::string kBattleScene = "Game";

    engine::Ref<engine::SpriteRenderer> baseRenseder;
    engine::Ref<engine::Image> baseImage;
    engine::SpritePtr BG_Aria1, BG_Aria2, BG_Aria3, BG_Aria4, BG_Aria5, BG_Aria6, BG_Aria7, BG_Aria8;
    engine::SpritePtr BG_Challenge;

    BackgroundManager();

    // Areas 2-8 show their picture and any other value area 1's; in the battle scene of a
    // challenge battle the challenge picture. Outside the battle scene the battle mode is not
    // consulted: it stays at Challenge after a challenge battle until the next battle is set.
    void ChangeBackGround(int areaNo);

    // The picture ChangeBackGround shows.
    const engine::SpritePtr& BackgroundOf(int areaNo) const;
};
