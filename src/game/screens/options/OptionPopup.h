#pragma once
// The options popup as a template, shared by the map scene and the battle scene.
//
//   OptionPopup::Parts p = OptionPopup::Build(canvas->transform(), OptionManager::Scene::Select, sound);
//
// Build makes, under `parent` (a rectangle of the full screen, usually a camera canvas or a
// nested canvas of the popups' sorting), an active object "OptionContent" carrying the
// OptionManager (keep it active: its Start, which greys the battle's options button, runs with
// the scene's other starts), a full-screen dimmer (off) and
// the popup "OptionPop" itself, inactive, carrying the PopupAnimation. To open it the owner
// activates p.popup's object and calls OpenPopAnimation; to close it, ClosePopAnimation (the
// closing hides it again). The owner binds p.closeButton to its own close handler.
//
// The setting decides the rows: Select shows the story-skip switches; Game shows instead the
// back button (bound to OptionManager::toSelect: to the map, or to the challenge scene in a
// challenge battle, with an interstitial). In the battle scene the owner also links, on
// p.manager before the scene's first frame:
//   - gameMain: the board's relayout, e.g. [board = engine::Ref<GameMain>(gm)] { if (board)
//     board->PazzlePosChanger(); } (without it a new position is saved and logged only);
//   - optionButtonRaycast / optionButtonImage: the battle's options button, which stops taking
//     touches and turns grey until stage 1-1 has been cleared.
// `sound` is the scene's SoundMain (may be null: the popup is then silent).
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/common/widgets/PopupAnimation.h"
#include "game/common/sound/SoundMain.h"
#include "game/screens/options/OptionManager.h"

class OptionPopup {
public:
    struct Parts {
        OptionManager* manager = nullptr;
        PopupAnimation* popup = nullptr;
        engine::Button* closeButton = nullptr;
        engine::Button* backButton = nullptr;  // Game only
    };

    static Parts Build(engine::Transform* parent, OptionManager::Scene setting, SoundMain* sound);
};
