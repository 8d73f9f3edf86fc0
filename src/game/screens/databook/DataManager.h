#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "engine/render/Picture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/state/Constants.h"
#include "game/common/widgets/ButtonAnimation.h"
#include "game/screens/databook/DataBox.h"

// The data book: a scrolling list of cards over a stage on which the chosen figure walks in,
// shows its name and description and plays its actions on request. The map scene shows it in
// its data mode.
class DataManager : public engine::Component {
public:
    using CID = Constants::CharacterID;
    using AP = Constants::AnimationPattern;

    static constexpr float SpawnMaxX = 4.5f;
    static constexpr float MoveTime = 0.5f;
    static inline const std::string kShareTags = "\r\n\r\n#Quibblepot #キブルポット";

    engine::Ref<CharaAnmations> cAnim;
    engine::Ref<engine::ScrollRect> sRect;
    engine::Ref<engine::GameObject> CharacterField;
    engine::Ref<engine::Text> Name, Message;
    engine::Ref<engine::Image> scrollHide;
    engine::Color hideColor = engine::Color::white();
    bool isVisHide = false;
    engine::Ref<engine::GameObject> shareButton;
    std::vector<engine::Ref<engine::GameObject>> dataLists;
    engine::Ref<engine::RectTransform> sizeCheck;
    engine::Vector2 listSize;
    engine::Ref<engine::Image> cardSizeCheck;
    engine::Vector2 cardSize;
    engine::Ref<engine::Image> hitpointPic, powerPic, defensePic, speedPic;
    engine::SpritePtr rankA, rankB, rankC, rankD;
    engine::Ref<engine::Canvas> myCanvas;
    engine::Ref<SoundMain> soundM;
    // The sorting order of the shown figures in their layer: 70, above the book's own canvas;
    // a scene whose canvases sort higher places the figures above its book canvas instead.
    int characterSortingOrder = 70;

    bool isSpawning = false;
    engine::Ref<engine::GameObject> currentCharacter;
    CID currentCharacterID = CID::Maou;
    int currentCharacterRank = 1;
    std::vector<engine::Ref<engine::GameObject>> layerChangeObjs;
    int currentAnimNo = 0;
    std::array<AP, 23> animations = {
        AP::Wait2,     AP::Wait3,     AP::Sit,          AP::Spawn,        AP::Attack,    AP::Special,
        AP::Down,      AP::Eat,       AP::Sleep,        AP::ChairWait,    AP::ChairTalk, AP::ChairAkire,
        AP::ChairKirakira, AP::Angry, AP::Smile,        AP::Cry,          AP::Aseri,     AP::Victory,
        AP::Escape,    AP::Wait1,     AP::Walk,         AP::Walk2,        AP::Walk3};
    engine::Ref<DataBox> selectDataBox;
    engine::Ref<ButtonAnimation> hitCard;
    engine::Ref<engine::Image> noLookMark;
    engine::Ref<engine::RectTransform> screenShotRect, screenShotRectBig;

    // Sees each share's picture and text before they are dropped (tools and tests); unset in
    // the game, where nothing is done with them.
    std::function<void(const engine::Picture&, const std::string&)> shareObserver;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Shows or hides the book's page (the map's mode switch).
    void SetActive(bool isActive);
    // The book is shown: the list at its top, the demon lord walking in.
    void OpenPop();
    // Shows the map's data-book mark exactly while any card carries a new mark.
    void LookMarkCheck();

    void OnDataTap(engine::GameObject* tapObj);
    void OnActionChange();
    void OnShare();
    void ScrollUpdate();

    void SpawnCharacter(CID cid, int rank);
    bool AnimationChange(engine::GameObject* go, CID cid, AP ap);
    bool CheckCollision(const engine::GameObject* checkObj, engine::Vector3 cursor, engine::Vector3 size) const;
    void OnCardTap(engine::GameObject* tapObj);
    void CardSelectReset();

    // The capture area a figure's share reads: the large one for the big figures.
    engine::RectTransform* ShareRect(CID cid) const;

private:
    engine::Routine ShareRoutine();
    // The pointer's point in world space.
    static engine::Vector3 PointerWorld();
};
