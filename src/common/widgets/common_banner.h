#pragma once

#include "base/time/date_time.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonItemIcon;
class CommonPushButton;
class InstantUrlImageLoader;
class Text;
class UILocalizationText;
class UITextureLoader;
enum class ItemType : int32_t;

/// A picture from the content or the web, with a line for a stock of items and one for the time left. Each part is
/// hidden until it is set up.
class CommonBanner final : public Component {
public:
    /// The path is that of a raw file.
    void SetupTextureLoader(const std::string& path);
    void SetupUrlImageLoader(const std::string& imageUrl);
    void SetupItemInfo(ItemType itemType, int itemId, int64_t possession);
    void SetupRemainingTime(DateTimeOffset endAt);

    Handle<CommonPushButton> Button() const { return button; }
    const std::string& CurrentTexturePath() const;
    Handle<EngineObject> ItemInfoGo() const { return itemInfoObject; }
    Handle<EngineObject> RemainingTimeGo() const { return remainingTimeObject; }
    Handle<Text> OverrideRemainingText() const { return remainingTimeText; }

private:
    Handle<CommonPushButton> button;
    Handle<UITextureLoader> textureLoader;
    Handle<InstantUrlImageLoader> instantUrlImageLoader;
    Handle<EngineObject> itemInfoObject;
    Handle<CommonItemIcon> itemIcon;
    Handle<Text> itemPossesionText;
    Handle<EngineObject> remainingTimeObject;
    Handle<Text> remainingTimeText;
    FIELDS(button, textureLoader, instantUrlImageLoader, itemInfoObject, itemIcon, itemPossesionText,
           remainingTimeObject, remainingTimeText)
};

/// Says until when, or from when until when, something is on sale.
class CommonSalesPeriod final : public Component {
public:
    /// With `isAutoHide`, an unset date hides it.
    void Setup(DateTimeOffset endAt, bool isAutoHide);
    /// Hidden unless both are set.
    void Setup(DateTimeOffset startAt, DateTimeOffset endAt);
    void Hide() { SetActive(false); }

private:
    Handle<UILocalizationText> periodText;
    std::string endAtOnlyLocalizationKey;
    std::string startAtAndEndAtLocalizationKey;
    FIELDS(periodText, endAtOnlyLocalizationKey, startAtAndEndAtLocalizationKey)
};

} // namespace Orvel
