#pragma once

#include "base/time/date_time.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"
#include "network/apis/guild/group_links_records.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "town/lottery/gacha_properties.h"

namespace Orvel {
struct GroupLinksCardData;
struct GroupLinksData;
} // namespace Orvel

namespace Orvel::GroupLinksGacha {

using Lottery::GachaSceneType;

/// One way to pay for a draw.
struct RedeemingItemModel {
    explicit RedeemingItemModel(const GroupLinksGachaRedeemingItem& item);

    bool CanExecute() const;

    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int Quantity = 0;
    int Priority = 0;
    int RedeemingItemDetailId = 0;
};

/// One draw option of a lottery, such as one draw or ten, and what it is paid with now.
class PaymentModel {
public:
    explicit PaymentModel(const GroupLinksGachaPaymentUnit& unit);

    /// The first way, in priority order, that the player can pay; the last when he can pay none.
    void UpdatePaymentModel();
    const std::optional<RedeemingItemModel>& RedeemingItem() const { return redeemingItem; }

    Orvel::ItemType ItemType() const { return redeemingItem ? redeemingItem->ItemType : Orvel::ItemType{}; }
    int ItemId() const { return redeemingItem ? redeemingItem->ItemId : 0; }
    int Quantity() const { return redeemingItem ? redeemingItem->Quantity : 0; }
    int RedeemingItemDetailId() const { return redeemingItem ? redeemingItem->RedeemingItemDetailId : 0; }

    int ExecuteCount = 0;
    int PaymentUnitId = 0;

private:
    std::optional<RedeemingItemModel> redeemingItem;
    /// Highest priority first.
    std::vector<RedeemingItemModel> redeemingItems;
};

/// One lottery of the list.
class DetailModel {
public:
    explicit DetailModel(const GroupLinksGachaGachaInfo& info);

    /// From a draw's answer; the detail and rate texts are fetched again.
    void Update(const GroupLinksGachaDetail& detail);
    void UpdatePossession();
    Ref<PaymentModel> FindPayment(int paymentUnitId) const;

    int GachaId = 0;
    std::vector<Ref<PaymentModel>> PaymentModels;
    std::string Name;
    /// The default value when the lottery names no end.
    DateTimeOffset EndAt;
    int RemainingCount = 0;
    std::string BodyTextId;
    std::string ImagePath;
    std::vector<int> LineupCardIds;
    /// The player's cards of the lineup, in the entity's order.
    std::vector<Ref<GroupLinksPlayerGroupLinksCard>> PossessionCards;
    std::string DetailHtml;
    std::string RateHtml;
};

/// One drawn reward.
class ExecuteRewardModel final : public IGachaExecuteReward {
public:
    explicit ExecuteRewardModel(const GroupLinksGachaRewardInfo& info);

    GachaAppealEffectType EffectType() const override { return effectType; }
    Ref<GachaRewardItem> Item() const override { return item; }
    bool IsSpecial() const override { return isSpecial; }
    // This lottery converts nothing and has no points or lucky draws: the result icon reads them as none.
    Ref<GachaRewardItem> ConversionItem() const override { return nullptr; }
    int TreasureChestPoint() const override { return 0; }
    int FragmentRewardPoint() const override { return 0; }
    Ref<IGachaLuckyBuff> LuckyBuff() const override { return nullptr; }

private:
    GachaAppealEffectType effectType{};
    Ref<GachaRewardItem> item;
    bool isSpecial = false;
};

/// One card of a lottery's lineup.
struct DetailLineupModel {
    DetailLineupModel(int cardId, Ref<GroupLinksPlayerGroupLinksCard> playerCard);

    bool IsPossession() const { return static_cast<bool>(PlayerCard); }

    Row<GroupLinksCardData> Card;
    Ref<GroupLinksPlayerGroupLinksCard> PlayerCard;
    bool IsSelect = false;
    bool IsBrowse = true;
    /// By `Order`.
    Rows<GroupLinksData> Links;
};

/// A draw button's press, on that scene, which the button group hands to its layer.
struct ClickGachaMessage {
    int PaymentUnitId = 0;
    GachaSceneType CurrentGachaScene{};
};

// These travel on the town's broker.

struct ShowGachaResultMessage {};
struct ShowGachaTopMessage {
    /// The list is to be loaded again.
    bool IsRefresh = false;
};
struct EnableIconInfoMessage {};
struct UpdateSelectDetailLineupMessage {};

} // namespace Orvel::GroupLinksGacha
