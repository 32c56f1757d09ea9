/*
 * Turns recorded battle effects into changes on the avatars, lines for the message log and calls
 * on the battle layer. EffectApplierTable pairs an effect type with one applier object, which is
 * reused for later actions of that type. CanApply checks the references that the other two steps
 * dereference, Execute changes the model and may fill LogCellParameter, and Play sends the visible
 * part to BattleLayerBase. HP and SP are copied from the effect log as final values, not worked
 * out here. Two appliers keep a value from Execute for the Play that follows, so these calls must
 * not be interleaved with another action of the same type.
 */
#include "town/battle/playback/effect_appliers.h"

#include "base/containers/collections.h"
#include "masterdata/battle_texts.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/battle_skill.h"
#include "sound/voice_playback.h"
#include "town/battle/battle_layer_base.h"
#include "town/battle/playback/state_context.h"

namespace Orvel::Battle {
namespace {

using Action = BattleEffectAction;
using Applier = IExecutionBattleEffectActionBase;
using Context = StateContextBase;
using BeforeActionState = Avatar::BeforeActionSkillStates;

// Passes the arguments on in the order given, so a caller must match the text behind its key.
// Calling it again for the same action replaces the earlier line.
template <class... Args>
void Write(Action& action, std::string_view key, const Args&... args)
{
    action.LogCellParameter = LogLine(LocalizationText::Format(key, args...));
}

// The colour depends on the side, not on the unit. The avatar is dereferenced, so CanApply has to
// have vouched for it first.
std::string ColorOf(const Ref<Avatar>& avatar, const Context& context)
{
    return context.GetAvatarLogColor(avatar->IsPlayer);
}

/// For the many lines that begin with the target's colour and name.
template <class... Args>
void WriteOfTarget(Action& action, const Context& context, std::string_view key, const Args&... args)
{
    Write(action, key, ColorOf(action.TargetAvatar, context), action.TargetAvatar->Name(), args...);
}

// The status is identified by the state_uuid of the effect log. UnitState can be null here,
// because ExecutionUpdateState also accepts a target that already holds the status.
void SetTargetStatus(const Action& action, int remainingActionCount)
{
    action.TargetAvatar->SetStatus(action.EffectLog->state_uuid, remainingActionCount, false, action.UnitStateEntity,
                                   action.UnitState);
}

// The call inside goes to the overload that takes a voice type first, so this is not recursion. An
// action whose type is None stays silent.
void PlayVoice(const Action& action, const VoiceArgs& args = {})
{
    if (action.VoicePlayType != VoicePlayType::None)
        PlayVoice(action.VoicePlayType, action.VoiceSourceId, args);
}

/// The base of those that need the acting unit as well as the target.
struct SourceApplier : Applier {
    // An override replaces the default check instead of adding to it, so the target has to be
    // tested here again.
    bool CanApply(const Action& action) const override { return action.TargetAvatar && action.SourceAvatar; }
};

/// The base of those that need a state as well as the target.
struct StateApplier : Applier {
    // UnitState is tested because the derived appliers read its name or category without a check
    // of their own.
    bool CanApply(const Action& action) const override { return action.TargetAvatar && action.UnitState; }
};

/// A blow or, when it names a state, that state's damage over time.
struct ExecutionDamage final : SourceApplier {
    void Execute(Action& action, Context& context) override
    {
        const BattleEffectLog& effect = *action.EffectLog;
        const Ref<Avatar>& source = action.SourceAvatar;
        const Ref<Avatar>& target = action.TargetAvatar;
        // The HP is set before the test for a hidden log, so that leaving out the line does not
        // leave out the damage.
        target->SetCurrentHp(effect.after_hp, false);
        if (action.CanHideLog())
            return;

        const std::string damageColor = context.BattleSetting.DamageLogColorString();
        // A state on the action marks damage over time, which has a text of its own and takes no
        // part in the choice between critical and resisted blows below.
        if (action.UnitState) {
            Write(action, "BattleLog-SlipDamage", ColorOf(target, context), source->Name(), action.UnitState->Name,
                  damageColor, effect.damage);
            return;
        }
        // The combined text is chosen when both flags are set. A critical blow without resistance
        // keeps the ordinary text and fills its critical slot, while a plain blow passes an empty
        // string there, so the number of arguments stays the same for both keys.
        Write(action, effect.is_critical && effect.is_resistance ? "BattleLog-CriticalResist" : "BattleLog-Attack",
              ColorOf(source, context), source->Name(),
              effect.is_critical ? LocalizationText::Get("BattleLog-Critical") : "", ColorOf(target, context),
              target->Name(), damageColor, effect.damage);
    }

    void Play(const Action& action, Context& context) override
    {
        const BattleEffectLog& effect = *action.EffectLog;
        // Must make the same choice as Execute. Damage over time is shown on the target alone, and
        // the return also skips the voice, which belongs to a blow.
        if (action.UnitState) {
            context.BattleLayerBase->SetSlipDamageAction(action.TargetAvatar, effect.damage, effect.is_critical);
            return;
        }
        // The last argument separates a hit from a miss: it is false here and true in
        // ExecutionNoDamage.
        context.BattleLayerBase->SetAttackAction(action.SourceAvatar, action.TargetAvatar, effect.damage,
                                                 effect.is_critical, false);
        PlayVoice(action);
    }
};

// A missed attack. The damage of the log is still quoted in the line and handed to the layer, but
// nobody's HP is changed.
struct ExecutionNoDamage final : SourceApplier {
    void Execute(Action& action, Context& context) override
    {
        const std::string damageColor = context.BattleSetting.DamageLogColorString();
        const int64_t damage = action.EffectLog->damage;
        // With a skill the line names just the target, presumably after the skill's own line; a
        // plain attack has to name both units.
        if (action.SkillData)
            WriteOfTarget(action, context, "BattleLog-AttackSkillMiss", damageColor, damage);
        else
            Write(action, "BattleLog-AttackMiss", ColorOf(action.SourceAvatar, context), action.SourceAvatar->Name(),
                  ColorOf(action.TargetAvatar, context), action.TargetAvatar->Name(), damageColor, damage);
    }

    void Play(const Action& action, Context& context) override
    {
        context.BattleLayerBase->SetAttackAction(action.SourceAvatar, action.TargetAvatar, action.EffectLog->damage,
                                                 action.EffectLog->is_critical, true);
    }
};

// Brings a reserve unit forward in place of one that leaves. It works on DeadAvatar and
// MoveAvatar, so its check does not ask for a target.
struct ExecutionChangeAvatar final : Applier {
    bool CanApply(const Action& action) const override { return action.DeadAvatar && action.MoveAvatar; }

    void Execute(Action& action, Context& context) override
    {
        const Ref<Avatar>& leaving = action.DeadAvatar;
        const Ref<Avatar>& moving = action.MoveAvatar;
        // The leaving unit gets Change and not Reserve, which keeps her out of both the forward
        // and the reserve lists that SetAvatarUI builds.
        leaving->FieldType = Constants::FieldType::Change;
        moving->FieldType = Constants::FieldType::Forward;
        // The newcomer inherits the place in the row and the dance position. Both are read from
        // the leaving unit, whose own values stay as they were.
        moving->Order = leaving->Order;
        moving->MotionPositionIndex = leaving->MotionPositionIndex;
        // The search goes by Target, not Current, so that replacements can follow one another
        // before the next dance scene. If B replaces A and then C replaces B, the entry goes from
        // A to B to C, while Current remains A until CastDanceScene copies the Target. A unit
        // without a dance position gives a negative index, and the list is left alone.
        const int position =
            FindIndex(context.DanceUuIds, [&](const auto& dance) { return dance.Target == leaving->Uuid(); });
        if (position >= 0)
            context.DanceUuIds[position].Target = moving->Uuid();

        std::string text = LocalizationText::Format("BattleLog-Support", ColorOf(moving, context), moving->Name());
        // The trust text is joined to the support text with a line break, so both end up in one
        // log cell. A second Write would replace the first text.
        if (moving->FirstTrustStatus())
            text += '\n' + LocalizationText::Format("BattleLog-Trust", ColorOf(moving, context), moving->Name());
        action.LogCellParameter = LogLine(text);
    }

    void Play(const Action& action, Context& context) override
    {
        context.BattleLayerBase->ChangeSupport(action.DeadAvatar, action.MoveAvatar);
        // The trust status is looked up again instead of being kept from Execute, so this applier
        // holds no value of its own.
        if (const auto trust = action.MoveAvatar->FirstTrustStatus()) {
            context.BattleLayerBase->SetTrustAction(action.MoveAvatar);
            context.BattleLayerBase->SetUnitStateAction(*trust->UnitState, action.MoveAvatar);
        }
    }
};

// Announces a skill and charges its SP. The cut-in is decided in Execute and shown in Play, and
// the two are linked by cutInType.
struct ExecutionUseSkill final : Applier {
    bool CanApply(const Action& action) const override { return action.SourceAvatar && action.SkillData; }

    void Execute(Action& action, Context& context) override
    {
        const Ref<Avatar>& source = action.SourceAvatar;
        source->IsUsingSkill = true;
        source->CurrentSp = action.EffectLog->after_sp;
        // Assigned on both branches, so a cut-in judged for an earlier skill cannot carry over to
        // this one. The opposing side gets None without the calculator being asked.
        cutInType = source->IsPlayer ? context.AppealGaugeCalculator->JudgeCutIn(source->PhotoId() < 1)
                                     : Constants::CutInType::None;

        const std::string text =
            LocalizationText::Format("BattleLog-UseSkill", ColorOf(source, context), source->Name(),
                                     context.BattleSetting.SkillLogColorString(), action.SkillData->Name);
        // For an additional skill the finished line becomes the first argument of a second text,
        // which wraps it together with the unit's colour and name.
        if (action.EffectLog->is_additional_skill)
            Write(action, "BattleLog-UseSubUnitMemoriaSkill", text, ColorOf(source, context), source->Name());
        else
            action.LogCellParameter = LogLine(text);
    }

    void Play(const Action& action, Context& context) override
    {
        context.BattleLayerBase->SetStartSkillAction(action.SourceAvatar, action.SkillData->Name,
                                                     action.EffectLog->is_additional_skill);
        if (cutInType != Constants::CutInType::None)
            context.BattleLayerBase->SetAppealCutIn(action.SourceAvatar->PhotoId());
        // The condition value of the skill goes along as the voice argument, which the voice of a
        // blow in ExecutionDamage does without.
        PlayVoice(action, {action.SkillData->VoiceConditionValue});
    }

    // Valid from Execute to the Play of the same action. The object is shared by the skills of
    // both sides.
    Constants::CutInType cutInType{};
};

/// The base of those that raise the target's HP by the effect's recovery points.
struct HpGainApplier : Applier {
    // Shows the points gained, not the resulting HP, which Execute has already stored.
    void Play(const Action& action, Context& context) override
    {
        context.BattleLayerBase->SetHpRecoveryAction(action.TargetAvatar, action.EffectLog->recovery_point,
                                                     action.EffectLog->is_critical);
    }
};

// The HP changes whether or not a line is written. A line needs one of three things: a skill, a
// log option, or a source whose before-action skill effect is enabled.
struct ExecutionHpRecovery final : HpGainApplier {
    void Execute(Action& action, Context& context) override
    {
        const BattleEffectLog& effect = *action.EffectLog;
        action.TargetAvatar->SetCurrentHp(effect.after_hp, false);
        // What a unit regains by herself, turn after turn, would only clutter the log.
        const bool isTold = action.SkillData || action.BattleLogOption ||
                            (action.SourceAvatar && action.SourceAvatar->IsEnableUseBeforeActionSkillEffect);
        if (isTold)
            WriteOfTarget(action, context, effect.is_critical ? "BattleLog-HpRecoveryCritical" : "BattleLog-HpRecovery",
                          context.BattleSetting.RecoveryLogColorString(), effect.recovery_point);
    }
};

// Unlike ExecutionHpRecovery it writes its line without conditions, and a critical flag does not
// change the text, though Play still passes it on.
struct ExecutionAbsorbHp final : HpGainApplier {
    void Execute(Action& action, Context& context) override
    {
        action.TargetAvatar->SetCurrentHp(action.EffectLog->after_hp, false);
        WriteOfTarget(action, context, "BattleLog-Absorb", context.BattleSetting.RecoveryLogColorString(),
                      action.EffectLog->recovery_point);
    }
};

struct ExecutionRevival final : Applier {
    void Execute(Action& action, Context& context) override
    {
        // The second argument is true here, while the other appliers that set HP pass false. Keep
        // that difference when merging this with the recoveries.
        action.TargetAvatar->SetCurrentHp(action.EffectLog->after_hp, true);
        WriteOfTarget(action, context, "BattleLog-Revival", context.BattleSetting.RecoveryLogColorString(),
                      action.EffectLog->after_hp);
    }

    void Play(const Action& action, Context& context) override
    {
        // The HP she comes back with doubles as the amount shown, as it does in the log line. The
        // recoveries use recovery_point instead.
        context.BattleLayerBase->SetHpRecoveryAction(action.TargetAvatar, action.EffectLog->after_hp,
                                                     action.EffectLog->is_critical);
    }
};

// Stores the new SP without a log line. The model takes after_sp, the display takes
// recovery_point: going from 30 to 50 stores 50 and shows 20.
struct ExecutionSpRecovery final : Applier {
    void Execute(Action& action, Context&) override { action.TargetAvatar->CurrentSp = action.EffectLog->after_sp; }

    void Play(const Action& action, Context& context) override
    {
        context.BattleLayerBase->SetSpRecoveryAction(action.TargetAvatar, action.EffectLog->recovery_point,
                                                     action.EffectLog->is_critical);
    }
};

/// The target is who reflects, and the acting unit who is hurt.
struct ExecutionReflectDamage final : SourceApplier {
    void Execute(Action& action, Context& context) override
    {
        const BattleEffectLog& effect = *action.EffectLog;
        // The after_hp of the log belongs to the acting unit here, so it must not be put on the
        // target as in ExecutionDamage.
        action.SourceAvatar->SetCurrentHp(effect.after_hp, false);
        if (!action.CanHideLog())
            WriteOfTarget(action, context, effect.is_resistance ? "BattleLog-ReflectResist" : "BattleLog-Reflect",
                          context.BattleSetting.DamageLogColorString(), effect.damage);
    }

    void Play(const Action& action, Context& context) override
    {
        context.BattleLayerBase->SetSlipDamageAction(action.SourceAvatar, action.EffectLog->damage,
                                                     action.EffectLog->is_critical);
    }
};

// Gives the target a state, with the number of actions it will last taken from the log.
struct ExecutionAddState final : StateApplier {
    void Execute(Action& action, Context& context) override
    {
        SetTargetStatus(action, action.EffectLog->remaining_action_count);
        WriteOfTarget(action, context, "BattleLog-AddStatus", action.UnitState->Name);
    }

    void Play(const Action& action, Context& context) override
    {
        context.BattleLayerBase->SetUnitStateAction(*action.UnitState, action.TargetAvatar);
        context.BattleLayerBase->SetAvatarStatusAction(action.TargetAvatar);
    }
};

// Serves both the countdown and the disappearance of a state. It refreshes the status without a
// log line.
struct ExecutionUpdateState final : Applier {
    bool CanApply(const Action& action) const override
    {
        // Either source is enough: the state found for the action, or a status with this uuid that
        // the target already holds. Neither Execute nor Play reads UnitState itself, so a null one
        // does no harm to them.
        return action.TargetAvatar &&
               (action.UnitState || action.TargetAvatar->FindStatus(action.EffectLog->state_uuid));
    }

    void Execute(Action& action, Context&) override
    {
        SetTargetStatus(action, action.EffectLog->remaining_action_count);
    }
    void Play(const Action& action, Context& context) override
    {
        context.BattleLayerBase->SetAvatarStatusAction(action.TargetAvatar);
    }
};

struct ExecutionDetachState final : StateApplier {
    void Execute(Action& action, Context& context) override
    {
        // The count is a fixed 0, whatever the log carries, since a detached state has no actions
        // left.
        SetTargetStatus(action, 0);
        WriteOfTarget(action, context, "BattleLog-DetachStatus", action.UnitState->Name);
    }

    void Play(const Action& action, Context& context) override
    {
        context.BattleLayerBase->SetClearAction(action.TargetAvatar);
        context.BattleLayerBase->SetAvatarStatusAction(action.TargetAvatar);
    }
};

// Writes a line and leaves the model alone: the target's statuses stay as they are, and Play keeps
// its empty default.
struct ExecutionResistState final : StateApplier {
    void Execute(Action& action, Context& context) override
    {
        WriteOfTarget(action, context, "BattleLog-ResistAddStatus", action.UnitState->Name);
    }
};

// Also just a line, but it names the two units and not the state, which is why it asks for a
// source and not for a UnitState.
struct ExecutionFailAddState final : SourceApplier {
    void Execute(Action& action, Context& context) override
    {
        Write(action, "BattleLog-FailAddState", ColorOf(action.SourceAvatar, context), action.SourceAvatar->Name(),
              ColorOf(action.TargetAvatar, context), action.TargetAvatar->Name());
    }
};

// Many actions may invoke a state, but just those of type not_actable have something to tell or
// show. For the rest both steps do nothing.
struct ExecutionInvokeState final : StateApplier {
    void Execute(Action& action, Context& context) override
    {
        if (action.ActionType == BattleActionType::not_actable)
            WriteOfTarget(action, context, "BattleLog-NotActable", action.UnitState->Name);
    }

    void Play(const Action& action, Context& context) override
    {
        if (action.ActionType == BattleActionType::not_actable)
            context.BattleLayerBase->SetNotActableAction(action.TargetAvatar);
    }
};

// Lengthens a state the target already holds. The log gives the new count, but the texts need the
// increase, so it is derived from the count held before.
struct ExecutionIncrementStateCount final : StateApplier {
    void Execute(Action& action, Context& context) override
    {
        const BattleEffectLog& effect = *action.EffectLog;
        const auto status = action.TargetAvatar->FindStatus(effect.state_uuid);
        // Cleared first, because the object is reused: otherwise the early return below would
        // leave the increase of an earlier action for Play to show.
        diffRemainingActionCount.reset();
        if (!status)
            return;
        // Has to be worked out before SetTargetStatus stores the new count. With 2 actions held
        // and 5 in the log the increase is 3; taken afterwards, the old count would be gone.
        diffRemainingActionCount = effect.remaining_action_count - status->RemainingActionCount();
        SetTargetStatus(action, effect.remaining_action_count);
        Write(action, "BattleLog-IncrementStateRemainingCount",
              ToText(static_cast<EffectConditionType>(effect.effect_condition_type)),
              ColorOf(action.TargetAvatar, context), action.TargetAvatar->Name(), action.UnitState->Name,
              *diffRemainingActionCount);
    }

    void Play(const Action& action, Context& context) override
    {
        // Matches the early return in Execute: a target without the status gets neither a line nor
        // a text on the stage.
        if (!diffRemainingActionCount)
            return;
        const std::string text = LocalizationText::Format("StatusEffectUI-IncrementStateRemainingCount",
                                                          action.UnitState->Name, *diffRemainingActionCount);
        context.BattleLayerBase->SetUnitStateActionForTextOnly(action.UnitState->Category, action.TargetAvatar, text);
    }

    /// Absent when she does not hold the state.
    std::optional<int> diffRemainingActionCount;
};

// Tells which blow a unit survived through a protecting state. It changes neither HP nor statuses,
// and just the wording depends on where the blow came from.
struct ExecutionFatalDamageProtection final : Applier {
    bool CanApply(const Action& action) const override
    {
        return action.TargetAvatar && action.SourceAvatar && action.UnitState;
    }

    void Execute(Action& action, Context& context) override
    {
        const auto blow = action.BattleLogOption->GetDamageSource(action.EffectLog);
        // Without a known blow there is no line, yet Play still shows the state and refreshes the
        // statuses.
        if (!blow)
            return;
        const Ref<Avatar>& source = action.SourceAvatar;
        const Ref<Avatar>& target = action.TargetAvatar;
        // The colour of the side facing the target, used where the attacker is named.
        const std::string opposingColor = context.GetAvatarLogColor(!target->IsPlayer);
        // Reflection is tested first, then damage from a state, and what remains is a direct blow.
        // The order matters if a reflected blow also carries a state.
        if (blow->DamageSourceBattleActionEffectType() == BattleActionEffectType::damage_reflect) {
            // The reflecting unit is looked up through the log of the blow, not taken from this
            // action's source. If she is not found her name is left empty and the line is still
            // written.
            const auto reflector = FindAvatar(context.Avatars(), blow->DamageSourceBattleEffectLog->unit_uuid);
            Write(action, "BattleLog-FatalDamageProtection-Reflect", opposingColor, reflector ? reflector->Name() : "",
                  ColorOf(target, context), target->Name());
        } else if (const auto state = blow->DamageSourceUnitState()) {
            Write(action, "BattleLog-FatalDamageProtection-SlipDamage", ColorOf(source, context), source->Name(),
                  state->Name);
        } else {
            Write(action, "BattleLog-FatalDamageProtection", opposingColor, source->Name(), ColorOf(target, context),
                  target->Name());
        }
    }

    void Play(const Action& action, Context& context) override
    {
        context.BattleLayerBase->SetUnitStateAction(*action.UnitState, action.TargetAvatar);
        context.BattleLayerBase->SetAvatarStatusAction(action.TargetAvatar);
    }
};

// First of two steps: the skill of a fallen unit is marked as waiting here, and
// ExecutionUseDeadUnitSkill later moves the mark to Play and writes the line.
struct ExecutionQueueDeadUnitSkill final : Applier {
    void Execute(Action& action, Context&) override
    {
        action.TargetAvatar->CurrentDeadSkillEffectType = Avatar::DeadSkillEffectType::Wait;
    }
    void Play(const Action& action, Context& context) override
    {
        context.BattleLayerBase->PlayDeadUnitSkillStartEffect(action.TargetAvatar);
    }
};

struct ExecutionUseDeadUnitSkill final : Applier {
    void Execute(Action& action, Context& context) override
    {
        action.TargetAvatar->CurrentDeadSkillEffectType = Avatar::DeadSkillEffectType::Play;
        WriteOfTarget(action, context, "BattleLog-DeadUnitSkill");
    }

    void Play(const Action& action, Context& context) override
    {
        context.BattleLayerBase->PlayDeadUnitSkillEffect(action.TargetAvatar);
    }
};

/// Moves the target's before-action skill on to one of its states.
struct ExecutionBeforeActionSkill : SourceApplier {
    explicit ExecutionBeforeActionSkill(BeforeActionState state) : state(state) {}

    void Execute(Action& action, Context&) override
    {
        // At the end the count is forced to 0, and the log's count is ignored. For the other
        // states it is passed on unchanged.
        action.TargetAvatar->SetBeforeActionSkillState(
            state, state == BeforeActionState::End ? 0 : action.EffectLog->remaining_action_count);
    }

    void Play(const Action& action, Context& context) override
    {
        context.BattleLayerBase->SetAvatarStatusAction(action.SourceAvatar);
    }

    // Fixed for the life of the object, so the table needs a separate object for each effect type
    // that leads to one of these states.
    const BeforeActionState state;
};

struct ExecutionUseBeforeActionSkill final : ExecutionBeforeActionSkill {
    ExecutionUseBeforeActionSkill() : ExecutionBeforeActionSkill(BeforeActionState::Invoke) {}

    void Play(const Action& action, Context& context) override
    {
        // The flag governs just the extra effect. The status refresh of the base follows in either
        // case, and it has to be called by name because this override hides it.
        if (action.IsPlayEffect)
            context.BattleLayerBase->PlayUseBeforeActionSkill(action.SourceAvatar);
        ExecutionBeforeActionSkill::Play(action, context);
    }
};

} // namespace

// The default for appliers that need no more than a target. One that reads the source, the skill
// or the state must override it.
bool IExecutionBattleEffectActionBase::CanApply(const BattleEffectAction& action) const
{
    return static_cast<bool>(action.TargetAvatar);
}

// A type has to be entered here to have an effect. Where one class appears twice, as
// ExecutionUpdateState does, each entry owns its own object, so values kept between Execute and
// Play are not shared across types.
EffectApplierTable::EffectApplierTable()
{
    using enum BattleActionEffectType;
    using std::make_unique;
    appliers[damage] = make_unique<ExecutionDamage>();
    appliers[avoid] = make_unique<ExecutionNoDamage>();
    appliers[move_reserve_to_forward] = make_unique<ExecutionChangeAvatar>();
    appliers[use_skill] = make_unique<ExecutionUseSkill>();
    appliers[recover_hp] = make_unique<ExecutionHpRecovery>();
    appliers[add_state] = make_unique<ExecutionAddState>();
    appliers[disappearance_state] = make_unique<ExecutionUpdateState>();
    appliers[recover_sp] = make_unique<ExecutionSpRecovery>();
    appliers[resist_state] = make_unique<ExecutionResistState>();
    appliers[damage_reflect] = make_unique<ExecutionReflectDamage>();
    appliers[absorb_hp] = make_unique<ExecutionAbsorbHp>();
    appliers[decrement_state_remaining_count] = make_unique<ExecutionUpdateState>();
    appliers[detach_state] = make_unique<ExecutionDetachState>();
    appliers[invoke_state] = make_unique<ExecutionInvokeState>();
    appliers[revival] = make_unique<ExecutionRevival>();
    appliers[fatal_damage_protection] = make_unique<ExecutionFatalDamageProtection>();
    appliers[increment_state_remaining_count] = make_unique<ExecutionIncrementStateCount>();
    appliers[queue_dead_unit_skill] = make_unique<ExecutionQueueDeadUnitSkill>();
    appliers[use_dead_unit_skill] = make_unique<ExecutionUseDeadUnitSkill>();
    appliers[before_turn_before_action_skill] = make_unique<ExecutionBeforeActionSkill>(BeforeActionState::PreInvoke);
    appliers[use_before_action_skill] = make_unique<ExecutionUseBeforeActionSkill>();
    appliers[not_actable_before_action_skill] = make_unique<ExecutionBeforeActionSkill>(BeforeActionState::Invoke);
    appliers[end_turn_before_action_skill] = make_unique<ExecutionBeforeActionSkill>(BeforeActionState::End);
    appliers[fail_add_state_probability] = make_unique<ExecutionFailAddState>();
}

// Uses find and not the index operator, which would insert an empty entry for an unknown type. The
// table keeps ownership, so the pointer must not be deleted or outlive it.
IExecutionBattleEffectActionBase* EffectApplierTable::Find(BattleActionEffectType type) const
{
    const auto found = appliers.find(type);
    return found == appliers.end() ? nullptr : found->second.get();
}

} // namespace Orvel::Battle
