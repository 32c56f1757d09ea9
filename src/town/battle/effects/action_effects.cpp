/*
 * Runs battle effects from their loan to their return. A pool lends a copy and notes it in its
 * list. Play then places the effect, starts what it shows, and begins a routine that waits for the
 * timeline's length or for the last particle. That routine publishes ActionEffectComplete, and the
 * pool takes the effect back. A lent effect must therefore be played, or it stays out until
 * DespawnAll.
 */
#include "town/battle/effects/action_effects.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/particles.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/sound_types.h"
#include "sound/se_playback.h"
#include "stage/timeline/timeline_player.h"
#include "town/battle/battle_messages.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Battle {

REGISTER_COMPONENT(ActionEffectPool);
REGISTER_COMPONENT(NumberEffect);
REGISTER_COMPONENT(DamageEffect);
REGISTER_COMPONENT(MissEffect);
REGISTER_COMPONENT(RecoveryEffect);
REGISTER_COMPONENT(BuffDebuffEffect);
REGISTER_COMPONENT(CommonActionEffectSpawner);

void ActionEffectBase::PlayAt(Vector3 position, const Handle<TimelineDirector>& director)
{
    GetTransform()->SetPosition(position);
    director->SetTime(0);
    director->Play();
    // A routine ends with the loan, so an effect that was called back early cannot end its next one.
    StartRoutine(CompleteAfter(director->Duration()));
}

Routine ActionEffectBase::CompleteAfter(double seconds)
{
    co_await WaitSeconds(seconds);
    Complete();
}

void ActionEffectBase::Complete()
{
    Broker::Publish(ActionEffectComplete{this});
}

void ActionEffectPool::OnWake()
{
    pool = ComponentPool(effectBasePrototype);
    Broker::Receive<ActionEffectComplete>().Subscribe(this, [this](const ActionEffectComplete& message) {
        // Every pool hears every completion, so the list tells whether the effect is one of its
        // own. An effect that has already been called back is no longer listed, and is not
        // returned twice.
        if (RemoveFirst(effectList, message.EffectBase))
            pool.Return(message.EffectBase);
    });
}

Handle<ActionEffectBase> ActionEffectPool::Lend()
{
    return effectList.emplace_back(pool.Rent().As<ActionEffectBase>());
}

void ActionEffectPool::DespawnAll()
{
    // The list is emptied before the first return, so a completion that arrives meanwhile finds
    // nothing to remove.
    for (const auto& effect : std::exchange(effectList, {}))
        pool.Return(effect);
}

void NumberEffect::OnWake()
{
    // Play overwrites both values on the text, so the layout's own must be read before the first
    // number is shown.
    leftPosition = numberText->GetRectTransform()->AnchoredPosition();
    defaultScale = numberText->GetTransform()->LocalScale();
}

void NumberEffect::Play(int64_t value, bool isLeft, bool isCritical)
{
    const bool isMiss = value == MissValue;
    numberText->SetDirectText(isMiss ? LocalizationText::Get(missKey)
                                     : LocalizationText::Format(numberSeparatorKey, value));
    // With the defaults, a critical number 250 wide counts as 325, which is 55 over the limit of
    // 270, so it moves by half of that, 27.5. The right side takes the negated x. A miss is not
    // moved.
    const float width = numberText->Graphic()->PreferredWidth() * (isCritical ? criticalSize : 1);
    const float x = leftPosition.x + (isMiss ? 0 : std::max(0.0f, width - maxTextWidth) / 2);

    const auto rect = numberText->GetRectTransform();
    rect->SetAnchoredPosition({isLeft ? x : -x, leftPosition.y});
    // The default scale is put back explicitly, since a reused text may still have the critical
    // one.
    rect->SetLocalScale(isCritical ? Vector3(criticalSize, criticalSize, 1) : defaultScale);
}

void DamageEffect::Play(Vector3 position, int64_t damage, bool isLeft, bool isCritical)
{
    PlayAt(position, playableDirector);
    numberEffect->Play(damage, isLeft, isCritical);
    PlaySe(SeType::Damage);
    const Handle<Text> number = numberEffect->NumberText()->Graphic();
    number->SetColor(isCritical ? criticalDamageColor : normalDamageColor);
    number->SetOutlineColor(isCritical ? criticalOutlineColor : normalOutlineColor);
    if (damageEffectRT)
        damageEffectRT->SetLocalEulerAngles({0, 0, isLeft ? 0 : 180});
}

void MissEffect::Play(Vector3 position, bool isLeft)
{
    PlayAt(position, playableDirector);
    numberEffect->Play(NumberEffect::MissValue, isLeft, false);
}

void RecoveryEffect::Play(Vector3 position, int64_t recoveryPoint, bool isLeft, bool isCritical, bool isHp)
{
    PlayAt(position, playableDirector);
    numberEffect->Play(recoveryPoint, isLeft, isCritical);
    // The caller says which kind of recovery it is, and one that is not HP plays no sound.
    if (isHp)
        PlaySe(SeType::HpRecovery);
}

void BuffDebuffEffect::Play(Vector3 position, float scale)
{
    GetTransform()->SetPosition(position);
    GetTransform()->SetLocalScale({scale, scale, 1});
    if (type != Type::Clear)
        PlaySe(type == Type::Buff ? SeType::BuffSkill : SeType::DebuffSkill);
    StartRoutine(CompleteWhenGone());
}

Routine BuffDebuffEffect::CompleteWhenGone()
{
    const auto emitters = GetComponentsInChildren<ParticleEmitter>();
    // With no emitters the condition is false from the start, so the effect completes without
    // waiting for particles.
    co_await WaitWhile([&] { return Any(emitters, [](const auto& emitter) { return emitter->IsAlive(); }); });
    Complete();
}

Handle<BuffDebuffEffect> CommonActionEffectSpawner::SpawnUnitStateEffect(BattleUnitStatePlayEffectType effectType)
{
    if (effectType == BattleUnitStatePlayEffectType::none)
        return {};
    // A type that is not listed and one whose pool is unset end the same way, with the error
    // below. Callers must be ready for an empty handle.
    if (const auto pool = FindEquals(unitStateEffectInfoList, &UnitStateEffectInfo::effectType, effectType).effectPool)
        return pool->Spawn<BuffDebuffEffect>();
    LogError("The effect {0} does not exist.", ToString(effectType));
    return {};
}

} // namespace Orvel::Battle
