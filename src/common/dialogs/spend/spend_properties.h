#pragma once

#include "base/time/date_time.h"
#include "engine/reactive/stream.h"
#include "masterdata/item_type.h"
#include "view/properties.h"

namespace Orvel {

/// For "CommonCoinConfirmDialog", which asks whether to spend coins. The caller sends the request.
class CommonCoinConfirmDialogProperties : public Properties {
public:
    BAG_ENTRY(std::string, ConfirmMessage, "KeyConfirmMessage")
    /// When set, the dialog counts down to it.
    BAG_ENTRY(DateTimeOffset, EndAt, "KeyEndAt")
    BAG_ENTRY(int64_t, Quantity, "KeyQuantity")
    /// The key of a further line.
    BAG_ENTRY(std::string, AddCommentLocalization, "KeyAddCommentLocalization")
};

class PopCommonCoinConfirmDialogProperties : public Properties {
public:
    BAG_ENTRY(bool, IsOk, "KeyIsOk")
};

/// For "CommonConsumptionConfirmDialog", which asks whether to spend an item of any kind, and takes no yes from a
/// player who has too few. The caller sends the request.
class ConsumptionConfirmProperties : public Properties {
public:
    BAG_ENTRY(Orvel::ItemType, ItemType, "KeyItemType")
    BAG_ENTRY(int, ItemId, "KeyItemId")
    BAG_ENTRY(int, Quantity, "KeyQuantity")
    BAG_ENTRY(bool, IsMountDialog, "KeyIsMountDialog")
    BAG_ENTRY(std::string, Title, "KeyTitle")
    BAG_ENTRY(std::string, Message, "KeyMessage")
    BAG_ENTRY(std::string, ButtonText, "KeyButtonText")
    BAG_ENTRY(bool, IsActiveCheckBox, "KeyIsActiveCheckBox")
    BAG_ENTRY(bool, CheckBoxState, "KeyCheckBoxState")
    BAG_ENTRY(std::string, CautionText, "KeyCautionText")
    /// Shows how many paid and free coins the player holds.
    BAG_ENTRY(bool, IsActivePossession, "KeyIsActivePossession")
    BAG_ENTRY(DateTimeOffset, EndAt, "KeyEndAt")

    /// While someone hears it, each yes of a player who can pay goes here before the dialog closes: the caller says
    /// `GoOn` at once, or first asks with a message box that has the `ViewName` given, and says it on that box's yes.
    Stream<std::string> OnConfirming() const { return confirming; }
    void GoOn() const { goneOn.Publish(); }
    /// For the dialog.
    bool IsConfirmingHeard() const { return confirming.HasSubscribers(); }
    void TellConfirming(const std::string& viewName) const { confirming.Publish(viewName); }
    Stream<> OnGoOn() const { return goneOn; }

private:
    Subject<std::string> confirming;
    Subject<> goneOn;
};

class PopConsumptionConfirmProperties : public Properties {
public:
    BAG_ENTRY(bool, IsSelectedExecution, "KeyIsSelectedExecution")
    /// The check box was left otherwise than it began.
    BAG_ENTRY(bool, EnableCheckBox, "KeyEnableCheckBox")
};

/// For "CommonShortageDialog", which has no result.
class CommonShortageDialogProperties : public Properties {
public:
    BAG_ENTRY(int64_t, ShortageCoinCount, "ShortageCoinCountKey")
    /// Only paid coins will do.
    BAG_ENTRY(bool, IsPaidCoin, "IsPaidCoinKey")
};

/// Pushes that dialog.
void ShowCoinShortage(int64_t missing, bool isPaidCoin = false);

} // namespace Orvel
