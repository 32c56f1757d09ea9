/*
 * Joins the player's own banners with the common ones and answers from those that are current at
 * the time of the call. `Update` builds the joined list; after that, each `GetBanners` call also
 * refreshes `NextEndAt` and publishes the banners still to come.
 */
#include "network/entities/player/event_news_entity.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "messages/event_news_messages.h"

namespace Orvel {

void EventNewsEntity::Update(const Banners& commonBanners)
{
    // Joining starts from the player's banners each time, so a further update replaces the earlier
    // common ones.
    banners = Concat(beginnerOrComebackBanners, commonBanners);
    StandbyBannerNotifier();
}

void EventNewsEntity::StandbyBannerNotifier()
{
    if (banners.empty())
        return;

    const DateTimeOffset now = ServerDateTime::Now();
    // Banners that have not started are included. At 10:00, ends of 9:00, 12:00 and 15:00 give
    // 12:00, even if that banner starts at 11:00.
    const Banners notEnded = Where(banners, [&](const auto& banner) { return banner->EndAt > now; });
    if (!notEnded.empty())
        NextEndAt = MinOf(notEnded, &GlobalMenuEventNews::EndAt);

    const Banners notStarted = Where(banners, [&](const auto& banner) { return banner->StartAt > now; });
    // The latest start comes first, and an empty list is published too when nothing is waiting.
    Broker::Publish(Orvel::StandbyBannerNotifier{OrderByDescending(notStarted, &GlobalMenuEventNews::StartAt)});
}

EventNewsEntity::Banners EventNewsEntity::GetBanners()
{
    StandbyBannerNotifier();
    return OrderByDescending(Where(CurrentBanners(), &GlobalMenuEventNews::is_display_in_closed),
                             &GlobalMenuEventNews::priority);
}

EventNewsEntity::Banners EventNewsEntity::GetBanners(int menuTabType)
{
    StandbyBannerNotifier();
    const Banners inTab =
        Where(CurrentBanners(), [&](const auto& banner) { return ToInt(banner->TabType()) == menuTabType; });
    return OrderByDescending(inTab, &GlobalMenuEventNews::priority);
}

bool EventNewsEntity::IsActiveEventBanner() const
{
    return AnyEquals(CurrentBanners(), &GlobalMenuEventNews::TabType, EventNewsTabType::Event);
}

Ref<GlobalMenuEventNews> EventNewsEntity::GetLotteryTicketCampaign(int itemId) const
{
    return FindEquals(CurrentBanners(), &GlobalMenuEventNews::LinkParameter2Int, itemId);
}

bool EventNewsEntity::IsLotteryTicketCampaign(int itemId) const
{
    const auto banner = GetLotteryTicketCampaign(itemId);
    // A banner that links to the item but has an empty `param1` does not count, though
    // `GetLotteryTicketCampaign` still returns it.
    return banner && !banner->param1.empty();
}

EventNewsEntity::Banners EventNewsEntity::CurrentBanners() const
{
    return Where(banners, &GlobalMenuEventNews::IsWithin);
}

} // namespace Orvel
