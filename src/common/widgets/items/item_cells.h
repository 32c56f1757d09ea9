#pragma once

#include "network/apis/player/convert_contents.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class MemberStyleThumbnail;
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
    Handle<CommonItemTypeThumbnail> thumbnail;
    std::string TextLocalizationKey = "CommonItemListCell-01";
    std::string TextWithLevelLocalizationKey = "CommonItemListCell-02";
    FIELDS(text, thumbnail, TextLocalizationKey, TextWithLevelLocalizationKey)
};

/// An item's small picture. A layout that always shows one item, such as a currency, names it in `shownItem` (and
/// `shownItemId`, for a kind with many), so that it wears the same picture as the item does everywhere else.
class CommonItemIcon : public Component {
public:
    void OnWake() override;
    void Setup(ItemType type, int id, bool isResumeReload = true);

private:
    Handle<UITextureLoader> textureLoader;
    ItemType shownItem{};
    int shownItemId = 0;
    FIELDS(textureLoader, shownItem, shownItemId)

    ItemType itemType{};
    int itemId = 0;
};

/// A costume in a list.
class CommonStyleListCell : public InfiniteGridCell {
public:
    void Setup(const CommonStyleListContent& content);
    void DisableThumbnail();

private:
    Handle<Text> text;
    Handle<MemberStyleThumbnail> thumbnail;
    std::string TextLocalizationKey = "CommonStyleListCell-01";
    FIELDS(text, thumbnail, TextLocalizationKey)
};

/// A costume on its own.
class CommonStyleListSingle : public Component {
public:
    void Setup(const CostumePlayerCostume& costume);

private:
    Handle<MemberStyleThumbnail> styleThumbnail;
    Handle<UILocalizationText> text;
    FIELDS(styleThumbnail, text)
};

/// A name plate, with a category above the name.
class NameShort : public Component {
public:
    void Setup(std::string_view name, std::string_view category, bool activeStar);
    const std::string& Name() const;

private:
    Handle<Text> nameText;
    Handle<Text> categoryText;
    Handle<EngineObject> star;
    OptionalHandle<EngineObject> categoryBg;
    OptionalHandle<EngineObject> nonCategoryBg;
    FIELDS(nameText, categoryText, star, categoryBg, nonCategoryBg)
};

} // namespace Orvel
