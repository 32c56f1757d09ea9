#pragma once

#include "network/apis/player/home_records.h"
#include "network/entity_repository.h"

namespace Orvel {

/// The banners of the global menu. It has none to show until the common ones have arrived.
class EventNewsEntity : public Entity<EventNewsEntity> {
public:
    using Banners = std::vector<Ref<GlobalMenuEventNews>>;

    explicit EventNewsEntity(Banners playerBanners) : beginnerOrComebackBanners(std::move(playerBanners)) {}

    void Update(const Banners& commonBanners);
    /// Works out `NextEndAt`, and publishes the banners that have not started yet.
    void StandbyBannerNotifier();

    /// The carousel's, or those of one `EventNewsTabType`: current ones, highest priority first. Both run
    /// `StandbyBannerNotifier`.
    Banners GetBanners();
    Banners GetBanners(int menuTabType);

    bool IsActiveEventBanner() const;
    Ref<GlobalMenuEventNews> GetLotteryTicketCampaign(int itemId) const;
    bool IsLotteryTicketCampaign(int itemId) const;

    /// When a banner next ends. It keeps its value once all have.
    DateTimeOffset NextEndAt;

private:
    Banners CurrentBanners() const;

    Banners beginnerOrComebackBanners;
    Banners banners;
};

} // namespace Orvel
