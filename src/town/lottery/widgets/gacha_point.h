#pragma once

#include "engine/scene/component.h"

namespace Orvel {
class CommonItemTypeThumbnail;
class IGachaPointReward;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Lottery {

/// The gauge of a page's treasure chest: the next reward and the points towards it.
class GachaPoint final : public Component {
public:
    /// None hides the gauge; a pickup that earns no chest points shows the mark that says so.
    void Setup(const IGachaPointReward* pointReward, bool isExistTreasureChest);
    void ActiveUnavailablePointIcon(bool isEnable);

private:
    Handle<CommonItemTypeThumbnail> commonItemTypeThumbnail;
    Handle<UILocalizationText> currentAndMaxPoint;
    Handle<EngineObject> unavailablePointIcon;
    FIELDS(commonItemTypeThumbnail, currentAndMaxPoint, unavailablePointIcon)
};

} // namespace Orvel::Lottery
