/*
 * Draws a skill's icon and the grid cell around it. The cell's public forms for table rows and for
 * a ready model first switch between the empty and the filled look, then set up the icon, and end
 * in one long Setup that writes the remaining widgets. Cells are reused, so parts that may be
 * hidden are switched explicitly in both directions. The icon also remembers the skill, level and
 * tooltip setting of its last Setup, because a tap arrives later and is answered from those
 * fields.
 */
#include "common/skills/skill_widgets.h"

#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"
#include "messages/tooltip_messages.h"
#include "ui/effects/color_amount.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Skill {

namespace {

// Localization keys for the unlock condition: the first for centre skills, the second for the
// others.
constexpr std::string_view CenterConditionKey = "TownMemberStatusDetailLayer.Skill-07";
constexpr std::string_view ConditionKey = "TownMemberStatusDetailLayer.Skill-08";

} // namespace

void SkillLevelIcon::OnWake()
{
    // Subscribed once on waking rather than in Setup, which may run many times. The handler reads
    // the current fields, so it follows the latest skill without a new subscription.
    tooltipButton->OnClickUp().Subscribe(this, [this] { OnClickIcon(); });
}

void SkillLevelIcon::OnClickIcon()
{
    // The button stays wired for icons without a tooltip, and the tap is simply dropped here.
    if (isTooltipEnabled)
        Broker::Publish(ActiveBattleSkillTooltipMessage(iconTransform, skillId, skillLevel, tooltipOffset));
}

void SkillLevelIcon::Setup(SkillIcon::Type iconType, int64_t skillId, bool isLockVisible, bool isTooltipEnabled,
                           bool isLevelVisible, int level)
{
    // The parameter hides the member of the same name, hence this->; isTooltipEnabled below needs
    // it too.
    this->skillId = skillId;
    skillLevel = level;
    skillIcon->Setup(iconType, skillId, true);
    lockObject->SetActive(isLockVisible);
    // The unlocked branch sets 1 explicitly, as a reused icon may still have its locked look.
    if (isLockVisible)
        colorAmount->SetAmount();
    else
        colorAmount->SetAmount(1);
    this->isTooltipEnabled = isTooltipEnabled;
    // A hidden level shows a dash instead of an empty space, and the number passed in is then not
    // displayed.
    if (isLevelVisible)
        levelText->Set(level);
    else
        levelText->SetDirectText(" -");
}

void SkillLevelIcon::Setup(const SubUnitSkillData& skill, bool isLockVisible)
{
    // The level 0 is a filler: with isLevelVisible false the icon shows the dash. The passive form
    // does the same.
    Setup(SkillIcon::Type::Battle, skill.BattleSkillId, isLockVisible, false, false, 0);
}

void SkillLevelIcon::Setup(const PassiveSkillAvatarData& skill, bool isLockVisible)
{
    Setup(SkillIcon::Type::Passive, skill.PassiveSkillId, isLockVisible, false, false, 0);
}

void SkillLevelIcon::Setup(const SkillLevelIconModel& model)
{
    Setup(model.IconType(), model.SkillId(), model.IsLocked(), model.IsTooltipEnabled(), model.IsLevelVisible(),
          model.Level());
}

void SkillInformationCell::ShowSkill(bool isVisible)
{
    // The two objects are exact opposites, so one of them is always switched off.
    emptyObject->SetActive(!isVisible);
    skillObject->SetActive(isVisible);
}

void SkillInformationCell::Setup(const SubUnitSkillData& skill, int breakthroughCount, int activeSkillNumber)
{
    ShowSkill(true);
    // Reaching the required count is enough: for a skill that needs 3, a count of 2 is locked and
    // 3 is open.
    const bool isLocked = breakthroughCount < skill.BreakthroughCount;
    skillLevelIcon->Setup(skill, isLocked);
    const Row<BattleSkillData> battleSkill = skill.BattleSkill();
    const Row<BattleSkillLevelData> level = skill.BattleSkillLevel();
    // A missing row does not stop the cell; it gives an empty name or text, or 0 SP. The views
    // point into the rows, which the locals above keep at hand for the length of the call.
    Setup(battleSkill ? std::string_view(battleSkill->Name) : std::string_view(),
          level ? std::string_view(level->BaseSkillEffectText) : std::string_view(), true, level ? level->MaxSp : 0,
          isLocked, skill.BreakthroughCount, false, false, false, activeSkillNumber);
}

void SkillInformationCell::Setup(const PassiveSkillAvatarData& skill, int breakthroughCount)
{
    ShowSkill(true);
    const bool isLocked = breakthroughCount < skill.Breakthrough;
    skillLevelIcon->Setup(skill, isLocked);
    const auto passive = skill.PassiveSkill();
    // Passive skills have no SP, so that part is hidden, and the final 0 keeps the active skill
    // tag off.
    Setup(passive ? std::string_view(passive->Name) : std::string_view(),
          passive ? std::string_view(passive->Text) : std::string_view(), false, 0, isLocked, skill.Breakthrough, false,
          false, false, 0);
}

void SkillInformationCell::Setup(const SkillInformationCellModel& model)
{
    // Runs before the early return so that an empty model also hides the skill this cell showed
    // before. The widgets inside keep their old contents, out of sight, until the next filled
    // model.
    ShowSkill(!model.IsEmpty());
    if (model.IsEmpty())
        return;
    skillLevelIcon->Setup(model.IconModel());
    Setup(model.SkillName(), model.EffectText(), model.IsSpVisible(), model.Sp(), model.IsConditionVisible(),
          model.Condition(), model.IsGrayout(), model.IsMainUnit(), model.IsCenter(), 0);
}

void SkillInformationCell::Setup(std::string_view name, std::string_view effectText, bool isSpVisible, int sp,
                                 bool isConditionVisible, int condition, bool isGrayout, bool isMainUnit, bool isCenter,
                                 int activeSkillNumber)
{
    // The parameter is called name here, not skillName as in the header, so that the member stays
    // reachable.
    skillName->SetText(name);
    descriptionText->SetText(effectText);
    overlayBlackObject->SetActive(isGrayout);
    spObject->SetActive(isSpVisible);
    if (isSpVisible)
        spText->Set(sp);
    conditionText->GetObject()->SetActive(isConditionVisible);
    conditionRoot->SetActive(isConditionVisible);
    if (isConditionVisible) {
        // Set each time the condition is visible, because a reused cell may still hold the other
        // kind's key.
        conditionText->SetLocalizationKey(isCenter ? CenterConditionKey : ConditionKey);
        conditionText->Set(condition);
    }
    // A unit type's trait shows its tag in place of the condition object; exactly one of the two
    // is active.
    characteristicTagObject->SetActive(isMainUnit);
    conditionObject->SetActive(!isMainUnit);
    // Cells without this tag leave the optional handle unset. Where the root is set,
    // activeSkillTagText must be too, since it is used without a check of its own. Numbers start
    // at 1, and 0 means no tag.
    if (activeSkillTagRoot) {
        activeSkillTagRoot->SetActive(activeSkillNumber > 0);
        if (activeSkillNumber > 0)
            activeSkillTagText->Set(activeSkillNumber);
    }
}

REGISTER_COMPONENT(SkillLevelIcon);
REGISTER_COMPONENT(SkillInformationCell);

} // namespace Orvel::Skill
