#pragma once

#include "base/colour.h"
#include "core/objects/component_pool.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"
#include "masterdata/units/battle_state.h"

namespace Orvel {

class ParticleEmitter;
class TimelineDirector;
class UILocalizationText;

namespace Battle {

/// A short effect on a unit, which goes back to its pool when it is over. Positions are in the world, and `isLeft` is
/// true for a unit of the player's side.
class ActionEffectBase : public Component {
protected:
    /// Completes at the timeline's end.
    void PlayAt(Vector3 position, const Handle<TimelineDirector>& director);
    void Complete();

private:
    Routine CompleteAfter(double seconds);
};

/// Lends copies of one effect, and makes another only when all are in use.
class ActionEffectPool final : public Component {
public:
    template <class T>
    Handle<T> Spawn()
    {
        return Lend().As<T>();
    }
    void DespawnAll();

    void OnWake() override;
    void OnDisable() override { DespawnAll(); }

private:
    Handle<ActionEffectBase> Lend();

    Handle<ActionEffectBase> effectBasePrototype;
    FIELDS(effectBasePrototype)

    ComponentPool pool;
    std::vector<Handle<ActionEffectBase>> effectList;
};

/// The number of an effect. Its layout places it for the left side, and it is mirrored for the right.
class NumberEffect final : public Component {
public:
    static constexpr int64_t MissValue = -1;

    void Play(int64_t value, bool isLeft, bool isCritical);
    Handle<UILocalizationText> NumberText() const { return numberText; }

    void OnWake() override;

private:
    Handle<UILocalizationText> numberText;
    float criticalSize = 1.3f;
    /// A wider number moves inwards, to stay on the screen.
    float maxTextWidth = 270;
    std::string numberSeparatorKey = "format_separator";
    std::string missKey = "eff_battle_action_0001";
    FIELDS(numberText, criticalSize, maxTextWidth, numberSeparatorKey, missKey)

    Vector2 leftPosition{0};
    Vector3 defaultScale{1};
};

class DamageEffect final : public ActionEffectBase {
public:
    void Play(Vector3 position, int64_t damage, bool isLeft, bool isCritical);

private:
    Handle<NumberEffect> numberEffect;
    /// Turned about for the right side.
    OptionalHandle<RectTransform> damageEffectRT;
    Handle<TimelineDirector> playableDirector;
    Color normalDamageColor = Color::White();
    Color criticalDamageColor = Color::FromBytes(255, 211, 78);
    Color normalOutlineColor = Color::Black();
    Color criticalOutlineColor = Color::Black();
    FIELDS(numberEffect, damageEffectRT, playableDirector, normalDamageColor, criticalDamageColor, normalOutlineColor,
           criticalOutlineColor)
};

class MissEffect final : public ActionEffectBase {
public:
    void Play(Vector3 position, bool isLeft);

private:
    Handle<NumberEffect> numberEffect;
    Handle<TimelineDirector> playableDirector;
    FIELDS(numberEffect, playableDirector)
};

class RecoveryEffect final : public ActionEffectBase {
public:
    void Play(Vector3 position, int64_t recoveryPoint, bool isLeft, bool isCritical, bool isHp);

private:
    Handle<NumberEffect> numberEffect;
    Handle<TimelineDirector> playableDirector;
    FIELDS(numberEffect, playableDirector)
};

/// A burst of particles, which start as it is lent.
class BuffDebuffEffect final : public ActionEffectBase {
public:
    NESTED_ENUM(Type, Buff, Debuff, Clear);

    void Play(Vector3 position, float scale);

private:
    Routine CompleteWhenGone();

    Type type = Type::Buff;
    FIELDS(type)
};

/// The pools of one side.
class CommonActionEffectSpawner final : public Component {
public:
    struct UnitStateEffectInfo {
        BattleUnitStatePlayEffectType effectType{};
        Handle<ActionEffectPool> effectPool;
        FIELDS(effectType, effectPool)
    };

    Handle<DamageEffect> SpawnDamageEffect() { return damageEffectPool->Spawn<DamageEffect>(); }
    Handle<DamageEffect> SpawnSlipDamageEffect() { return slipDamageEffectPool->Spawn<DamageEffect>(); }
    Handle<MissEffect> SpawnMissEffect() { return missEffectPool->Spawn<MissEffect>(); }
    Handle<RecoveryEffect> SpawnHpRecoveryEffect() { return hpRecoveryEffectPool->Spawn<RecoveryEffect>(); }
    Handle<RecoveryEffect> SpawnSpRecoveryEffect() { return spRecoveryEffectPool->Spawn<RecoveryEffect>(); }
    Handle<BuffDebuffEffect> SpawnClearEffect() { return clearEffectPool->Spawn<BuffDebuffEffect>(); }
    Handle<BuffDebuffEffect> SpawnTrustEffect() { return trustEffectPool->Spawn<BuffDebuffEffect>(); }
    /// Empty for `none` and, with an error, for a type that has no pool.
    Handle<BuffDebuffEffect> SpawnUnitStateEffect(BattleUnitStatePlayEffectType effectType);

private:
    Handle<ActionEffectPool> damageEffectPool;
    Handle<ActionEffectPool> slipDamageEffectPool;
    Handle<ActionEffectPool> missEffectPool;
    Handle<ActionEffectPool> hpRecoveryEffectPool;
    Handle<ActionEffectPool> spRecoveryEffectPool;
    Handle<ActionEffectPool> clearEffectPool;
    Handle<ActionEffectPool> trustEffectPool;
    std::vector<UnitStateEffectInfo> unitStateEffectInfoList;
    FIELDS(damageEffectPool, slipDamageEffectPool, missEffectPool, hpRecoveryEffectPool, spRecoveryEffectPool,
           clearEffectPool, trustEffectPool, unitStateEffectInfoList)
};

} // namespace Battle
} // namespace Orvel
