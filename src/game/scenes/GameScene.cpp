/*
 * Assembles the battle half of the scene "Game" in code and registers its builder under that name.
 * BuildGame reads positions from BattleLayout, creates the camera, the scrolling rig, the canvases
 * and the tutorial, then wires them into one BattleManager on the rig. The pieces the merge board
 * shares travel to BuildGameBoard in a GameBoardLinks. The rig and the skill buttons stay inactive
 * while references are filled in and are switched on at the very end, so a new piece has to be
 * created and linked before that point.
 */
#include "game/scenes/GameScene.h"

#include <string>

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/world/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/battle/PopTutorial.h"
#include "game/battle/board/PotAnim.h"
#include "game/battle/board/PotHPManager.h"
#include "game/battle/challenge/ChallengeBattleManager.h"
#include "game/battle/commentary/Jikkyou.h"
#include "game/battle/commentary/JikkyouManager.h"
#include "game/battle/director/BattleLayout.h"
#include "game/battle/director/BattleLog.h"
#include "game/battle/director/BattleManager.h"
#include "game/battle/director/BattleMinimap.h"
#include "game/battle/director/BattleModeChanger.h"
#include "game/battle/director/BattleStartup.h"
#include "game/battle/effects/BattleTemplates.h"
#include "game/battle/effects/MaouAnim.h"
#include "game/battle/skills/SkillButton.h"
#include "game/common/figures/BackgroundManager.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/common/figures/CharacterIcon.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/state/Main.h"
#include "game/scenes/BattleSceneParts.h"
#include "game/scenes/ChallengeBattleParts.h"
#include "game/scenes/GameBoard.h"
#include "game/scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using ST = Constants::SkillType;

namespace {

using namespace battle_scene;

// Sorting orders: the field's figures use 1-20 (lanes, effects, the skill figure at 12), the
// skill black-out 11, the clear dimming 50 (the boss is raised to 100), then the canvases.
constexpr int kOrderSkillBlackout = 11;
constexpr int kOrderClearDim = 50;
constexpr int kOrderBattleCanvas = 60;
// Lies above the battle canvas and a boss raised to 100, but below the UI canvas at 200, so the
// warning never covers buttons.
constexpr int kOrderBossAlert = 150;
constexpr int kOrderUiCanvas = 200;
constexpr int kOrderInfoCanvas = 210;
// Falls between the info canvas (210) and the tutorial canvas (310): the dimming covers buttons,
// bubbles and minimap while the tutorial pages stay bright.
constexpr int kOrderTutorialDim = 300;
constexpr int kOrderTutorialCanvas = 310;

// Builds one round skill button and returns it inactive, with its pictures set but no click
// handler. BuildGame binds the handler later because the BattleManager does not exist yet at this
// point. The picture passed as hidden is shared by the buttons rather than made here.
SkillButton* MakeSkillButton(const std::string& name, Transform* canvas, float x, ST skill, JikkyouManager* jikkyou,
                             const engine::SpritePtr& hidden) {
    GameObject* go = GameObject::Create(name, canvas);
    engine::RectTransform::Ensure(go)->sizeDelta = {140, 140};
    go->transform()->localPosition = {x, 90, 0};
    // Kept off until BuildGame has finished wiring; activating it earlier would expose a button
    // whose handler and director are still missing.
    go->SetActive(false);
    auto* b = go->AddComponent<SkillButton>();
    struct Look {
        ST type;
        const char* label;
        Color color;
    };
    // Built once, on the first call, and reused by later calls. The label doubles as the caption
    // and as the end of the picture name, so two rows with the same label would ask for the same
    // name.
    static const Look looks[] = {{ST::Fighter, "格闘", Color(0.85f, 0.45f, 0.2f, 1)},
                                 {ST::Healer, "回復", Color(0.35f, 0.75f, 0.45f, 1)},
                                 {ST::Wizard, "魔法", Color(0.45f, 0.4f, 0.9f, 1)},
                                 {ST::Brave, "勇者", Color(0.9f, 0.75f, 0.2f, 1)},
                                 {ST::Manager, "指揮", Color(0.6f, 0.35f, 0.25f, 1)},
                                 {ST::Queen, "女王", Color(0.85f, 0.35f, 0.7f, 1)}};
    // Fills the on and off pictures of all six skills whatever this button's own skill is; the
    // button's own pair is put on its images further down.
    for (const Look& l : looks) {
        auto on = Pic(std::string("skill_on_") + l.label, {140, 140}, l.color, engine::PlaceholderShape::Ellipse, l.label);
        // The off picture is the same hue at 40% brightness with full alpha: Fighter's (0.85,
        // 0.45, 0.2) becomes (0.34, 0.18, 0.08).
        auto off = Pic(std::string("skill_off_") + l.label, {140, 140}, Color(l.color.r * 0.4f, l.color.g * 0.4f, l.color.b * 0.4f, 1),
                       engine::PlaceholderShape::Ellipse, l.label);
        switch (l.type) {
        case ST::Fighter: b->skillONFighter = on; b->skillOFFFighter = off; break;
        case ST::Healer: b->skillONHealer = on; b->skillOFFHealer = off; break;
        case ST::Wizard: b->skillONWizard = on; b->skillOFFWizard = off; break;
        case ST::Brave: b->skillONBrave = on; b->skillOFFBrave = off; break;
        case ST::Manager: b->skillONManager = on; b->skillOFFManager = off; break;
        case ST::Queen: b->skillONQueen = on; b->skillOFFQueen = off; break;
        default: break;
        }
    }
    // Back and Use are Filled images of the same size at the same spot, so one can cover the other
    // in part. Both start without a sprite and get theirs from the last loop of this function.
    auto* back = UiImage("Back", go->transform(), {0, 0}, {140, 140}, nullptr);
    back->type = engine::ImageType::Filled;
    auto* use = UiImage("Use", go->transform(), {0, 0}, {140, 140}, nullptr);
    use->type = engine::ImageType::Filled;
    // Use and the charge light give up pointer hits, which leaves Back, lying under both, to take
    // the presses for the Button on the parent.
    use->raycastTarget = false;
    // At 156 against 140 units the light reaches 8 units past the button on each side, so it shows
    // as a rim.
    auto* light = UiImage("ChargeLight", go->transform(), {0, 0}, {156, 156},
                          Pic("skill_light", {156, 156}, Color(1, 1, 0.6f, 0.55f), engine::PlaceholderShape::Ellipse));
    light->raycastTarget = false;
    GameObject* maxObj = Child("SkillMax", go->transform(), {0, 0, 0});
    GameObject* standby = engine::FigureLibrary::Instantiate("skill_standby", maxObj->transform());
    b->setSkill = skill;
    b->useImage = use;
    b->backImage = back;
    b->hiddenImage = hidden;
    b->skillMaxObj = maxObj;
    b->jikkyouM = jikkyou;
    b->skillChargeLight = light;
    // The standby figure may be missing; the two animation fields are then left unset. When it
    // exists, both refer to the same player, so a change made through one is seen through the
    // other.
    if (standby) {
        auto* player = engine::SpriteAnimationPlayer::Find(standby);
        b->skillMaxAnim = player;
        b->animRender = player;
    }
    // A joined hero's button shows its own skill; a locked one is covered at start.
    for (const Look& l : looks)
        if (l.type == skill) {
            // Uses the same names and colours as the first loop, so these must be changed
            // together. A skill with no row in the table would leave both images without a sprite.
            use->sprite = Pic(std::string("skill_on_") + l.label, {140, 140}, l.color, engine::PlaceholderShape::Ellipse, l.label);
            back->sprite = Pic(std::string("skill_off_") + l.label, {140, 140},
                               Color(l.color.r * 0.4f, l.color.g * 0.4f, l.color.b * 0.4f, 1), engine::PlaceholderShape::Ellipse,
                               l.label);
        }
    // Added last and without a listener; bind in BuildGame looks this component up by type on the
    // same object.
    go->AddComponent<engine::Button>();
    return b;
}

// Builds a commentary bubble with a character icon beside it. playerSide changes just the flag and
// the tint (warm for the player, cool for the enemy); the layout is the same for both sides.
Jikkyou* MakeBubble(const std::string& name, Transform* canvas, Vector2 pos, bool playerSide) {
    GameObject* go = GameObject::Create(name, canvas);
    engine::RectTransform::Ensure(go)->sizeDelta = {10, 10};
    go->transform()->localPosition = {pos.x, pos.y, 0};
    auto* j = go->AddComponent<Jikkyou>();
    j->setPlayerFlg = playerSide;
    // The picture itself is white so that the tint passed last decides the colour, which lets both
    // sides use one picture. The bubble sits 110 units left of the icon, which stays at the root's
    // origin.
    auto* bubble = UiImage("Fukidashi", go->transform(), {-110, 0}, {130, 76},
                           Pic("fukidashi", {130, 76}, Color::white(), engine::PlaceholderShape::RoundRect),
                           playerSide ? Color(1, 0.95f, 0.85f, 1) : Color(0.9f, 0.95f, 1, 1));
    bubble->raycastTarget = false;
    auto* text = UiText("Text", bubble->transform(), {0, 0}, {130, 76}, "", 22, Color(0.15f, 0.1f, 0.1f, 1));
    // Stretched to its parent so that the text area follows the bubble's rect, which the Jikkyou
    // also receives as imageRect.
    engine::RectTransform::Ensure(text->gameObject())->Stretch();
    GameObject* iconGo = Child("Icon", go->transform(), {0, 0, 0});
    // World sprites under the canvas are scaled by it (0.01): 60 shows the icon at 0.6 of its size.
    iconGo->transform()->localScale = {60, 60, 1};
    auto* sr = iconGo->AddComponent<engine::SpriteRenderer>();
    // The icon is a world sprite, not a canvas image, so it needs its own order: 211 puts it just
    // over the info canvas and still under the tutorial dimming.
    sr->sortingOrder = kOrderInfoCanvas + 1;
    auto* icon = iconGo->AddComponent<CharacterIcon>();
    icon->sRenderer = sr;
    j->icon = icon;
    j->fukidashiImage = bubble;
    j->setMessage = text;
    j->imageRect = engine::RectTransform::Ensure(bubble->gameObject());
    return j;
}

// Builds the four tutorial pages under one root and stores them in Battle1 to Battle4. The root is
// off during the work, so PopTutorial does not become active with empty slots.
PopTutorial* MakeTutorial(engine::Camera* camera, SoundMain* sound) {
    engine::Canvas* canvas = CameraCanvas("TutorialCanvas", camera, kOrderTutorialCanvas);
    GameObject* root = Child("PopTutorial", canvas->transform());
    root->SetActive(false);
    auto* pop = root->AddComponent<PopTutorial>();
    auto* dim = WorldSprite("BlackBG", root->transform(), {0, 0, 0},
                            Pic("tutorial_dim", {800, 1400}, Color::white(), engine::PlaceholderShape::Rect),
                            kOrderTutorialDim);
    dim->color = Color(0, 0, 0, 0.6f);
    // The canvas scales its children by 0.01, so 100 cancels that and the dimming sprite keeps its
    // normal world size.
    dim->transform()->localScale = {100, 100, 1};
    pop->BlackBG = dim;
    pop->soundM = sound;
    // The member pointer lets one loop build pages that each close through a different PopTutorial
    // method.
    struct Page {
        const char* title;
        const char* body;
        void (PopTutorial::*end)();
    };
    // Row order matters: row i goes into slot i below. The merging page, for example, is index 2,
    // so it lands in Battle3 and closes through OnBeginMonsterMargeTutorialEnd.
    static const Page pages[] = {
        {"勇者がやってきた！", "勇者たちが魔王様の鍋を狙って\n右からやってくるぞ。\n鍋の体力が0になると負けだ！",
         &PopTutorial::OnBattle1TutorialEnd},
        {"モンスターを呼ぼう", "下の盤面で同じ食材を重ねると\nモンスターになる。\n盤面の外へ離すと戦場へ出撃だ！",
         &PopTutorial::OnBattle2TutorialEnd},
        {"もっと合体！", "同じモンスター同士を重ねると\nさらに強いモンスターに\n合体できるぞ！",
         &PopTutorial::OnBeginMonsterMargeTutorialEnd},
        {"スキルを使おう", "仲間になった勇者のスキルが\n使えるぞ。ボタンが光ったら\nタップしよう！",
         &PopTutorial::OnBeginSkillTutorialEnd},
    };
    // Another page needs a row in the table, a slot here and a higher loop bound; the three are
    // not tied together by the compiler.
    engine::Ref<engine::GameObject>* slots[] = {&pop->Battle1, &pop->Battle2, &pop->Battle3, &pop->Battle4};
    for (int i = 0; i < 4; ++i) {
        GameObject* page = GameObject::Create("Page" + std::to_string(i + 1), root->transform());
        engine::RectTransform::Ensure(page)->sizeDelta = {620, 460};
        page->transform()->localPosition = {0, -330, 0};
        UiImage("Panel", page->transform(), {0, 0}, {620, 460},
                Pic("tutorial_panel", {620, 460}, Color::white(), engine::PlaceholderShape::RoundRect),
                Color(1, 0.97f, 0.9f, 1));
        UiText("Title", page->transform(), {0, 170}, {580, 60}, pages[i].title, 36, Color(0.45f, 0.15f, 0.1f, 1));
        UiText("Body", page->transform(), {0, 30}, {580, 200}, pages[i].body, 28, Color(0.2f, 0.15f, 0.1f, 1));
        auto* ok = UiImage("OK", page->transform(), {0, -160}, {200, 80},
                           Pic("tutorial_ok", {200, 80}, Color::white(), engine::PlaceholderShape::RoundRect),
                           Color(0.95f, 0.6f, 0.2f, 1));
        UiText("Label", ok->transform(), {0, 0}, {200, 80}, "OK", 34, Color::white());
        auto* button = ok->gameObject()->AddComponent<engine::Button>();
        // The handler runs long after this loop, so it captures copies of the reference and the
        // method pointer, not i or the page. Testing the reference on each click makes a click
        // without a PopTutorial do nothing.
        engine::Ref<PopTutorial> ref = pop;
        auto end = pages[i].end;
        button->onClick.Add([ref, end] {
            if (ref) (ref.get()->*end)();
        });
        *slots[i] = page;
    }
    root->SetActive(true);
    return pop;
}

// Builds the scene from back to front in dependency order: camera and sound first, then the rig
// and its field, then the canvases, then the BattleManager that refers to them, and last the
// board. Moving a block up usually means using a pointer that has not been made yet.
void BuildGame() {
    const BattleLayout layout = BattleLayout::Load();

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->localPosition = layout.cameraPos;
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->orthographicSize = layout.cameraSize;
    camera->backgroundColor = Color(0.12f, 0.1f, 0.14f, 1);

    SoundMain* sound = SceneParts::Sound(Constants::SCENE::Game);
    SceneParts::Fade(sound);

    // The field rig: everything that scrolls with the battlefield.
    GameObject* rig = GameObject::Create("BattleManager");
    // Switched off before components are added, and on again at the end, so that the BattleManager
    // and the field pieces come alive with their references complete.
    rig->SetActive(false);
    rig->transform()->localPosition = {layout.rigStartX, 0, 0};
    Transform* r = rig->transform();
    // Needed early: the Maou figure's key is read from this component further down, during the
    // build itself.
    auto* looks = rig->AddComponent<CharaAnmations>();
    rig->AddComponent<BattleLog>();

    GameObject* field = Child("BattleField", r);
    {
        auto* bg = field->AddComponent<engine::SpriteRenderer>();
        auto* bgm = field->AddComponent<BackgroundManager>();
        bgm->baseRenseder = bg;
        // The area is read once, while the scene is being built. The renderer is assigned first so
        // that the manager has a target when the background is chosen.
        bgm->ChangeBackGround(Main::currentArea);
        const float width = layout.groundRight - layout.groundLeft;
        // Centres the backdrop between the ground's ends and widens it to match. With ends at -5
        // and 25 the width is 30, the centre 10 and the x scale 2.
        field->transform()->localPosition = {(layout.groundLeft + layout.groundRight) * 0.5f, 3.6f, 0};
        field->transform()->localScale = {width / 15.0f, 1, 1};
        // The strip is made 0.5 taller and its centre lowered by 0.25. The two cancel at the top,
        // so the upper edge stays exactly at groundTop while the lower edge reaches 0.5 below
        // groundBottom. Change both numbers together or the top edge moves.
        auto* ground = WorldSprite("Ground", r, {(layout.groundLeft + layout.groundRight) * 0.5f,
                                                  (layout.groundTop + layout.groundBottom) * 0.5f - 0.25f, 0},
                                   Pic("battle_ground", {100, 100}, Color(0.42f, 0.32f, 0.22f, 1), engine::PlaceholderShape::Rect),
                                   0);
        ground->transform()->localScale = {width, layout.groundTop - layout.groundBottom + 0.5f, 1};
    }
    GameObject* charactersPlayer = Child("CharactaesPlayer", r, layout.charactersPlayerPos);
    GameObject* charactersEnemy = Child("CharactaesEnemy", r, layout.charactersEnemyPos);
    GameObject* effects = Child("Effects", r, layout.effectsPos);
    // Starts at the player characters' position but is a separate object; the BattleManager gets
    // it as the parent field for the MP drops.
    GameObject* drops = Child("DropField", r, layout.charactersPlayerPos);
    GameObject* playerGoal = Child("PlayerGoal", r, {layout.playerGoalX, layout.goalY, 0});
    GameObject* enemyGoal = Child("EnemyGoal", r, {layout.enemyGoalX, layout.goalY, 0});
    GameObject* maouPos = Child("MaouPos", r, layout.maouPos);
    MaouAnim* ma = nullptr;
    {
        GameObject* maou = engine::FigureLibrary::Instantiate(looks->Maou, maouPos->transform());
        // Figures are drawn in pixels and the field in world units, so 0.01 turns 100 pixels into
        // 1 unit. The figure may be null, in which case MaouAnim is still added, with no figure to
        // play.
        if (maou) maou->transform()->localScale = {0.01f, 0.01f, 1};
        ma = maouPos->AddComponent<MaouAnim>();
        ma->anim = maou;
    }
    GameObject* potPos = Child("PotPos", r, layout.potPos);
    // The pot figure stands under a holder at figure scale, so its shakes are in figure pixels.
    GameObject* potHolder = Child("Pot", potPos->transform());
    potHolder->transform()->localScale = {0.01f, 0.01f, 1};
    auto* potAnim = potPos->AddComponent<PotAnim>();
    // No null check is needed here because the scale sits on the holder and not on the figure.
    potAnim->anim = engine::FigureLibrary::Instantiate("maou_pot", potHolder->transform());
    GameObject* bellControl = Child("bell_Control", r, layout.bellPos);
    GameObject* bell = engine::FigureLibrary::Instantiate("bell", bellControl->transform());
    if (bell) bell->transform()->localScale = {0.01f, 0.01f, 1};

    GameObject* battleCanvasGo = Child("BattleCanvas", r, layout.battleCanvasPos);
    {
        // This canvas lives in the world under the rig, so it scrolls with the field, unlike the
        // camera canvases below. At scale 0.01 its 3200 by 1400 units cover 32 by 14 world units.
        auto* c = battleCanvasGo->AddComponent<engine::Canvas>();
        c->renderMode = engine::RenderMode::WorldSpace;
        c->sortingOrder = kOrderBattleCanvas;
        c->overrideSorting = true;
        battleCanvasGo->transform()->localScale = {0.01f, 0.01f, 1};
        engine::RectTransform::Ensure(battleCanvasGo)->sizeDelta = {3200, 1400};
    }
    // World units times 100 give canvas units, which places the gauge 1.55 world units above the
    // pot position. A pot at y = 1 gives 255. The result is local to the canvas, so moving
    // battleCanvasPos moves the gauge too.
    auto* potHp = Child("PotHP", battleCanvasGo->transform(), {layout.potPos.x * 100, (layout.potPos.y + 1.55f) * 100, 0})
                      ->AddComponent<PotHPManager>();
    potHp->hpBasePic = UiImage("Base", potHp->transform(), {0, 0}, {190, 48},
                               Pic("pot_hp_base", {190, 48}, Color(0.12f, 0.08f, 0.1f, 0.75f), engine::PlaceholderShape::RoundRect, " "));
    potHp->hpBasePic->raycastTarget = false;
    // Three icons from yellow through orange to red; the gauge starts with the first, and
    // PotHPManager holds the others for the swap.
    potHp->damage0Pot = Pic("pot_icon0", {44, 44}, Color(0.95f, 0.8f, 0.3f, 1), engine::PlaceholderShape::Ellipse, "鍋");
    potHp->damage1Pot = Pic("pot_icon1", {44, 44}, Color(0.95f, 0.55f, 0.2f, 1), engine::PlaceholderShape::Ellipse, "鍋");
    potHp->damage2Pot = Pic("pot_icon2", {44, 44}, Color(0.9f, 0.2f, 0.15f, 1), engine::PlaceholderShape::Ellipse, "鍋");
    potHp->potPic = UiImage("PotIcon", potHp->transform(), {-62, 0}, {44, 44}, potHp->damage0Pot);
    potHp->potPic->raycastTarget = false;
    potHp->hpPercent = UiText("Percent", potHp->transform(), {22, 0}, {130, 40}, "", 26, Color(1, 0.95f, 0.8f, 1));

    auto* blackBGObj = Child("SkillBlackBG", r, {4, 3.3f, 0});
    {
        auto* sr = blackBGObj->AddComponent<engine::SpriteRenderer>();
        sr->sprite = Pic("skill_dim", {100, 100}, Color::white(), engine::PlaceholderShape::Rect);
        sr->color = Color(0, 0, 0, 0.7f);
        // Order 11 darkens the lanes below it but leaves the skill figure at 12 bright.
        sr->sortingOrder = kOrderSkillBlackout;
        blackBGObj->transform()->localScale = {60, 8, 1};
    }
    auto* bigBG = WorldSprite("ClearBlackBG", r, {4, 3.3f, 0}, Pic("clear_dim", {100, 100}, Color::white(), engine::PlaceholderShape::Rect),
                              kOrderClearDim);
    // Hidden twice, by zero alpha and by the disabled renderer, so showing it takes both enabling
    // it and raising the alpha.
    bigBG->color = Color(0, 0, 0, 0);
    bigBG->transform()->localScale = {60, 8, 1};
    bigBG->SetEnabled(false);

    // Screen-fixed pieces.
    auto* alert = WorldSprite("BossAlert", nullptr, {0, 4.6f, 0},
                              Pic("boss_alert", {700, 120}, Color(0.85f, 0.1f, 0.1f, 1), engine::PlaceholderShape::RoundRect,
                                  "WARNING"),
                              kOrderBossAlert);

    engine::Canvas* ui = CameraCanvas("BattleUICanvas", camera, kOrderUiCanvas);
    engine::Canvas* info = CameraCanvas("BattleInfoCanvas", camera, kOrderInfoCanvas);

    GameObject* jm = Child("JikkyouManager", info->transform());
    auto* jikkyou = jm->AddComponent<JikkyouManager>();
    // Both bubbles occupy the same place, so if both are visible they overlap.
    jikkyou->PlayerJikkyou = MakeBubble("PlayerJikkyou", info->transform(), {300, 445}, true);
    jikkyou->EnemyJikkyou = MakeBubble("EnemyJikkyou", info->transform(), {300, 445}, false);

    auto hidden = Pic("skill_locked", {140, 140}, Color(0.3f, 0.3f, 0.32f, 1), engine::PlaceholderShape::Ellipse, "？");
    // The buttons are 180 units apart and 140 wide, leaving gaps of 40, centred on the canvas.
    // Manager and Queen have looks in the table but get no button here.
    SkillButton* fighter = MakeSkillButton("SkillButtonFighter", ui->transform(), -270, ST::Fighter, jikkyou, hidden);
    SkillButton* healer = MakeSkillButton("SkillButtonHealer", ui->transform(), -90, ST::Healer, jikkyou, hidden);
    SkillButton* wizard = MakeSkillButton("SkillButtonWizard", ui->transform(), 90, ST::Wizard, jikkyou, hidden);
    SkillButton* brave = MakeSkillButton("SkillButtonBrave", ui->transform(), 270, ST::Brave, jikkyou, hidden);

    auto followOnPtr = Pic("follow_on", {120, 60}, Color(0.3f, 0.7f, 0.4f, 1), engine::PlaceholderShape::RoundRect, "追従ON");
    auto followOff = Pic("follow_off", {120, 60}, Color(0.35f, 0.35f, 0.38f, 1), engine::PlaceholderShape::RoundRect, "追従OFF");
    // Starts with the OFF picture; the ON and OFF sprites both go to the BattleManager, which also
    // gets this image, so the starting look has to agree with its initial follow state.
    auto* followButton = UiImage("AutoFollowButton", ui->transform(), {300, 545}, {120, 60}, followOff);
    auto* optionPic = UiImage("MenuButton", ui->transform(), {-300, 545}, {120, 60},
                              Pic("menu_button", {120, 60}, Color(0.45f, 0.3f, 0.55f, 1), engine::PlaceholderShape::RoundRect,
                                  "MENU"));

    GameObject* mapGo = GameObject::Create("BattleMinimap", info->transform());
    engine::RectTransform::Ensure(mapGo)->sizeDelta = {700, 60};
    auto* map = mapGo->AddComponent<BattleMinimap>();
    {
        const Vector2 a = layout.minimapPlayerEnd, b = layout.minimapEnemyEnd;
        // The line runs from the player's end to the enemy's end at the height of the first. Ends
        // at x = -250 and 250 give a centre of 0 and a length of 500. The player's end must lie to
        // the left, or the width turns negative.
        map->linePic = UiImage("Line", mapGo->transform(), {(a.x + b.x) * 0.5f, a.y}, {b.x - a.x, 8}, nullptr,
                               Color(0.9f, 0.85f, 0.7f, 0.8f));
        map->Line = map->linePic->gameObject();
        map->leftPointPic = UiImage("PlayerIcon", mapGo->transform(), a, {36, 36},
                                    Pic("minimap_pot", {36, 36}, Color(0.55f, 0.2f, 0.7f, 1), engine::PlaceholderShape::Ellipse));
        map->PlayerIcon = map->leftPointPic->gameObject();
        map->rightPointPic = UiImage("EnemyEnd", mapGo->transform(), b, {20, 20},
                                     Pic("minimap_end", {20, 20}, Color(0.9f, 0.85f, 0.7f, 1), engine::PlaceholderShape::Ellipse));
        // Enemy and boss icons both start on the enemy's end of the line.
        auto* enemyIcon = UiImage("EnemyIcon", mapGo->transform(), b, {22, 22},
                                  Pic("minimap_hero", {22, 22}, Color(0.9f, 0.3f, 0.25f, 1), engine::PlaceholderShape::Ellipse));
        map->EnemyIcon = enemyIcon->gameObject();
        map->BossIcon = UiImage("BossIcon", mapGo->transform(), b, {34, 30},
                                Pic("minimap_boss", {34, 30}, Color(1, 0.82f, 0.2f, 1), engine::PlaceholderShape::Star));
        map->SetParent = mapGo->transform();
        // The fields are references while enemyIcon is a plain pointer, so get() brings the list
        // to one type. With hits turned off, the map does not swallow presses meant for what lies
        // under it.
        for (engine::Image* img : {map->linePic.get(), map->leftPointPic.get(), map->rightPointPic.get(), enemyIcon,
                                   map->BossIcon.get()})
            img->raycastTarget = false;
    }

    PopTutorial* tutorial = MakeTutorial(camera, sound);

    // Added after the pieces it refers to and while the rig is still off, so the assignments below
    // are complete before it becomes active.
    auto* bm = rig->AddComponent<BattleManager>();
    bm->charaAnim = looks;
    bm->baseHPBar = BattleTemplates::HPGauge;
    bm->DeleteAnimation = {"vanish"};
    bm->DamageTextBase = BattleTemplates::DamageText;
    bm->mpAnimBase = "mp_drop";
    bm->mpAnimField = drops->transform();
    bm->cMoneyObj = BattleTemplates::Coin;
    bm->EnemyGoal = enemyGoal;
    bm->PlayerGoal = playerGoal;
    // The goals are passed twice, as objects and as transforms; replacing a goal means updating
    // both pairs.
    bm->PlayTransform = playerGoal->transform();
    bm->EnemyTransform = enemyGoal->transform();
    bm->MaouPos = maouPos->transform();
    bm->PotPos = potPos->transform();
    bm->minimap = map;
    bm->battleField = field;
    bm->soundManager = sound;
    bm->bellAnim = bell;
    bm->arrowObj = BattleTemplates::Arrow;
    bm->spearObj = BattleTemplates::Spear;
    bm->BlessObj = BattleTemplates::Breath;
    bm->SkillButtonFighter = fighter;
    bm->SkillButtonHealer = healer;
    bm->SkillButtonWizard = wizard;
    bm->SkillButtonBrave = brave;
    bm->hEffectBase = BattleTemplates::HealEffect;
    bm->hitEffect = BattleTemplates::HitEffect;
    bm->blackBGObj = blackBGObj;
    bm->blackBigBG = bigBG;
    bm->popTuto = tutorial;
    bm->bossAlert = alert;
    bm->jikkyouM = jikkyou;
    bm->baseTrap = BattleTemplates::Trap;
    bm->potHpManager = potHp;
    bm->optionPic = optionPic;
    // The same image serves as autoFollowButton and, below, as followButtonImage.
    bm->autoFollowButton = followButton;
    bm->battleUICanvas = ui->gameObject();
    bm->followButtonImage = followButton;
    bm->followOnSprite = followOnPtr;
    bm->followOffSprite = followOff;
    bm->kingmark = BattleTemplates::Crown;
    auto* modeChanger = GameObject::Create("BattleModeChanger")->AddComponent<BattleModeChanger>();
    // Built while the rig is inactive too, and given the mode changer, which stands outside the
    // rig as a scene object of its own.
    bm->challengeBManager = challenge_battle::Build(rig, ui->transform(), camera, sound, modeChanger);

    // Click handlers hold this reference rather than the raw pointer and test it on each press, so
    // a press without a director is ignored.
    engine::Ref<BattleManager> director = bm;
    // Connects a skill button to one BattleManager method. The method pointer is captured by
    // value, so a single helper serves the four skills; a button without a Button component is
    // skipped.
    auto bind = [director](SkillButton* b, void (BattleManager::*handler)()) {
        if (auto* button = b->GetComponent<engine::Button>())
            button->onClick.Add([director, handler] {
                if (director) (director.get()->*handler)();
            });
    };
    bind(fighter, &BattleManager::OnSkillUseFighter);
    bind(healer, &BattleManager::OnSkillUseHealer);
    bind(wizard, &BattleManager::OnSkillUseWizard);
    bind(brave, &BattleManager::OnSkillUseBrave);
    followButton->gameObject()->AddComponent<engine::Button>()->onClick.Add([director] {
        if (director) director->AutoFollowChange();
    });

    GameBoardLinks board;
    board.camera = camera;
    board.sound = sound;
    board.director = bm;
    board.maou = ma;
    board.pot = potAnim;
    board.rig = rig;
    // The board receives the BattleField object here, the same one the BattleManager has as
    // battleField.
    board.topBG = field;
    board.jikkyou = jikkyou;
    board.uiCanvas = ui->transform();
    board.menuButton = optionPic;
    // This is the line object, not the minimap's root, so hiding it through this link would leave
    // the icons, which are its siblings, as they are.
    board.minimap = map->Line.get();
    board.charactersPlayer = charactersPlayer;
    board.charactersEnemy = charactersEnemy;
    board.effects = effects;
    board.potPos = potPos->transform();
    // Runs before activation because the board links to rig pieces that should wake up with both
    // halves in place. The returned GameMain is not needed here.
    BuildGameBoard(board);

    // The rig goes first, so the director is active before the buttons that call it. The buttons
    // sit on the UI canvas outside the rig and were switched off one by one, so activating the rig
    // does not reach them.
    rig->SetActive(true);
    for (SkillButton* b : {fighter, healer, wizard, brave}) b->gameObject()->SetActive(true);
}

}  // namespace

// Only stores BuildGame as the builder; nothing is created until the scene is loaded. The HasScene
// test keeps a second call from registering the scene again, while BattleStartup::Register runs on
// every call.
void RegisterGameScene() {
    BattleStartup::Register();
    if (!engine::SceneManager::HasScene("Game")) engine::SceneManager::RegisterScene("Game", BuildGame);
}
