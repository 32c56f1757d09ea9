/*
 * Declares a grid cell that words one item record and can hide the picture beside it.
 */
#pragma once

#include "common/widgets/convert_contents.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class IReward;
class Text;
class UILocalizationText;
class UITextureLoader;
struct CostumePlayerCostume;

/// An item's picture, with its name and quantity beside it.
class CommonItemListCell : public InfiniteGridCell {
public:
    void Setup(const CommonItemListContent& content);
    void DisableThumbnail();
    void SetHideTooltipDetailButton(bool isHidden);

private:
    Handle<Text> text;
    Handle<EngineObject> thumbnail;
    // The format takes the name, then the count.
    std::string TextLocalizationKey = "CommonItemListCell-01";
    // The format takes the level first, then the name and the count.
    std::string TextWithLevelLocalizationKey = "CommonItemListCell-02";
    FIELDS(text, thumbnail, TextLocalizationKey, TextWithLevelLocalizationKey)
};

} // namespace Orvel
