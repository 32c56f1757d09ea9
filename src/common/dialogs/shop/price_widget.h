#pragma once

#include "base/colour.h"
#include "common/dialogs/price.h"
#include "engine/scene/component.h"

namespace Orvel {

class Text;
class UITextureLoader;

/// A cost: the small picture of what is paid, and the amount.
class Price final : public Component {
public:
    /// The cost of `count` units, marked when not even one can be paid for.
    void Setup(const IPrice& price, int count = 1);
    void Setup(int64_t price, ItemType itemType, int itemId, bool isResumeReload = true);
    void Setup(std::string_view localizedPrice, ItemType itemType, int itemId, bool isResumeReload = true);

    void SetPrice(int64_t price);
    /// A dash.
    void SetPriceNone();
    void SetPriceColor(bool isShortage);
    void SetupItemMiniThumbnail(ItemType itemType, int itemId, bool isResumeReload = true);

    /// Remembers the amount's present colour as the unmarked one, unless it has one.
    void SetupDefaultColor();
    std::optional<Color> PriceDefaultColor() const { return priceDefaultColor; }

private:
    Handle<Text> priceValue;
    Handle<UITextureLoader> miniThumbnailLoader;
    Color shortageColor = Color::FromBytes(255, 141, 162);
    OptionalHandle<EngineObject> paidText;
    FIELDS(priceValue, miniThumbnailLoader, shortageColor, paidText)

    std::optional<Color> priceDefaultColor;
};

/// The path of an item's small picture.
std::string MiniThumbnailPath(ItemType itemType, int itemId);

} // namespace Orvel
