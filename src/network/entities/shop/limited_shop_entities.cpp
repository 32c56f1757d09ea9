/*
 * Tracks which limited-time shops are open and which of them still carry a badge, and publishes a
 * message when that changes. The bonus shops are brought up to date from each answer by adding or
 * removing models. The special member shops are paired by group id with viewing records kept in
 * the device's settings: `ViewedBadge` writes them, and `HasUnseenTab` compares them with the
 * group's open day. The groups must be in place before the records are loaded, because records
 * without a group are dropped then.
 */
#include "network/entities/shop/limited_shop_entities.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/storage/stored_settings_json.h"
#include "messages/badge_messages.h"
#include "messages/home_messages.h"

namespace Orvel {

void BonusShopEntity::UpdateBonusShop(const std::vector<Ref<BonusShopOpenedShop>>& shops)
{
    IsTerm = !shops.empty();
    if (IsTerm) {
        // A separate list, so that `Remove` can erase from `shopModelList` during the loop. Each
        // removal publishes a message of its own: with two ended shops, receivers get three,
        // counting the one at the end.
        const auto ended = Where(shopModelList, [](const auto& shop) { return shop->EndAt() < ServerDateTime::Now(); });
        for (const auto& shop : ended)
            Remove(shop->ShopId());
        if (ended.empty())
            Add(shops);
    } else {
        shopModelList.clear();
    }
    Broker::Publish(UpdateBonusShopEntityMessage{});
}

void BonusShopEntity::Add(const std::vector<Ref<BonusShopOpenedShop>>& shops)
{
    for (const auto& shop : shops) {
        // The check sees shops added earlier in this loop, so an id repeated within one answer is
        // also added once. A held model keeps its badge state.
        if (!AnyEquals(shopModelList, &ShopModel::ShopId, shop->shop_id))
            shopModelList.push_back(New<ShopModel>(shop));
    }
}

void BonusShopEntity::Remove(int shopId)
{
    if (std::erase_if(shopModelList, [shopId](const auto& shop) { return shop->ShopId() == shopId; }) > 0)
        Broker::Publish(UpdateBonusShopEntityMessage{});
}

void BonusShopEntity::UpdateBadge(bool isBadgeOn, int shopId)
{
    if (const auto shop = FindEquals(shopModelList, &ShopModel::ShopId, shopId))
        shop->UpdateBadge(isBadgeOn);
}

std::vector<Ref<BonusShopEntity::ShopModel>> BonusShopEntity::UnreadShopModelList() const
{
    // Read from the settings on each call, so a shop marked as viewed there drops out without any
    // change to this entity.
    const auto viewedIds = StoredSettingsJson::GetPrefsList<int>(StoredSettingsKeys::ViewedBonusShopIdList());
    return Where(shopModelList, [&](const auto& shop) { return !Contains(viewedIds, shop->ShopId()); });
}

SpecialMemberShopEntity::SpecialMemberShopEntity(std::vector<Ref<Group>> groups)
    : specialMemberShopGroupList(std::move(groups))
{
    // The initialiser list has already stored the groups, which the load uses to tell current
    // records from stale ones.
    LoadBadgeInformation();
}

Ref<SpecialMemberShopEntity::Group> SpecialMemberShopEntity::GetGroupOrNull(int groupId) const
{
    return FindEquals(specialMemberShopGroupList, &Group::special_member_shop_group_id, groupId);
}

void SpecialMemberShopEntity::Add(const std::vector<Ref<Group>>& groups)
{
    Append(specialMemberShopGroupList, groups);
    Broker::Publish(UpdateSpecialMemberShopEntityMessage{});
}

void SpecialMemberShopEntity::Remove(int groupId)
{
    const auto isTheGroup = [groupId](const auto& group) { return group->special_member_shop_group_id == groupId; };
    // An unknown group changes nothing and publishes nothing.
    if (std::erase_if(specialMemberShopGroupList, isTheGroup) == 0)
        return;
    // The viewing record goes with its group. If the same id is added again later, it starts with
    // its badge on, as a group without a record does.
    if (std::erase_if(badgeInformationList, [groupId](const auto& badge) { return badge->id == groupId; }) > 0)
        SaveBadgeInformation();
    Broker::Publish(UpdateSpecialMemberShopEntityMessage{});
}

bool SpecialMemberShopEntity::TabInformation::IsSeenAt(int openDay) const
{
    // The open day is capped at `maxDay`. With a `maxDay` of 5 and an open day of 8, a tab viewed
    // on day 5 counts as seen; with an open day of 3, a tab viewed on day 2 does not.
    return viewedDay != NotViewedStageId && viewedDay >= std::min(openDay, maxDay);
}

bool SpecialMemberShopEntity::IsBadgeOn(int groupId) const
{
    return HasUnseenTab(groupId, std::nullopt);
}

bool SpecialMemberShopEntity::IsBadgeOn(int groupId, int tabId) const
{
    return HasUnseenTab(groupId, tabId);
}

bool SpecialMemberShopEntity::HasUnseenTab(int groupId, std::optional<int> tabId) const
{
    const auto group = GetGroupOrNull(groupId);
    if (!group)
        return false;
    const auto badge = FindEquals(badgeInformationList, &BadgeInformation::id, groupId);
    // No record means that no tab of the group has been viewed, so the badge is on whichever tab
    // is asked about.
    if (!badge)
        return true;
    // Once there is a record, a tab id that it lacks matches nothing and shows no badge.
    return Any(badge->tabs,
               [&](const auto& tab) { return (!tabId || tab->id == *tabId) && !tab->IsSeenAt(group->open_day); });
}

void SpecialMemberShopEntity::ViewedBadge(int groupId, int tabId, int openDay,
                                          const std::vector<Ref<SpecialMemberShopSpecialMemberShopTab>>& tabs)
{
    auto badge = FindEquals(badgeInformationList, &BadgeInformation::id, groupId);
    if (!badge) {
        // Every tab is recorded, not just the opened one, so that the others keep their badges.
        // Opening the second of three tabs on day 4 leaves the days at -1, 4 and -1.
        badge = badgeInformationList.emplace_back(New<BadgeInformation>(groupId));
        for (const auto& tab : tabs)
            badge->tabs.push_back(
                New<TabInformation>(tab->tab_id, NotViewedStageId, Count(tab->special_member_shop_articles)));
    }
    if (const auto tab = FindEquals(badge->tabs, &TabInformation::id, tabId))
        tab->viewedDay = openDay;
    SaveBadgeInformation();
}

void SpecialMemberShopEntity::LoadBadgeInformation()
{
    badgeInformationList =
        StoredSettingsJson::GetPrefsList<Ref<BadgeInformation>>(StoredSettingsKeys::SpecialMemberShopBadge());
    // Saving also publishes the badge message, so the list is written back only when a record was
    // dropped.
    if (std::erase_if(badgeInformationList, [this](const auto& badge) { return !GetGroupOrNull(badge->id); }) > 0)
        SaveBadgeInformation();
}

void SpecialMemberShopEntity::SaveBadgeInformation() const
{
    // The whole list is written under one key, so callers change `badgeInformationList` first and
    // save afterwards.
    StoredSettingsJson::SetPrefsList(StoredSettingsKeys::SpecialMemberShopBadge(), badgeInformationList);
    Broker::Publish(UpdateSpecialMemberShopBadgeMessage{});
}

} // namespace Orvel
