/*
 * Turns the server's record of each of the four lottery kinds into a page model, and a chosen
 * payment of that page back into the kind's draw request. The constructors share helpers for
 * coupons, chest and links where the kind has them. Each GetRequest calls FindPayment first,
 * returns null when the unit is absent, then fills the common fields through RequestFor and adds
 * its own. On a switching page the payments and the lucky buff follow the selected lineup, so
 * changing the selection changes what can be drawn.
 */
#include "town/lottery/models/detail_models.h"

#include "base/log.h"
#include "network/apis/lottery/gacha.h"
#include "network/apis/lottery/gacha_detail_records.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "town/lottery/models/payment_model.h"
#include "town/lottery/models/pickup_models.h"

namespace Orvel::Lottery {

namespace {

// Null unless at least one ticket names an item, so a page with a CouponModel has a coupon to
// offer.
Ref<Lottery::CouponModel> CouponOf(const Ref<GachaTicketInfo>& ticketInfo)
{
    if (!ticketInfo)
        return nullptr;
    const auto idOf = [](const Ref<GachaTicketInfoDetail>& ticket) { return ticket ? ticket->item_id : EmptyItemId; };
    if (idOf(ticketInfo->discount_ticket_info) == EmptyItemId && idOf(ticketInfo->lucky_ticket_info) == EmptyItemId)
        return nullptr;
    return New<Lottery::CouponModel>(*ticketInfo);
}

/// A draw request with what every kind sends of the page and its payment.
template <class Request>
Ref<Request> RequestFor(int menuItemId, const PaymentModel& payment)
{
    auto request = New<Request>();
    request->menu_item_id = menuItemId;
    request->payment_item_info = payment.GachaPaymentItemInfo();
    request->current_item_info = payment.ConvertToPossessionItemEntity();
    return request;
}

} // namespace

Ref<PaymentModel> DetailModelBase::FindPayment(int paymentUnitId) const
{
    // Goes through the virtual PaymentModels, so on a switching page only the selected lineup is
    // searched.
    for (const auto& payment : PaymentModels())
        if (payment->UnitId == paymentUnitId)
            return payment;
    LogError("menu_item_id {} has no payment unit ID {}", MenuItemId, paymentUnitId);
    return nullptr;
}

// Without a chest both chest fields stay null. A chest that is not enabled still gets its
// PointRewardModel.
void DetailModelBase::SetPointReward(const Ref<GachaTreasureChestInfo>& chest)
{
    if (!chest)
        return;
    if (chest->IsEnable())
        PointReward = chest;
    PointRewardModel = New<Lottery::PointRewardModel>(*chest);
}

template <class Detail>
void DetailModelBase::SetLinks(const Detail& detail)
{
    // A link that the record lacks keeps its default LinkInfo. The flag picks the shop menu (true)
    // or the exchange menu (false).
    if (detail.shop_link_info)
        ShopLinkInfo = LinkInfo(*detail.shop_link_info, true);
    if (detail.exchange_link_info)
        ExchangeLinkInfo = LinkInfo(*detail.exchange_link_info, false);
    for (const auto& link : detail.unit_campaign_mission_link_info)
        MissionUnitCampaignLinkInfos.emplace_back(*link);
}

SwitchingGachaDetailModel::SwitchingGachaDetailModel(const GachaSwitchingGachaDetail& detail)
    : DetailModelBase(detail.display_info)
{
    GachaType = GachaType::switching_gacha;
    MenuItemId = detail.menu_item_id;
    CouponModel = CouponOf(detail.ticket_info);
    // CouponModel must be set before this line, since the list receives it. The Lottery:: prefix
    // is needed because the member of the same name hides the type inside the class.
    PickUpListModel = New<Lottery::PickUpListModel>(detail, CouponModel);
    SetPointReward(detail.treasure_chest_info);
    BodyTextId = detail.body_text_id;
    PickupSelectBackgroundResourceName = detail.pickup_select_background_resource_name;
    SetLinks(detail);
    GachaName = detail.switching_gacha_name;
}

Ref<LuckyBuffModel> SwitchingGachaDetailModel::LuckyBuffModel() const
{
    const auto& selected = PickUpListModel->SelectPickUpModel;
    return selected ? selected->LuckyBuffModel : nullptr;
}

std::vector<Ref<PaymentModel>> SwitchingGachaDetailModel::PaymentModels() const
{
    // With no lineup selected there are no payments, so FindPayment logs an error and returns
    // null.
    const auto& selected = PickUpListModel->SelectPickUpModel;
    return selected ? selected->PaymentModels : std::vector<Ref<PaymentModel>>{};
}

Ref<GachaSwitchingGachaExecuteRequest> SwitchingGachaDetailModel::GetRequest(int paymentUnitId) const
{
    const auto payment = FindPayment(paymentUnitId);
    if (!payment)
        return nullptr;
    auto request = RequestFor<GachaSwitchingGachaExecuteRequest>(MenuItemId, *payment);
    request->is_freeplay = payment->IsFreePlay();
    // The selection needs no null test here: a payment was found, and this page has payments only
    // while a lineup is selected.
    request->lineup_id = PickUpListModel->SelectPickUpModel->LineupId;
    request->payment_unit_id = payment->UnitId;
    // The redeeming item goes into one of two fields, depending on whether its detail id is tied
    // to the lineup; the other field keeps its default.
    if (payment->IsRedeemingItemDetailIdLinkedToLineup)
        request->lineup_redeeming_item_detail_id = payment->RedeemingItemDetailId;
    else
        request->redeeming_item_detail_id = payment->RedeemingItemDetailId;
    if (CouponModel) {
        // The discount needs both a discounted payment and the discount coupon in use, so that
        // coupon with a payment whose IsDiscount is false sends false. The lucky coupon does not
        // depend on the payment.
        request->use_discount_ticket = payment->IsDiscount && CouponModel->IsUseDiscountCoupon();
        request->use_lucky_ticket = CouponModel->IsUseLuckyCoupon();
    }
    return request;
}

StepupGachaDetailModel::StepupGachaDetailModel(const GachaStepupGachaDetail& detail)
    : DetailModelBase(detail.display_info)
{
    GachaType = GachaType::stepup_gacha;
    MenuItemId = detail.menu_item_id;
    CouponModel = CouponOf(detail.ticket_info);
    // Comes after CouponModel, which the payment receives. Without a payment unit the list stays
    // empty and GetRequest returns null.
    if (detail.payment_unit)
        SetPaymentModels({New<PaymentModel>(0, *detail.payment_unit, CouponModel)});
    PickUpListModel = New<Lottery::PickUpListModel>(detail);
    SetPointReward(detail.treasure_chest_info);
    // Buff info with no candidate magnifications leaves the page without a lucky buff model.
    if (detail.lucky_buff_info && !detail.lucky_buff_info->magnification_candidates.empty())
        SetLuckyBuffModel(New<Lottery::LuckyBuffModel>(detail.lucky_buff_info));
    BodyTextId = detail.body_text_id;
    IsLoopLimit = detail.is_loop_limit;
    PickupSelectBackgroundResourceName = detail.pickup_select_background_resource_name;
    SetLinks(detail);
    GachaName = detail.stepup_gacha_name;
    CurrentStepNumber = detail.current_step_number;
}

Ref<GachaStepupGachaExecuteRequest> StepupGachaDetailModel::GetRequest(int paymentUnitId) const
{
    const auto payment = FindPayment(paymentUnitId);
    if (!payment)
        return nullptr;
    auto request = RequestFor<GachaStepupGachaExecuteRequest>(MenuItemId, *payment);
    // A step-up draw can go out with no lineup selected; lineup_id then keeps its default.
    if (const auto& selected = PickUpListModel->SelectPickUpModel)
        request->lineup_id = selected->LineupId;
    request->redeeming_item_detail_id = payment->RedeemingItemDetailId;
    // The null test comes first, so a page without coupons sends false.
    request->use_discount_ticket = CouponModel && payment->IsDiscount && CouponModel->IsUseDiscountCoupon();
    return request;
}

// The base reads display_info before record is moved into detail, because bases are initialised
// before members. The body must use detail, as record has been moved from by then.
RankupGachaDetailModel::RankupGachaDetailModel(Ref<const GachaRankupGachaDetail> record)
    : DetailModelBase(record->display_info), detail(std::move(record))
{
    GachaType = GachaType::rankup_gacha;
    MenuItemId = detail->menu_item_id;
    std::vector<Ref<PaymentModel>> payments;
    // Each payment is told its position in the server's order; pages with a single unit pass 0.
    for (int index = 0; index < static_cast<int>(detail->payment_units.size()); ++index)
        payments.push_back(New<PaymentModel>(index, *detail->payment_units[index]));
    SetPaymentModels(std::move(payments));
    PickUpListModel = New<Lottery::PickUpListModel>(*detail);
    // The server's selected group is applied only when there are pickup details to choose from.
    if (!PickUpListModel->PickUpDetails.empty())
        PickUpListModel->ChangeDefaultPickupByLineupGroupId(detail->selected_lineup_group_id);
    SetPointReward(detail->treasure_chest_info);
    BodyTextId = detail->body_text_id;
    Tiers = detail->tiers;
    TotalPlayedCount = detail->total_played_count;
    CurrentTierNumber = detail->tier_number;
    SetLinks(*detail);
}

bool RankupGachaDetailModel::IsExecuteOnce() const
{
    // A tier above the first counts as drawn even with no plays in the record: tier 2 with
    // played_count 0 gives true, tier 1 with 0 gives false.
    return detail->played_count > 0 || detail->tier_number > DefaultTierNumber;
}

Ref<GachaRankupGachaExecuteRequest> RankupGachaDetailModel::GetRequest(int paymentUnitId) const
{
    const auto payment = FindPayment(paymentUnitId);
    if (!payment)
        return nullptr;
    auto request = RequestFor<GachaRankupGachaExecuteRequest>(MenuItemId, *payment);
    request->is_freeplay = payment->IsFreePlay();
    // A rank-up draw names the lineup group, not a single lineup; with no detail selected the
    // field keeps its default.
    if (const auto& selected = PickUpListModel->SelectPickUpDetail)
        request->lineup_group_id = selected->LineupGroupId;
    request->play_count = payment->Count;
    request->tier_number = detail->tier_number;
    request->redeeming_item_detail_id = payment->RedeemingItemDetailId;
    return request;
}

DuplicationGachaDetailModel::DuplicationGachaDetailModel(const GachaDuplicationGachaDetail& detail)
    : DetailModelBase(detail.display_info)
{
    GachaType = GachaType::duplication_gacha;
    MenuItemId = detail.menu_item_id;
    // This payment takes the page's limit flag where the step-up page passes its coupon.
    if (detail.payment_unit)
        SetPaymentModels({New<PaymentModel>(0, *detail.payment_unit, detail.is_limit)});
    PickUpListModel = New<Lottery::PickUpListModel>(detail);
    StepId = detail.step_id;
    BodyTextId = detail.body_text_id;
    IsLimit = detail.is_limit;
    CurrentStepNumber = detail.current_step_number;
}

Ref<GachaDuplicationGachaExecuteRequest> DuplicationGachaDetailModel::GetRequest(int paymentUnitId) const
{
    const auto payment = FindPayment(paymentUnitId);
    if (!payment)
        return nullptr;
    // Beyond the common fields only the step is sent; no lineup or coupon goes with this draw.
    auto request = RequestFor<GachaDuplicationGachaExecuteRequest>(MenuItemId, *payment);
    request->step_id = StepId;
    return request;
}

} // namespace Orvel::Lottery
