#pragma once

#include "common/dialogs/common_dialog_properties.h"
#include "masterdata/common_item_list_content.h"
#include "messages/wallet_messages.h"

namespace Orvel {

class IConfirmItemPackInfo;

/// For "CommonShopConfirmPackDialog". The caller sends the purchase.
class ConfirmProperties : public Properties {
public:
    /// Of the calling shop.
    BAG_ENTRY(std::string, ViewName, "KeyViewName")
    /// It speaks of trading, not of buying.
    BAG_ENTRY(bool, IsExchange, "KeyIsExchange")
    BAG_ENTRY(bool, IsStageUpPass, "KeyIsStageUpPass")
    /// It only shows the article.
    BAG_ENTRY(bool, IsBackButtonOnly, "keyIsBackButtonOnly")
    BAG_ENTRY(bool, IsSlider, "keyIsSlider")

    void SetItemPackInfo(Ref<const IConfirmItemPackInfo> article) { ItemPackInfo = std::move(article); }
    Ref<const IConfirmItemPackInfo> ItemPackInfo;
};

class PopConfirmProperties : public Properties {
public:
    BAG_ENTRY(std::string, ViewName, "KeyViewName")
    /// `Primary` asks the caller to buy.
    BAG_ENTRY(ViewButtonType, ClickButtonType, "KeyOnClickButtonType")
    /// A stage-up pass has none.
    BAG_ENTRY(int, PurchaseCount, "KeyPurchaseCount")

    Ref<const IConfirmItemPackInfo> ConfirmedItemPackInfo;
};

/// For "CommonPurchasedDialog", which lists what a purchase has brought.
class CommonPurchasedDialogProperties : public Properties {
public:
    BAG_ENTRY(std::vector<CommonItemListContent>, PurchasedItems, "PurchasedItemsKey")
    BAG_ENTRY(std::string, Title, "TitleKey")
    BAG_ENTRY(std::string, Message, "MessageKey")
    /// The wallet bar is hidden when this is absent.
    BAG_ENTRY(std::optional<std::vector<WalletItem>>, WalletItems, "WalletItemsKey")
};

class PopCommonPurchasedDialogProperties : public Properties {};

} // namespace Orvel
