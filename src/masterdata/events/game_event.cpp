/*
 * Resolves a raid type and raid id to an event's row, and answers questions whose source differs
 * by kind of event. ToGameEvent picks the table for the type, and the narrowing functions cast the
 * generic row to one kind. The picture, link and extra challenge lookups build on these, because a
 * ranking event draws them from its current zone or term, while other kinds use one fixed template
 * or their own row.
 */
#include "masterdata/events/game_event.h"

#include "base/log.h"
#include "base/text/text.h"
#include "masterdata/events/area_event.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/events/guild_event.h"
#include "masterdata/events/raid_event.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/events/tower.h"
#include "masterdata/resource_paths.h"

namespace Orvel {
namespace {

/// The templates of one of an event's pictures.
struct PicturePaths {
    // The name of the public function that was asked, used in the log so that the two kinds of
    // picture can be told apart.
    std::string_view caller;
    PathType plain;
    PathType qualifying;
    PathType betweenTerms;
    PathType finalTerm;
};

std::string PicturePath(const PicturePaths& paths, RaidType type, int raidId)
{
    // No row is looked up here, so an id that is in no table still gives a formatted path.
    if (type != RaidType::ranking_event)
        return ResourcePaths::Format(paths.plain, raidId);

    const Row<RaidRankingEventData> event = AsRankingEvent(ToGameEvent(type, raidId));
    // ToGameEvent has already logged the missing row, so the path is left empty without a second
    // message.
    if (!event)
        return {};

    using enum RaidRankingEventZoneType;
    // Five zones share three templates. For a banner, both BeforeQualifyingTerm and QualifyingTerm
    // give GameEventBanner1st, AfterQualifyingTerm gives GameEventBannerHalf, and the last two
    // give GameEventBanner2nd.
    switch (event->OfCurrentRankingEventZone()) {
    case BeforeQualifyingTerm:
    case QualifyingTerm: return ResourcePaths::Format(paths.qualifying, raidId);
    case AfterQualifyingTerm: return ResourcePaths::Format(paths.betweenTerms, raidId);
    case FinalTerm:
    case AfterFinalTerm: return ResourcePaths::Format(paths.finalTerm, raidId);
    // Leaves the switch instead of returning, so an event without a zone reaches the log below and
    // gets an empty path.
    case None: break;
    }
    LogError("{} does not support RaidType {}.", paths.caller, type);
    return {};
}

} // namespace

std::string IGameEvent::NameOneliner() const
{
    // Each line break becomes one space, so "A\nB" reads "A B" and the words stay apart.
    return Replace(GetName(), "\n", " ");
}

bool IGameEventChallengeCountAddable::EnableChallengeCountAddableByItem() const
{
    // An item id of 0 means that no item raises the count.
    return GetChallengeCountAdditionalItemId() != InvalidAddCountItemId;
}

bool IGameEventChallengeCountAddable::IsChallengeCountAddable() const
{
    return GetEnableChallengeCountByCoin() || EnableChallengeCountAddableByItem();
}

Row<IGameEventExternalLink> GetExternalLink(const Row<IGameEvent>& event)
{
    // A ranking event returns here whatever FindCurrentTerm gives, so the cast below is never
    // tried for it.
    if (const Row<RaidRankingEventData> ranking = AsRankingEvent(event))
        return ranking->FindCurrentTerm();
    return event.As<const IGameEventExternalLink>();
}

Row<RaidRegularData> AsRaidRegular(const Row<IGameEvent>& event)
{
    return event.As<const RaidRegularData>();
}

Row<RaidEventData> AsRaidEvent(const Row<IGameEvent>& event)
{
    return event.As<const RaidEventData>();
}

Row<RaidRankingEventData> AsRankingEvent(const Row<IGameEvent>& event)
{
    return event.As<const RaidRankingEventData>();
}

Row<TowerData> AsTower(const Row<IGameEvent>& event)
{
    return event.As<const TowerData>();
}

Row<RaidGuildEventData> AsRaidGuildEvent(const Row<IGameEvent>& event)
{
    return event.As<const RaidGuildEventData>();
}

Row<RaidEncoreEventData> AsRaidEncoreEvent(const Row<IGameEvent>& event)
{
    return event.As<const RaidEncoreEventData>();
}

Row<AreaEventData> AsAreaEvent(const Row<IGameEvent>& event)
{
    return event.As<const AreaEventData>();
}

Row<IGameEvent> ToGameEvent(RaidType type, int raidId)
{
    // Without a default case, a compiler can warn when a new RaidType is not handled. A value
    // outside the cases falls through to the log and an empty row.
    switch (type) {
    case RaidType::regular_raid: return Table<RaidRegularData>().FirstOrDefaultWithErrorLog(raidId);
    case RaidType::event_raid: return Table<RaidEventData>().FirstOrDefaultWithErrorLog(raidId);
    case RaidType::ranking_event: return Table<RaidRankingEventData>().FirstOrDefaultWithErrorLog(raidId);
    case RaidType::tower: return Table<TowerData>().FirstOrDefaultWithErrorLog(raidId);
    case RaidType::guild_event: return Table<RaidGuildEventData>().FirstOrDefaultWithErrorLog(raidId);
    case RaidType::encore_event: return Table<RaidEncoreEventData>().FirstOrDefaultWithErrorLog(raidId);
    case RaidType::area_event: return Table<AreaEventData>().FirstOrDefaultWithErrorLog(raidId);
    }
    LogError("RaidType ({0}) is not implemented", type);
    return nullptr;
}

Row<IGameEventChallengeCountAddable> GetChallengeCountAddable(RaidType type, int raidId)
{
    switch (type) {
    case RaidType::event_raid:
    case RaidType::tower:
    case RaidType::area_event: return ToGameEvent(type, raidId).As<const IGameEventChallengeCountAddable>();
    // The settings stand on the term and not on the event, so the rows of all terms are searched
    // for the one that fits this raid id and the present time.
    case RaidType::ranking_event: return FindTermFromNow(Table<RaidRankingEventTermData>().All(), raidId);
    // Kinds without extra challenges are an expected answer, so nothing is logged for them.
    default: return nullptr;
    }
}

std::string GetBannerRawAssetsPath(RaidType type, int raidId)
{
    constexpr PicturePaths Banners{"GetBannerRawAssetsPath", PathType::GameEventBanner, PathType::GameEventBanner1st,
                                   PathType::GameEventBannerHalf, PathType::GameEventBanner2nd};
    return PicturePath(Banners, type, raidId);
}

std::string GetBackgroundImageRawAssetsPath(RaidType type, int raidId)
{
    constexpr PicturePaths Backgrounds{"GetBackgroundImageRawAssetsPath", PathType::GameEventBg,
                                       PathType::GameEventBg1st, PathType::GameEventBgHalf, PathType::GameEventBg2nd};
    return PicturePath(Backgrounds, type, raidId);
}

} // namespace Orvel
