/*
 * Builds the challenge mode's objects in code and wires them to the components that run them.
 * Build adds the manager to the host, places the timer and experience bar on the given UI canvas,
 * and makes the level-up popup on a canvas of its own; BuildResult makes the result popup
 * separately under another canvas. The functions only create objects, fill in references and
 * connect drag and click handlers; the game logic stays in the components. Handlers hold
 * engine::Ref values and test them before use, because a button or trigger may fire after its
 * target is gone.
 */
#include "game/scenes/ChallengeBattleParts.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteLibrary.h"
#include "game/battle/challenge/ChaLvupBar.h"
#include "game/battle/challenge/ChallengeBattleManager.h"
#include "game/battle/challenge/ChallengeLvup.h"
#include "game/battle/director/BattleModeChanger.h"
#include "game/battle/popups/PopChallengeEnd.h"
#include "game/common/sound/SoundMain.h"
#include "game/scenes/BattleSceneParts.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace challenge_battle {
namespace {

using namespace battle_scene;

// Above the board's menu (250) and the tutorial (310), below the result popups (400).
constexpr int kOrderLvupCanvas = 320;
// Shared dark text colour for the cards, the reroll count and the result board.
const Color kInk(0.25f, 0.15f, 0.1f, 1);

engine::SpritePtr Art(const std::string& name) { return engine::SpriteLibrary::Get("challengebattle", name); }

// For pictures that are only looked at: with raycastTarget off, touches pass through to the body,
// button or backdrop behind them.
engine::Image* ArtImage(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& art) {
    engine::Image* img = UiImage(name, parent, pos, size, Art(art));
    img->raycastTarget = false;
    return img;
}

// A card: the root carries the fling logic, its body slides (and takes the drag events).
ChaLvupBar* MakeCard(Transform* parent, const std::string& name, float y, ChallengeLvup* popup,
                     void (ChallengeLvup::*select)()) {
    GameObject* root = Child(name, parent, {0, y, 0});
    engine::RectTransform::Ensure(root)->sizeDelta = {600, 180};
    auto* bar = root->AddComponent<ChaLvupBar>();
    // Built with UiImage, not ArtImage, so that it stays a raycast target; otherwise neither the
    // drag trigger nor the button below would receive anything.
    engine::Image* body = UiImage("Body", root->transform(), {0, 0}, {600, 180}, Art("cardBody"));
    bar->moveObj = body->gameObject();
    bar->barBase = body;
    // Icon and texts are children of the body, not of the root, so they slide along with it. None
    // of them catches touches, which leaves the whole card to the body.
    bar->skillIcon = ArtImage("Icon", body->transform(), {-220, 0}, {110, 110}, "iconPotHP");
    bar->skillName = UiText("Name", body->transform(), {65, 45}, {430, 50}, "", 32, kInk, engine::TextAnchor::MiddleLeft);
    bar->skillDescription =
        UiText("Description", body->transform(), {65, -28}, {440, 90}, "", 22, Color(0.35f, 0.25f, 0.2f, 1), engine::TextAnchor::MiddleLeft);
    // The listener keeps this reference instead of the raw pointer, so a drag that comes after the
    // bar is destroyed is ignored.
    engine::Ref<ChaLvupBar> ref = bar;
    auto* trigger = body->gameObject()->AddComponent<engine::EventTrigger>();
    trigger->AddListener(engine::EventTriggerType::Drag, [ref](engine::PointerEventData&) {
        if (ref) ref->OnMouseMove();
    });
    // A card gets a click handler only when both the popup and the method are given; without them
    // it can still be dragged.
    if (popup && select) {
        engine::Ref<ChallengeLvup> pop = popup;
        body->gameObject()->AddComponent<engine::Button>()->onClick.Add([pop, select] {
            if (pop) (pop.get()->*select)();
        });
    }
    return bar;
}

// Puts the popup on its own camera canvas so that it can be sorted apart from the board. Every
// field set here is a reference or sprite that ChallengeLvup holds from then on.
ChallengeLvup* MakeLvupPopup(engine::Camera* camera, SoundMain* sound) {
    engine::Canvas* canvas = CameraCanvas("ChallengeLvupCanvas", camera, kOrderLvupCanvas);
    GameObject* root = Child("ChallengeLvup", canvas->transform());
    engine::RectTransform::Ensure(root)->sizeDelta = {750, 1334};
    auto* pop = root->AddComponent<ChallengeLvup>();
    pop->soundMain = sound;
    engine::Image* back = UiImage("BackGround", root->transform(), {0, 0}, {760, 1340}, Art("lvupBack"), Color(0, 0, 0, 0.5f));
    pop->backGround = back;  // a raycast target: touches stay on the popup
    pop->lvupPic = ArtImage("LvupTitle", root->transform(), {0, 440}, {520, 130}, "lvupTitle");
    pop->lvupDescriptionPic = ArtImage("LvupDescription", root->transform(), {0, 335}, {600, 60}, "lvupDescription");
    // selects and ys run in step with the loop below, so a larger SKILL_LENGTH needs an entry more
    // in both. The cards are 205 apart and 180 high, which leaves a gap of 25.
    void (ChallengeLvup::*selects[])() = {&ChallengeLvup::SelectSkill1, &ChallengeLvup::SelectSkill2, &ChallengeLvup::SelectSkill3};
    const float ys[] = {170, -35, -240};
    // Cards are stored from index 1: i = 0 makes "Card1" at y 170 with SelectSkill1 and puts it in
    // checkSkills[1]. Slot 0 is not filled here.
    for (int i = 0; i < ChallengeLvup::SKILL_LENGTH; ++i)
        pop->checkSkills[static_cast<size_t>(i + 1)] =
            MakeCard(root->transform(), "Card" + std::to_string(i + 1), ys[i], pop, selects[i]);

    GameObject* reroll = Child("Reroll", root->transform(), {0, -445, 0});
    engine::RectTransform::Ensure(reroll)->sizeDelta = {560, 110};
    // The same sliding component as on the cards, but only moveObj is set and no button is added,
    // so dragging is the one input wired here.
    auto* rerollBar = reroll->AddComponent<ChaLvupBar>();
    // A clear touch area slides; the face on it grows in by itself.
    engine::Image* touch = UiImage("Body", reroll->transform(), {0, 0}, {560, 110}, nullptr, Color(1, 1, 1, 0));
    rerollBar->moveObj = touch->gameObject();
    engine::Ref<ChaLvupBar> rerollRef = rerollBar;
    touch->gameObject()->AddComponent<engine::EventTrigger>()->AddListener(engine::EventTriggerType::Drag,
                                                                          [rerollRef](engine::PointerEventData&) {
                                                                              if (rerollRef) rerollRef->OnMouseMove();
                                                                          });
    // The face and the count are children of the touch area, so they move with it. Both leave
    // touches to that area.
    pop->setVideoOKPic = ArtImage("Face", touch->transform(), {0, 0}, {560, 110}, "rerollOK");
    engine::Image* countBack = UiImage("CountBack", touch->transform(), {235, 0}, {64, 64},
                                       Pic("reroll_count", {64, 64}, Color::white(), engine::PlaceholderShape::Ellipse, " "));
    countBack->raycastTarget = false;
    // Only the starting text; the popup keeps the reference so that the number can be changed
    // later.
    pop->rerollCountText = UiText("Count", countBack->transform(), {0, 0}, {64, 64}, "2", 34, kInk);
    pop->rerollBar = rerollBar;

    // Hands over the sprites that can be swapped in later, so the popup needs no lookup by name.
    // The face above already starts with the rerollOK picture.
    pop->rerollOK = Art("rerollOK");
    pop->rerollRevival = Art("rerollRevival");
    pop->rerollRevivalNG = Art("rerollRevivalNG");
    pop->iconPotHP = Art("iconPotHP");
    pop->iconMonsterHP = Art("iconMonsterHP");
    pop->iconMonsterAtk = Art("iconMonsterAtk");
    pop->iconGameSpeedup = Art("iconGameSpeedup");
    pop->iconFoodRespawn = Art("iconFoodRespawn");
    pop->iconSlimeup = Art("iconSlimeup");
    pop->iconSkeltonup = Art("iconSkeltonup");
    pop->iconKinokoup = Art("iconKinokoup");
    pop->iconGolemup = Art("iconGolemup");
    pop->iconWitchup = Art("iconWitchup");
    pop->iconDragonup = Art("iconDragonup");
    pop->iconSkillFighter = Art("iconSkillFighter");
    pop->iconSkillHealer = Art("iconSkillHealer");
    pop->iconSkillWizard = Art("iconSkillWizard");
    pop->iconSkillBrave = Art("iconSkillBrave");
    pop->iconSkillManager = Art("iconSkillManager");
    pop->iconSkillQueen = Art("iconSkillQueen");
    return pop;
}

}  // namespace

// Needs a host and a UI canvas; changer may be null, and then the HUD objects are simply not
// registered. The returned manager lives on the host.
ChallengeBattleManager* Build(GameObject* host, Transform* uiCanvas, engine::Camera* camera, SoundMain* sound,
                              BattleModeChanger* changer) {
    auto* manager = host->AddComponent<ChallengeBattleManager>();

    engine::Image* clock = ArtImage("ChallengeTimer", uiCanvas, {0, 545}, {200, 64}, "clock");
    manager->timerBG = clock;
    manager->timerText = UiText("Time", clock->transform(), {0, 0}, {200, 64}, "5:00", 40, Color(1, 0.95f, 0.8f, 1));

    // Frame, fill and label are placed relative to this object. The fill is 8 smaller than the
    // frame both ways, which leaves an edge of 4 on each side.
    GameObject* bar = Child("ChallengeExpBar", uiCanvas, {-20, 478, 0});
    engine::RectTransform::Ensure(bar)->sizeDelta = {290, 30};
    ArtImage("Frame", bar->transform(), {0, 0}, {290, 30}, "expFrame");
    engine::Image* fill = ArtImage("Fill", bar->transform(), {0, 0}, {282, 22}, "expFill");
    // A filled image shows only a share of its width: fillAmount 0.5 would show 141 of the 282
    // units. It starts at 0, an empty bar.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0;
    ArtImage("Label", bar->transform(), {-180, 0}, {64, 30}, "expLabel");
    manager->expBar = bar;
    manager->expPic = fill;
    engine::Text* gain = UiText("ChallengeGotExp", uiCanvas, {-20, 440}, {220, 40}, "", 30, Color(0.75f, 1, 0.45f, 1));
    // Lets a long gain text run past its 220 units instead of wrapping.
    gain->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    manager->gotExpText = gain;

    // Only the top objects are listed, since the time text, frame, fill and label hang under them.
    // The level-up popup is not part of this list.
    if (changer)
        for (GameObject* go : {clock->gameObject(), bar, gain->gameObject()}) changer->challengeBattleUIs.emplace_back(go);

    manager->challengeLvup = MakeLvupPopup(camera, sound);
    return manager;
}

// Builds the result popup under the given canvas and returns its component. Everything visible
// hangs under one board object, which is also the screenshot area, so the board can be moved as a
// whole.
PopChallengeEnd* BuildResult(Transform* resultCanvas, SoundMain* sound) {
    GameObject* root = Child("PopChallengeEnd", resultCanvas);
    engine::RectTransform::Ensure(root)->sizeDelta = {750, 1334};
    auto* pop = root->AddComponent<PopChallengeEnd>();
    pop->soundM = sound;

    GameObject* board = Child("ResultBoard", root->transform(), {0, -185, 0});
    pop->screenShotRect = engine::RectTransform::Ensure(board);
    pop->screenShotRect->sizeDelta = {660, 820};
    // Created before the board picture so that it lies behind it, and 20 larger both ways, so it
    // shows as a border of 10 on each side.
    engine::Image* white = ArtImage("WhiteBack", board->transform(), {0, 0}, {680, 840}, "whiteBack");
    pop->pshotoWhiteBack = white->gameObject();
    ArtImage("Board", board->transform(), {0, 0}, {660, 820}, "resultBoard");
    UiText("Title", board->transform(), {0, 362}, {600, 60}, "チャレンジ結果", 40, Color(0.45f, 0.15f, 0.1f, 1));
    UiText("TimeLabel", board->transform(), {0, 306}, {600, 40}, "生きのこった時間", 26, kInk);
    pop->timePic = ArtImage("TimePic", board->transform(), {0, 254}, {300, 76}, "resultTime");
    pop->time = UiText("Time", pop->timePic->transform(), {0, 0}, {300, 76}, "00:00", 48, Color(1, 0.95f, 0.8f, 1));
    UiText("MoneyLabel", board->transform(), {0, 192}, {600, 40}, "獲得したチャレンジコイン", 26, kInk);
    GameObject* mpGo = Child("GotMoney", board->transform(), {20, 138, 0});
    engine::RectTransform::Ensure(mpGo)->sizeDelta = {300, 60};
    // The coin amount has its own manager component. The manager and the popup share the same text
    // object, so a change made through either one shows in the same place.
    auto* mp = mpGo->AddComponent<MagicPowerManager>();
    mp->magicPowerText = UiText("Value", mpGo->transform(), {0, 0}, {300, 60}, "0", 44, Color(0.8f, 0.45f, 0.05f, 1));
    pop->mpManagerGotMP = mp;
    pop->mpText = mp->magicPowerText;
    pop->plusObj = UiText("Plus", board->transform(), {-10, 138}, {60, 60}, "+", 44, Color(0.8f, 0.45f, 0.05f, 1))->gameObject();

    // The position in this table is the index into setLvs, so the order must follow the order in
    // which the popup numbers its levels. A raised LV_COUNT without a new name would leave a null
    // pointer at the end.
    static const char* const kIcons[PopChallengeEnd::LV_COUNT] = {
        "iconPotHP",    "iconMonsterHP",  "iconMonsterAtk",   "iconGameSpeedup", "iconFoodRespawn", "iconSlimeup",
        "iconSkeltonup", "iconKinokoup",  "iconGolemup",      "iconWitchup",     "iconDragonup",    "iconSkillFighter",
        "iconSkillHealer", "iconSkillWizard", "iconSkillBrave", "iconSkillManager", "iconSkillQueen"};
    // Fills three columns row by row. For i = 7, 7 % 3 = 1 gives x = 0, and the whole-number
    // division 7 / 3 = 2 gives y = 62 - 128 = -66. Cells of 196 by 58 on steps of 210 and 64 leave
    // gaps of 14 and 6.
    for (size_t i = 0; i < PopChallengeEnd::LV_COUNT; ++i) {
        const float x = -210.0f + 210.0f * static_cast<float>(i % 3);
        const float y = 62.0f - 64.0f * static_cast<float>(i / 3);
        engine::Image* cell = ArtImage("Lv" + std::to_string(i), board->transform(), {x, y}, {196, 58}, "resultLvCell");
        ArtImage("Icon", cell->transform(), {-66, 0}, {50, 50}, kIcons[i]);
        UiText("Lv", cell->transform(), {-8, 0}, {50, 40}, "Lv", 24, kInk);
        pop->setLvs[i] = UiText("Value", cell->transform(), {52, 0}, {70, 50}, "0", 34, kInk);
    }

    // The buttons have a parent of their own, kept in buttonCanvas, so the popup can handle them
    // as a group apart from the rest of the board.
    GameObject* buttons = Child("ButtonCanvas", board->transform(), {0, -352, 0});
    engine::RectTransform::Ensure(buttons)->sizeDelta = {660, 100};
    pop->buttonCanvas = buttons;
    engine::Ref<PopChallengeEnd> ref = pop;
    struct ButtonDef {
        const char* name;
        const char* art;
        float x;
        void (PopChallengeEnd::*handler)();
    };
    // One row per button: object name, picture, x position and the popup method to call. A new
    // button needs only a new row, but the 215 spacing leaves just 25 between buttons that are 190
    // wide.
    const ButtonDef defs[] = {{"RetryButton", "retryButton", -215, &PopChallengeEnd::toRetry},
                       {"ToChallengeButton", "toChallengeButton", 0, &PopChallengeEnd::OnToMap},
                       {"ShareButton", "shareButton", 215, &PopChallengeEnd::OnShare}};
    for (const ButtonDef& s : defs) {
        engine::Image* img = UiImage(s.name, buttons->transform(), {s.x, 0}, {190, 90}, Art(s.art));
        // Copied out of the table because the click handler outlives both the loop and defs; a
        // reference to the row would dangle once this function returns.
        auto handler = s.handler;
        img->gameObject()->AddComponent<engine::Button>()->onClick.Add([ref, handler] {
            if (ref) (ref.get()->*handler)();
        });
    }
    pop->resultBoard = board;
    return pop;
}

}  // namespace challenge_battle
