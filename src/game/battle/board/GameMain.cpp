/*
 * Runs the 5 by 5 merge board and the screen around it. Start builds the grids, Update handles
 * scrolling, presses and releases, and FixedUpdate moves the dragged item, merges it, counts down
 * refills and reacts to the battle state. A drag lives in shared state: foodNoX and foodNoY name
 * the picked cell, isMerging says a press is on, and margeFood or margeAnimation is what the
 * finger carries. Merging changes that pick while the drag goes on. Cells emptied by a merge or a
 * summon go through SpawnTimerSet, and TimersStep fills them again.
 */
#include "game/battle/board/GameMain.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/world/Camera.h"
#include "game/battle/commentary/JikkyouData.h"
#include "game/battle/director/BattleMinimap.h"
#include "game/common/figures/AnimationName.h"
#include "game/common/figures/BackgroundManager.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/PowerUpData.h"
#include "game/common/util/KUtil.h"

using engine::GameObject;
using engine::Vector3;
using AP = Constants::AnimationPattern;
using SCT = Constants::SkillChallengeType;

namespace {
// The carried item draws at 100 and the sprite copies for the merge effect at 101, just above it.
constexpr int kDraggedOrder = 100;
bool IsSummonable(Constants::CharacterID id) {
    const int i = static_cast<int>(id);
    return i >= 1 && i <= Constants::PLAYER_CHARACTER_MAX;
}
}  // namespace

// ----------------------------------------------------------------------------------- start

void GameMain::Start() {
    // A second call would refill the cells with new random food and reset the timers, so it is
    // turned away.
    if (started_) return;
    started_ = true;
    if (Main::isChallengeBattle()) ChaLvupData::LvInitialize();
    respawnTime = PowerUpData::GetRespawnTime();
    if (popOption) {
        popOption->Init(0.25f, 0.2f);
        popOption->gameObject()->SetActive(false);
    }
    const std::vector<engine::Ref<FoodPanel>>* lines[] = {&foodPanelLine1, &foodPanelLine2, &foodPanelLine3,
                                                          &foodPanelLine4, &foodPanelLine5};
    for (size_t y = 0; y < 5; ++y)
        for (size_t x = 0; x < 5; ++x) {
            // The serialized lists are rows, while the grids are indexed [x][y]. A row that is too
            // short gives null cells, which the loops over the grid skip.
            FoodPanel* p = x < lines[y]->size() ? (*lines[y])[x].get() : nullptr;
            foodPanels[x][y] = p;
            foodsImage[x][y] = p ? p->foodsImage.get() : nullptr;
        }
    timers.clear();
    timersNo.clear();
    timerImages.clear();
    if (!camera) camera = engine::Camera::main();
    if (swipePos && camera) minimapY = camera->WorldToScreenPoint(swipePos->transform()->position()).y;
    CharaAnmations* looks = battleManager ? battleManager->charaAnim.get() : nullptr;
    for (size_t y = 0; y < 5; ++y)
        for (size_t x = 0; x < 5; ++x) {
            FoodsImage* f = foodsImage[x][y].get();
            FoodPanel* p = foodPanels[x][y].get();
            if (f) {
                f->Initialize(looks);
                // The board starts at half brightness; StateReactions sets full colour on the
                // first battle step.
                f->SetColor(0.5f, 0.5f, 0.5f, 1);
                f->FoodSetRandom();
            }
            engine::Image* timer = p ? p->timerSpawn.get() : nullptr;
            if (timer) timer->gameObject()->SetActive(false);
            // Pushed even when null, and with y as the outer loop, so that the index is x + 5 * y.
            // SpawnTimerSet and TimersStep find a cell's image by that number.
            timerImages.push_back(timer);
        }
    const uint8_t pos = SaveDataManager::LoadToPazzlePos();
    if (pos == 0) optionMoveDisX = 0, optionMoveDisY = 0;
    else if (pos == 1) optionMoveDisX = -300, optionMoveDisY = 191;
    else if (pos == 3) optionMoveDisX = -140, optionMoveDisY = 191;
    // Must come before PazzlePosChanger, which scales from this stored value.
    if (FoodPanel* p00 = foodPanels[0][0].get()) startScalePanel = p00->transform()->localScale;
    if (pos == 1 || pos == 3) PazzlePosChanger();
    else MouseOutPosSet();
    if (margeFood) {
        if (auto* sr = margeFood->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = kDraggedOrder;
        margeFood->SetActive(false);
    }
    // The scroll object starts at its right limit and moves left towards scrollGoalX, so
    // scrollDistance is negative when the goal lies to the left of the start.
    if (scrollObj) scrollStartX = scrollObj->transform()->position().x;
    scrollGoalX = SCROLL_GOAL_BASE - (battleManager ? battleManager->AdjustGoal() : 0);
    scrollDistance = scrollGoalX - scrollStartX;
    for (GameObject* bg : {TopBG.get(), BottomBG.get()})
        if (bg)
            if (auto* m = bg->GetComponent<BackgroundManager>()) m->ChangeBackGround(Main::currentArea);
    if (spawnOKAnim) spawnOKAnim->SetActive(false);
    isDebugMarge = Main::isAutoBattle;
    isDebugSpawn = Main::isAutoBattle;
    // Counted in battle fixed steps by gameTime: an fps of 60 gives one random remark every 1200
    // steps.
    TIME_RANDOM_EVENT = Main::fps * 20;
    // Kept because the game over fade sets the alpha to zero and needs to know where to end.
    if (blackBG) blackBGAlpha = blackBG->color.a;
}

// --------------------------------------------------------------------------------- layout

void GameMain::PazzlePosChanger() {
    const uint8_t pos = SaveDataManager::LoadToPazzlePos();
    if (pos == 0) optionMoveDisX = 0, optionMoveDisY = 0;
    else if (pos == 1) optionMoveDisX = -300, optionMoveDisY = 191;
    else if (pos == 3) optionMoveDisX = -140, optionMoveDisY = 191;
    Vector3 scale = startScalePanel;
    // Computed from the starting scale and not the present one, so calling this again doesn't
    // shrink the panels a second time: 1 becomes 0.9, not 0.81.
    if (pos == 1 || pos == 3) scale = {scale.x * 0.9f, scale.y * 0.9f, scale.z};
    for (size_t y = 0; y < 5; ++y)
        for (size_t x = 0; x < 5; ++x) {
            FoodPanel* p = foodPanels[x][y].get();
            if (!p) continue;
            p->transform()->localScale = scale;
            // Layout 0 goes back to the positions recorded by the panels. The others build an even
            // grid: in layout 1 with a spacing of 100, the cell at x 2, y 1 lands at -300 + 200 =
            // -100 and 191 - 100 = 91.
            if (pos == 0) p->transform()->localPosition = p->GetInitLocalPos();
            else
                p->transform()->localPosition = {optionMoveDisX + foodsOneHandDistance * static_cast<float>(x),
                                                  optionMoveDisY - foodsOneHandDistance * static_cast<float>(y), 0};
            // The home of an occupant is a world position, so it is read again after its panel has
            // moved; otherwise a dropped item would fly to the old place.
            if (FoodsImage* f = foodsImage[x][y].get()) f->StartPosReset();
        }
    // The summon edges follow the corner panels, so they are measured after the move.
    MouseOutPosSet();
}

void GameMain::MouseOutPosSet() {
    FoodPanel* tl = foodPanels[0][0].get();
    FoodPanel* br = foodPanels[4][4].get();
    // Without both corner panels the edges keep their previous values.
    if (!tl || !br) return;
    const Vector3 a = tl->transform()->position();
    const Vector3 b = br->transform()->position();
    TopOutY = a.y + 1.5f;
    BottomOutY = b.y - 0.5f;
    LeftOutX = a.x - 0.75f;
    RightOutX = b.x + 0.75f;
}

bool GameMain::isOutside(Vector3 p) const {
    // A point exactly on an edge already counts as outside.
    return p.y >= TopOutY || p.y <= BottomOutY || p.x <= LeftOutX || p.x >= RightOutX;
}

bool GameMain::isPlayStat() const {
    if (!battleManager) return false;
    const int s = static_cast<int>(battleManager->currentStat);
    return s >= 1 && s <= 4;
}

Vector3 GameMain::FingerWorld() const {
    const engine::Vector2 m = engine::Input::mousePosition();
    engine::Camera* cam = camera ? camera.get() : engine::Camera::main();
    // With no camera the raw screen position is returned as if it were a world one.
    if (!cam) return {m.x, m.y, 0};
    Vector3 w = cam->ScreenToWorldPoint({m.x, m.y, 10});
    w.z = 0;
    return w;
}

// Gives the place of the look if a monster is carried, else that of the food sprite. Merge
// distances are measured from here and not from the finger.
Vector3 GameMain::DraggedShownPos() const {
    if (isMargeMonster && margeAnimation) return margeAnimation->transform()->position();
    if (margeFood) return margeFood->transform()->position();
    return {};
}

FoodsImage* GameMain::Picked() const {
    // A negative index means nothing is picked, so the casts below are reached only with a real
    // cell.
    if (foodNoX < 0 || foodNoY < 0) return nullptr;
    return foodsImage[static_cast<size_t>(foodNoX)][static_cast<size_t>(foodNoY)].get();
}

bool GameMain::MargeCheck(CID id, int lv, bool withPotion) const {
    // Challenge battles keep their own levels and caps in ChaLvupData, so the saved ones don't
    // apply there.
    return Main::isChallengeBattle() ? ChaLvupData::MargeCheck(id, lv, withPotion)
                                     : SaveDataManager::MargeCheck(id, lv, withPotion);
}

bool GameMain::isMargeMaxCheck(CID id, int lv) const {
    return Main::isChallengeBattle() ? ChaLvupData::isMargeMaxCheck(id, lv) : SaveDataManager::isMargeMaxCheck(id, lv);
}

// ---------------------------------------------------------------------------------- frame

void GameMain::Update() {
    // Scrolling needs the camera to be free, but MergeChecker runs regardless, so a release is
    // still noticed when the camera is locked.
    if (battleManager && battleManager->isCameraMoveOK()) {
        Swipe();
        if (KUtil::isPC() && Main::isAutoBattle) DebugAids();
    }
    MergeChecker();
}

void GameMain::Swipe() {
    engine::Transform* t = scrollObj ? scrollObj->transform() : nullptr;
    if (!t) return;
    auto place = [t](float x) {
        Vector3 p = t->position();
        p.x = x;
        t->SetPosition(p);
    };
    if (isScreenSwipe) {
        const float fx = engine::Input::mousePosition().x;
        // A pixel of finger travel is 0.01 world units: 50 pixels move the field by 0.5. tapStartX
        // is updated on each call, so delta is the travel since the last one.
        const float delta = (fx - tapStartX) * 0.01f;
        tapStartX = fx;
        const float candidate = t->position().x + delta;
        if (candidate > scrollStartX) place(scrollStartX);
        else if (candidate < scrollGoalX) place(scrollGoalX);
        else {
            place(candidate);
            inertia = delta;
        }
        // More than 5 pixels in one update counts as a deliberate scroll and turns auto follow
        // off; smaller jitter leaves it on.
        if (std::fabs(delta) > 0.05f && battleManager->isAutoFollow()) battleManager->AutoFollowChange();
    } else if (inertia != 0) {
        // After the finger lifts, the last movement fades by a fifth per update: 0.5, then 0.4,
        // then 0.32. Reaching either limit stops it at once.
        float x = t->position().x + inertia;
        if (x > scrollStartX) {
            x = scrollStartX;
            inertia = 0;
        } else if (x < scrollGoalX) {
            x = scrollGoalX;
            inertia = 0;
        }
        place(x);
        inertia *= 0.8f;
    }
}

void GameMain::MergeChecker() {
    // Presses and releases are handled in the Battle state alone. A drag cut short by another
    // state is ended by StateReactions through CancelDrag or GameEndMargeReset.
    if (!battleManager || battleManager->currentStat != GS::Battle) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector2 m = engine::Input::mousePosition();
        // The height of swipePos splits the screen: a press at or above it scrolls the field, one
        // below it picks from the board.
        if (m.y >= minimapY) {
            isScreenSwipe = true;
            tapStartX = m.x;
            followTapTime = static_cast<float>(engine::Time::time);
            followTapPos = m;
            battleManager->ResetFollow();
        } else {
            MonsterTapDown();
        }
        if (spawnOKAnim) spawnOKAnim->SetActive(false);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        isScreenSwipe = false;
        isOrderLayerChange = false;
        // The release may merge once more, and that merge lights up new targets, so the highlights
        // are cleared after it and not before.
        MonsterTapUp();
        MargeOKReset();
        if (spawnOKAnim) spawnOKAnim->SetActive(false);
        const engine::Vector2 m = engine::Input::mousePosition();
        // A press counts as a tap if it is lifted within 0.3 seconds with practically no movement.
        // The tap then chooses a character to follow at that point.
        if (static_cast<float>(engine::Time::time) - followTapTime <= 0.3f && std::fabs(m.x - followTapPos.x) <= 0.1f &&
            std::fabs(m.y - followTapPos.y) <= 0.1f)
            battleManager->SetFollowCharacter(FingerWorld());
    }
}

// ---------------------------------------------------------------------------- pick and drop

GameObject* GameMain::MakeDraggedLook(FoodsImage* occ, Vector3 at) {
    // A null result means there is no look to carry; callers then show the food sprite instead.
    const std::string name = occ ? occ->LookTemplate() : "";
    if (name.empty()) return nullptr;
    GameObject* look = engine::FigureLibrary::Instantiate(name);
    if (!look) return nullptr;
    look->transform()->localScale = occ->GetMonsterScale();
    look->transform()->SetPosition(at);
    // The copy is made from its template; its player is ready a frame later, so its sorting
    // order waits for the fixed step.
    if (auto* player = engine::SpriteAnimationPlayer::FindReady(look)) player->sortingOrder = kDraggedOrder;
    else isOrderLayerChange = true;
    return look;
}

GameObject* GameMain::CopyOfSprite(GameObject* source, bool bigVariant) {
    if (!source) return nullptr;
    auto* src = source->GetComponent<engine::SpriteRenderer>();
    GameObject* copy = GameObject::Create(source->name + " (copy)");
    copy->transform()->SetPosition(source->transform()->position());
    copy->transform()->localScale = source->transform()->localScale;
    auto* sr = copy->AddComponent<engine::SpriteRenderer>();
    if (src) {
        sr->sprite = src->sprite;
        // The copy is drawn in plain white, whatever tint the source has.
        sr->color = engine::Color::white();
        sr->sortingOrder = kDraggedOrder + 1;
    }
    if (bigVariant && sr->sprite) {
        // Inside the merge effect the copies are drawn at a hundredth of the world scale: the
        // food picture is used at one pixel per unit there.
        static std::map<const engine::Sprite*, engine::SpritePtr> variants;
        // One enlarged variant is kept per source sprite and reused by later merges. It is a
        // separate Sprite object, so the pixelsPerUnit of the board's own picture is untouched.
        auto& v = variants[sr->sprite.get()];
        if (!v) {
            auto s = std::make_shared<engine::Sprite>(*sr->sprite);
            s->pixelsPerUnit = 1;
            v = s;
        }
        sr->sprite = v;
    }
    return copy;
}

void GameMain::MonsterTapDown() {
    const Vector3 p = FingerWorld();
    int bx = -1, by = -1;
    // The column must be within mouseDistance, and among those cells the smallest vertical
    // distance wins. With a mouseDistance of 0.5, cells 0.3 and 0.2 away give the second one, and
    // a tie stays with the first found.
    float best = mouseDistance;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            FoodPanel* panel = foodPanels[static_cast<size_t>(x)][static_cast<size_t>(y)].get();
            if (!panel) continue;
            const Vector3 c = panel->transform()->position();
            if (std::fabs(c.x - p.x) > mouseDistance) continue;
            const float dy = std::fabs(c.y - p.y);
            if (dy < best) {
                best = dy;
                bx = x;
                by = y;
            }
        }
    if (bx < 0) {
        isMerging = false;
        if (margeFood) margeFood->SetActive(false);
        return;
    }
    // Pressing an empty cell also sets this, but picks nothing. With no pick, Merging returns at
    // once and MonsterTapUp merely clears the flag.
    isMerging = true;
    FoodsImage* occ = foodsImage[static_cast<size_t>(bx)][static_cast<size_t>(by)].get();
    if (!occ || !occ->isActive) return;
    if (margeFood) margeFood->transform()->SetPosition(p);
    auto* dragSprite = margeFood ? margeFood->GetComponent<engine::SpriteRenderer>() : nullptr;
    isMargeMonster = false;
    if (occ->isMonster) {
        // A look left from an earlier drag is destroyed before its reference is overwritten, or it
        // would stay in the scene.
        if (margeAnimation) engine::Object::Destroy(margeAnimation.get());
        margeAnimation = MakeDraggedLook(occ, p);
        if (margeAnimation) {
            isMargeMonster = true;
            if (dragSprite) dragSprite->SetEnabled(false);
            occ->AnimationVisible(false);
        } else if (!noLookLogged_) {
            noLookLogged_ = true;
            engine::Log::Warning("GameMain: monster " + std::to_string(static_cast<int>(occ->currentFoodID)) + " level " +
                                 std::to_string(occ->margeLv) + " has no look; it is dragged as its food");
        }
    }
    // Covers foods and potions as well as a monster whose look couldn't be made.
    if (!isMargeMonster && dragSprite) {
        dragSprite->sprite = occ->GetFoodSprite();
        dragSprite->SetEnabled(true);
    }
    if (margeFood) margeFood->SetActive(true);
    // Set before MargeOKCheck, which finds the dragged item through these indices.
    foodNoX = bx;
    foodNoY = by;
    // The real occupant is hidden, not moved: the finger carries a stand-alone copy, and the cell
    // keeps its data until a merge or summon.
    occ->gameObject()->SetActive(false);
    if (margeAnimManager) margeAnimManager->CheckAndRemoveAnim(bx, by);
    MargeOKCheck();
}

// Looks for a matching cell near q and merges the picked item into it. FixedUpdate calls this on
// each step of a drag and EndDrag once more on release. After a merge during the drag the target
// becomes the new pick, so one sweep of the finger can chain several merges.
void GameMain::Merging(bool isRelease, Vector3 q) {
    FoodsImage* dragged = Picked();
    if (!dragged) return;
    int tx = -1, ty = -1;
    float best = mouseDistance;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            if (x == foodNoX && y == foodNoY) continue;
            FoodPanel* panel = foodPanels[static_cast<size_t>(x)][static_cast<size_t>(y)].get();
            FoodsImage* occ = foodsImage[static_cast<size_t>(x)][static_cast<size_t>(y)].get();
            // Only an equal item can take the drop: the cell's place is worked out for those.
            if (!panel || !occ || !occ->FoodisSame(*dragged)) continue;
            const Vector3 c = panel->transform()->position();
            if (std::fabs(c.x - q.x) > mouseDistance) continue;
            float dy = std::fabs(c.y - q.y);
            // A second try from the finger itself, which is fingerCheckY below the shown item.
            // With a cell at 1, q.y at 2.5, fingerCheckY 1 and best 0.75, the first distance 1.5
            // fails but the second, 0.5, is accepted.
            if (dy > best) dy = std::fabs(c.y - (q.y - fingerCheckY));
            if (dy <= best) {
                best = dy;
                tx = x;
                ty = y;
            }
        }
    if (tx < 0) return;
    FoodsImage* target = foodsImage[static_cast<size_t>(tx)][static_cast<size_t>(ty)].get();
    const bool withPotion = isRelease && dragged->isPosion;
    // Foods and monsters merge while still being dragged, but a potion waits for the release, so
    // sweeping it across the board doesn't spend it on the first monster it passes.
    if (!(isRelease || !dragged->isPosion) || !MargeCheck(target->currentFoodID, target->margeLv, withPotion)) return;

    // Copies for the effect, taken before anything changes.
    GameObject* copyA = nullptr;
    GameObject* copyB = nullptr;
    CID second = target->currentFoodID;
    auto lookCopy = [](FoodsImage* f) -> GameObject* {
        const std::string name = f->LookTemplate();
        if (name.empty()) return nullptr;
        GameObject* c = engine::FigureLibrary::Instantiate(name);
        if (c) c->transform()->localScale = f->GetMonsterScale();
        return c;
    };
    // A potion merge shows the monster and the potion, a food merge two food pictures, and a
    // monster merge two looks of the old level. LookTemplate depends on margeLv, so after
    // StatusMergeUp it would return the new look.
    if (dragged->isPosion) {
        copyA = lookCopy(target);
        copyB = CopyOfSprite(dragged->gameObject(), false);
        second = CID::Potion;
    } else if (target->margeLv == 0) {
        copyA = CopyOfSprite(margeFood.get(), true);
        copyB = CopyOfSprite(margeFood.get(), true);
    } else {
        copyA = lookCopy(target);
        copyB = lookCopy(target);
    }

    // Clearing also resets isPosion, so the potion decisions above have to be finished by now.
    dragged->StatusClear();
    target->StatusMergeUp();
    // Uses the old pick, whose cell is now empty, so it has to run before foodNoX and foodNoY move
    // to the target.
    SpawnTimerSet(foodNoX, foodNoY);

    if (margeAnimation) engine::Object::Destroy(margeAnimation.get());
    // The finger now carries the merged monster, while its cell is hidden just as after a fresh
    // pick.
    margeAnimation = MakeDraggedLook(target, q);
    target->AnimationVisible(false);
    foodNoX = tx;
    foodNoY = ty;
    target->gameObject()->SetActive(false);
    // The merged monster matches different cells than the old item did, and MargeOKCheck only
    // switches highlights on, so the old ones are cleared first.
    MargeOKReset();
    MargeOKCheck();
    auto* dragSprite = margeFood ? margeFood->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (margeAnimManager)
        margeAnimManager->AddMargeAnimation(margeAnimation.get(), copyA, copyB, target->currentFoodID, second, tx, ty,
                                            target->margeLv);
    else
        for (GameObject* c : {copyA, copyB})
            if (c) engine::Object::Destroy(c);
    if (margeAnimation) {
        if (dragSprite) dragSprite->SetEnabled(false);
        isMargeMonster = true;
    } else {
        isMargeMonster = false;
        if (dragSprite) {
            dragSprite->sprite = target->GetFoodSprite();
            dragSprite->SetEnabled(true);
        }
    }
    // The drag ends with this call, so the target's object, switched off above, is made active
    // again.
    if (isRelease) {
        if (margeAnimManager) margeAnimManager->TapOutisAnimEnd(foodPanels, foodsImage);
        target->gameObject()->SetActive(true);
    }
    if (isMargeMaxCheck(target->currentFoodID, target->margeLv))
        if (FoodPanel* panel = foodPanels[static_cast<size_t>(tx)][static_cast<size_t>(ty)].get()) panel->ChangeToMargeMaxPanel();
}

void GameMain::MonsterTapUp() {
    FoodsImage* occ = Picked();
    if (!isMerging || !occ) {
        isMerging = false;
        return;
    }
    const Vector3 p = FingerWorld();
    // The item is shown above the finger by fingerCheckY, and that raised point decides whether it
    // is outside the board.
    const Vector3 shown{p.x, p.y + fingerCheckY, 0};
    // The release merge measures from where the dragged item was last shown: taken before the
    // dragged look goes.
    const Vector3 lastShown = DraggedShownPos();
    const int x = foodNoX, y = foodNoY;
    bool summoned = false;
    // Only monsters can be summoned; a food or potion dropped outside just flies home.
    if (isOutside(shown) && occ->isMonster && IsSummonable(occ->currentFoodID)) {
        // Called before StatusClear, which sets the level back to 0.
        if (battleManager) battleManager->MonsterSpawn(occ->currentFoodID, occ->margeLv);
        occ->StatusClear();
        if (maouAnim) maouAnim->AnimationChange(AP::Spawn);
        if (potAnim) potAnim->AnimationChange(PotAnim::AnimationPattern::PotAppe);
        if (soundM) soundM->SESpawn();
        SpawnTimerSet(x, y);
        summoned = true;
    }
    occ->gameObject()->SetActive(true);
    occ->AnimationVisible(true);
    // The occupant takes over from the carried copy at the same spot, so the flight home starts
    // where the item was last seen.
    occ->transform()->SetPosition(shown);
    occ->transform()->localPosition.z = 0;
    if (margeAnimManager) {
        if (summoned) margeAnimManager->TapOutAnimDelete();
        else margeAnimManager->TapOutisAnimEnd(foodPanels, foodsImage);
    }
    // Safe to reach after a summon too: the cleared occupant is inactive, so FoodisSame rejects it
    // and no merge follows.
    EndDrag(occ, lastShown);
}

// The common end of a drag, released or cancelled: the item flies home, the merge check at the
// last shown point runs once more and the drag state is cleared.
void GameMain::EndDrag(FoodsImage* occ, const engine::Vector3& lastShown) {
    occ->MoveBackStart();
    // The carried look goes first; Merging may make a new one for the merged monster, which is why
    // the same cleanup comes again after it.
    if (margeAnimation) engine::Object::Destroy(margeAnimation.get());
    margeAnimation = nullptr;
    Merging(true, lastShown);
    if (margeAnimation) engine::Object::Destroy(margeAnimation.get());
    margeAnimation = nullptr;
    isMerging = false;
    if (margeFood) margeFood->SetActive(false);
    // Reset last, because Merging needs the pick to find the dragged item.
    foodNoX = -1;
    foodNoY = -1;
}

// Ends a drag without a release, for example when the battle stops. Unlike MonsterTapUp it doesn't
// summon, even if the item is outside the board.
void GameMain::CancelDrag() {
    FoodsImage* occ = Picked();
    if (!isMerging || !occ) return;
    const Vector3 lastShown = DraggedShownPos();
    occ->gameObject()->SetActive(true);
    occ->AnimationVisible(true);
    occ->transform()->SetPosition({lastShown.x, lastShown.y, occ->transform()->position().z});
    occ->transform()->localPosition.z = 0;
    if (margeAnimManager) margeAnimManager->TapOutisAnimEnd(foodPanels, foodsImage);
    EndDrag(occ, lastShown);
    // Needed here because no release follows to clear the highlights, as MergeChecker does for a
    // normal drop.
    MargeOKReset();
}

// Drops the drag with no merge and no flight. The occupant's transform wasn't moved while it was
// carried, so showing it again is enough.
void GameMain::GameEndMargeReset() {
    if (margeAnimation) engine::Object::Destroy(margeAnimation.get());
    margeAnimation = nullptr;
    if (FoodsImage* occ = Picked()) {
        occ->gameObject()->SetActive(true);
        occ->AnimationVisible(true);
    }
    isMerging = false;
    if (margeFood) margeFood->SetActive(false);
    foodNoX = -1;
    foodNoY = -1;
    MargeOKReset();
}

// Highlights the cells that would accept the picked item. It doesn't switch any off, so a changed
// pick needs MargeOKReset first.
void GameMain::MargeOKCheck() {
    FoodsImage* dragged = Picked();
    if (!dragged) return;
    for (size_t x = 0; x < 5; ++x)
        for (size_t y = 0; y < 5; ++y) {
            if (static_cast<int>(x) == foodNoX && static_cast<int>(y) == foodNoY) continue;
            FoodsImage* occ = foodsImage[x][y].get();
            FoodPanel* panel = foodPanels[x][y].get();
            // The potion flag is passed while still dragging, so a potion's targets light up even
            // though the merge waits for the release.
            if (occ && panel && occ->FoodisSame(*dragged) && MargeCheck(occ->currentFoodID, occ->margeLv, dragged->isPosion))
                panel->VisInToMargeOKPanel();
        }
}

void GameMain::MargeOKReset() {
    for (auto& col : foodPanels)
        for (auto& p : col)
            if (p) p->VisOutToMargeOKPanel();
}

void GameMain::SpawnTimerSet(int x, int y) {
    // The cell at x 3, y 2 becomes 13, and TimersStep gets it back as 13 % 5 = 3 and 13 / 5 = 2.
    // timers and timersNo are parallel, so an entry must be added to or removed from both.
    const int no = x + 5 * y;
    timers.push_back(respawnTime);
    timersNo.push_back(no);
    if (engine::Image* img = timerImages.size() > static_cast<size_t>(no) ? timerImages[static_cast<size_t>(no)].get() : nullptr) {
        img->gameObject()->SetActive(true);
        img->fillAmount = 0;
    }
    // An emptied cell loses its cap marking here, since the next occupant starts again as food or
    // a potion.
    if (FoodPanel* p = foodPanels[static_cast<size_t>(x)][static_cast<size_t>(y)].get()) p->ChangeToNormalPanel();
}

void GameMain::AllFoodsColor(float r, float g, float b, float a) {
    for (auto& col : foodsImage)
        for (auto& f : col)
            if (f) f->SetColor(r, g, b, a);
}

void GameMain::RedrawMaxPanels() {
    for (size_t x = 0; x < 5; ++x)
        for (size_t y = 0; y < 5; ++y) {
            FoodPanel* p = foodPanels[x][y].get();
            FoodsImage* f = foodsImage[x][y].get();
            if (!p || !f) continue;
            // Sets both outcomes, because a raised cap means a monster that was at its maximum may
            // no longer be.
            if (f->isActive && f->isMonster && isMargeMaxCheck(f->currentFoodID, f->margeLv)) p->ChangeToMargeMaxPanel();
            else p->ChangeToNormalPanel();
        }
}

// ------------------------------------------------------------------------------ fixed step

void GameMain::FixedUpdate() {
    if (isMerging) {
        const Vector3 p = FingerWorld();
        const Vector3 shown{p.x, p.y + fingerCheckY, 0};
        if (isMargeMonster && margeAnimation) {
            // The carried item is moved before Merging runs, so the merge check uses this step's
            // position.
            margeAnimation->transform()->SetPosition(shown);
            if (spawnOKAnim) {
                const bool out = isOutside(shown);
                if (spawnOKAnim->activeSelf() != out) spawnOKAnim->SetActive(out);
                if (out)
                    spawnOKAnim->transform()->SetPosition(
                        {p.x < 0 ? p.x + spawnOKAnimPosCorrectX : p.x - spawnOKAnimPosCorrectX,
                         shown.y + spawnOKAnimPosCorrectY, 0});
            }
        } else if (margeFood) {
            margeFood->transform()->SetPosition(shown);
        }
        Merging(false, DraggedShownPos());
        // A fresh look has no ready player, so the draw order and the walk are set on the first
        // step that finds one. It comes after Merging, so a look made in this step is considered
        // too.
        if (isOrderLayerChange && margeAnimation)
            if (auto* player = engine::SpriteAnimationPlayer::FindReady(margeAnimation.get())) {
                player->sortingOrder = kDraggedOrder;
                if (FoodsImage* occ = Picked())
                    player->Play(AnimationName::GetAnimationName(occ->currentFoodID, AP::Walk), 0);
                isOrderLayerChange = false;
            }
        if (margeAnimManager) margeAnimManager->MargeUpdate(DraggedShownPos());
    }
    TimersStep();
    StateReactions();
    MenuStep();
}

void GameMain::TimersStep() {
    // Refills stand still outside Battle and also until the menu has fully closed, even though the
    // pause is released when closing starts.
    if (currentOption != OptionMode::None || !battleManager || battleManager->currentStat != GS::Battle) return;
    battleManager->SkillDelayUpdate();
    float dt = static_cast<float>(engine::Time::fixedDeltaTime);
    // A challenge speed-up shortens the wait by counting more time per step: a factor of 1.5 turns
    // 0.02 seconds into 0.03.
    if (Main::isChallengeBattle()) dt *= ChaLvupData::GameSpeedUp();
    // What a timer's fill is measured against and how many fill images there are; read again
    // after a cell refills (its calls could reach the board).
    float span = respawnTime > 0 ? respawnTime : 1;
    size_t images = timerImages.size();
    size_t i = 0;
    for (;;) {
        // The timers not yet due, in a loop of their own: most steps refill no cell, and the
        // arrays read here change only when one does.
        float* left = timers.data();
        const int* nos = timersNo.data();
        const engine::Ref<engine::Image>* fills = timerImages.data();
        const size_t n = timers.size();
        for (; i < n; ++i) {
            // With a span of 5 and 2 seconds left the fill is 1 - 2 / 5 = 0.6. A timer that
            // reaches zero leaves the loop without being stored, as it is erased next.
            const float l = left[i] - dt;
            if (l <= 0) break;
            left[i] = l;
            const size_t no = static_cast<size_t>(nos[i]);
            if (no < images)
                if (engine::Image* img = fills[no].get()) img->fillAmount = 1 - l / span;
        }
        if (i >= n) return;
        // Timer i is due: its cell refills.
        const int no = nos[i];
        engine::Image* img = static_cast<size_t>(no) < images ? fills[static_cast<size_t>(no)].get() : nullptr;
        // The cell number and image are read above because erasing shifts later entries down. i
        // stays put, so the timer that moves into its place is counted in this same step and none
        // is skipped or counted twice.
        timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
        timersNo.erase(timersNo.begin() + static_cast<std::ptrdiff_t>(i));
        const size_t x = static_cast<size_t>(no % 5), y = static_cast<size_t>(no / 5);
        if (FoodPanel* p = foodPanels[x][y].get()) p->SpawnAnimStart();
        if (FoodsImage* f = foodsImage[x][y].get()) {
            f->FoodSetRandom();
            f->gameObject()->SetActive(true);
            if (margeAnimManager) margeAnimManager->FoodSpawnAnimation(f);
        }
        if (img) img->gameObject()->SetActive(false);
        span = respawnTime > 0 ? respawnTime : 1;
        images = timerImages.size();
    }
}

void GameMain::Commentary(CID who, Constants::JikkyouPattern pattern) {
    if (jikkyouM) jikkyouM->AddMessage(JikkyouData::GetData(who, pattern), true, 1, false);
}

void GameMain::StateReactions() {
    BattleManager* bm = battleManager.get();
    if (!bm) return;
    // Runs on each fixed step, so one-time events are guarded by flags. Requests from the battle
    // manager and the clear popup are switched off as they are handled, and the isOnce flags keep
    // an entry reaction from repeating.
    switch (bm->currentStat) {
    case GS::Battle: {
        ++gameTime;
        // The first test also keeps the remainder from dividing by zero.
        if (TIME_RANDOM_EVENT > 0 && gameTime % TIME_RANDOM_EVENT == 0)
            Commentary(KUtil::isRandom(50) ? CID::Maou : CID::Partner, Constants::JikkyouPattern::Normal);
        if (bm->isRequestDamageAnim) {
            if (maouAnim) maouAnim->AnimationChange(AP::Aseri);
            if (potAnim) {
                potAnim->SetHP(bm->PlayerHP);
                engine::Tweens::ShakePosition(potAnim->transform(), 1, {0.05f, 0.025f, 0}, 10, 0, true)
                    .SetEase(engine::Ease::OutCirc)
                    .LinkTo(potAnim.get());
                // Damage to the pot brings the partner's remark; otherwise Maou speaks now and
                // then, so the two don't talk over the same hit.
                if (potAnim->isPotDamageFlg) {
                    potAnim->isPotDamageFlg = false;
                    Commentary(CID::Partner, Constants::JikkyouPattern::Damage);
                } else if (KUtil::isRandom(20)) {
                    Commentary(CID::Maou, Constants::JikkyouPattern::Damage);
                }
            }
            bm->isRequestDamageAnim = false;
        }
        if (!isBattleStart) {
            isBattleStart = true;
            AllFoodsColor(1, 1, 1, 1);
        }
        if (bm->isChallengeLvupUpdate) {
            bm->isChallengeLvupUpdate = false;
            const SCT type = ChaLvupData::prevLvupSkillType;
            const int t = static_cast<int>(type);
            // Relies on the monster upgrades lying next to each other in the enum, from SlimeUp to
            // DragonUp.
            if (t >= static_cast<int>(SCT::SlimeUp) && t <= static_cast<int>(SCT::DragonUp)) {
                // Every monster card can move a cap (some only at its later levels): redraw.
                RedrawMaxPanels();
            } else if (type == SCT::PotHP) {
                bm->PotHPMax();
                if (potAnim) potAnim->SetHP(bm->PlayerHP);
            } else if (type == SCT::FoodRespawn) {
                // Timers already running keep their remaining seconds; the new time counts for
                // cells emptied from now on and for measuring the fill.
                respawnTime = PowerUpData::GetRespawnTime();
            } else if (type == SCT::PotHPHeal) {
                bm->PotHPHeal();
                if (potAnim) potAnim->SetHP(bm->PlayerHP);
            } else if (type == SCT::SummonSpeedUp) {
                bm->SummonSpdUp();
            }
        }
        break;
    }
    case GS::Dead:
        if (!isOnceDeadCheck) {
            isOnceDeadCheck = true;
            if (maouAnim) maouAnim->AnimationChange(AP::AseriLoop);
            if (potAnim) potAnim->AnimationChange(PotAnim::AnimationPattern::PotBreak);
            potBreakSoundCnt = 0;
            // A drag may still be held when the pot breaks, so it is dropped at once.
            GameEndMargeReset();
        }
        // Counts fixed steps and fires once: with a timing of 30, the sound and the fall come on
        // the 30th step in this state, after which the first test fails.
        if (potBreakSoundCnt < POT_BREAK_TIMING && ++potBreakSoundCnt == POT_BREAK_TIMING) {
            if (soundM) soundM->SEPotBreak();
            if (bat) bat->SetActive(false);
            if (maouAnim) {
                maouAnim->AnimationChange(AP::Fall);
                maouAnim->LayerChange(100);
            }
        }
        break;
    case GS::Over:
        // Two stages, each done once. The board turns grey when the pot's break animation is done,
        // and the result opens when Maou's fall has ended.
        if (!isOnceGameoverCheck) {
            if (potAnim && potAnim->isBreakAnimationOK) {
                isOnceGameoverCheck = true;
                AllFoodsColor(0.5f, 0.5f, 0.5f, 1);
            }
        } else if (!isOnceGameoverPop && maouAnim && maouAnim->isMaouFallEnd) {
            isOnceGameoverPop = true;
            // The callback can run after the fade, when the board may be gone, so it holds a Ref
            // and tests it before use.
            engine::Ref<GameMain> self = this;
            auto open = [self] {
                if (!self || !self->battleManager) return;
                BattleManager* b = self->battleManager.get();
                if (self->popGameover) self->popGameover->GenerateGameOver(b->gotMP);
                if (Main::isChallengeBattle() && self->popChallengeEnd)
                    self->popChallengeEnd(b->gotChallengeMoney, b->GetTimer(), false);
            };
            if (blackBG) {
                blackBG->SetEnabled(true);
                blackBG->gameObject()->SetActive(true);
                // Starts clear and fades up to the alpha saved in Start.
                blackBG->color.a = 0;
                engine::Tweens::Fade(blackBG.get(), blackBGAlpha, GAME_OVER_TIME)
                    .SetEase(engine::Ease::Linear)
                    .LinkTo(blackBG.get())
                    .OnComplete(open);
            } else {
                open();
            }
        }
        break;
    case GS::Clear:
        if (bm->isGameClear) {
            bm->isGameClear = false;
            AllFoodsColor(0.5f, 0.5f, 0.5f, 1);
            if (popGameclear) popGameclear->GenerateGameClear(bm->gotMP);
            GameEndMargeReset();
        }
        if (popGameclear && popGameclear->isMaouAnimStart) {
            popGameclear->isMaouAnimStart = false;
            if (maouAnim) maouAnim->AnimationChange(AP::Victory);
            if (soundM) soundM->SEClear();
        }
        // The popup raises this flag when the challenge result is due; true marks a win, where the
        // game over path passes false.
        if (popGameclear && popGameclear->isChallengeResultOpen) {
            popGameclear->isChallengeResultOpen = false;
            if (popChallengeEnd) popChallengeEnd(bm->gotChallengeMoney, bm->GetTimer(), true);
        }
        break;
    case GS::Stop:
        if (bm->isEXPMAX_STOP) {
            bm->isEXPMAX_STOP = false;
            // The battle has stopped with a finger possibly still down, and MergeChecker ignores
            // releases in this state, so the drag is ended here.
            CancelDrag();
        }
        break;
    default: break;
    }
}

// ------------------------------------------------------------------------------------ menu

void GameMain::OnOpenMenu() {
    // isPlayStat is false without a battle manager, so the call to GamePause below needs no test
    // of its own.
    if (!isPlayStat() || currentOption != OptionMode::None) return;
    if (soundM) soundM->SEUI_PopOpen();
    battleManager->GamePause();
    // MenuStep opens the popup on the next fixed step.
    currentOption = OptionMode::OpenTween;
    isScreenSwipe = false;
}

void GameMain::CloseOption() {
    // Closing is accepted only once the popup is fully open, so a tap during the opening animation
    // is ignored.
    if (!battleManager || battleManager->currentStat != GS::Stop || currentOption != OptionMode::Active) return;
    if (soundM) soundM->SEUI_PopClose();
    battleManager->GamePauseRelease();
    currentOption = OptionMode::CloseTween;
}

void GameMain::MenuStep() {
    PopupAnimation* pop = popOption.get();
    // The menu goes from None through OpenTween, Open, Active, CloseTween and Close back to None.
    // The two Tween states last one step and start an animation; Open and Close wait for it to
    // finish. With no popup the waits pass at once, so the game can't get stuck in the menu.
    switch (currentOption) {
    case OptionMode::OpenTween:
        if (pop) {
            pop->gameObject()->SetActive(true);
            pop->OpenPopAnimation();
        }
        currentOption = OptionMode::Open;
        break;
    case OptionMode::Open:
        if (!pop || pop->OpenComp()) currentOption = OptionMode::Active;
        break;
    case OptionMode::CloseTween:
        if (pop) pop->ClosePopAnimation();
        currentOption = OptionMode::Close;
        break;
    case OptionMode::Close:
        if (!pop || !pop->gameObject()->activeSelf()) currentOption = OptionMode::None;
        break;
    default: break;
    }
}

void GameMain::SetVibration(bool on) { SaveDataManager::SaveToisVibrate(on); }

void GameMain::SetAuto() { isAutoSwitch = !SaveDataManager::isAuto; }

// --------------------------------------------------------------------------------- minimap

void GameMain::Minimap(bool tween) {
    isScreenSwipe = false;
    BattleMinimap* map = battleManager ? battleManager->minimap.get() : nullptr;
    if (!map || !scrollObj) return;
    const float x = FingerWorld().x;
    float f = 0;
    // Turns the finger's place on the minimap into a share of the way, held between 0 and 1. With
    // the player's end at -2 and an icon distance of 4, a finger at -1 gives 0.25; a scroll
    // distance of -20 then puts the field 5 units left of its start.
    if (x < map->playerInitPosX) f = 0;
    else if (x > map->enemyInitPosX) f = 1;
    else f = map->screenIconDistance != 0 ? (x - map->playerInitPosX) / map->screenIconDistance : 0;
    const float goal = scrollStartX + f * scrollDistance;
    engine::Transform* t = scrollObj->transform();
    // A tap glides there in half a second, while a drag sets the place directly so that the field
    // keeps up with the finger.
    if (tween) engine::Tweens::MoveX(t, goal, 0.5f).LinkTo(scrollObj.get());
    else {
        Vector3 p = t->position();
        p.x = goal;
        t->SetPosition(p);
    }
}

void GameMain::OnDragMinimap() { Minimap(false); }
void GameMain::OnTapMinimap() { Minimap(true); }

// --------------------------------------------------------------------------- desktop aids

void GameMain::DebugAids() {
    const float dt = static_cast<float>(engine::Time::deltaTime);
    autoMargeChecker += dt;
    autoSpawnChecker += dt;
    // Merges at most one pair every half second: done ends all four loops. The cell held by the
    // finger is skipped on both sides, so this can't change an item in the middle of a drag.
    if (isDebugMarge && autoMargeChecker >= 0.5f) {
        autoMargeChecker = 0;
        bool done = false;
        for (size_t ay = 0; ay < 5 && !done; ++ay)
            for (size_t ax = 0; ax < 5 && !done; ++ax) {
                FoodsImage* a = foodsImage[ax][ay].get();
                if (!a || !a->isActive || a->isPosion || (static_cast<int>(ax) == foodNoX && static_cast<int>(ay) == foodNoY))
                    continue;
                for (size_t by = 0; by < 5 && !done; ++by)
                    for (size_t bx = 0; bx < 5 && !done; ++bx) {
                        FoodsImage* b = foodsImage[bx][by].get();
                        if (!b || b == a || b->isPosion || (static_cast<int>(bx) == foodNoX && static_cast<int>(by) == foodNoY))
                            continue;
                        if (!b->FoodisSame(*a) || !MargeCheck(a->currentFoodID, a->margeLv, false)) continue;
                        // StatusClear hides a look or a potion, but not a plain food's sprite, so
                        // that is switched off here.
                        a->SetImageEnable(false);
                        a->StatusClear();
                        b->StatusMergeUp();
                        SpawnTimerSet(static_cast<int>(ax), static_cast<int>(ay));
                        MargeOKReset();
                        MargeOKCheck();
                        if (isMargeMaxCheck(b->currentFoodID, b->margeLv))
                            if (FoodPanel* p = foodPanels[bx][by].get()) p->ChangeToMargeMaxPanel();
                        done = true;
                    }
            }
    }
    // Every 0.8 seconds the first monster found at its level cap is summoned, row by row from y 0.
    // The return after it limits this to one per round.
    if (isDebugSpawn && autoSpawnChecker >= 0.8f) {
        autoSpawnChecker = 0;
        for (size_t y = 0; y < 5; ++y)
            for (size_t x = 0; x < 5; ++x) {
                FoodsImage* f = foodsImage[x][y].get();
                if (!f || !f->isActive || !f->isMonster || f->isPosion || f->margeLv < 1 ||
                    (static_cast<int>(x) == foodNoX && static_cast<int>(y) == foodNoY))
                    continue;
                if (!SaveDataManager::isMargeMaxCheck(f->currentFoodID, f->margeLv) || !IsSummonable(f->currentFoodID)) continue;
                battleManager->MonsterSpawn(f->currentFoodID, f->margeLv);
                f->StatusClear();
                if (maouAnim) maouAnim->AnimationChange(AP::Spawn);
                if (potAnim) potAnim->AnimationChange(PotAnim::AnimationPattern::PotAppe);
                SpawnTimerSet(static_cast<int>(x), static_cast<int>(y));
                return;
            }
    }
}
