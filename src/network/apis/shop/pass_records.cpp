/*
 * Derives dates, stage order and sale state for passes, pass groups and passports. A detail answer
 * sets a group's list through SetPassList, and later answers refresh the player's state in it
 * through UpdatePassList. Until a list is set, the questions about all passes answer false.
 */
#include "network/apis/shop/pass_records.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/produce/stage_awards.h"
#include "masterdata/tables/shop/passports.h"
#include "network/apis/shop/optional_date.h"

namespace Orvel {

// Also called by UpdatePassList, so a pass keeps its earlier expiry when newer data has no date.
// The text members are not rewritten here.
void StageUpPassPass::UpdateExpireAt(std::string_view passExpireAt, std::string_view purchaseExpireAt)
{
    TryParseServerDate(passExpireAt, PassExpireAt);
    TryParseServerDate(purchaseExpireAt, PurchaseExpireAt);
}

Row<StageUpPassData> StageUpPassPass::Pass() const
{
    return Table<StageUpPassData>().FirstOrDefaultWithErrorLog(pass_id);
}

bool StageUpPassPass::IsAdvancePurchasePeriod() const
{
    // The last moment itself still counts. A default PurchaseExpireAt means there is no such
    // period.
    return is_allow_purchase && HasPurchaseExpireAt() && ServerDateTime::Now() <= PurchaseExpireAt;
}

void StageUpPassPassGroup::OnAfterDeserialize()
{
    HasEndAt = TryParseServerDate(end_at, EndAt);
}

bool StageUpPassPassGroup::IsStageDown() const
{
    return PassList && Any(*PassList, &StageUpPassPass::has_stage_up_period);
}

bool StageUpPassPassGroup::IsSoldOutAllPass() const
{
    // One pass without a purchase limit makes this false, because IsSoldout excludes it.
    return PassList && All(*PassList, &StageUpPassPass::IsSoldout);
}

void StageUpPassPassGroup::SetPassList(const std::vector<Ref<StageUpPassPass>>& passes)
{
    PassList = OrderBy(passes, &StageUpPassPass::stage_number);
}

void StageUpPassPassGroup::UpdatePassList(const std::vector<Ref<StageUpPassPass>>& passes)
{
    if (!PassList)
        return;
    for (const auto& listed : *PassList) {
        // Matched by id, so passes that are not listed are ignored and the list keeps its length
        // and order.
        const auto fresh = FindEquals(passes, &StageUpPassPass::pass_id, listed->pass_id);
        if (!fresh)
            continue;
        // The purchase limit is not copied: with a limit of 3, a count going from 2 to 3 brings
        // RemainingCount to 0.
        listed->is_allow_purchase = fresh->is_allow_purchase;
        listed->is_pass_active = fresh->is_pass_active;
        listed->consecutive_purchased_count = fresh->consecutive_purchased_count;
        listed->is_daily_bonus_received = fresh->is_daily_bonus_received;
        listed->UpdateExpireAt(fresh->pass_expire_at, fresh->purchase_expire_at);
    }
}

void PassportPlayerPassport::UpdateExpireAt(std::string expireAt)
{
    // The parameter is a copy, so OnAfterDeserialize can pass expire_at itself. After the move,
    // the member is what must be parsed.
    expire_at = std::move(expireAt);
    TryParseServerDate(expire_at, ExpireAt);
}

Row<PassportData> PassportPlayerPassport::Passport() const
{
    return passport.Lookup(passport_id);
}

} // namespace Orvel
