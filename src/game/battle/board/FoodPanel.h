/*
 * Holds the parts of one cell and answers what it shows at the moment. The two Vis methods swap
 * between the highlight renderer and the normal one, while the two Change methods replace the
 * sprite on the normal renderer, so the highlight and the cap marking are kept apart.
 */
#pragma once
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle/board/FoodsImage.h"

// One board cell: its sprite (normal, at the cap, or highlighted as a merge target), its
// respawn timer image and its respawn smoke.
class FoodPanel : public engine::Component {
public:
    engine::Ref<FoodsImage> foodsImage;
    engine::Ref<engine::Image> timerSpawn;
    engine::SpritePtr MargeMaxPanel;
    engine::Ref<engine::SpriteRenderer> MargeOKPanel;
    engine::Ref<engine::SpriteAnimationPlayer> spawnSmokeAnim;
    engine::Ref<engine::GameObject> spawnSmokeRender;
    // Taken from currentImage in Awake when left unset; ChangeToNormalPanel puts it back.
    engine::SpritePtr BasePanel;
    engine::Ref<engine::SpriteRenderer> currentImage;
    engine::Vector3 initPos;
    engine::Vector3 initLocalPos;
    bool isAnimPlaying = false;

    void Awake() override;
    void FixedUpdate() override;
    void VisInToMargeOKPanel();
    void VisOutToMargeOKPanel();
    void ChangeToNormalPanel();
    void ChangeToMargeMaxPanel();
    void SpawnAnimStart();
    bool isMargeOK() const { return MargeOKPanel && MargeOKPanel->enabled(); }
    // Compares sprite pointers, so it needs MargeMaxPanel to be set: otherwise two null sprites
    // would count as a match.
    bool isMaxShown() const { return currentImage && MargeMaxPanel && currentImage->sprite == MargeMaxPanel; }

    engine::Vector3 GetInitPos() const { return initPos; }
    engine::Vector3 GetInitLocalPos() const { return initLocalPos; }
};
