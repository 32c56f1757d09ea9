/*
 * Turns a battle log into a list of actions with start times on the battle clock, and carries
 * those actions out. The builder walks turns, actions and effects in log order, and marks avatars
 * with coming revivals and last skills before playback begins. On playback, Execute has to come
 * before Play: for an effect it looks up the ids and picks the applier that Play then uses. The
 * actions share the context, which holds the turn number, the avatars and the dance positions.
 */
#include "town/battle/playback/battle_actions.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/objects/component_locator.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_skill.h"
#include "stage/dance/dance_scene_manager.h"
#include "town/battle/battle_layer_base.h"
#include "town/battle/playback/state_context.h"

namespace Orvel::Battle {
namespace {

using EffectType = BattleActionEffectType;

constexpr int TrustEffectDelayMilliseconds = 100;
constexpr int SkillEndWaitMilliseconds = 1000;
/// What follows from a blow waits for it to land.
constexpr int OffsetStartMilliseconds = 250;

EffectType TypeOf(const Ref<BattleEffectLog>& effect)
{
    return static_cast<EffectType>(effect->effect_type);
}

// A recovery logged at 1200 ms starts 1450 ms after the battle start, while damage logged at 1200
// ms starts at 1200.
int GetOffsetStartMilliseconds(EffectType type)
{
    const std::array delayed{EffectType::recover_hp, EffectType::add_state, EffectType::absorb_hp,
                             EffectType::detach_state};
    return Contains(delayed, type) ? OffsetStartMilliseconds : 0;
}

/// Whether an effect of that type animates the unit itself, so that a before-action skill just ahead of it need not.
bool HasOwnAnimation(EffectType type)
{
    return Contains(
        std::array{EffectType::damage, EffectType::avoid, EffectType::use_skill, EffectType::target_not_exists}, type);
}

/// Chooses the voices of one action. Its first effect speaks; after a before-action skill, so does the next blow or
/// skill.
class VoiceChooser {
public:
    // Changes its own state, so it has to be called exactly once for each effect, in log order,
    // with the skill id that holds at that effect.
    VoicePlayType Next(const Ref<BattleEffectLog>& effect, int64_t skillId)
    {
        const EffectType type = TypeOf(effect);
        const bool isDue = isPending || type == EffectType::before_turn_before_action_skill ||
                           type == EffectType::use_before_action_skill;
        const bool isVoiced = isFirst || (isDue && (skillId >= 1 || type == EffectType::damage));
        // Speaking as the first effect does not settle what a before-action skill is owed. Take
        // such a skill first, then a recovery, then damage, all without a skill id: the first
        // speaks and leaves the voice pending, the recovery is silent and keeps it pending, and
        // the damage speaks and clears it.
        isPending = isDue && (isFirst || !isVoiced);
        isFirst = false;

        if (!isVoiced)
            return VoicePlayType::None;
        // A skill id outranks the critical flag: a critical blow within a skill still gets the
        // skill voice.
        if (skillId >= 1)
            return VoicePlayType::ProduceSkill;
        return effect->is_critical ? VoicePlayType::ProduceCriticalAttack : VoicePlayType::ProduceNormalAttack;
    }

private:
    bool isFirst = true;
    bool isPending = false;
};

class TimelineBuilder {
public:
    TimelineBuilder(int64_t battleStart, const AvatarList& avatars)
        : battleStart(battleStart), now(battleStart), avatars(avatars)
    {
    }

    void AddTurn(const BattleTurnLog& turn)
    {
        // The exchange compares and stores in one step, so turn logs numbered 1, 1, 2 give two
        // turn actions, not three. A turn action starts with the latest effect so far, or with the
        // battle when there is none yet.
        if (turn.turn_number != std::exchange(lastTurn, turn.turn_number)) {
            actions.push_back(New<BattleTurnAction>(now, turn.turn_number));
            if (turn.turn_number == 1)
                actions.push_back(New<BattleTrustEffectFirstAction>(now + TrustEffectDelayMilliseconds));
        }
        for (const auto& action : turn.action_logs)
            AddAction(*action);
    }

    BattleActionList actions;

private:
    // The locals carry over from effect to effect: a skill id holds from its use_skill effect to
    // the end of this log action, and the acting unit changes when a fallen one uses her last
    // skill.
    void AddAction(const BattleActionLog& log)
    {
        const auto actionType = static_cast<BattleActionType>(log.action_type);
        // Built from the whole effect list up front and shared by the effects, so that a blow can
        // already tell that a later protection answers it.
        const Ref<BattleLogOption> option = BattleLogOption::Of(log.effect_logs);
        std::string acting = log.unit_uuid;
        int64_t skillId = 0;
        Ref<Avatar> caster;
        Ref<Avatar> fallenCaster;
        bool isPlayEffect = true;
        VoiceChooser voices;

        for (int index = 0; index < Count(log.effect_logs); ++index) {
            const Ref<BattleEffectLog>& effect = log.effect_logs[index];
            const Ref<BattleEffectLog> next = AtOrDefault(log.effect_logs, index + 1);
            const EffectType type = TypeOf(effect);
            const Ref<Avatar> unit = FindAvatar(avatars, effect->unit_uuid);
            if (type == EffectType::use_skill) {
                skillId = effect->skill_id;
                caster = unit;
            } else if (type == EffectType::revival && unit) {
                unit->SetReviver();
            } else if (type == EffectType::use_dead_unit_skill && unit) {
                // From this effect on, the fallen unit counts as the acting one, for the effects
                // that follow and for the end of the action.
                acting = effect->unit_uuid;
                unit->HasDeadUnitSkill = true;
                fallenCaster = unit;
            } else if (type == EffectType::use_before_action_skill && next && HasOwnAnimation(TypeOf(next))) {
                isPlayEffect = false;
            }

            // Kept without the offset of the effect type, so the waits added after a skill count
            // from the logged start.
            now = battleStart + effect->effect_start_milliseconds;
            const auto action = New<BattleEffectAction>(now + GetOffsetStartMilliseconds(type));
            action->ActionType = actionType;
            action->UnitUuid = acting;
            action->EffectLog = effect;
            action->SkillId = skillId;
            action->VoicePlayType = voices.Next(effect, skillId);
            action->BattleLogOption = option;
            action->IsPlayEffect = isPlayEffect;
            actions.push_back(action);

            // A last skill ends with the action or just before another one begins. For last skill
            // A, damage, last skill B, damage, A ends after the first damage and B after the
            // second. The exchange empties the caster so that she is not ended twice.
            if (!next || TypeOf(next) == EffectType::use_dead_unit_skill)
                EndSkill(std::exchange(fallenCaster, nullptr));
        }
        EndSkill(caster);
        if (const auto avatar = actionType == BattleActionType::action_end ? FindAvatar(avatars, acting) : nullptr)
            actions.push_back(New<BattleActionEnd>(now, avatar));
    }

    void EndSkill(const Ref<Avatar>& caster)
    {
        if (caster)
            actions.push_back(New<BattleEndSkillAction>(now + SkillEndWaitMilliseconds, caster));
    }

    const int64_t battleStart;
    /// The start of the latest effect.
    int64_t now;
    int lastTurn = 0;
    // Held by reference, so the caller's list has to outlive the builder.
    const AvatarList& avatars;
};

/// The player's come first, as they do in the context.
AvatarList TrustingAvatars(const StateContextBase& context)
{
    return Where(context.Avatars(),
                 [](const auto& avatar) { return avatar->IsForward() && avatar->FirstTrustStatus(); });
}

} // namespace

// The list keeps the order in which the steps were added and is not sorted by start. With a last
// effect at 5000 ms, the end of the skill is due at 6000 yet stands ahead of the action's end, due
// at 5000.
BattleActionList CreateBattleActions(const BattleBattleResult& log, int64_t battleStartMilliseconds,
                                     const AvatarList& avatars)
{
    TimelineBuilder builder(battleStartMilliseconds, avatars);
    for (const auto& turn : log.turn_logs)
        builder.AddTurn(*turn);
    return std::move(builder.actions);
}

void BattleTurnAction::Execute(StateContextBase& context)
{
    LogCellParameter = LogLine(LocalizationText::Format("BattleLog-Turn", TurnNumber), LogLineType::Turn);
    // Stored here and not in Play, so that the number is also right after a skip, when the screen
    // reads it from the context.
    context.CurrentTurnNumber = TurnNumber;
    context.CalculateAppealGauge();
}

void BattleTurnAction::Play(StateContextBase& context)
{
    context.BattleLayerBase->SetTurnNumber(context.CurrentTurnNumber, context.CurrentTurnNumber == 1);
    ChangeDanceAvatars(context);
}

void BattleTurnAction::ChangeDanceAvatars(StateContextBase& context)
{
    std::vector<DanceChangeInfo> changes;
    for (DancePosition& position : context.DanceUuIds) {
        const Ref<Avatar> leaving = FindAvatar(context.Avatars(), position.Current);
        if (position.Current == position.Target || !leaving)
            continue;
        LogInfo("{} => {}", position.Current, position.Target);
        const Ref<Avatar> arriving = FindAvatar(context.Avatars(), position.Target);
        // Has to come before the costume is read for the change below.
        arriving->OverwriteCostumeIdIfNeeded(context.BattleResult());
        changes.push_back({leaving->AvatarId(), arriving->AvatarId(), arriving->DanceCostumeId(),
                           arriving->UserInfo->hair_id, arriving->MotionPositionIndex,
                           context.GameMode() != GameMode::lesson});
        // Updated even if no dance scene is there to show the change, so that the next turn does
        // not take it for a new one.
        position.Current = position.Target;
    }
    if (const auto manager = changes.empty() ? nullptr : ComponentLocator::GetOrNull<DanceSceneManager>())
        manager->ChangeAvatars(std::move(changes), context.BattleMusicId());
}

void BattleTrustEffectFirstAction::Execute(StateContextBase& context)
{
    const auto sideAndName = [](const Ref<Avatar>& avatar) { return std::pair(avatar->IsPlayer, avatar->Name()); };
    std::string text;
    // Two avatars of one side with the same name share a line, while the same name on both sides
    // gives two. Play goes through the full list, so each of them still gets her effect on the
    // screen.
    for (const auto& avatar : Distinct(TrustingAvatars(context), sideAndName))
        text +=
            LocalizationText::Format("BattleLog-Trust", context.GetAvatarLogColor(avatar->IsPlayer), avatar->Name()) +
            '\n';
    // Cuts the line break that the last name leaves. With no names, the search returns npos, which
    // wraps to 0 when 1 is added, so the text stays empty and no log line is made.
    text.erase(text.find_last_not_of("\r\n") + 1);
    if (!text.empty())
        LogCellParameter = LogLine(text);
}

void BattleTrustEffectFirstAction::Play(StateContextBase& context)
{
    for (const auto& avatar : TrustingAvatars(context)) {
        context.BattleLayerBase->SetTrustAction(avatar);
        // Relies on the filter in TrustingAvatars, which lets through just those avatars that have
        // a trust status.
        context.BattleLayerBase->SetUnitStateAction(*avatar->FirstTrustStatus()->UnitState, avatar);
    }
}

void BattleEffectAction::Setup(const AvatarList& avatars)
{
    SourceAvatar = FindAvatar(avatars, UnitUuid);
    TargetAvatar = FindAvatar(avatars, EffectLog->unit_uuid);
    DeadAvatar = FindAvatar(avatars, EffectLog->dead_unit_uuid);
    MoveAvatar = FindAvatar(avatars, EffectLog->move_unit_uuid);
    TargetAvatars =
        Where(avatars, [this](const auto& avatar) { return Contains(EffectLog->unit_uuids, avatar->Uuid()); });

    SkillData = Table<BattleSkillData>().FirstOrDefault(SkillId);
    UnitStateEntity = Table<BattleUnitStateEntityData>().FirstOrDefault(EffectLog->state_entity_id);
    // The state that the entity row belongs to goes first; the log's own state id counts only when
    // there is no such row.
    UnitState =
        Table<BattleUnitStateData>().FirstOrDefault(UnitStateEntity ? UnitStateEntity->StateId : EffectLog->state_id);

    // Skill voices are looked up by avatar id and attack voices by character id. Without an acting
    // unit or a voice, the id stays 0.
    if (SourceAvatar && VoicePlayType == VoicePlayType::ProduceSkill)
        VoiceSourceId = SourceAvatar->AvatarId();
    else if (SourceAvatar && VoicePlayType != VoicePlayType::None)
        VoiceSourceId = UnitAvatar::AvatarIdToCharacterId(SourceAvatar->AvatarId());
}

void BattleEffectAction::Execute(StateContextBase& context)
{
    // Has to run before CanApply, which is given this action and the rows and avatars found for
    // it.
    Setup(context.Avatars());
    applier = context.EffectAppliers.Find(TypeOf(EffectLog));
    if (applier && !applier->CanApply(*this)) {
        LogWarning("The battle log's {} at {} ms names something unknown", ToString(TypeOf(EffectLog)),
                   EffectLog->effect_start_milliseconds);
        // Drops the effect for Play as well, so an entry that cannot be applied costs a warning
        // and the replay goes on.
        applier = nullptr;
    }
    if (applier)
        applier->Execute(*this, context);
    context.CalculateAppealGauge();
}

void BattleEffectAction::Play(StateContextBase& context)
{
    if (applier)
        applier->Play(*this, context);
}

void BattleEndSkillAction::Play(StateContextBase& context)
{
    context.BattleLayerBase->SetEndSkillAction(Avatar);
}

void BattleActionEnd::Play(StateContextBase& context)
{
    context.BattleLayerBase->DisableBeforeActionSkillEffect(avatar, true);
}

} // namespace Orvel::Battle
