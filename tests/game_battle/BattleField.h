/*
 * Boots a scene, builds roots, goals, canvas and damage numbers in it, and then drives character
 * controllers that the fixture itself owns. SetUp seeds the random numbers, registers templates
 * and loads the layout before Build uses them. Build hangs a FieldLoop on the rig, whose fixed
 * update calls LoopStep, so stepping the harness moves the whole fight. Make puts a controller in
 * the list; LoopStep pairs opponents in range, turns their request flags into sounds, traps and
 * potDamage, and erases the dead. A pointer kept by a test therefore goes stale once its character
 * is removed.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/testing/TestHarness.h"
#include "engine/tween/Tweens.h"
#include "engine/world/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/battle/characters/CharacterController.h"
#include "game/battle/director/BattleLayout.h"
#include "game/battle/effects/BattleTemplates.h"
#include "game/battle/effects/DamageAnim.h"
#include "game/battle/effects/TrapAttack.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/common/state/Constants.h"
#include "game/common/state/Main.h"
#include "game/common/state/StartupHooks.h"

using CID = Constants::CharacterID;
using AP = Constants::AnimationPattern;
using CC = CharacterController;

// A small battlefield from the shipped layout, and a stand-in for the battle director's loop:
// it makes characters as the director does, steps them in list order on each fixed step, hands
// out targets, carries out their sound, trap and pot requests and removes the fallen.
class BattleField;

// Carries the fixed update into the fixture, which is not a component. The back pointer is not
// owned; while it is null a step does nothing.
class FieldLoop : public engine::Component {
public:
    BattleField* field = nullptr;
    void FixedUpdate() override;
};

// A copy of one sound request, taken because the controller's own fields are overwritten by its
// next sound. charaID is the number Make gave out.
struct SoundHeard {
    int charaID;
    CC::SoundType type;
    CID attacker;
};

class BattleField : public ::testing::Test {
public:
    // Declared first, so it is destroyed last: the controllers and numbers below, which point into
    // its scene, go before it.
    engine::TestHarness h;
    BattleLayout layout;
    engine::GameObject* rig = nullptr;
    engine::GameObject* playerRoot = nullptr;
    engine::GameObject* enemyRoot = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* playerGoal = nullptr;  // where monsters walk to
    engine::GameObject* enemyGoal = nullptr;   // where heroes walk to, beside the pot
    CharaAnmations* anims = nullptr;
    std::unique_ptr<DamageAnim> numbers;
    std::vector<std::unique_ptr<CC>> controllers;
    // A Ref reads as null once its trap has been destroyed elsewhere; LoopStep then drops the
    // entry.
    std::vector<engine::Ref<TrapAttack>> traps;
    std::vector<SoundHeard> sounds;
    std::vector<std::string> lines;  // commentary: "id/pattern"
    int potDamage = 0;
    // Raised before it is used, so the first character gets 1. A Make that fails still uses up its
    // number.
    int charaCnt = 0;
    int removed = 0;
    bool targeting = true;  // the loop hands out targets
    bool stepping = true;   // the loop steps characters

    // The comma expression runs the hook registration while the fixture is constructed, which is
    // before SetUp boots the scene.
    BattleField() : registered_((RegisterCommonStartupHooks(), true)) {}

    void SetUp() override {
        // The scene registry can outlive one test in the same process, so the name is registered
        // only when it is not there yet.
        if (!engine::SceneManager::HasScene("BattleFieldTest")) engine::SceneManager::RegisterScene("BattleFieldTest", [] {});
        h.Boot("BattleFieldTest");
        engine::Random::InitState(7);
        CharaAnmations::RegisterTemplates();
        BattleTemplates::Register();
        Main::SetNormalBattle();
        Main::currentArea = 1;
        Main::currentStage = 1;
        layout = BattleLayout::Load();
        Build();
    }

    void Build() {
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->localPosition = layout.cameraPos;
        cam->AddComponent<engine::Camera>()->orthographicSize = layout.cameraSize;
        rig = engine::GameObject::Create("BattleField");
        rig->transform()->localPosition = engine::Vector3(layout.rigStartX, 0, 0);
        anims = rig->AddComponent<CharaAnmations>();
        playerRoot = engine::GameObject::Create("CharactaesPlayer", rig->transform());
        playerRoot->transform()->localPosition = layout.charactersPlayerPos;
        enemyRoot = engine::GameObject::Create("CharactaesEnemy", rig->transform());
        enemyRoot->transform()->localPosition = layout.charactersEnemyPos;
        engine::GameObject::Create("Effects", rig->transform())->transform()->localPosition = layout.effectsPos;
        playerGoal = engine::GameObject::Create("PlayerGoal", rig->transform());
        playerGoal->transform()->localPosition = engine::Vector3(layout.playerGoalX, layout.goalY, 0);
        enemyGoal = engine::GameObject::Create("EnemyGoal", rig->transform());
        enemyGoal->transform()->localPosition = engine::Vector3(layout.enemyGoalX, layout.goalY, 0);
        canvas = engine::GameObject::Create("BattleCanvas");
        auto* c = canvas->AddComponent<engine::Canvas>();
        c->renderMode = engine::RenderMode::WorldSpace;
        c->sortingOrder = 30;
        // A canvas places itself for the screen when made; a world canvas is placed after.
        canvas->transform()->localPosition = layout.battleCanvasPos;
        // At this scale 100 canvas units span one world unit.
        canvas->transform()->localScale = engine::Vector3(0.01f, 0.01f, 1);
        numbers = std::make_unique<DamageAnim>(BattleTemplates::DamageText, canvas);
        rig->AddComponent<FieldLoop>()->field = this;
    }

    // The queue captures the fixture, so it must not be called after the test ends. The last two
    // arguments are dropped; id 3 with pattern 5 is kept as "3/5".
    CommentaryQueue Queue() {
        return [this](CID id, Constants::JikkyouPattern p, bool, int) {
            lines.push_back(std::to_string(static_cast<int>(id)) + "/" + std::to_string(static_cast<int>(p)));
        };
    }

    // As the director's CharactorGenerator; null when nothing was made.
    CC* Make(CID id, bool isPlayer, int level, float x = 0) {
        auto c = std::make_unique<CC>();
        c->setID = id;
        c->charaID = ++charaCnt;
        c->AnimationList = anims->GetAnimationList(id, level);
        // Failing here needs no clean-up, as no gauge exists yet. A failure in SetStatus comes
        // after the gauge was made, so that path calls OnDestroy first. Either way the controller
        // never enters the list, and LoopStep cannot meet a half-made one.
        if (c->AnimationList.empty()) return nullptr;
        if (id == CID::Manager2) c->option1 = BattleTemplates::Spear;
        else if (id == CID::Archer) c->option1 = BattleTemplates::Arrow;
        else if (id == CID::Dragon) c->option1 = BattleTemplates::Breath;
        c->HPGauge = engine::Instantiate(BattleTemplates::HPGauge, canvas->transform());
        c->PosChange = x;
        c->setKnockbackMax = layout.playerGoalX;
        if (!c->SetStatus(level, BattleTemplates::HitEffect, Queue(), isPlayer)) {
            c->OnDestroy();
            return nullptr;
        }
        c->dAnim = numbers.get();
        if (isPlayer) {
            c->goalTrans = playerGoal->transform();
            // A world x, unlike the layout's local values: the rig itself is shifted by rigStartX.
            c->fieldPlayerMoveYChangePosX = enemyGoal->transform()->position().x;
        } else {
            c->goalTrans = enemyGoal->transform();
        }
        // Growing the vector moves the unique_ptrs and not the controllers, so the returned
        // pointer holds until LoopStep erases that character.
        controllers.push_back(std::move(c));
        return controllers.back().get();
    }

    // A hero standing ready at local x (its figure ready after one frame).
    CC* Hero(CID id, int rank, float x) {
        CC* c = Make(id, false, rank, x);
        return c;
    }

    // Runs frames until the characters' figures are ready and the monsters have landed.
    void Settle(int frames = 40) { h.Step(frames); }

    // Sets x relative to the character's parent and leaves y and z alone. It does nothing while
    // the controller has no transform.
    void PlaceLocal(CC* c, float x) {
        if (auto* t = c->GetTransform()) t->localPosition.x = x;
    }

    // Compares addresses without reading through c, so it may be asked about a character already
    // removed. A later Make can reuse a freed address.
    bool Alive(const CC* c) const {
        for (auto& p : controllers)
            if (p.get() == c) return true;
        return false;
    }

    static engine::SpriteAnimationPlayer* Player(CC* c) { return c->GetScriptRoot(); }

    void LoopStep();

private:
    bool registered_;
};

// Defined down here because it needs the complete BattleField; inline lets several test files
// include the header.
inline void FieldLoop::FixedUpdate() {
    if (field) field->LoopStep();
}

// Handles each character completely before the next, so a later one measures its range against
// earlier ones that have already moved in this step. Traps come after all characters, and the
// damage numbers last.
inline void BattleField::LoopStep() {
    size_t n = controllers.size();
    for (size_t i = 0; i < n; ++i) {
        CC* c = controllers[i].get();
        if (stepping) c->SelfUpdate();
        if (targeting && c->NextEnemySetCheck()) {
            for (size_t j = 0; j < n; ++j) {
                if (j == i) continue;
                CC* o = controllers[j].get();
                if (o->isPlayer == c->isPlayer || !c->isActive || !o->isActive || c->isSpawnGroundTouch) continue;
                bool known = false;
                for (int id : c->enemyIDs) known = known || id == o->charaID;
                // A wide-range fighter passes over only the opponents already in enemyIDs, so it
                // can gather several; the others take nobody while isBattle is set.
                if (c->isWideRange ? known : c->isBattle) continue;
                // Only x counts, and the limit is exclusive: with a range of 2, an opponent 1.9
                // away is taken and one exactly 2 away is not.
                if (std::fabs(c->GetPos().x - o->GetPos().x) >= c->getAttackRange()) continue;
                if (c->setID == CID::Dragon && o->setID == CID::Shield)
                    c->DragonBlessRangeChange(std::fabs(c->GetPos().x - o->GetPos().x));
                // Both lists grow together; the check for known opponents above reads enemyIDs.
                c->enemyMonster.emplace_back(o);
                c->enemyIDs.push_back(o->charaID);
                c->AnimationToAttack();
            }
        }
        if (c->isSoundOn) {
            sounds.push_back({c->charaID, c->soundType, c->hitSoundToAttackEnemyID});
            // Cleared once noted, or the same sound would be recorded again on every step.
            c->isSoundOn = false;
        }
        if (c->GetisCreateTrap()) {
            engine::GameObject* t = engine::Instantiate(BattleTemplates::Trap, c->GetParent());
            if (auto* trap = t ? t->GetComponent<TrapAttack>() : nullptr) {
                trap->SetToStart(c->setID, nullptr, c->isPlayer, c->setRank, c->EnemyPos, c->fieldGroundChangedY, c->GetPos(),
                                 c->power);
                traps.emplace_back(trap);
            }
            // Acknowledged even when no trap could be made from the template.
            c->CreeatedTrap();
        }
        if (!c->isPlayer && c->directAttack > 0) {
            potDamage += c->directAttack;
            // Zeroed after counting, so one blow reaches the pot's total once.
            c->directAttack = 0;
        }
        if (c->isOnceCheckDead) c->isOnceCheckDead = false;
        if (c->isDead) {
            c->OnDestroy();
            controllers.erase(controllers.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
            // The next character has moved into slot i, so i steps back to avoid skipping it. At i
            // = 0 the unsigned value wraps round, and the loop's ++i brings it back to 0.
            --i;
            --n;
        }
    }
    // No increment in the header: erasing moves the next trap into slot k, so k advances only when
    // the trap stays.
    for (size_t k = 0; k < traps.size();) {
        TrapAttack* t = traps[k].get();
        if (!t) {
            traps.erase(traps.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        if (t->isTrapDirectAttack(enemyGoal->transform())) potDamage += t->GetPow();
        for (size_t i = 0; i < n && i < controllers.size(); ++i) {
            CC* c = controllers[i].get();
            if (c->isPlayer == t->GetisPlayer() || !t->isTrapHit(c)) continue;
            if (t->trapChara() == CID::Chemist) {
                // The Chemist's trap passes its stun power with the hit, or 0 without a status,
                // and applies its bad status in a separate call. Every other trap hits as the
                // Witch's and pushes the target back along x.
                c->HitDamage(t->GetPow(), t->GetStatus() ? t->GetStatus()->StanPow : 0, CID::Chemist, Constants::BADSTATUS::None);
                if (const Status* s = t->GetStatus()) c->BadStatusUp(s->BadType, s->BadPow);
            } else {
                c->HitDamage(t->GetPow(), 0, CID::Witch, Constants::BADSTATUS::None);
                c->BlowXOnly(CC::BLOW_TYPE::SMALL_X_SMALL_Y);
            }
        }
        // Checked after the hits, so a trap still deals its damage on the step in which it ends.
        if (t->GetisDelete()) {
            engine::Object::Destroy(t->gameObject());
            traps.erase(traps.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        ++k;
    }
    if (numbers) numbers->SelfFixedUpdate(0);
}
