/*
 * Loads the background pictures when constructed and puts the one chosen for an area, or for a
 * challenge battle, on the linked sprite renderer or, without one, on the image.
 */
#include "game/common/figures/BackgroundManager.h"

#include "engine/core/SceneManager.h"
#include "engine/world/SpriteLibrary.h"
#include "game/common/state/Main.h"

using engine::SpritePtr;
using engine::SpriteLibrary;

BackgroundManager::BackgroundManager() {
    SpritePtr* areas[] = {&BG_Aria1, &BG_Aria2, &BG_Aria3, &BG_Aria4, &BG_Aria5, &BG_Aria6, &BG_Aria7, &BG_Aria8};
    // The array follows the field numbers, so index 0 is filled from "BG_Aria1" and index 7 from
    // "BG_Aria8".
    for (int i = 0; i < 8; ++i) *areas[i] = SpriteLibrary::Get(kPictureSet, "BG_Aria" + std::to_string(i + 1));
    BG_Challenge = SpriteLibrary::Get(kPictureSet, "BG_Challenge");
}

const SpritePtr& BackgroundManager::BackgroundOf(int areaNo) const {
    // Checked before the area, so areaNo has no effect in that case.
    if (Main::isChallengeBattle() && engine::SceneManager::GetActiveScene().name == kBattleScene) return BG_Challenge;
    switch (areaNo) {
        case 2: return BG_Aria2;
        case 3: return BG_Aria3;
        case 4: return BG_Aria4;
        case 5: return BG_Aria5;
        case 6: return BG_Aria6;
        case 7: return BG_Aria7;
        case 8: return BG_Aria8;
        default: return BG_Aria1;
    }
}

void BackgroundManager::ChangeBackGround(int areaNo) {
    const SpritePtr& picture = BackgroundOf(areaNo);
    if (engine::SpriteRenderer* r = baseRenseder.get())
        r->sprite = picture;
    else if (engine::Image* i = baseImage.get())
        i->sprite = picture;
}
