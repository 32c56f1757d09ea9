#pragma once

#include "base/colour.h"
#include "base/time/date_time.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class ColorAmount;
class CommonPushButton;
class MemoriaThumbnail;
class SkillIcon;
class Text;
class UILocalizationText;

namespace Produce {

NAMED_ENUM(BonusType, Skill, Passport, Memoria, SubUnitMemoria);

struct BonusCellParameter {
    Produce::BonusType BonusType{};
    /// Of the passive skill, passport or memoria.
    int Id = 0;
    std::string Title;
    /// The player does not have it.
    bool IsLock = false;
    std::optional<DateTimeOffset> LimitTime;
    std::string Description;
    /// A memoria's awakenings.
    int Count = 0;
};

/// One thing that raises what produce brings. A skill that the player lacks offers the way to the shop.
class BonusCell final : public InfiniteGridCell {
public:
    void Setup(const BonusCellParameter& parameter);

    void OnWake() override;

private:
    void ShowPicture(const BonusCellParameter& parameter);

    Color enableTitleColor = Color::FromBytes(106, 162, 98);
    Color disableTitleColor = Color::FromBytes(131, 115, 146);
    Handle<SkillIcon> skillIcon;
    Handle<ColorAmount> skillThumbnailColorAmount;
    Handle<EngineObject> passportThumbnail;
    Handle<ColorAmount> passportThumbnailColorAmount;
    Handle<EngineObject> memoriaObject;
    Handle<MemoriaThumbnail> memoriaThumbnail;
    Handle<EngineObject> subUnitMemoiraObject;
    Handle<Text> titleText, limitTimeText, descriptionText;
    Handle<EngineObject> limitTimeObject, lockObject;
    Handle<CommonPushButton> purchaseButton;
    Handle<UILocalizationText> purchaseButtonText;
    /// The first names a date pattern.
    std::string limitTimeLocalizationKey, purchaseByShopLocalizationKey;
    FIELDS(enableTitleColor, disableTitleColor, skillIcon, skillThumbnailColorAmount, passportThumbnail,
           passportThumbnailColorAmount, memoriaObject, memoriaThumbnail, subUnitMemoiraObject, titleText,
           limitTimeText, descriptionText, limitTimeObject, lockObject, purchaseButton, purchaseButtonText,
           limitTimeLocalizationKey, purchaseByShopLocalizationKey)
};

} // namespace Produce
} // namespace Orvel
