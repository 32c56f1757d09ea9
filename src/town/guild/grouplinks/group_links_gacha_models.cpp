/*
 * Turns the server's lottery records into the models that the draw screens read. A lottery's
 * detail holds its draw options, and each option holds its ways to pay, sorted once when it is
 * built. Which way is in force depends on what the player holds, so it is chosen by a separate
 * call and must be chosen again when holdings change. The same goes for the list of owned lineup
 * cards.
 */
#include "town/guild/grouplinks/group_links_gacha_models.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/guild/group_links.h"
#include "masterdata/resource_paths.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entities/player/item_possession.h"

namespace Orvel::GroupLinksGacha {

RedeemingItemModel::RedeemingItemModel(const GroupLinksGachaRedeemingItem& item)
    : ItemType(static_cast<Orvel::ItemType>(item.item_type)),
      ItemId(item.item_id),
      Quantity(item.item_quantity),
      Priority(item.priority),
      RedeemingItemDetailId(item.redeeming_item_detail_id)
{
}

bool RedeemingItemModel::CanExecute() const
{
    return ToPossession(ItemType, ItemId) >= Quantity;
}

PaymentModel::PaymentModel(const GroupLinksGachaPaymentUnit& unit)
    : ExecuteCount(unit.execute_count), PaymentUnitId(unit.payment_unit_id)
{
    const auto items = Select(unit.redeeming_items, [](const auto& item) { return RedeemingItemModel(*item); });
    redeemingItems = OrderBy(items, Descending(&RedeemingItemModel::Priority));
}

// Until this has run, the option has no chosen way, and its accessors answer with zeros.
void PaymentModel::UpdatePaymentModel()
{
    if (redeemingItems.empty())
        return;
    // Say way A costs 10 and comes first, and way B costs 5. Holding 3 of A and 9 of B picks B;
    // holding 3 and 1 can pay neither, and still picks B, so there is a price to show.
    redeemingItem = TryFirst(redeemingItems, &RedeemingItemModel::CanExecute).value_or(redeemingItems.back());
}

DetailModel::DetailModel(const GroupLinksGachaGachaInfo& info) : LineupCardIds(info.group_links_card_ids)
{
    if (info.detail)
        Update(*info.detail);
    UpdatePossession();
}

void DetailModel::Update(const GroupLinksGachaDetail& detail)
{
    GachaId = detail.group_links_gacha_id;
    // The options are new objects, so a reference taken before points to the old ones, and each
    // needs UpdatePaymentModel again.
    PaymentModels = Select(detail.payment_units, [](const auto& unit) { return New<PaymentModel>(*unit); });
    Name = detail.group_links_gacha_name;
    if (const auto end = DateTimeOffset::TryParse(detail.end_at))
        EndAt = end->ToOffset(ServerDateTime::ServerTimeZone);
    RemainingCount = detail.remaining_count;
    BodyTextId = detail.body_text_id;
    ImagePath = ResourcePaths::Format(PathType::GroupLinksGachaLineup, detail.pickup_select_background_resource_name);
    DetailHtml.clear();
    RateHtml.clear();
}

void DetailModel::UpdatePossession()
{
    // A snapshot that Update does not renew: call this again once the player's cards have changed.
    PossessionCards = Where(EntityRepository::Get<GroupLinksEntity>()->GetHasPlayerGroupLinksCards(),
                            [this](const auto& card) { return Contains(LineupCardIds, card->group_links_card_id); });
}

Ref<PaymentModel> DetailModel::FindPayment(int paymentUnitId) const
{
    return FirstOrDefault(PaymentModels, [&](const auto& payment) { return payment->PaymentUnitId == paymentUnitId; });
}

ExecuteRewardModel::ExecuteRewardModel(const GroupLinksGachaRewardInfo& info)
    : effectType(static_cast<GachaAppealEffectType>(info.appeal_effect_type)),
      item(New<GachaRewardItem>(info.gain_item ? info.gain_item : New<ItemEntity>())),
      isSpecial(info.is_special)
{
}

DetailLineupModel::DetailLineupModel(int cardId, Ref<GroupLinksPlayerGroupLinksCard> playerCard)
    : Card(Table<GroupLinksCardData>().FirstOrDefaultWithErrorLog(cardId)), PlayerCard(std::move(playerCard))
{
    IsBrowse = !PlayerCard || PlayerCard->IsBrowseForSelfPlayer();
    // An id that is not in the table leaves Card null and Links empty.
    if (Card)
        Links = OrderBy(Card->GroupLinks(), [](const auto& board) { return board->Order; });
}

} // namespace Orvel::GroupLinksGacha
