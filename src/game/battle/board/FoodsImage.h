#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/common/state/Constants.h"

// One occupant of a board cell: empty, a food, a potion or a monster of a merge level. A monster
// shows a look (a figure made from its template as the occupant's child); a food or potion its
// sprite.
class FoodsImage : public engine::Component {
public:
    using CID = Constants::CharacterID;
    enum class MoveBackStat : uint8_t { None = 0, Move = 1, Poyon1 = 2, Poyon2 = 3, End = 255 };

    engine::SpritePtr foodSlime, foodSkelton, foodKinoko, foodGolem, foodDragon, foodWitch, foodPotion;
    std::array<engine::SpritePtr, Constants::PLAYER_CHARACTER_MAX + 1> foodImages{};
    engine::Ref<CharaAnmations> charaAnim;
    engine::Ref<engine::GameObject> monsterSetAnimation;
    CID currentFoodID = CID::None;
    bool isActive = false;
    bool isMonster = false;
    bool isPosion = false;
    bool isAnimScriptSet = false;
    int margeLv = 0;
    engine::Vector3 startPos;
    engine::Vector3 moveToChangeScale{0.5f, 0.5f, 1};
    MoveBackStat moveBackStat = MoveBackStat::None;
    engine::Ref<engine::SpriteRenderer> currentImage;
    // The colour last set; a look made later takes it once its player exists.
    engine::Color currentColor = engine::Color::white();

    void Initialize(CharaAnmations* looks);
    void DragInitialize();
    void FoodSetRandom();
    void FoodSet(CID id);
    bool FoodisSame(const FoodsImage& other) const;
    void StatusClear();
    void StatusMergeUp();
    void StatusPosionUp();
    void MergeToMonster();
    void SetColor(float r, float g, float b, float a);
    void AnimationVisible(bool visible);
    void AnimationChange(Constants::AnimationPattern pattern);
    void MoveBackStart();
    void StartPosReset();
    engine::SpritePtr GetFoodSprite() const;
    engine::Vector3 GetMonsterScale() const { return MonsterScale(currentFoodID); }
    engine::Vector3 GetMonsterPos() const { return MonsterPos(currentFoodID); }
    static engine::Vector3 MonsterScale(CID id);
    static engine::Vector3 MonsterPos(CID id);
    // The look template of the present id and level ("" when there is none).
    std::string LookTemplate() const;

    engine::SpriteRenderer* GetImage() const { return currentImage.get(); }
    void SetImage(engine::SpritePtr sprite) {
        if (currentImage) currentImage->sprite = std::move(sprite);
    }
    void SetImageEnable(bool on) {
        if (currentImage) currentImage->SetEnabled(on);
    }
    engine::GameObject* GetMonsterAnimation() const { return monsterSetAnimation.get(); }
    CID GetFoodsID() const { return currentFoodID; }

    void FixedUpdate() override;

private:
    void DestroyLook();
    void ApplyLookColor() const;
};
