#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"

namespace Orvel {

class IPrice;
class Text;
class UITextureLoader;
enum class ItemType : int32_t;

/// A cost: the small picture of what is paid, and the amount.
class Price final : public Component {
public:
    /// The cost of `count` units. It is coloured as short when the player cannot pay for one.
    void Setup(const IPrice& price, int count);
    void Setup(int64_t price, ItemType itemType, int itemId, bool isResumeReload = true);
    void Setup(std::string_view localizedPrice, ItemType itemType, int itemId, bool isResumeReload = true);

    void SetPrice(int64_t price);
    void SetPriceNone();
    void SetPriceColor(bool isShortage);
    void SetupItemMiniThumbnail(ItemType itemType, int itemId, bool isResumeReload = true);

    /// The first call takes the amount's present colour as its usual one.
    void SetupDefaultColor();
    const std::optional<Color>& PriceDefaultColor() const { return priceDefaultColor; }

private:
    Handle<Text> priceValue;
    Handle<UITextureLoader> miniThumbnailLoader;
    Color shortageColor = Color::FromBytes(255, 141, 162);
    /// Shown for paid coins.
    OptionalHandle<EngineObject> paidText;
    FIELDS(priceValue, miniThumbnailLoader, shortageColor, paidText)

    std::optional<Color> priceDefaultColor;
};

} // namespace Orvel
