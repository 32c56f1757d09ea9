/*
 * Fills one row of a skill list. Both Setup overloads first pass through SetupFrame, each with its
 * own title key, and then hand the skill data to the embedded cell; only the overload for active
 * skills passes a skill number on.
 */
#include "town/member/status/member_skill_information_cell.h"

#include "common/skills/skill_widgets.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(MemberSkillInformationCell);

void MemberSkillInformationCell::Setup(const SubUnitSkillData& data, int breakthrough, bool isGrayout, bool isTitle,
                                       int activeSkillNumber)
{
    SetupFrame(isGrayout, isTitle, activeSkillTypeNameKey);
    skillInformationCell->Setup(data, breakthrough, activeSkillNumber);
}

void MemberSkillInformationCell::Setup(const PassiveSkillAvatarData& data, int breakthrough, bool isGrayout,
                                       bool isTitle)
{
    SetupFrame(isGrayout, isTitle, passiveSkillTypeNameKey);
    skillInformationCell->Setup(data, breakthrough);
}

void MemberSkillInformationCell::SetupFrame(bool isGrayout, bool isTitle, const std::string& titleKey)
{
    // Both flags are written whether true or false, so a later Setup clears the title or overlay
    // that an earlier one left.
    skillTypeTitleObject->SetActive(isTitle);
    spacingObject->SetActive(isTitle);
    if (isTitle)
        skillTypeTitleText->SetText(LocalizationText::Get(titleKey));
    skillTypeTitleOverlayObject->SetActive(isGrayout);
    skillInformationOverlayObject->SetActive(isGrayout);
}

} // namespace Orvel
