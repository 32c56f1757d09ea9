#pragma once

#include <optional>

#include "base/enum.h"
#include "engine/scene/component.h"

namespace Orvel {

class ColorAmount;
class CommonLock;
class Icon;
class Text;
class UILocalizationText;
struct MemoriaSkillMappingData;

/// What an awakening does to a skill.
NAMED_ENUM(SkillBadgeType, None, Increase, Open);

/// A row for one skill of a memoria. One that needs a further awakening is dimmed and locked. In a panel too narrow
/// for the lock beside the name and the period, a locked skill's period goes under its name and the row grows by that
/// line.
class MemoriaSkillDetail final : public Component {
public:
    void Setup(const MemoriaSkillMappingData& data, int awakeningCount, bool disableLockIcon = false,
               bool isFragment = false, SkillBadgeType skillBadgeType = SkillBadgeType::None);

private:
    void ShowLock(bool isLocked, int requiredCount);
    void ShowBadge(SkillBadgeType type);
    void ShowPeriod(const MemoriaSkillMappingData& data);
    void PlacePeriod(bool isUnderName);

    Handle<Text> skillNameText;
    Handle<Text> explainText;
    Handle<ColorAmount> colorAmount;
    Handle<CommonLock> commonLock;
    Handle<EngineObject> limitedObject;
    Handle<EngineObject> outOfDateObject;
    Handle<EngineObject> validDateObject;
    Handle<UILocalizationText> timeText;
    Handle<EngineObject> skillBadgeObject;
    Handle<UILocalizationText> skillBadgeText;
    Handle<Icon> newsIconImage;
    Handle<EngineObject> nameLine;
    Handle<EngineObject> periodLine;
    bool isPeriodUnderNameWhenLocked = false;
    /// The row's height and the description's top edge with the period beside the name, once first placed.
    std::optional<float> height;
    float explainTop = 0;
    std::string increaseIcon = "arrow_upward";
    std::string openIcon = "auto_awesome";
    std::string skillUpLocalizationKey = "MemoriaSkillDetail-02";
    std::string newSkillLocalizationKey = "MemoriaSkillDetail-03";
    FIELDS(skillNameText, explainText, colorAmount, commonLock, limitedObject, outOfDateObject, validDateObject,
           timeText, skillBadgeObject, skillBadgeText, newsIconImage, nameLine, periodLine, isPeriodUnderNameWhenLocked,
           increaseIcon, openIcon, skillUpLocalizationKey, newSkillLocalizationKey)
};

} // namespace Orvel
