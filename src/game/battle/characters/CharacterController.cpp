#include "game/battle/characters/CharacterController.h"

#include "engine/anim/SpriteAnimationPlayer.h"

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;
bool CharacterController::SetStatus(int /*margeLv*/, const std::string& /*hitEffectTemplate*/, CommentaryQueue /*queue*/, bool /*isPlayer*/) { return false; }
bool CharacterController::SetSkillCharacterAnim(engine::GameObject* /*figure*/, float /*startX*/, float /*groundY*/, const std::string& /*hitEffectTemplate*/, CommentaryQueue /*queue*/) { return false; }
void CharacterController::SetBoss(engine::GameObject* /*crown*/) { }
void CharacterController::AnimationStart() { }
void CharacterController::AnimChange(AP /*pattern*/) { }
void CharacterController::SelfUpdate() { }
void CharacterController::MonsterStatuReset() { }
void CharacterController::CharacterSpeedUp() { }
void CharacterController::SetLayer(int /*order*/) { }
engine::SpriteAnimationPlayer* CharacterController::GetScriptRoot() const { return nullptr; }
float CharacterController::getAttackRange() const { return 0; }
engine::Transform* CharacterController::GetTransform() const { return nullptr; }
engine::Transform* CharacterController::GetParent() const { return nullptr; }
engine::Vector3 CharacterController::GetPos() const { return {}; }
engine::Vector3 CharacterController::GetLocalPos() const { return {}; }
engine::Vector2 CharacterController::GetMonsterPos() const { return {}; }
CharacterController* CharacterController::enemyOne() const { return nullptr; }
float CharacterController::GetMoveAfterPos(float /*seconds*/) const { return 0; }
void CharacterController::AnimationToAttack() { }
void CharacterController::HitDamage(int /*damage*/, int16_t /*attackStan*/, CID /*attackCharaID*/, Constants::BADSTATUS /*badStat*/) { }
void CharacterController::Blow(BLOW_TYPE /*kind*/) { }
void CharacterController::BlowXOnly(BLOW_TYPE /*kind*/) { }
void CharacterController::BadStatusUp(Constants::BADSTATUS /*hitBad*/, int16_t /*badPow*/) { }
void CharacterController::Heal(float /*healPercent*/) { }
bool CharacterController::DragonBlessRangeChange(float /*range*/) { return false; }
bool CharacterController::NextEnemySetCheck() const { return false; }
bool CharacterController::GetIsSkillUse() const { return false; }
void CharacterController::SkillUsed() { }
void CharacterController::SkillEnd() { }
bool CharacterController::IsAnimationPlay() const { return false; }
void CharacterController::AnimationPause() { }
void CharacterController::AnimationPauseRelease() { }
void CharacterController::CharacterColorChange(engine::Color /*color*/) { }
void CharacterController::CharacterColorReset() { }
void CharacterController::HPGaugeRemove() { }
void CharacterController::HPGaugePosChange() { }
void CharacterController::Knockback() { }
void CharacterController::YarareJump() { }
void CharacterController::DropLostTargets(bool /*staggeredToo*/) { }
void CharacterController::ClearTargets() { }
void CharacterController::statusSet(const Status& /*s*/, bool /*inChallenge*/, float /*moveSpeed*/) { }
void CharacterController::HPPosSet() { }
void CharacterController::SetHitEffect(const std::string& /*hitEffectTemplate*/) { }
void CharacterController::PlayAnim(AP /*pattern*/, int /*count*/, int /*startCut*/, int /*endCut*/) { }
void CharacterController::JikkyouCheckAndPlay(Constants::JikkyouPattern /*pattern*/, int /*percent*/) { }
void CharacterController::MoveUpdate() { }
void CharacterController::MoveEndUpdate() { }
void CharacterController::AttackUpdate() { }
void CharacterController::DamageUpdate() { }
void CharacterController::DeadUpdate() { }
void CharacterController::DeadTransparentUpdate() { }
void CharacterController::ParalysisAction() { }
bool CharacterController::YarareChecker(bool /*dead*/) { return false; }
void CharacterController::AttackCheck(bool& /*isEnemyZero*/) { }
void CharacterController::TrapGenerator(bool /*isGoal*/) { }
void CharacterController::BattleEnd() { }
void CharacterController::PoisonUpdate() { }
void CharacterController::HungryUpdate() { }
void CharacterController::ArrowArrivalUpdate() { }
void CharacterController::LaunchProjectile(engine::Transform* /*target*/) { }
bool CharacterController::IsShooter() const { return false; }
void CharacterController::RemoveTargetAt(size_t /*index*/) { }
void CharacterController::FigureSetLocalX(float /*x*/) { }
engine::Vector3 CharacterController::FigureWorld() const { return {}; }
void CharacterController::FigureSetWorld(engine::Vector3 /*p*/) { }
void CharacterController::ShowGauge(bool /*on*/) { }
void CharacterController::OnDestroy() { }
