/*
 * Answers which box lotteries are open by filtering the infos it was given on the server's clock
 * and on a list of disabled ids. The badge, the nearest lottery and the check that one exists all
 * go through that same filter. Changes to the disabled ids are published, while completion only
 * marks the held record. Separately, one flag per lottery lives in the stored settings, read
 * afresh on each call and saved as a whole list. The constructor brings that stored list in line
 * with the given lotteries, so that a later flag update finds an entry to change.
 */
#include "network/entities/lottery/limited_gacha_entity.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/storage/stored_settings_json.h"
#include "network/entities/player/item_possession.h"

namespace Orvel {
namespace {

using ResetConfirmInfos = std::vector<Ref<LimitedGachaResetConfirmInfo>>;

ResetConfirmInfos LoadResetConfirmInfos()
{
    return StoredSettingsJson::GetPrefsList<Ref<LimitedGachaResetConfirmInfo>>(
        StoredSettingsKeys::SkipLimitedGachaOpenAutomaticallyResetConfirm());
}

void SaveResetConfirmInfos(const ResetConfirmInfos& infos)
{
    StoredSettingsJson::SetPrefsList(StoredSettingsKeys::SkipLimitedGachaOpenAutomaticallyResetConfirm(), infos);
}

Ref<LimitedGachaResetConfirmInfo> FindResetConfirmInfo(const ResetConfirmInfos& infos, int limitedGachaId)
{
    return FindEquals(infos, &LimitedGachaResetConfirmInfo::limitedGachaId, limitedGachaId);
}

// Holding exactly the price is enough: at a quantity of 10, a player with 10 can pay and one with
// 9 cannot.
bool CanPay(const Ref<LimitedGachaRedeemingItem>& price)
{
    return ToPossession(price->ItemType(), price->item_id) >= price->item_quantity;
}

} // namespace

LimitedGachaEntity::LimitedGachaEntity(std::vector<Ref<LimitedGachaBadgeInfo>> infos)
    : limitedGachaBadgeInfo(std::move(infos))
{
    UpdateResetConfirmInfo();
}

bool LimitedGachaEntity::IsOpenLimitedGacha(const LimitedGachaBadgeInfo& info) const
{
    const DateTimeOffset now = ServerDateTime::Now();
    return info.StartAt <= now && now <= info.EndAt && !Contains(disableLimitedGachaIds, info.limited_gacha_id);
}

bool LimitedGachaEntity::IsOpenLimitedGacha(int limitedGachaId) const
{
    const auto info = FindInfo(limitedGachaId);
    // An id that is not in the list counts as closed.
    return info && IsOpenLimitedGacha(*info);
}

bool LimitedGachaEntity::HasLimitedGacha() const
{
    return !OpenInfos().empty();
}

bool LimitedGachaEntity::HasBadge() const
{
    // One affordable price among the redeeming items is enough, and a lottery without such items
    // gives no badge.
    return Any(OpenInfos(), [](const auto& info) { return !info->is_completed && Any(info->redeeming_items, CanPay); });
}

Ref<LimitedGachaBadgeInfo> LimitedGachaEntity::GetNearLimitedGachaBadgeInfo() const
{
    // Of two that end at the same moment, the one with the higher priority wins; priority never
    // outweighs an earlier end.
    return FirstOrDefault(
        OrderBy(OpenInfos(), &LimitedGachaBadgeInfo::EndAt, Descending(&LimitedGachaBadgeInfo::priority)));
}

void LimitedGachaEntity::UpdateDisableLimitedGachaIds(std::vector<int> ids)
{
    // This replaces the whole list, so an id that is missing from the new one opens again if its
    // period allows.
    disableLimitedGachaIds = std::move(ids);
    Broker::Publish(UpdateDisableLimitedGachaList{});
}

void LimitedGachaEntity::UpdateDisableLimitedGachaId(int id)
{
    // A repeated id neither grows the list nor publishes anything.
    if (Contains(disableLimitedGachaIds, id))
        return;
    disableLimitedGachaIds.push_back(id);
    Broker::Publish(UpdateDisableLimitedGachaList{});
}

void LimitedGachaEntity::UpdateCompleted(int id)
{
    // The record is shared with the list, so `HasBadge` passes over this lottery from its next
    // call. Nothing is published.
    if (const auto info = FindInfo(id))
        info->is_completed = true;
}

bool LimitedGachaEntity::CanOpenAutomaticallyResetConfirm(int limitedGachaId) const
{
    const auto info = FindResetConfirmInfo(LoadResetConfirmInfos(), limitedGachaId);
    // A lottery without a stored entry counts as allowed, as a new entry would.
    return !info || info->canOpenAutomaticallyResetConfirm;
}

void LimitedGachaEntity::UpdateOpenAutomaticallyResetConfirmFlag(int limitedGachaId, bool flag)
{
    const ResetConfirmInfos infos = LoadResetConfirmInfos();
    if (const auto info = FindResetConfirmInfo(infos, limitedGachaId)) {
        // The entry found is the object that the list holds, so saving the list stores the new
        // flag.
        info->canOpenAutomaticallyResetConfirm = flag;
        SaveResetConfirmInfos(infos);
    }
}

void LimitedGachaEntity::UpdateResetConfirmInfo()
{
    const ResetConfirmInfos stored = LoadResetConfirmInfos();
    // The list is rebuilt from the given lotteries. With 1 and 2 stored and 2 and 3 running, 1 is
    // dropped, 2 keeps its flag and 3 starts with the default.
    SaveResetConfirmInfos(Select(limitedGachaBadgeInfo, [&](const auto& badge) {
        const auto info = FindResetConfirmInfo(stored, badge->limited_gacha_id);
        return info ? info : New<LimitedGachaResetConfirmInfo>(badge->limited_gacha_id);
    }));
}

Ref<LimitedGachaBadgeInfo> LimitedGachaEntity::FindInfo(int limitedGachaId) const
{
    return FindEquals(limitedGachaBadgeInfo, &LimitedGachaBadgeInfo::limited_gacha_id, limitedGachaId);
}

std::vector<Ref<LimitedGachaBadgeInfo>> LimitedGachaEntity::OpenInfos() const
{
    return Where(limitedGachaBadgeInfo, [&](const auto& info) { return IsOpenLimitedGacha(*info); });
}

} // namespace Orvel
