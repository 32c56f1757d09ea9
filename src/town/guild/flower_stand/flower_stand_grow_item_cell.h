#pragma once

#include "base/colour.h"
#include "masterdata/guild/flower_stand.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class CommonItemIcon;
class CommonItemTypeThumbnail;
class CommonPushButton;
class EngineObject;
class Text;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::FlowerStand {

/// On the town's broker: an offering's cell was tapped, by its button or by the veil over it.
struct FlowerStandGrowMessage {
    int EnhanceItemId = 0;
    /// The tap came from the cell's own button, not from the veil.
    bool IsEnough = false;
    bool IsCoin = false;
    bool IsLock = false;
    bool CanEnhance = false;
    /// 0 when `IsEnough`.
    int64_t ShortageCoinCount = 0;
};

/// An offering that can be made to a stand: its cost, and the experience and medals it brings.
class FlowerStandGrowItemCell final : public InfiniteGridCell {
public:
    void OnWake() override;
    void Setup(const FlowerStandEnhanceItemData& row, bool isLock, bool canEnhance);

private:
    void Publish(bool isEnough) const;

    Handle<CommonItemTypeThumbnail> itemThumbnail;
    Handle<CommonPushButton> button;
    Handle<CommonPushButton> overlayButton;
    Handle<Text> itemNameText;
    Handle<EngineObject> costBaseObject;
    Handle<EngineObject> informationObject;
    Handle<EngineObject> shadowOverlayObject;
    Handle<EngineObject> buttonOverlayObject;
    Handle<UILocalizationText> costText;
    Handle<UILocalizationText> expText;
    Handle<UILocalizationText> medalText;
    Handle<CommonItemIcon> medalIcon;
    /// The guild medal, of the medal kind.
    int medalId = 8;
    Color costDefaultColor{1, 1, 1, 1};
    Color costNotEnoughColor = Color::FromBytes(214, 97, 132, 255);
    FIELDS(itemThumbnail, button, overlayButton, itemNameText, costBaseObject, informationObject, shadowOverlayObject,
           buttonOverlayObject, costText, expText, medalText, medalIcon, medalId, costDefaultColor, costNotEnoughColor)

    int enhanceItemId = 0;
    int64_t shortageCoinCount = 0;
    bool isCoin = false;
    bool isLock = false;
    bool canEnhance = false;
};

} // namespace Orvel::FlowerStand
