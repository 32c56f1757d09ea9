/*
 * Decides whether the menu's entry for lives carries a badge, by asking the stored entities of
 * five modes, and publishes the answer as `ShowBadgeForLive`. Every subscribed message that gets
 * through leads to a new decision over all five modes, so no result is kept between them. The
 * guild war's state also depends on the time, so timers publish `UpdateGvgBadgeMessage` at its
 * period borders, and that message comes back through the same subscription.
 */
#include "town/live/live_badge_manager.h"

#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "masterdata/tables/player/player_ranks.h"
#include "masterdata/units/unit_types.h"
#include "messages/badge_messages.h"
#include "messages/guild_messages.h"
#include "messages/home_messages.h"
#include "messages/pvp_messages.h"
#include "messages/unit_messages.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/events/pvp_entity.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "network/entities/guild/guild_raid_entity.h"
#include "network/entities/guild/gvg_entity.h"

namespace Orvel {

namespace {

bool HasPvpBadge()
{
    const auto pvp = EntityRepository::GetOrNull<PvpEntity>();
    // The order of the tests matters: the entity may be absent and its overview unset, and either
    // one means no badge. A remaining challenge alone is not enough while the player's rank still
    // locks the mode.
    return pvp && pvp->ChallengeOverview && pvp->ChallengeOverview->remaining_challenge_count >= 1 &&
           !IsLocked(PlayerRankBonusType::unlock_pvp);
}

bool HasEventBadge()
{
    const auto events = EntityRepository::GetOrNull<GameEventEntity>();
    return events && events->IsBadge();
}

bool HasGuildRaidBadge()
{
    const auto raid = EntityRepository::GetOrNull<GuildRaidEntity>();
    // Here the entity's own `can_join_battle` takes the place of the rank lock that the two PvP
    // modes test.
    return raid && raid->ChallengeOverview && raid->ChallengeOverview->remaining_challenge_count >= 1 &&
           raid->ChallengeOverview->can_join_battle;
}

bool HasGvgBadge()
{
    const auto war = EntityRepository::GetOrNull<GvgEntity>();
    return war && war->Schedule && war->IsBadge();
}

bool HasPvpExBadge()
{
    const auto pvpEx = EntityRepository::GetOrNull<PvpExEntity>();
    return pvpEx && pvpEx->Challenge && pvpEx->Challenge->remaining_challenge_count >= 1 &&
           !IsLocked(PlayerRankBonusType::unlock_pvp_ex);
}

} // namespace

void LiveBadgeManager::OnWake()
{
    const auto update = [this] { UpdateGlobalMenuBadge(); };
    Broker::Receive<UpdateGuildRaidEntity>().Subscribe(this, update);
    Broker::Receive<UpdatePvpEntity>().Subscribe(this, update);
    Broker::Receive<UpdatePvpExEntity>().Subscribe(this, update);
    Broker::Receive<UpdateGvgBadgeMessage>().Subscribe(this, update);
    Broker::Receive<UpdateHomeEntity>().Subscribe(this, update);
    // Changes to decks of other types are ignored, as only the guild war's decks matter here.
    Broker::Receive<UpdateAllUnitDeckMessage>().Subscribe(this, [this](const UpdateAllUnitDeckMessage& message) {
        if (message.DeckType == AllUnitDeckType::gvg)
            UpdateGlobalMenuBadge();
    });
    // Waking publishes no badge by itself; it only subscribes and sets the timers.
    UpdateGvgBadgeTimer();
}

bool LiveBadgeManager::IsBadge() const
{
    return HasPvpBadge() || HasEventBadge() || HasGuildRaidBadge() || HasGvgBadge() || HasPvpExBadge();
}

void LiveBadgeManager::UpdateGlobalMenuBadge() const
{
    Broker::Publish(ShowBadgeForLive{{IsBadge()}});
}

void LiveBadgeManager::UpdateGvgBadgeTimer()
{
    // Dropped before the schedule is checked, so a schedule that has gone leaves no old timers
    // behind, and a repeated call does not double them. The schedule is read only here, so a
    // changed one needs another call.
    gvgBadgeTimers.DropAll();
    const auto war = EntityRepository::GetOrNull<GvgEntity>();
    if (!war || !war->Schedule)
        return;

    const DateTimeOffset now = ServerDateTime::Now();
    const auto watchPeriod = [&](DateTimeOffset start, DateTimeOffset end) {
        // For a period from 10:00 to 12:00 seen at 11:00, the start gives a delay of minus one
        // hour, which `AddGvgBadgeTimer` drops, and the end gives one hour, which it keeps. From
        // 12:00 on, neither is added.
        if (now < end) {
            AddGvgBadgeTimer(start - now);
            AddGvgBadgeTimer(end - now);
        }
    };
    const GvgSchedule& schedule = *war->Schedule;
    watchPeriod(schedule.DeclareWarStartAt, schedule.DeclareWarEndAt);
    watchPeriod(schedule.ConquerStartAt, schedule.ConquerEndAt);
    watchPeriod(schedule.DeckFixedStartAt, schedule.DeckFixedEndAt);
}

// A border already passed is ignored, while one at this very moment, with a delay of zero, still
// gets its timer.
void LiveBadgeManager::AddGvgBadgeTimer(TimeSpan delay)
{
    // In real time, or a battle watched at speed would bring the border forward.
    if (delay >= TimeSpan())
        RunAfter(
            gvgBadgeTimers, delay.TotalSeconds(), [] { Broker::Publish(UpdateGvgBadgeMessage{}); }, TimeMode::Real);
}

REGISTER_COMPONENT(LiveBadgeManager);

} // namespace Orvel
