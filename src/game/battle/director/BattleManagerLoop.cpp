// The battle loop, hero spawning, making characters and the pot's damage.
#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/board/PotHPManager.h"
#include "game/battle/challenge/ChallengeBattleManager.h"
#include "game/battle/characters/CharacterController.h"
#include "game/battle/commentary/JikkyouData.h"
#include "game/battle/director/BattleManager.h"
#include "game/battle/director/BattleMinimap.h"
#include "game/battle/effects/DamageAnim.h"
#include "game/battle/effects/DropItemAnim.h"
#include "game/battle/effects/EffectController.h"
#include "game/battle/effects/TrapAttack.h"
#include "game/common/tables/ChaShopData.h"
#include "game/common/tables/ChaSpawnData.h"
#include "game/common/tables/EnemySpawnData.h"
#include "game/common/util/KUtil.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"

using GS = BattleManager::GameStat;
using CID = Constants::CharacterID;
using JP = Constants::JikkyouPattern;

namespace {

// How far below a fallen hero's figure its drop appears.
float DropCorrection(CID id) {
    // Indexed by id minus 257, so the table has to keep one entry for each id from 257 to 264. Id
    // 260 reads entry 3, which is 1.15; an id outside that range, such as 256, falls back to 0.3.
    static constexpr float kHero[] = {0.57f, 0.87f, 0.55f, 1.15f, 1.12f, 1.12f, 1.12f, 1.12f};
    const int v = static_cast<int>(id);
    return v >= 257 && v <= 264 ? kHero[v - 257] : 0.3f;
}

// Scales the draw to a percentage and compares strictly: with percent 30, a draw of 0.25 becomes
// 25 and passes, while 0.5 becomes 50 and fails.
bool RandomPercent(int percent) { return engine::Random::value() * 100 < static_cast<float>(percent); }

}  // namespace

// The returned callable keeps its own copy of the reference instead of capturing this, and tests
// it at each call, so a message is dropped quietly when there is no commentary to receive it.
CommentaryQueue BattleManager::Queue() const {
    engine::Ref<JikkyouManager> jm = jikkyouM;
    return [jm](CID speaker, JP pattern, bool isPlayer, int rank) {
        if (jm) jm->AddMessage(JikkyouData::GetData(speaker, pattern), isPlayer, rank, false);
    };
}

// Looks the root up by name on each call. The strings have to match the scene objects' names
// exactly, spelling included; when nothing matches the result is null and the caller gets no
// parent.
engine::Transform* BattleManager::CharactersRoot(bool isPlayer) const {
    engine::GameObject* go = engine::GameObject::Find(isPlayer ? "CharactaesPlayer" : "CharactaesEnemy");
    return go ? go->transform() : nullptr;
}

// Without a performer the answer is false, which means "not busy" rather than "ready", so
// BattleLoop tests that enemySkillAction exists before asking.
bool BattleManager::EnemyPerformerBusy() const { return enemySkillAction && enemySkillAction->isEnemyBusy(); }

// Gives the world x of the character at list index i, reading the figure once per epoch. The entry
// belongs to the index, not to the character, so whatever moves figures or shifts the list must
// call ForgetTargetX first, or a later reader gets an old place.
float BattleManager::TargetX(size_t i) {
    KnownX& k = knownX_[i];
    if (k.epoch != targetXEpoch_) {
        k.x = controllers[i]->GetPos().x;
        k.epoch = targetXEpoch_;
        return k.x;
    }
#ifndef NDEBUG
    // The remembered x must be the figure's x now: a debug build compares every reuse.
    ++targetXChecks_;
    // Comparing bits instead of floats lets a NaN match itself and tells 0 from -0, so the count
    // shows whether the very same value was kept.
    if (std::bit_cast<uint32_t>(k.x) != std::bit_cast<uint32_t>(controllers[i]->GetPos().x)) ++targetXMismatches_;
#endif
    return k.x;
}

// Splits the first n characters into index lists, enemies in sides_[0] and players in sides_[1]. A
// list of player, enemy, player gives {0, 2} for players and {1} for enemies; ascending indexes
// preserve list order, which decides who is targeted first. sortedOf_ notes what was seen so
// SidesHold can compare later.
void BattleManager::SortSides(size_t n) {
    for (auto& side : sides_) side.clear();
    sortedOf_.clear();
    for (size_t j = 0; j < n; ++j) {
        const CharacterController* c = controllers[j].get();
        sides_[c->GetisPlayer() ? 1 : 0].push_back(static_cast<uint32_t>(j));
        sortedOf_.push_back({c, c->GetisPlayer()});
    }
    sidesVersion_ = controllersVersion_;
    sidesN_ = n;
}

// Compares the live list with the notes SortSides took, by address and by side, since a changed
// side spoils the split as much as a changed list. The sizes are tested first because the loop
// indexes both lists up to n. The noted pointers are compared but not followed.
bool BattleManager::SidesHold(size_t n) const {
    if (sortedOf_.size() != n || sidesN_ != n) return false;
    for (size_t j = 0; j < n; ++j) {
        const CharacterController* c = controllers[j].get();
        if (sortedOf_[j].c != c || sortedOf_[j].isPlayer != c->GetisPlayer()) return false;
    }
    return true;
}

// Builds one side afresh from the live list and counts a difference from the stored one. It only
// counts; the stored side is left as it is.
void BattleManager::CheckSide(bool players, size_t n) {
    ++sideChecks_;
    std::vector<uint32_t> fresh;
    for (size_t j = 0; j < n; ++j)
        if (controllers[j]->GetisPlayer() == players) fresh.push_back(static_cast<uint32_t>(j));
    if (fresh != sides_[players ? 1 : 0]) ++sideMismatches_;
}

// One pass steps each character, lets it pick targets, then carries out what its step asked for:
// sound, trap, skill, pot damage, fall, removal. n is the count at the start, lowered with each
// removal, so a character appended during the pass is not stepped until the next one.
void BattleManager::BattleLoop() {
    size_t n = controllers.size();
    ForgetTargetX();
    // The figures' and gauges' world places are remembered against the field while the
    // characters step: the field stands still but where a branch below forgets the places.
    fieldFrame_.Open();
    // The list is open to anyone between passes: the sides are sorted again unless it still
    // holds the characters, and their sides, it held when they were last sorted.
    if (SidesHold(n)) {
        sidesVersion_ = controllersVersion_;
    } else {
        // A number never equals its own complement, so this stamp cannot be mistaken for the
        // current version and the old split does not pass as valid.
        sidesVersion_ = ~controllersVersion_;
    }
    if (knownX_.size() < n) knownX_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        CharacterController* c = controllers[i].get();
        c->SelfUpdate();
        // Taken after the character's own step, so the comparison at the end of the pass notices
        // just the branches below that called ForgetTargetX.
        const uint64_t touched = targetXEpoch_;
        // Its own step may have moved it; the step's end tells where to, when it read it.
        if (engine::Vector3 p; c->StepEndPos(p)) {
            knownX_[i] = {targetXEpoch_, p.x};
        } else {
            // Epoch 0 marks the x as unknown, so the next TargetX(i) reads the figure again. This
            // relies on the running epoch not being 0.
            knownX_[i].epoch = 0;
        }

        // Targets, in list order. Only its own checks can change while it looks; the others'
        // figures stand still.
        // The cheap reads first (all are plain reads; NextEnemySetCheck ends with the first).
        if ((c->GetisWideRange() || !c->GetisBattle()) && c->GetisActive() && !c->GetisSpawnGroundTouch() &&
            c->NextEnemySetCheck()) {
            // Its breadth stays; its x and reach change only when it takes a target.
            const bool wide = c->GetisWideRange();
            bool haveX = false;
            float x = 0;
            // The reach is held in a local because taking a target may change it; both loops read
            // it again after each target taken and use the new value for the rest of the side.
            float reach = c->getAttackRange();
            // Only the other side can be a target: its members in list order. A narrow fighter
            // comes here out of the fight and stops at the first it takes that starts one, so
            // its breadth's test is settled before its loop; a wide one passes the targets it has.
            const std::vector<uint32_t>& side = Side(!c->GetisPlayer(), n);
            // Takes `o` as a target when it stands within reach (the fighter's x is read once);
            // inlined into both hot loops.
            const auto takes = [&](uint32_t j, CharacterController* o) __attribute__((always_inline)) {
                if (!haveX) {
                    x = TargetX(i);
                    haveX = true;
                }
                const float dx = std::fabs(x - TargetX(j));
                // The limit itself is out of reach: with x 1.0 and reach 2.0, a target at 2.5 is
                // 1.5 away and taken, while one at 3.0 is exactly 2.0 away and passed over.
                if (dx >= reach) return false;
                if (c->setID == CID::Dragon && o->setID == CID::Shield) c->DragonBlessRangeChange(dx);
                // The target and its id are pushed together so the two lists stay in step; the
                // wide loop looks in enemyIDs to recognise targets it already has.
                c->enemyMonster.emplace_back(o);
                c->enemyIDs.push_back(o->charaID);
                c->AnimationToAttack();
                return true;
            };
            if (!wide) {
                for (const uint32_t j : side) {
                    CharacterController* o = controllers[j].get();
                    if (!o->GetisActive()) continue;
                    if (!takes(j, o)) continue;
                    // Taking a target does not by itself end the search. When the fighter is still
                    // out of battle afterwards, the loop goes on with the refreshed reach.
                    if (c->GetisBattle()) break;
                    reach = c->getAttackRange();
                }
            } else {
                for (const uint32_t j : side) {
                    CharacterController* o = controllers[j].get();
                    if (!o->GetisActive()) continue;
                    // A wide fighter searches again on later passes while already fighting, so
                    // without this test the same opponent would be added each time. charaID serves
                    // as the key because each new character gets its own number.
                    if (std::find(c->enemyIDs.begin(), c->enemyIDs.end(), o->charaID) != c->enemyIDs.end()) continue;
                    if (!takes(j, o)) continue;
                    reach = c->getAttackRange();
                }
            }
        }

        if (c->isSoundOn) {
            if (soundManager) {
                using SoundT = CharacterController::SoundType;
                switch (c->soundType) {
                case SoundT::Hit: soundManager->SEHit(c->hitSoundToAttackEnemyID); break;
                case SoundT::YushaSound: soundManager->SEAttackSpecialYusha1(); break;
                case SoundT::FinishHit: soundManager->SEFinishHit(); break;
                case SoundT::FinishDown: soundManager->SEFinishHitDown(); break;
                case SoundT::Attack: soundManager->SEAttack(c->setID); break;
                default: break;
                }
            }
            // Lowered even when there is no sound manager, so a request lasts for one pass and
            // cannot play late.
            c->isSoundOn = false;
        }

        // Each branch below may move figures or the field (a boss's fall ends the view's tween):
        // the remembered places are dropped.
        if (c->GetisCreateTrap()) {
            ForgetTargetX();
            engine::Transform* parent = c->GetParent();
            engine::GameObject* go = baseTrap.empty() ? nullptr : engine::Instantiate(baseTrap, parent);
            if (TrapAttack* trap = go ? go->GetComponent<TrapAttack>() : nullptr) {
                trap->SetToStart(c->setID, soundManager.get(), c->GetisPlayer(), c->GetRank(), c->EnemyPos,
                                 c->GetEnemyGroundY(), c->GetPos(), c->GetPower());
                traps.emplace_back(trap);
                if (c->setID == CID::Witch && soundManager) soundManager->SEWitchWind();
            }
            // Called whether or not a trap object came out of the template, so the outcome of the
            // creation does not decide whether the request is acknowledged.
            c->CreeatedTrap();
        }

        if (!c->GetisPlayer() && c->GetIsSkillUse()) {
            ForgetTargetX();
            if (c->setID == CID::Wizard || c->setID == CID::Brave) {
                // One enemy skill at a time: a second hero's special waits for the performer.
                if (enemySkillAction && !EnemyPerformerBusy()) {
                    enemySkillAction->EnemySkillStart(static_cast<ST>(c->setID), c->GetLocalPos().x, c, false);
                    c->SkillUsed();
                }
            } else if (c->setID == CID::Healer && !c->IsAnimationPlay()) {
                HealAll(false, 1.0f, false);
                if (enemySkillAction) enemySkillAction->skillDamage = 0;
                c->SkillUsed();
            }
        }

        if (!c->GetisPlayer()) {
            if (c->directAttack > 0) {
                ForgetTargetX();
                const int d = c->directAttack;
                // Cleared before the damage is dealt, so one attack reaches the pot once, even if
                // that damage ends the battle.
                c->directAttack = 0;
                DirectDamage(d);
            }
            if (c->isOnceCheckDead) {
                ForgetTargetX();
                // The flag is lowered first so a fall is booked once, and this block stands before
                // the removal below because BookFall still needs the hero's place, rank and drop.
                c->isOnceCheckDead = false;
                BookFall(*c);
            }
        }

        if (c->isDead) {
            ForgetTargetX();
            if (!c->isNotMonster) {
                const engine::Vector3 p = c->GetPos();
                DeleteEffectGenerator(p.x, p.y);
            }
            RemoveCharacterAt(i);
            // The next character has slid into slot i, so the index steps back to meet the loop's
            // increment. With i at 2 and n at 5, removal leaves i at 1 and n at 4, and the next
            // round reads slot 2 again. At i 0 the unsigned index wraps round and the increment
            // brings it back to 0.
            --i;
            --n;
        }
        // A branch above may have moved the field after it forgot: the frame looks again.
        if (touched != targetXEpoch_) fieldFrame_.Touch();
    }
    fieldFrame_.Close();

    RegeneratePlayer();
    RunTraps(n);
    for (size_t e = 0; e < effectControllers.size();) {
        if (effectControllers[e]->isAnimEnd()) {
            effectControllers[e]->OnDestroy();
            effectControllers.erase(effectControllers.begin() + static_cast<std::ptrdiff_t>(e));
        } else {
            effectControllers[e]->SelfUpdate();
            ++e;
        }
    }
    // Spawning comes last, so a hero made here takes its first step, and can first be hit by a
    // trap, in the next pass.
    RunSpawnClock();
}

// Takes one character out of the list and lets go of the camera's hold on it, so following cannot
// resume on a figure that is gone. OnDestroy must run before the erase, which frees the object.
// Later indexes move down by one, and the new version tells the sorted sides they are out of date.
void BattleManager::RemoveCharacterAt(size_t i) {
    CharacterController* c = controllers[i].get();
    if (followCharacter == c) {
        isCharacterFollow = false;
        isCancelCharacterFollow = false;
        followCharacter.reset();
    }
    c->OnDestroy();
    controllers.erase(controllers.begin() + static_cast<std::ptrdiff_t>(i));
    ++controllersVersion_;
}

void BattleManager::BookFall(CharacterController& hero) {
    // A hero falling after the battle's end books nothing: the gain is already saved.
    if (battleEnded_) return;
    // The defeat count is saved in both kinds of battle, before the paths part: a normal battle
    // gains MP, a challenge battle gains experience and sometimes money.
    SaveDataManager::SaveCharacterCntUp(hero.setID, hero.GetRank());
    const engine::Vector3 local = hero.GetLocalPos();
    const float corr = DropCorrection(hero.setID);
    if (Main::isNormalBattle()) {
        // The guard keeps the countdown from going below 0, so the boss is called once: from 2,
        // the first fall leaves 1, the second reaches 0 and raises isNextBoss, and later falls
        // change nothing.
        if (currentBossCnt > 0 && --currentBossCnt == 0) isNextBoss = true;
        gotMP += hero.GetDropMP();
    } else {
        if (RandomPercent(30)) {
            // The index drawn from moneyPer also picks from MONEY_VALUES, so the second table
            // needs an entry for each index the first can yield.
            const uint8_t k = KUtil::ArrayGetRandom(moneyPer);
            const int64_t base = static_cast<int64_t>(ChaShopData::setMoneyUp * static_cast<float>(MONEY_VALUES[k]));
            // Fractions are dropped twice, once per factor. A value of 5 with both factors at 1.5
            // gives 7.5, kept as 7, then 10.5, kept as 10; multiplying in one go would give 11.
            const auto amount = static_cast<int64_t>(moneyUpValue * static_cast<float>(base));
            gotChallengeMoney += amount;
            SaveDataManager::GotChallengeMoney(amount);
            DropItemAnim* coin = nullptr;
            // A coin that reports isVisOut is used again before a new one is made, so cMoneys
            // grows only when no listed coin is free. The money is already booked, so having no
            // coin costs just the animation.
            for (auto& m : cMoneys)
                if (m && m->isVisOut()) {
                    coin = m.get();
                    break;
                }
            if (!coin && !cMoneyObj.empty()) {
                if (engine::GameObject* go = engine::Instantiate(cMoneyObj, mpAnimField.get()))
                    if ((coin = go->GetComponent<DropItemAnim>())) cMoneys.emplace_back(coin);
            }
            if (coin) {
                coin->transform()->localPosition = {local.x, local.y - corr + 0.5f, local.z};
                coin->SetDropAnim(1.0f);
            }
        }
        uint32_t exp = static_cast<uint32_t>(ChaShopData::setExpUp * static_cast<float>(hero.GetDropEXP()));
        if (KUtil::isPC()) exp *= 100000;
        gotEXP += exp;
        if (challengeBManager) challengeBManager->ExpUpdate(gotEXP);
        // A challenge battle stops here: its fallen bosses do not lead to GameclearSet, and no MP
        // drop is shown.
        return;
    }
    if (hero.isBoss()) {
        isBossDefeated = true;
        // The field's running tween and the boss alarm are brought to an end before the clear
        // sequence starts, so neither carries on moving the view or showing the alert over it.
        engine::Tweens::CompleteByTarget(transform());
        if (bossWarning_.IsActive()) {
            bossWarning_.Complete();
            isBossAutoZoom = false;
            if (bossAlert) bossAlert->SetEnabled(false);
        }
        // The slowdown is still in force when this method returns; nothing here sets the scale
        // back.
        engine::Time::timeScale = 0.5f;
        GameclearSet(&hero);
        return;
    }
    // From here on it is only show: the MP was added above, so leaving without a template or
    // object loses the animation and not the gain.
    if (mpAnimBase.empty() || !engine::Templates::Has(mpAnimBase)) return;
    engine::GameObject* drop = engine::Instantiate(mpAnimBase, mpAnimField.get());
    if (!drop) return;
    drop->transform()->localPosition = {local.x, local.y - corr, local.z};
    drop->transform()->localScale = {0.01f, 0.01f, drop->transform()->localScale.z};
    auto ac = std::make_unique<AnimationController>();
    ac->AnimationSet(drop, "drop", 1);
    ac->AnimationSetLayer(20);
    ac->AnimationEndToDelete();
    mpAnims.push_back(std::move(ac));
}

// Lets each trap strike the opposing side, then drops it if it has finished. Because GetisDelete
// is asked after the hits, a trap still strikes in its last pass. The index advances only when the
// trap stays, as an erase moves the next one into its slot.
void BattleManager::RunTraps(size_t n) {
    for (size_t t = 0; t < traps.size();) {
        TrapAttack* trap = traps[t].get();
        if (!trap) {
            traps.erase(traps.begin() + static_cast<std::ptrdiff_t>(t));
            continue;
        }
        const int damage = trap->GetPow();
        const bool chemist = trap->trapChara() == CID::Chemist;
        const Status* st = trap->GetStatus();
        int16_t stan = 0;
        // A Chemist's trap can also hurt the pot, and it adds stun and a bad status when it
        // carries a Status; without one, the stun stays 0. Any other trap counts as the Witch's:
        // plain damage and a small push.
        if (chemist) {
            if (st) stan = Main::isNormalBattle() ? st->StanPow : st->CStanPow;
            if (trap->isTrapDirectAttack(EnemyTransform.get())) DirectDamage(damage);
        }
        const size_t limit = std::min(n, controllers.size());
        for (size_t i = 0; i < limit; ++i) {
            CharacterController* c = controllers[i].get();
            if (c->GetisPlayer() == trap->GetisPlayer() || !trap->isTrapHit(c)) continue;
            if (chemist) {
                c->HitDamage(damage, stan, CID::Chemist, Constants::BADSTATUS::None);
                if (st) c->BadStatusUp(st->BadType, st->BadPow);
            } else {
                c->HitDamage(damage, 0, CID::Witch, Constants::BADSTATUS::None);
                c->BlowXOnly(CharacterController::BLOW_TYPE::SMALL_X_SMALL_Y);
            }
        }
        if (trap->GetisDelete()) {
            engine::Object::Destroy(trap->gameObject());
            traps.erase(traps.begin() + static_cast<std::ptrdiff_t>(t));
            continue;
        }
        ++t;
    }
}

void BattleManager::RunSpawnClock() {
    // Leaving before deltaTime is added makes the spawn clock stand still during a party skill, so
    // no wait builds up behind the frozen field.
    if (skillAction && skillAction->GetisActioning()) return;
    if (Main::isNormalBattle()) {
        spawnWait += engine::Time::deltaTime;
        if (spawnWait >= spawnTime) EnemySpawn();
        return;
    }
    if (!challengeBManager || !challengeBManager->isEnemySapwn) return;
    EnemySpawn();
    challengeBManager->SetSpawnFlgAndTimeReset();
    if (ChaSpawnData::isNextBoss) {
        // With isNextBoss raised, this second EnemySpawn takes the boss branch, so a boss can join
        // in the same pass as the ordinary spawn above.
        isNextBoss = true;
        EnemySpawn();
    }
}

void BattleManager::BossWarning() {
    Main::VibrateStop();
    Main::VibrateStart(platform::HapticPatterns::PresetType::Failure);
    // Without an alert there is no fade, and it is the fade's completion that brings the music
    // back, so the pause has to stay below this return.
    if (!bossAlert) return;
    bossAlert->SetEnabled(true);
    if (!isStartBoss && soundManager) soundManager->BGMFadePause();
    if (soundManager) soundManager->SEAlert();
    bossAlert->SetAlpha(0);
    bossWarning_ = engine::Tweens::Fade(bossAlert.get(), 1, 1.0f)
                       .SetLoops(3, engine::LoopType::Yoyo)
                       .OnComplete([this] {
                           if (bossAlert) bossAlert->SetEnabled(false);
                           isBossAutoZoom = false;
                           if (!isStartBoss) {
                               BossZoomReset();
                               // The fade can finish while the battle is in another state. Then
                               // the music is noted as owed, unless the battle is already over, in
                               // which case it is left alone.
                               if (currentStat == GS::Battle) ResumeMusicAfterWarning();
                               else if (!EndedAlready()) musicResumeOwed_ = true;
                           }
                           if (bossZoomCancelledFollow_) {
                               bossZoomCancelledFollow_ = false;
                               // Following resumes only if the zoom interrupted it and the
                               // character is still there; RemoveCharacterAt clears both when that
                               // character leaves.
                               if (isCancelCharacterFollow && followCharacter) {
                                   isCharacterFollow = true;
                                   isCancelCharacterFollow = false;
                               }
                           }
                       });
}

void BattleManager::ResumeMusicAfterWarning() {
    if (!soundManager) return;
    // A normal battle's boss brings its own track; a challenge battle picks its track up again.
    if (Main::isNormalBattle()) soundManager->BGMPlayBossBattle();
    else soundManager->BGMFadeUnPause();
}

void BattleManager::EnemySpawn() {
    const float entryX = PlayerGoalLocalX() + ENEMY_SPAWN_POS_ADJUST;
    CID id = CID::None;
    int rank = 1;
    bool boss = false;
    if (Main::isNormalBattle()) {
        if (noWaveRecord_) return;
        const EnemySpawns& rec = EnemySpawnData::GetEnemys(Main::currentArea, Main::currentStage);
        if (isNextBoss && !isBossisOnce) {
            isBossisOnce = true;
            boss = true;
            id = rec.ENa1;
            if (id == CID::Manager1) rank = 1;
            else if (id == CID::Brave) rank = Main::currentArea < 6 ? 1 : 2;
            else rank = rec.Ra1;
        } else {
            // The boss has already come, so the leftover flag is lowered; otherwise
            // CharactorGenerator would crown the ordinary hero made next.
            if (isNextBoss) isNextBoss = false;
            const int k = KUtil::ArrayGetRandom(rec.GetPers());
            // Index 0 stands for nobody: the turn is used up and the clock starts again from 0.
            // Other indexes choose the id and rank from the record.
            if (k == 0) {
                spawnWait = 0;
                return;
            }
            id = rec.GetID(k);
            rank = rec.GetRank(k);
        }
    } else {
        if (!challengeBManager) return;
        if (isNextBoss) {
            const bool alarm = ChaSpawnData::isOnceAlerm;
            // Used up before the record is looked at, so one alarm request sounds at most once,
            // even when no boss turns out to be due.
            ChaSpawnData::isOnceAlerm = false;
            const EnemySpawns* rec = challengeBManager->GetSpawnBoss();
            if (!rec || rec->ENa1 == CID::None) {
                // No boss is due: the next spawn is an ordinary hero again.
                isNextBoss = false;
                return;
            }
            boss = true;
            id = rec->ENa1;
            rank = rec->Ra1;
            if (alarm) BossWarning();
        } else {
            const EnemySpawns& rec = challengeBManager->GetSpawnEnemys();
            id = rec.ENa1;
            rank = rec.Ra1;
            if (id == CID::None) return;
        }
    }
    // The alarm has to start before the boss is made, because CharactorGenerator starts the zoom
    // only if it finds the warning active.
    if (boss && Main::isNormalBattle()) BossWarning();
    const float x = boss && isStartBoss ? PlayerGoalLocalX() : entryX;
    if (boss || RandomPercent(30))
        if (jikkyouM) jikkyouM->AddMessage(JikkyouData::GetData(id, JP::Normal), false, rank, false);
    if (CharactorGenerator(id, false, x, rank) && minimap) minimap->WaveAddIcon(boss);
    // Once the Brave has been made, isNextBoss is down again, so the companion two units further
    // on does not receive a crown as well.
    if (Main::isNormalBattle() && id == CID::Brave && rank == 1)
        if (CharactorGenerator(CID::Manager1, false, x + 2, 2) && minimap) minimap->WaveAddIcon(false);
    spawnWait = 0;
}

// Builds a character and hands it to controllers, which owns it; the returned pointer is borrowed
// and ends with the removal. On failure it returns null and the list is unchanged. A failed
// attempt still uses up a charaID, so ids may have gaps but do not repeat.
CharacterController* BattleManager::CharactorGenerator(CID id, bool isPlayer, float posChange, int margeLv) {
    auto c = std::make_unique<CharacterController>();
    c->setID = id;
    c->charaID = ++charaCnt;
    c->AnimationList = charaAnim ? charaAnim->GetAnimationList(id, margeLv) : std::string();
    if (c->AnimationList.empty() || !engine::Templates::Has(c->AnimationList)) return nullptr;
    if (id == CID::Manager2) c->option1 = spearObj;
    else if (id == CID::Archer) c->option1 = arrowObj;
    else if (id == CID::Dragon) c->option1 = BlessObj;
    engine::GameObject* canvas = engine::GameObject::Find("BattleCanvas");
    if (!baseHPBar.empty() && engine::Templates::Has(baseHPBar))
        c->HPGauge = engine::Instantiate(baseHPBar, canvas ? canvas->transform() : nullptr);
    c->PosChange = posChange;
    c->setKnockbackMax = PlayerGoalLocalX();
    if (!c->SetStatus(margeLv, hitEffect, Queue(), isPlayer)) {
        // The gauge is a separate scene object, so it has to be destroyed by hand when the
        // character is given up.
        if (c->HPGauge) engine::Object::Destroy(c->HPGauge.get());
        c->OnDestroy();
        return nullptr;
    }
    // The first enemy completed while the flag is up becomes the boss and lowers it. As this
    // follows SetStatus, a failed attempt leaves the flag up for the next enemy.
    if (isNextBoss && !isPlayer) {
        isNextBoss = false;
        engine::GameObject* crown = kingmark.empty() ? nullptr : engine::Instantiate(kingmark);
        c->SetBoss(crown);
        if (isStartBoss) c->isBossSpawnAction = true;
        else if (bossWarning_.IsActive()) BossZoomTweenStart(c.get());
    }
    c->dAnim = hitDAnims.get();
    if (isPlayer) {
        c->goalTrans = PlayTransform;
        c->fieldPlayerMoveYChangePosX = EnemyGoal ? EnemyGoal->transform()->position().x : 0;
        SaveDataManager::SaveCharacterCntUp(id, margeLv);
    } else {
        c->goalTrans = EnemyTransform;
    }
    c->fieldFrame = &fieldFrame_;
    controllers.push_back(std::move(c));
    ++controllersVersion_;
    // The local pointer was emptied by the move, so the address is taken from the list. Growth of
    // the list moves the owning pointers, not the characters, so the address stays good.
    return controllers.back().get();
}

void BattleManager::DirectDamage(int damage) {
    // After the end the pot's numbers are gone and the outcome is settled.
    if (battleEnded_) return;
    PlayerHP -= damage;
    if (soundManager) soundManager->SEPotDamage();
    if (potHpManager) potHpManager->HPSet(PlayerHP);
    // The blow that empties the pot skips the damage number and the commentary. With 30 left, 50
    // damage gives -20, and that negative value is what HPSet has already received.
    if (PlayerHP <= 0) {
        GameoverSet();
        return;
    }
    isRequestDamageAnim = true;
    if (directDamageAnim && PotPos) directDamageAnim->CreateAnimation(damage, PotPos->position(), Constants::BADSTATUS::None);
    if (RandomPercent(30) && jikkyouM) jikkyouM->AddMessage(JikkyouData::GetData(CID::Maou, JP::Damage), true, 1, false);
}

void BattleManager::DeleteEffectGenerator(float x, float y) {
    auto e = std::make_unique<EffectController>();
    e->AnimationStart(DeleteAnimation, x, y);
    effectControllers.push_back(std::move(e));
}

void BattleManager::DamageAnimUpdate() {
    const float x = transform()->position().x;
    if (directDamageAnim) directDamageAnim->SelfFixedUpdate(x);
    if (hitDAnims) hitDAnims->SelfFixedUpdate(x);
    if (minimap) minimap->MapUpdate(controllers);
}

void BattleManager::DropItemAnimationUpdate() {
    for (size_t i = 0; i < mpAnims.size();) {
        AnimationController* a = mpAnims[i].get();
        a->MPUpdate();
        a->FixedUpdate();
        // Tested after the update, so an animation that ends in this very step is dropped at once
        // instead of being updated again with nothing to play.
        if (!a->currentAnim) {
            mpAnims.erase(mpAnims.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}
