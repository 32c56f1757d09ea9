#pragma once

#include "common/battle_log/log_line.h"
#include "masterdata/units/voice.h"
#include "town/battle/model/avatar.h"
#include "town/battle/model/battle_log_option.h"

#include <deque>

namespace Orvel {

struct BattleSkillData;

namespace Battle {

class StateContextBase;

/// A step of a replay. `Execute` changes the model and writes the log line, also while skipping; `Play` then drives
/// the screen, in normal play only.
class BattleActionBase {
public:
    explicit BattleActionBase(int64_t startMilliseconds) : StartMilliseconds(startMilliseconds) {}
    virtual ~BattleActionBase() = default;

    virtual void Execute(StateContextBase&) {}
    virtual void Play(StateContextBase&) {}

    const int64_t StartMilliseconds;
    std::optional<LogLine> LogCellParameter;
};

class BattleTurnAction final : public BattleActionBase {
public:
    BattleTurnAction(int64_t startMilliseconds, int turnNumber)
        : BattleActionBase(startMilliseconds), TurnNumber(turnNumber)
    {
    }

    void Execute(StateContextBase& context) override;
    void Play(StateContextBase& context) override;

    const int TurnNumber;

private:
    static void ChangeDanceAvatars(StateContextBase& context);
};

/// Tells, as the first turn begins, who has come with a trust state.
class BattleTrustEffectFirstAction final : public BattleActionBase {
public:
    using BattleActionBase::BattleActionBase;

    void Execute(StateContextBase& context) override;
    void Play(StateContextBase& context) override;
};

class IExecutionBattleEffectActionBase;

/// One effect of the log. The applier of its type does the work.
class BattleEffectAction final : public BattleActionBase {
public:
    using BattleActionBase::BattleActionBase;

    void Execute(StateContextBase& context) override;
    void Play(StateContextBase& context) override;

    /// Whether a protection's line tells of this blow instead.
    bool CanHideLog() const { return BattleLogOption && BattleLogOption->CanHideLog(EffectLog); }

    BattleActionType ActionType{};
    /// The acting unit.
    std::string UnitUuid;
    Ref<BattleEffectLog> EffectLog;
    /// The skill of the action so far, or 0.
    int64_t SkillId = 0;
    Orvel::VoicePlayType VoicePlayType = Orvel::VoicePlayType::None;
    Ref<Battle::BattleLogOption> BattleLogOption;
    bool IsPlayEffect = true;

    // What the ids above and in the log name, looked up when it is applied. Each may be empty.
    Ref<Avatar> SourceAvatar;
    Ref<Avatar> TargetAvatar;
    Ref<Avatar> DeadAvatar;
    Ref<Avatar> MoveAvatar;
    AvatarList TargetAvatars;
    Row<BattleSkillData> SkillData;
    Row<BattleUnitStateEntityData> UnitStateEntity;
    Row<BattleUnitStateData> UnitState;
    int VoiceSourceId = 0;

private:
    void Setup(const AvatarList& avatars);

    /// Null when there was nothing to apply.
    IExecutionBattleEffectActionBase* applier = nullptr;
};

class BattleEndSkillAction final : public BattleActionBase {
public:
    BattleEndSkillAction(int64_t startMilliseconds, Ref<Battle::Avatar> avatar)
        : BattleActionBase(startMilliseconds), Avatar(std::move(avatar))
    {
    }

    void Execute(StateContextBase&) override { Avatar->IsUsingSkill = false; }
    void Play(StateContextBase& context) override;

    const Ref<Battle::Avatar> Avatar;
};

class BattleActionEnd final : public BattleActionBase {
public:
    BattleActionEnd(int64_t startMilliseconds, Ref<Avatar> avatar)
        : BattleActionBase(startMilliseconds), avatar(std::move(avatar))
    {
    }

    void Play(StateContextBase& context) override;

private:
    Ref<Avatar> avatar;
};

using BattleActionList = std::deque<Ref<BattleActionBase>>;

/// Lays a log's turns out on the battle clock, and tells the avatars of the revivals and last skills that await them.
BattleActionList CreateBattleActions(const BattleBattleResult& log, int64_t battleStartMilliseconds,
                                     const AvatarList& avatars);

} // namespace Battle
} // namespace Orvel
