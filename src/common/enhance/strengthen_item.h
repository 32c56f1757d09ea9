#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class Text;
class UILocalizationText;
enum class ItemType : int32_t;

/// One material that a strengthening needs: the item, how many it takes and how many the player holds.
class StrengthenItem final : public Component {
public:
    struct Parameters {
        /// Reads what the player holds now, and whether the wallet bar already shows it.
        Parameters(Orvel::ItemType itemType, int itemId, int64_t necessaryValue, bool forceNecessaryValueZero = false);

        /// The player holds enough.
        bool SatisfyValue() const { return ownValue >= NecessaryValue; }
        bool IsDefaultTextColor() const { return ForceNecessaryValueZero || SatisfyValue(); }

        int64_t ownValue = 0;
        Orvel::ItemType ItemType;
        int ItemId = 0;
        int64_t NecessaryValue = 0;
        /// Shows no shortage, whatever is held.
        bool ForceNecessaryValueZero = false;
        /// There is a wallet bar in front, and it does not show this kind of item: the line says what is held.
        bool ShowOwnValue = false;
    };

    void Setup(const Parameters& parameters);

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<UILocalizationText> consumeNum;
    Handle<UILocalizationText> ownNum;
    Color shortenTextColor = Color::Red();
    FIELDS(thumbnail, consumeNum, ownNum, shortenTextColor)

    /// The colour that the layout gives the held amount.
    std::optional<Color> defaultTextColor;
};

} // namespace Orvel
