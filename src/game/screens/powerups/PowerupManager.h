#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/state/Constants.h"
#include "game/common/widgets/MagicPowerManager.h"
#include "game/screens/powerups/PowerUpAnimations.h"
#include "game/screens/powerups/PowerUpSelected.h"
#include "game/screens/powerups/PowerupCard.h"

// The power-up screen: a two-column grid of cards, one per permanent power-up; a tapped card
// has the bat fly its recipe to the demon lord and opens the detail; a purchase pays, stores
// the next level and plays the demon lord's study scene with the screen's buttons locked.
//
// Cards beyond the three placed in the scene are made by `cardBuilder`, set by the scene
// builder that made the first ones (it makes a card under the container and answers it).
class PowerupManager : public engine::Component {
public:
    enum class BoughtAnimationStat : uint8_t { None = 0, Start = 1, BatMove = 2, StudyStart = 3, DanceStart = 4 };

    engine::Ref<engine::GameObject> container;
    engine::Ref<PowerupCard> basePowCard, rightPowCard, downPowCard;
    std::vector<engine::Ref<PowerupCard>> powCards;
    engine::Ref<engine::ScrollRect> sRect;
    engine::Ref<engine::Image> scrollHide;
    engine::Color hideColor = engine::Color::white();
    bool isVisHide = false;
    engine::Vector2 basePoint{0, 0}, cardDistance{0, 0};
    bool isActive = false;
    engine::Ref<PowerUpSelected> powupSelected;
    std::vector<engine::Ref<engine::Button>> screenMoveButtons;
    engine::Ref<PowerUpAnimations> maouAnim, batAnim;
    engine::Ref<SoundMain> soundManager;
    engine::Ref<MagicPowerManager> mpManager;
    engine::Ref<engine::Image> sizeCheck;
    engine::Vector2 cardSize{0, 0};
    uint8_t piconSoundCnt = 0;
    static constexpr uint8_t PICON_SOUND_TIMING = 38;
    bool isCardAnimation = false;
    std::vector<engine::Ref<engine::Image>> underButtonsImage, underButtonsRaycast;
    BoughtAnimationStat currentAnimStat = BoughtAnimationStat::None;
    bool isInit = false;
    int animWait = 0;
    int ANIM_WAIT_STUDYEND = 30, ANIM_WAIT_END = 30;
    Constants::PowerupType currentType = Constants::PowerupType::None;
    bool isItemTap = false;
    engine::Ref<PowerupCard> hitCard;
    std::function<PowerupCard*(engine::Transform* container)> cardBuilder;

    void SetActive(bool isActive);
    void BuyCanUpdate();
    void ScrollUpdate();
    void ChangeButtonActive(bool isActive);
    void CardAnimation();
    bool CheckCollision(const PowerupCard* pCard, engine::Vector3 cursor) const;
    void CardSelectReset();

    // The cards shown, in order, for the monsters unlocked now.
    static std::vector<Constants::PowerupType> CardOrder();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Vector3 PointerWorld() const;
    void OpenCardDetails();
    void PurchaseStep();
};
