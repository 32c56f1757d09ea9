#pragma once

#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

NAMED_ENUM(PassiveLogicType, parameter = 1, state_resistance, add_state_effect, produce_exp_up_rate, add_state,
           state_resistance_penetration, increment_state_remaining_count);

/// The battle effects that the client knows by name. The server has more, which a row gives by number.
NAMED_ENUM(EffectType, dead_unit_skill = 90023, before_unit_action_skill = 90024);

/// One effect of a passive skill. Its readers answer 0 where they do not apply, or where the text does not parse.
struct PassiveSkillEffectData : MasterRow {
    static constexpr std::string_view TableName = "xls:///skill/*skill.xlsx#パッシブスキル効果";
    int Id = 0;
    int PassiveSkillId = 0;
    int LogicType = 0;
    std::string Param1;
    std::string Param2;
    std::string Param3;
    FIELDS(Id, PassiveSkillId, LogicType, Param1, Param2, Param3)

    Orvel::PassiveLogicType PassiveLogicType() const { return static_cast<Orvel::PassiveLogicType>(LogicType); }
    bool IsStateResistance() const { return PassiveLogicType() == PassiveLogicType::state_resistance; }

    std::optional<UnitParameterType> GetUnitParameterType() const;
    int GetStateEntityId() const;
    int GetEffectTypeId() const;

    /// The skill that is used when the unit falls.
    int GetBattleSkillIdByDeadUnitSkill() const;

    /// The skill that is used before the unit acts, and its number of turns.
    int GetBattleSkillIdByBeforeUnitActionSkill() const;
    int GetTurnValueByBeforeUnitActionSkill() const;
};

struct PassiveSkillData : MasterRow {
    static constexpr std::string_view TableName = "xls:///skill/*skill.xlsx#パッシブスキル";
    int Id = 0;
    std::string Name;
    std::string Text;
    int ThumbnailId = 0;
    FIELDS(Id, Name, Text, ThumbnailId)

    Rows<PassiveSkillEffectData> PassiveSkillEffects() const;

private:
    CachedRows<PassiveSkillEffectData> effects;
};

/// A passive skill that a sub-unit avatar grants from some breakthrough on.
struct PassiveSkillAvatarData : MasterRow {
    static constexpr std::string_view TableName = "xls:///skill/*skill.xlsx#パッシブスキルアバター";
    int Id = 0;
    int PassiveSkillId = 0;
    int AvatarId = 0;
    int Breakthrough = 0;
    FIELDS(Id, PassiveSkillId, AvatarId, Breakthrough)

    Row<PassiveSkillData> PassiveSkill() const;

private:
    CachedOrMissing<const PassiveSkillData> passiveSkill;
};

} // namespace Orvel
