#pragma once

#include "engine/scene/component.h"
#include "masterdata/produce/challenge_price.h"
#include "masterdata/tables/items/items.h"
#include "network/apis/player/produce_records.h"

namespace Orvel {

class CommonAutoRemakeConfigButton;
class CommonItemSelectButton;
class CommonProduceCampaignOverview;
class CommonPushButton;
class CommonPushButtonGroup;
class CommonSlider;
class CommonUniqueDialog;
class UILocalizationText;
class UITextureLoader;

namespace Produce {

/// One way of paying for a bulk produce: a page of its dialog.
class BulkProduceContentBase : public Component {
public:
    void Setup(const CommonUniqueDialog& dialog);
    /// Reads everything afresh.
    void Show();
    virtual void Hide() {}
    virtual void ClickUse() = 0;

protected:
    /// When the dialog is made, before it comes in.
    virtual void OnSetup() {}
    virtual void OnShowOnce() = 0;
    virtual void OnShow() = 0;
    /// The button can be pressed either way, to hear why not.
    void SetUseButtonColor(bool interactableColor);

    Handle<CommonAutoRemakeConfigButton> remakeConfigButton;
    Handle<CommonProduceCampaignOverview> campaignOverview;
    Handle<CommonPushButton> stageUpPassButton;
    FIELDS(remakeConfigButton, campaignOverview, stageUpPassButton)

private:
    Handle<CommonPushButton> useButton;
    bool isShowOnce = true;
};

/// Pays with coins, at a price that rises through the day, after whatever runs the player's passports make free.
class BulkProduceCoinContent final : public BulkProduceContentBase {
public:
    void Hide() override;
    void ClickUse() override;

private:
    void OnShowOnce() override;
    void OnShow() override;
    void ShowPassportRuns(int freeLeft);
    void ShowPrice(int vipLevel);
    void OnClickPriceList();
    void RequestProduceStageBulkBattle(ProducePaymentType paymentType);

    Handle<UILocalizationText> requiredCoinCountText, vipLevelText, remainingCountText, useCoinCountText, confirmText;
    Handle<EngineObject> goRemainingCount;
    Handle<UITextureLoader> coinIcon;
    Handle<CommonPushButton> priceListButton;
    std::string useCoinConfirmLocalization, freeConfirmLocalization, freeLocalization, countFormatLocalization;
    std::string noRemainingCountFormatLocalization, requiredCoinCountLocalization, noRequiredCoinCountLocalization;
    FIELDS_WITH_BASE(BulkProduceContentBase, requiredCoinCountText, vipLevelText, remainingCountText, useCoinCountText,
                     confirmText, goRemainingCount, coinIcon, priceListButton, useCoinConfirmLocalization,
                     freeConfirmLocalization, freeLocalization, countFormatLocalization,
                     noRemainingCountFormatLocalization, requiredCoinCountLocalization, noRequiredCoinCountLocalization)

    /// The price of the next run. Empty when none is left today.
    Row<ProduceBulkBattleRequiredCoinData> requiredCoin;
    bool isFree = false;
    /// The wallet bar stays while the price list covers the dialog.
    bool isLockWalletBar = false;
};

/// Pays with tickets, of several kinds at once, up to the day's limit.
class BulkProduceTicketContent final : public BulkProduceContentBase {
public:
    void ClickUse() override;

private:
    void OnSetup() override;
    void OnShowOnce() override;
    void OnShow() override;
    void SetUpButtons();
    void SetUseButton();
    void SetStateOnButtons();
    void SetTicketSlider();

    Handle<CommonPushButtonGroup> buttonGroup;
    std::vector<Handle<CommonItemSelectButton>> itemSelectButtons;
    Handle<UILocalizationText> remainingText, useLimitText;
    Handle<CommonSlider> ticketSlider;
    FIELDS_WITH_BASE(BulkProduceContentBase, buttonGroup, itemSelectButtons, remainingText, useLimitText, ticketSlider)

    /// No more than there are buttons for.
    Rows<ConsumableItemData> tickets;
    std::vector<int> useTicketNums;
    int selectedTicketIndex = 0;
    int remainingCount = 0;
};

} // namespace Produce
} // namespace Orvel
