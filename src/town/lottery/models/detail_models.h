#pragma once

#include "base/ref.h"
#include "network/apis/lottery/gacha_types.h"
#include "town/lottery/models/display_models.h"

#include <string>
#include <vector>

namespace Orvel {
struct GachaDuplicationGachaDetail;
struct GachaDuplicationGachaExecuteRequest;
struct GachaRankupGachaDetail;
struct GachaRankupGachaExecuteRequest;
struct GachaRankupGachaTier;
struct GachaStepupGachaDetail;
struct GachaStepupGachaExecuteRequest;
struct GachaSwitchingGachaDetail;
struct GachaSwitchingGachaExecuteRequest;
struct GachaTreasureChestInfo;
} // namespace Orvel

namespace Orvel::Lottery {

class PaymentModel;
class PickUpListModel;

/// One lottery page as the screens show it and as a draw asks for it. The screens make new ones from every answer.
class DetailModelBase {
public:
    virtual ~DetailModelBase() = default;

    Orvel::GachaType GachaType{};
    /// Sent back with every draw.
    int MenuItemId = 0;
    Ref<Lottery::PickUpListModel> PickUpListModel;
    /// The chest, when it has a step.
    Ref<const IGachaPointReward> PointReward;
    /// Whenever the chest has a list of steps, even an empty one.
    Ref<Lottery::PointRewardModel> PointRewardModel;
    /// None on rank-up and duplication pages.
    Ref<Lottery::CouponModel> CouponModel;
    Ref<const IGachaDisplayInfo> DisplayInfo;
    std::string BodyTextId;
    std::string PickupSelectBackgroundResourceName;
    Lottery::LinkInfo ShopLinkInfo;
    Lottery::LinkInfo ExchangeLinkInfo;
    std::vector<Lottery::MissionUnitCampaignLinkInfo> MissionUnitCampaignLinkInfos;
    std::string GachaName;

    /// On a switching page, the selected lineup's.
    virtual Ref<Lottery::LuckyBuffModel> LuckyBuffModel() const { return luckyBuffModel; }
    virtual void SetLuckyBuffModel(Ref<Lottery::LuckyBuffModel> model) { luckyBuffModel = std::move(model); }
    /// In the server's order. On a switching page, the selected lineup's.
    virtual std::vector<Ref<PaymentModel>> PaymentModels() const { return paymentModels; }
    virtual void SetPaymentModels(std::vector<Ref<PaymentModel>> models) { paymentModels = std::move(models); }

    /// The first payment of the page with that unit; none, logged, for a unit the page lacks.
    Ref<PaymentModel> FindPayment(int paymentUnitId) const;

protected:
    explicit DetailModelBase(Ref<const IGachaDisplayInfo> displayInfo) : DisplayInfo(std::move(displayInfo)) {}

    void SetPointReward(const Ref<GachaTreasureChestInfo>& chest);
    template <class Detail>
    void SetLinks(const Detail& detail);

private:
    Ref<Lottery::LuckyBuffModel> luckyBuffModel;
    std::vector<Ref<PaymentModel>> paymentModels;
};

class SwitchingGachaDetailModel final : public DetailModelBase {
public:
    explicit SwitchingGachaDetailModel(const GachaSwitchingGachaDetail& detail);

    Ref<Lottery::LuckyBuffModel> LuckyBuffModel() const override;
    std::vector<Ref<PaymentModel>> PaymentModels() const override;

    /// None when the page has no such unit.
    Ref<GachaSwitchingGachaExecuteRequest> GetRequest(int paymentUnitId) const;
};

class StepupGachaDetailModel final : public DetailModelBase {
public:
    explicit StepupGachaDetailModel(const GachaStepupGachaDetail& detail);

    /// The steps have come round as often as they may: no further draw.
    bool IsLoopLimit = false;
    int CurrentStepNumber = 0;

    Ref<GachaStepupGachaExecuteRequest> GetRequest(int paymentUnitId) const;
};

class RankupGachaDetailModel final : public DetailModelBase {
public:
    static constexpr int DefaultTierNumber = 1;

    explicit RankupGachaDetailModel(Ref<const GachaRankupGachaDetail> detail);

    std::vector<Ref<GachaRankupGachaTier>> Tiers;
    int TotalPlayedCount = 0;
    int CurrentTierNumber = 0;

    /// The player has drawn it before.
    bool IsExecuteOnce() const;
    Ref<GachaRankupGachaExecuteRequest> GetRequest(int paymentUnitId) const;

private:
    Ref<const GachaRankupGachaDetail> detail;
};

class DuplicationGachaDetailModel final : public DetailModelBase {
public:
    explicit DuplicationGachaDetailModel(const GachaDuplicationGachaDetail& detail);

    int StepId = 0;
    bool IsLimit = false;
    int CurrentStepNumber = 0;

    Ref<GachaDuplicationGachaExecuteRequest> GetRequest(int paymentUnitId) const;
};

} // namespace Orvel::Lottery
