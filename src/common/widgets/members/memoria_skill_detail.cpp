/*
 * Fills one skill's row: its texts, lock, badge and period of validity. Setup works out the lock
 * first, since it decides both the colouring and, with the period, the layout. The layout step
 * always starts from the measures kept on its first run, so the row can be set up again and again
 * without drifting.
 */
#include "common/widgets/members/memoria_skill_detail.h"

#include "common/widgets/notices/common_lock.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria_skill.h"
#include "ui/effects/color_amount.h"

namespace Orvel {

void MemoriaSkillDetail::Setup(const MemoriaSkillMappingData& data, int awakeningCount, bool disableLockIcon,
                               bool isFragment, SkillBadgeType skillBadgeType)
{
    // Mapping data without a skill leaves both texts blank, while the lock, badge and period are
    // still set.
    const auto skill = data.Skill();
    skillNameText->SetText(skill ? skill->Name : "");
    explainText->SetText(skill ? skill->DescriptionLong : "");
    // A fragment, or a caller that turns the lock icon off, counts as unlocked whatever the
    // awakening count.
    const bool isLocked = !isFragment && !disableLockIcon && !data.IsOpen(awakeningCount);
    ShowLock(isLocked, data.AwakeningCount);
    ShowBadge(skillBadgeType);
    ShowPeriod(data);
    PlacePeriod(isPeriodUnderNameWhenLocked && isLocked && data.IsLimited());
}

void MemoriaSkillDetail::ShowLock(bool isLocked, int requiredCount)
{
    commonLock->SetActive(isLocked);
    if (isLocked) {
        colorAmount->SetAmount();
        commonLock->Setup(requiredCount);
    } else {
        // Undoes the amount that an earlier locked skill may have left on the same row.
        colorAmount->SetAmount(1);
    }
}

void MemoriaSkillDetail::ShowBadge(SkillBadgeType type)
{
    const bool isIncrease = type == SkillBadgeType::Increase;
    skillBadgeObject->SetActive(type != SkillBadgeType::None);
    // Only Increase has a text and icon of its own; the other types, None included, take the
    // new-skill pair.
    skillBadgeText->SetLocalizationKey(isIncrease ? skillUpLocalizationKey : newSkillLocalizationKey);
    newsIconImage->SetIcon(isIncrease ? increaseIcon : openIcon);
}

void MemoriaSkillDetail::ShowPeriod(const MemoriaSkillMappingData& data)
{
    limitedObject->SetActive(data.IsLimited());
    if (!data.IsLimited())
        return;
    outOfDateObject->SetActive(data.IsOutOfDate());
    validDateObject->SetActive(!data.IsOutOfDate());
    timeText->Set(data.EndAt);
}

void MemoriaSkillDetail::PlacePeriod(bool isUnderName)
{
    const Handle<RectTransform> row = GetRectTransform();
    const Handle<RectTransform> explain = explainText->GetRectTransform();
    // Measured once, before the row is first changed. With a height of 100 and a line of 24, a
    // period under the name gives 124 and moves the explanation's top from -40 to -64; without it
    // they return to 100 and -40. Measuring on each call would add the line again, giving 148.
    if (!height) {
        height = row->SizeDelta().y;
        explainTop = explain->OffsetMax().y;
    }
    const float line = periodLine->GetRectTransform()->Size().y;
    limitedObject->GetTransform()->SetParent((isUnderName ? periodLine : nameLine)->GetTransform());
    periodLine->SetActive(isUnderName);
    row->SetSizeDelta({row->SizeDelta().x, *height + (isUnderName ? line : 0)});
    explain->SetOffsetMax({explain->OffsetMax().x, explainTop - (isUnderName ? line : 0)});
}

REGISTER_COMPONENT(MemoriaSkillDetail);

} // namespace Orvel
