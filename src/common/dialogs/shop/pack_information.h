#pragma once

#include "base/colour.h"
#include "common/dialogs/shop/confirm_article.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonItemThumbnail;
class CommonItemTypeThumbnail;
class InfiniteGridScroll;
class Price;
class SaleTags;
class UILocalizationText;

/// One line of what a pack or a box holds, under the title of its section if it is the first.
class PackItemDetailCell final : public VariableScrollSizeCell {
public:
    void Setup(const IConfirmItem& model);
    /// For a box to pick from: pictures the member whom the line's fragments are for, and says if she is unlocked.
    void ShowAvatarOf(const IConfirmItem& model);

    void EnablePossession(bool hasItem);
    void DisablePossession() { EnablePossession(false); }
    void SetSize(Vector2 size) override;

private:
    void SetPossessionText(std::string_view text);

    Handle<CommonItemTypeThumbnail> itemThumbnail;
    Handle<Text> itemDetail;
    Handle<EngineObject> probability;
    Handle<EngineObject> enableProbability;
    Handle<EngineObject> disableProbability;
    Handle<UILocalizationText> probabilityLabel;
    Color enableProbabilityColor;
    Color disableProbabilityColor;
    Handle<EngineObject> getIcon;
    Handle<EngineObject> disableCover;
    Handle<EngineObject> sectionHeader;
    Handle<Text> sectionHeaderLabel;
    Handle<Text> itemPossessionText;
    std::string normalDetailKey;
    std::string levelDetailKey;
    FIELDS(itemThumbnail, itemDetail, probability, enableProbability, disableProbability, probabilityLabel,
           enableProbabilityColor, disableProbabilityColor, getIcon, disableCover, sectionHeader, sectionHeaderLabel,
           itemPossessionText, normalDetailKey, levelDetailKey)
};

/// The list of those lines.
class PackContentList final : public Component {
public:
    void Setup(ConfirmItemList items, bool canUseSelectBoxAvatarThumbnail = false);

private:
    Vector2 SizeOf(const IConfirmItem& item) const;
    void OnUpdateCell(const InfiniteGridCell& cell) const;

    Handle<InfiniteGridScroll> contentGridScroll;
    Vector2 baseCellSize{369, 82};
    Vector2 addSectionCellSize{369, 118};
    Vector2 addSectionTwoLinesCellSize{369, 131};
    FIELDS(contentGridScroll, baseCellSize, addSectionCellSize, addSectionTwoLinesCellSize)

    ConfirmItemList currentContentItems;
    bool isSelectBox = false;
};

/// A shop's article: its picture, name, tags, contents and prices.
class PackInformation final : public Component {
public:
    /// All but the prices.
    void Setup(const IConfirmItemPackInfo& packItemInfo);
    void SetupPrice(const IConfirmItemPackInfo& packItemInfo, int count);

private:
    Handle<CommonItemThumbnail> packThumbnail;
    Handle<Text> packName;
    Handle<Text> packDescription;
    Handle<EngineObject> goPresentBoxComment;
    Handle<SaleTags> tags;
    std::vector<Handle<Price>> prices;
    Handle<PackContentList> contentList;
    FIELDS(packThumbnail, packName, packDescription, goPresentBoxComment, tags, prices, contentList)
};

} // namespace Orvel
