#pragma once

#include "common/dialogs/shop/confirm_article.h"

namespace Orvel {

struct ConsumableItemData;

/// One line of what a box holds.
class BoxItem final : public IConfirmItem {
public:
    BoxItem(Orvel::ItemType itemType, int itemId, int64_t quantity);

    Orvel::ItemType ItemType() const override { return itemType; }
    int ItemId() const override { return itemId; }
    std::string Name() const override { return name; }
    int64_t Quantity() const override { return quantity; }
    float Probability() const override { return probability; }
    std::string SectionHeaderTitle() const override { return HeaderTitle; }
    bool IsSectionHeaderTitleOneLine() const override { return IsHeaderTitleOneLine; }
    bool CanViewPossession() const override { return canViewPossession; }

    void SetProbability(float percent) { probability = percent; }
    void SetCanViewPossession(bool value) { canViewPossession = value; }

    std::string HeaderTitle;
    bool IsHeaderTitleOneLine = true;

private:
    Orvel::ItemType itemType;
    int itemId;
    int64_t quantity;
    std::string name;
    float probability = 0;
    bool canViewPossession = false;
};

/// The localisation keys of the sections.
struct BoxSectionKeys {
    std::string fixedBoxKey = "CommonPackItemDetailDialogLayer-FixedBox";
    std::string lotteryBoxKey = "CommonPackItemDetailDialogLayer-LotteryBox";
    std::string selectBoxKey = "CommonPackItemDetailDialogLayer-SelectBox";
    std::string lotteryBoxExTitleKey = "CommonPackItemDetailDialogLayer-LotteryBoxEx";
    std::string lotteryBoxExCollectedTitleKey = "CommonPackItemDetailDialogLayer-LotteryBoxExCompleteDescription";
    FIELDS(fixedBoxKey, lotteryBoxKey, selectBoxKey, lotteryBoxExTitleKey, lotteryBoxExCollectedTitleKey)
};

/// What a box may give the player now, in sections and with the chances. None for an item that is no box.
ConfirmItemList BoxContents(const ConsumableItemData& box, const BoxSectionKeys& keys = {});

} // namespace Orvel
