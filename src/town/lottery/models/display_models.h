#pragma once

#include "base/ref.h"
#include "base/time/date_time.h"
#include "masterdata/item_type.h"
#include "masterdata/tables/shop/shop.h"

#include <string>
#include <string_view>
#include <vector>

// The small models that a lottery page or one of its lineups carries besides its prices. Each is filled from one
// record of the answer and only read after, but for the coupon in use.

namespace Orvel {
struct GachaDuplicationGachaDuplicationInfo;
struct GachaLinkInfo;
struct GachaLuckyBuffInfo;
struct GachaPickup;
struct GachaRankupGachaDetail;
struct GachaRedeemingItem;
struct GachaStepupGachaBonus;
struct GachaSwitchingGachaLineupScenario;
struct GachaTicketInfo;
struct GachaTreasureChestInfo;
struct GachaTreasureChestInfoStep;
struct ItemEntity;
} // namespace Orvel

namespace Orvel::Lottery {

/// The coupon that no page offers.
inline constexpr int EmptyItemId = 0;

/// The speech balloon over the draw buttons.
class BalloonModel {
public:
    static constexpr std::string_view SwitchingGachaFragmentMessageLocalizationKey =
        "GachaButtonGroup-BalloonMessage-Switching-Fragment";
    static constexpr std::string_view SwitchingGachaItemMessageLocalizationKey =
        "GachaButtonGroup-BalloonMessage-Switching-Item";
    static constexpr std::string_view SwitchingGachaFreeMessageLocalizationKey =
        "GachaButtonGroup-BalloonMessage-Switching-Free";
    static constexpr std::string_view RankupGachaGachaMessageLocalizationKey = "GachaButtonGroup-BalloonMessage-Rankup";

    explicit BalloonModel(const GachaSwitchingGachaLineupScenario& scenario);
    BalloonModel(std::string appealText, int currentStepNumber);
    BalloonModel(const GachaPickup& pickup, const GachaRankupGachaDetail& detail);

    /// That of a step-up page; 0 on the others.
    int NowStepNumber = 0;
    std::string Message;
};

/// What comes with every draw. Different bounds make a quantity drawn between them.
class BonusItemModel {
public:
    explicit BonusItemModel(const ItemEntity& item);
    explicit BonusItemModel(const GachaDuplicationGachaDuplicationInfo& info);

    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int64_t MinQuantity = 0;
    int64_t MaxQuantity = 0;

    bool IsFixedQuantity() const { return MinQuantity == MaxQuantity; }
};

/// The discount and lucky coupons a page offers, and the one in use, which every price of the page follows.
class CouponModel {
public:
    explicit CouponModel(const GachaTicketInfo& ticketInfo);

    /// `EmptyItemId` for none. A coupon that the tables lack leaves both rates 0.
    void SetUseCouponItemId(int itemId);

    int DiscountCouponItemId() const { return discountCouponItemId; }
    int LuckyCouponItemId() const { return luckyCouponItemId; }
    int UseCouponItemId() const { return useCouponItemId; }
    /// Percent off a price that takes a discount.
    int DiscountRate() const { return discountRate; }
    /// Shown as a multiplier.
    int LuckyRate() const { return luckyRate; }
    bool IsUseDiscountCoupon() const { return discountCouponItemId == useCouponItemId; }
    /// True also when neither is in use and the page offers no lucky coupon, which is what the server is sent.
    bool IsUseLuckyCoupon() const { return luckyCouponItemId == useCouponItemId; }

private:
    int discountCouponItemId = EmptyItemId;
    int luckyCouponItemId = EmptyItemId;
    int useCouponItemId = EmptyItemId;
    int discountRate = 0;
    int luckyRate = 0;
};

class LuckyBuffModel {
public:
    explicit LuckyBuffModel(Ref<GachaLuckyBuffInfo> info);

    const Ref<GachaLuckyBuffInfo>& Info() const { return info; }
    /// The minimum when the answer gave none that reads.
    DateTimeOffset EndTime;

    /// It is on and has not ended by the server's clock.
    bool IsActive() const;
    int Magnification() const;
    /// What the countdown shows of the time left: whole hours, however many, and the minutes past them; under an hour,
    /// the whole minutes but at least 1.
    static std::pair<int, int> HoursAndMinutes(TimeSpan left);
    /// Of the time left by the server's clock.
    std::pair<int, int> HoursAndMinutesLeft() const;

private:
    Ref<GachaLuckyBuffInfo> info;
};

/// A button to a shop or exchange menu.
class LinkInfo {
public:
    LinkInfo() = default;
    LinkInfo(const GachaLinkInfo& link, bool isShop);

    bool IsEnabled = false;
    int MenuId = 0;
    Orvel::ShopMenuType ShopMenuType = Orvel::ShopMenuType::exchange;
};

class MissionUnitCampaignLinkInfo {
public:
    explicit MissionUnitCampaignLinkInfo(const GachaLinkInfo& link);

    bool IsEnabled = false;
    int MenuId = 0;
};

/// The treasure chest's track.
class PointRewardModel {
public:
    class Reward {
    public:
        explicit Reward(const GachaTreasureChestInfoStep& step);

        bool IsReceived = false;
        int RequiredPoint = 0;
        std::vector<Ref<ItemEntity>> Items;
    };

    explicit PointRewardModel(const GachaTreasureChestInfo& chest);

    int CurrentPoint = 0;
    bool IsLoop = false;
    /// The highest requirement first.
    std::vector<Ref<Reward>> Rewards;
};

/// A row of the step-up bonus list.
class StepupGachaBonusModel {
public:
    explicit StepupGachaBonusModel(const GachaStepupGachaBonus& bonus);

    Ref<ItemEntity> BonusItemEntity;
    bool IsFeatureStep = false;
    /// The step's first price, if it has one.
    Ref<GachaRedeemingItem> RedeemingItem;
    int StepNumber = 0;
};

} // namespace Orvel::Lottery
