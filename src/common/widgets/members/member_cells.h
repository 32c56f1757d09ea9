#pragma once

#include "masterdata/table.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CharacterThumbnail;
class CommonItemTypeThumbnail;
class CommonPushButton;
class Price;
class UILocalizationText;
struct ShopArticle;
struct SubUnitAvatarData;

/// A row of the exchange chart: the fragments of one costume, their price, and what must be unlocked first.
class ShopExchangeMemberFragmentChartCell final : public InfiniteGridCell {
public:
    void Setup(const ShopArticle& article);

    void OnWake() override;

private:
    void SetDescription();
    void OnClickDetail();

    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<CommonPushButton> detailButton;
    Handle<UILocalizationText> fragmentName;
    Handle<UILocalizationText> fragmentDescription;
    Handle<Price> commonPrice;
    /// Over a costume that the player has.
    Handle<EngineObject> overlay;
    std::string unlockedLocalization;
    /// Takes the name of the costume that comes before.
    std::string unlockConditionLocalization;
    FIELDS(thumbnail, detailButton, fragmentName, fragmentDescription, commonPrice, overlay, unlockedLocalization,
           unlockConditionLocalization)

    Row<SubUnitAvatarData> subUnitAvatar;
};

/// A member who earns a bonus.
class BonusCharacterThumbnail final : public Component {
public:
    void Setup(int characterId, std::string_view name);

private:
    Handle<CharacterThumbnail> characterThumbnail;
    FIELDS(characterThumbnail)
};

} // namespace Orvel
