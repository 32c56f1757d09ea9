#pragma once

#include "network/apis/units/battle_records.h"

#include <map>
#include <memory>

namespace Orvel::Battle {

class BattleEffectAction;
class StateContextBase;

/// What one type of effect does to the model and the message log, and how it is shown. `Play` directly follows the
/// `Execute` of the same action, so an applier may keep a value between the two.
class IExecutionBattleEffectActionBase {
public:
    virtual ~IExecutionBattleEffectActionBase() = default;

    /// False when the log names a unit, a skill or a state that this type needs and that does not exist.
    virtual bool CanApply(const BattleEffectAction& action) const;
    virtual void Execute(BattleEffectAction& action, StateContextBase& context) = 0;
    virtual void Play(const BattleEffectAction&, StateContextBase&) {}
};

class EffectApplierTable {
public:
    EffectApplierTable();

    /// Null for a type that does nothing.
    IExecutionBattleEffectActionBase* Find(BattleActionEffectType type) const;

private:
    std::map<BattleActionEffectType, std::unique_ptr<IExecutionBattleEffectActionBase>> appliers;
};

} // namespace Orvel::Battle
