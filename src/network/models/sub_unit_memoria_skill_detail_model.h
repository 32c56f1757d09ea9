#pragma once

#include "masterdata/cards/sub_unit_memoria.h"

namespace Orvel {

class IUnitPlayerSubUnit;

/// One skill of a sub-unit memoria, and whether it works for the member who carries the card.
class SubUnitMemoriaSkillDetailModel {
public:
    /// `equippedUnit` is empty when nobody carries the card.
    SubUnitMemoriaSkillDetailModel(Row<SubUnitMemoriaSkillData> skill, Row<SubUnitMemoriaSkillGroupData> group,
                                   int awakeningCount, const Ref<IUnitPlayerSubUnit>& equippedUnit);
    /// The skill apart from any card, as if open.
    SubUnitMemoriaSkillDetailModel(const Row<SubUnitMemoriaSkillData>& skill, Row<SubUnitMemoriaSkillGroupData> group);

    /// With no unit, any exclusive skill that is open counts.
    bool CheckActivatedExclusiveSkillEffect(const Ref<IUnitPlayerSubUnit>& unit) const;
    /// Whether the member has unlocked the active skill that this one extends.
    bool IsActivatedAddtionalSkill(const Ref<IUnitPlayerSubUnit>& unit) const;
    bool IsActivatedSkillEffect() const { return IsOpen && (!ExclusiveCharacter || IsActivatedExclusiveSkillEffect); }

    Row<SubUnitMemoriaSkillData> Skill;
    Row<SubUnitMemoriaSkillGroupData> SkillGroup;
    /// Empty for a skill that works for anyone.
    Row<CharacterData> ExclusiveCharacter;
    bool IsOpen;
    bool IsActivatedExclusiveSkillEffect;
};

} // namespace Orvel
