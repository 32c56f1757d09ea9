/*
 * Checks when the live badge is on and when it is announced. One case edits the entities behind a
 * single manager and asks it again; the other lets time pass and counts the ShowBadgeForLive
 * messages.
 */
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "masterdata/units/unit_types.h"
#include "messages/badge_messages.h"
#include "messages/unit_messages.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/events/pvp_entity.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "network/entities/guild/guild_raid_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "tests/support/api_test.h"
#include "town/live/live_badge_manager.h"

namespace Orvel {
namespace {

using LiveBadge = ApiTest;

TEST_F(LiveBadge, NeedsAChallengeThatCanBeUsed)
{
    SignInSamplePlayer();
    // Other sources of a badge are emptied first, so that what follows depends on the raid and pvp
    // overviews.
    EntityRepository::Clear<GameEventEntity>();
    EntityRepository::Clear<PvpExEntity>();
    EntityRepository::Get<GvgEntity>()->Schedule = nullptr;
    const auto pvp = EntityRepository::Get<PvpEntity>();
    const auto raid = EntityRepository::Get<GuildRaidEntity>();
    pvp->ChallengeOverview = nullptr;
    raid->ChallengeOverview = nullptr;
    const auto manager = ComponentLocator::Create<LiveBadgeManager>();
    EXPECT_FALSE(manager->IsBadge());

    raid->ChallengeOverview = New<GuildRaidOverview>();
    // A raid needs both a challenge left and permission to join the battle; pvp below needs only
    // the count.
    raid->ChallengeOverview->remaining_challenge_count = 1;
    EXPECT_FALSE(manager->IsBadge());
    raid->ChallengeOverview->can_join_battle = true;
    EXPECT_TRUE(manager->IsBadge());

    raid->ChallengeOverview = nullptr;
    pvp->ChallengeOverview = New<PvpOverview>();
    EXPECT_FALSE(manager->IsBadge());
    pvp->ChallengeOverview->remaining_challenge_count = 1;
    EXPECT_TRUE(manager->IsBadge());
}

TEST_F(LiveBadge, IsDecidedAgainAtTheWarsBordersAndWhenItsDeckChanges)
{
    SignInSamplePlayer();
    Advance(1);
    const auto schedule = EntityRepository::Get<GvgEntity>()->Schedule = New<GvgSchedule>();
    schedule->DeclareWarStartAt = ServerDateTime::Now() - TimeSpan(0, 0, 5);
    schedule->DeclareWarEndAt = ServerDateTime::Now() + TimeSpan(0, 0, 2);
    // Recording starts before the manager exists, so a message sent on its creation would be
    // counted too.
    const auto& shown = Record<ShowBadgeForLive>();
    ComponentLocator::Create<LiveBadgeManager>();

    Advance(1.5);
    EXPECT_EQ(shown.size(), 0u);
    // 2.5 seconds have now passed, beyond the war's end at 2, which brings one message.
    Advance(1);
    EXPECT_EQ(shown.size(), 1u);
    // Of the two deck messages only one leads to an announcement, the one that names the gvg deck.
    Broker::Publish(UpdateAllUnitDeckMessage{});
    Broker::Publish(UpdateAllUnitDeckMessage{AllUnitDeckType::gvg});
    EXPECT_EQ(shown.size(), 2u);
}

} // namespace
} // namespace Orvel
