/*
 * Turns four kinds of skill data into one cell model and shows that model in a cell with an icon
 * inside it. Each constructor fills the fields its source has and leaves the others at their
 * defaults, by which the cell and the icon hide what does not apply. The cell hands the icon its
 * part of the model, and the icon keeps a copy for later taps. The cell also remembers its
 * layout's own top padding, so that the tag of an active skill can come and go as the cell is
 * reused.
 */
#include "common/status/member_skill.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/arrangement.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"
#include "messages/tooltip_messages.h"
#include "network/apis/units/battle_records.h"
#include "network/apis/units/skill_records.h"
#include "ui/effects/color_amount.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

MemberSkillCellModel::MemberSkillCellModel(const Ref<BattleSkillLevelInfo>& info, bool isNextLevel, bool isSufficient,
                                           bool isTooltipEnabled)
    : IsEmpty(!info)
{
    if (IsEmpty)
        return;

    SkillName = info->SkillName();
    EffectText = isNextLevel ? info->skill_effect_text_of_next_level : info->skill_effect_text;
    // The condition comes from the caller and the lock from `is_open`, so an open skill can still
    // show what its next level needs.
    IsConditionVisible = !isSufficient;
    ConditionType = ConditionKind::AddedLevelCount;
    Condition = info->need_added_level_count;
    IsSpVisible = true;
    Sp = isNextLevel ? info->sp_of_next_level : info->sp;
    IconModel = {
        .SkillId = info->battle_skill_id,
        .IsLocked = !info->is_open,
        .IsTooltipEnabled = isTooltipEnabled,
        .Level = info->skill_level + (isNextLevel ? 1 : 0),
        .IsNextLevel = isNextLevel,
        .IsLevelEnabled = true,
    };
}

// Members are initialised in the order the struct declares them, so IsConditionVisible must stay
// declared ahead of IconModel, which reads it for the lock. A count of 2 against a needed 3 gives
// a locked skill with its condition shown; a count of 3 opens it.
MemberSkillCellModel::MemberSkillCellModel(const SubUnitSkillData& skill, int breakthroughCount, int activeSkillNumber)
    : SkillName(skill.BattleSkill()->Name),
      EffectText(skill.BattleSkillLevel()->BaseSkillEffectText),
      IsConditionVisible(breakthroughCount < skill.BreakthroughCount),
      ConditionType(ConditionKind::Breakthrough),
      Condition(skill.BreakthroughCount),
      IsSpVisible(true),
      Sp(skill.BattleSkillLevel()->MaxSp),
      IconModel{.SkillId = skill.BattleSkillId, .IsLocked = IsConditionVisible},
      ActiveSkillNumber(activeSkillNumber)
{
}

MemberSkillCellModel::MemberSkillCellModel(const Row<PassiveSkillAvatarData>& skill, int breakthroughCount)
    : IsEmpty(!skill)
{
    if (IsEmpty)
        return;

    SkillName = skill->PassiveSkill()->Name;
    EffectText = skill->PassiveSkill()->Text;
    // Reaching the needed count is enough: 3 of 3 is open. SP and level keep their defaults and
    // stay hidden.
    IsConditionVisible = breakthroughCount < skill->Breakthrough;
    ConditionType = ConditionKind::Breakthrough;
    Condition = skill->Breakthrough;
    IconModel = {
        .IconType = SkillIcon::Type::Passive, .SkillId = skill->PassiveSkillId, .IsLocked = IsConditionVisible};
}

MemberSkillCellModel::MemberSkillCellModel(const BattleSkillUnitBattleSkill& skill, bool isMainUnit,
                                           int activeSkillNumber)
    : IsSpVisible(true),
      Sp(skill.sp),
      IconModel{.Level = skill.skill_level, .IsLevelEnabled = isMainUnit},
      ActiveSkillNumber(activeSkillNumber)
{
    // If the row is missing, the name stays empty and the icon's id stays 0, but SP and level
    // still come from `skill`.
    if (const auto row = Table<BattleSkillData>().FirstOrDefaultWithErrorLog(skill.battle_skill_id)) {
        SkillName = row->Name;
        IconModel.SkillId = row->Id;
    }
    // A text holds from its `ToLevel` until the next one is reached. With rows at 1, 5 and 10,
    // level 7 takes the text of row 5. If no row is reached, the text stays empty.
    const auto reached = Table<BattleSkillLevelData>().Where([&](const BattleSkillLevelData& level) {
        return level.BattleSkillId == skill.battle_skill_id && level.ToLevel <= skill.skill_level;
    });
    if (!reached.empty())
        EffectText = MaxBy(reached, &BattleSkillLevelData::ToLevel)->BaseSkillEffectText;
}

void MemberSkillIcon::OnWake()
{
    // The handler reads `shown` at the time of the tap, so one subscription serves every later
    // Setup. Before the first Setup the tooltip flag is false and a tap publishes nothing.
    tooltipButton->OnClickUp().Subscribe(this, [this] {
        if (shown.IsTooltipEnabled)
            Broker::Publish(ActiveBattleSkillTooltipMessage(iconTransform, shown.SkillId, shown.Level, tooltipOffset));
    });
}

void MemberSkillIcon::Setup(const MemberSkillIconModel& model)
{
    shown = model;
    skillIcon->Setup(model.IconType, model.SkillId);
    tooltipButton->SetInteractable(model.IsTooltipEnabled);

    lockObject->SetActive(model.IsLocked);
    if (model.IsLocked)
        colorAmount->SetAmount();
    else
        colorAmount->SetAmount(1);

    levelRoot->SetActive(model.IsLevelEnabled);
    levelText->SetColor(model.IsNextLevel ? nextLevelColor : levelColor);
    levelText->Set(model.Level);
}

void MemberSkillCell::Setup(const MemberSkillCellModel& model)
{
    emptyObject->SetActive(model.IsEmpty);
    skillObject->SetActive(!model.IsEmpty);
    // The texts, icon and tag keep their last contents here, since the rest of the method is
    // skipped.
    if (model.IsEmpty)
        return;

    skillLevelIcon->Setup(model.IconModel);
    skillName->SetText(model.SkillName);
    descriptionText->SetText(model.EffectText);
    spObject->SetActive(model.IsSpVisible);
    spText->Set(model.Sp);

    conditionRoot->SetActive(model.IsConditionVisible);
    if (model.IsConditionVisible) {
        // The kind's name is the end of the key, so renaming a ConditionKind value also changes
        // the text that is looked up.
        conditionText->SetLocalizationKey(conditionTypeLocalization + ToString(model.ConditionType));
        conditionText->Set(model.Condition);
    }
    if (activeSkillTagRoot)
        ShowActiveSkillTag(model.ActiveSkillNumber);
}

void MemberSkillCell::ShowActiveSkillTag(int number)
{
    activeSkillTagRoot->SetActive(number > 0);
    activeSkillTagText->Set(number);
    if (!targetObject)
        return;

    Padding padding = targetObject->GetPadding();
    // The first reading is kept, because later ones may find the tag's padding in place. With a
    // plain padding of 10, a numbered skill gets 38 and the next one without a number gets 10
    // back.
    plainPaddingTop = plainPaddingTop.value_or(padding.top);
    padding.top = number > 0 ? ActiveSkillPaddingTop : *plainPaddingTop;
    targetObject->SetPadding(padding);
}

void MemberSkillCell::OnCloned(const Component& original)
{
    // Without this, a clone made while the tag's padding is set could take 38 for its plain value.
    // If the original has none stored, the clone reads its own padding on first use.
    plainPaddingTop = static_cast<const MemberSkillCell&>(original).plainPaddingTop;
}

REGISTER_COMPONENT(MemberSkillIcon);
REGISTER_COMPONENT(MemberSkillCell);

} // namespace Orvel
