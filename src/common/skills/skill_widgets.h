#pragma once

#include "common/skills/skill_models.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class ColorAmount;
class CommonPushButton;
class Text;
class UILocalizationText;
struct PassiveSkillAvatarData;
struct SubUnitSkillData;
} // namespace Orvel

namespace Orvel::Skill {

/// A skill's picture with its lock, a greyed look while locked, its level and, if asked, a tooltip on tap.
class SkillLevelIcon final : public Component {
public:
    void Setup(SkillIcon::Type iconType, int64_t skillId, bool isLockVisible, bool isTooltipEnabled,
               bool isLevelVisible, int level);
    void Setup(const SubUnitSkillData& skill, bool isLockVisible);
    void Setup(const PassiveSkillAvatarData& skill, bool isLockVisible);
    void Setup(const SkillLevelIconModel& model);
    /// Opens the tooltip, if this icon has one.
    void OnClickIcon();

    void OnWake() override;

private:
    Handle<SkillIcon> skillIcon;
    Handle<RectTransform> iconTransform;
    Handle<ColorAmount> colorAmount;
    Handle<EngineObject> lockObject;
    Handle<UILocalizationText> levelText;
    Handle<CommonPushButton> tooltipButton;
    Vector2 tooltipOffset{0, 70};
    FIELDS(skillIcon, iconTransform, colorAmount, lockObject, levelText, tooltipButton, tooltipOffset)

    int64_t skillId = 0;
    bool isTooltipEnabled = false;
    int skillLevel = 0;
};

/// A skill in a grid: its icon, name, SP, what unlocks it and its effect. Each form sets every part, for reuse.
class SkillInformationCell final : public InfiniteGridCell {
public:
    void Setup(const SubUnitSkillData& skill, int breakthroughCount, int activeSkillNumber);
    void Setup(const PassiveSkillAvatarData& skill, int breakthroughCount);
    void Setup(const SkillInformationCellModel& model);
    void Setup(std::string_view skillName, std::string_view effectText, bool isSpVisible, int sp,
               bool isConditionVisible, int condition, bool isGrayout, bool isMainUnit, bool isCenter,
               int activeSkillNumber);

private:
    void ShowSkill(bool isVisible);

    Handle<EngineObject> emptyObject;
    Handle<EngineObject> skillObject;
    Handle<SkillLevelIcon> skillLevelIcon;
    Handle<Text> skillName;
    Handle<EngineObject> spObject;
    Handle<UILocalizationText> spText;
    Handle<UILocalizationText> conditionText;
    Handle<EngineObject> conditionRoot;
    Handle<Text> descriptionText;
    Handle<EngineObject> overlayBlackObject;
    Handle<EngineObject> characteristicTagObject;
    Handle<EngineObject> conditionObject;
    OptionalHandle<EngineObject> activeSkillTagRoot;
    OptionalHandle<UILocalizationText> activeSkillTagText;
    FIELDS(emptyObject, skillObject, skillLevelIcon, skillName, spObject, spText, conditionText, conditionRoot,
           descriptionText, overlayBlackObject, characteristicTagObject, conditionObject, activeSkillTagRoot,
           activeSkillTagText)
};

} // namespace Orvel::Skill
