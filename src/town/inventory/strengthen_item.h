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
        /// Reads what the player holds now.
        Parameters(ItemType itemType, int itemId, int64_t needCount, bool isForceZero = false);

        /// The player holds enough.
        bool SatisfyValue() const { return possession >= needCount; }

        ItemType itemType;
        int itemId = 0;
        int64_t needCount = 0;
        /// Shows no shortage, whatever is held.
        bool isForceZero = false;
        int64_t possession = 0;
    };

    void Setup(const Parameters& parameters);

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<UILocalizationText> needText;
    Handle<UILocalizationText> possessionText;
    Color shortageColor = Color::Red();
    FIELDS(thumbnail, needText, possessionText, shortageColor)

    std::optional<Color> defaultColor;
};

} // namespace Orvel
