/*
 * Fills one skill row from its model in a single pass: the texts first, then the lock and the
 * tags, and last the colour, which depends on both the lock and the idle state. Objects that may
 * be hidden are switched both ways, so the same row can take another model later.
 */
#include "common/skills/sub_unit_memoria_skill_detail.h"

#include "common/widgets/notices/common_lock.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/character.h"
#include "ui/effects/color_amount.h"

namespace Orvel {

void SubUnitMemoriaSkillDetail::Setup(const SubUnitMemoriaSkillDetailModel& model, const Ref<IUnitPlayerSubUnit>& unit)
{
    const SubUnitMemoriaSkillData& skill = *model.Skill;
    const bool isActiveType = skill.SkillType == SubUnitMemoriaSkillType::active;
    const bool isExclusive = static_cast<bool>(model.ExclusiveCharacter);

    skillTypeText->SetText(ToName(skill.SkillType));
    activeSkillText->SetActive(isActiveType);
    if (isActiveType) {
        const auto additional = skill.AdditionalSkill();
        activeSkillText->Format(additional ? std::to_string(additional->TargetIndex) : "");
    }
    descriptionText->SetText(skill.Description().value_or(""));

    commonLock->SetActive(!model.IsOpen);
    if (!model.IsOpen)
        commonLock->Setup(skill.StartAwakeningCount);
    goExclusiveCharacterTag->SetActive(isExclusive);
    if (isExclusive)
        exclusiveCharacterText->Set(model.ExclusiveCharacter->Name);

    // An exclusive skill goes by the model's flag alone. Any other skill can be idle only if it is
    // of the active type and a unit is given, so without a unit it is dimmed by the lock alone.
    const bool isIdle = isExclusive ? !model.IsActivatedExclusiveSkillEffect
                                    : isActiveType && unit && !model.IsActivatedAddtionalSkill(unit);
    goNotActivatedEffectTag->SetActive(isIdle);
    if (tagLine)
        tagLine->SetActive(isExclusive || isIdle);
    // The lock and the idle state dim the row independently, so an open skill that is idle is
    // still dimmed.
    if (isIdle || !model.IsOpen)
        colorAmount->SetAmount();
    else
        colorAmount->SetAmount(1);
    for (const Handle<EngineObject>& part : goTitleParts)
        part->SetActive(isActiveType || isExclusive);
}

REGISTER_COMPONENT(SubUnitMemoriaSkillDetail);

} // namespace Orvel
