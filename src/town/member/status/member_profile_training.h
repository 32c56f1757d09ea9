#pragma once

#include "engine/scene/component.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

class AvatarThumbnail;
class UILocalizationText;
struct UnitPlayerSubUnit;

/// The short profile of a member at the head of the training and lesson dialogs.
class MemberProfileTraining final : public Component {
public:
    /// Which text names a unit type.
    struct UnitTypeLocalization {
        Orvel::UnitType unitType{};
        std::string localization;
        FIELDS(unitType, localization)

        Orvel::UnitType UnitType() const { return unitType; }
        const std::string& Localization() const { return localization; }
    };

    void Setup(const UnitPlayerSubUnit& model);
    /// Training changes it, so the dialog sets it again after each result.
    void SetTotalPower(int totalPower);
    /// Names the figure beside it, where a dialog shows another one than her total power there.
    void SetTotalPowerTitle(std::string_view localizationKey);

private:
    std::vector<UnitTypeLocalization> unitTypeLocalizations;
    Handle<AvatarThumbnail> avatarThumbnail;
    Handle<UILocalizationText> title;
    Handle<UILocalizationText> memberName;
    Handle<UILocalizationText> level;
    Handle<UILocalizationText> unitTypeName;
    Handle<UILocalizationText> totalPowerTitle;
    Handle<UILocalizationText> totalPower;
    FIELDS(unitTypeLocalizations, avatarThumbnail, title, memberName, level, unitTypeName, totalPowerTitle, totalPower)
};

} // namespace Orvel
