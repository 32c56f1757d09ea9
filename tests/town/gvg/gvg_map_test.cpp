/*
 * Checks the rules behind the guild war's map: the conquest gauge, the site to look at first, the
 * roads and venues that count as fights, the placing of the view and the queue of banners. The
 * site rules run on a shared GvgEntity that the fixture fills with seven unheld sites and the
 * tests then edit directly. The banner tests extend that fixture and change the entity before they
 * publish a message, because the handler takes the counts from the site. The two placement tests
 * are plain arithmetic and need no entity.
 */
#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "network/apis/guild/gvg.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_site.h"
#include "tests/support/api_test.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/map/gvg_announcement.h"
#include "town/gvg/map/gvg_map_rules.h"

#include <gmock/gmock.h>
#include <messages/gvg_response_get_info.pb.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using Type = GvgAnnouncementHandler::AnnouncementType;

// The ids match the guild list that the fixture applies, and Us is the signed-in player's guild.
constexpr int Us = 1;
constexpr int Them = 2;
constexpr int Others = 3;

/// Seven sites, none held, in the phase each test sets.
class GvgMapRules : public ApiTest {
protected:
    GvgMapRules()
    {
        SignInSamplePlayer();
        Apply<GvgGetServerResponse>(R"({"is_matching_current_guild_equals": true,
            "guild_list_in_battle_group": [{"guild_id": 1, "name": "Us"}, {"guild_id": 2, "name": "Them"},
                                           {"guild_id": 3, "name": "Others"}]})");
        war = EntityRepository::Get<GvgEntity>();
        Protobufs::GvgResponseGetInfo info;
        // Conquest is the starting phase because the roads and the banners depend on it; a test
        // for another phase overwrites InternalStatus.
        info.set_internal_status(ToInt(GvgServerInternalStatus::conquer));
        for (int siteId = 1; siteId <= 7; ++siteId)
            info.add_site_infos()->set_id(siteId);
        war->Update(info);
    }

    /// `attacker` 0 for none.
    void Hold(int siteId, int defender, int attacker = 0, bool isFixed = false)
    {
        // Writes the entity without publishing a message, so no banner follows from this alone.
        // All three fields are set, so a second call for a site also clears an attacker or a fixed
        // owner left by the first.
        const auto site = war->GetSite(siteId);
        site->DefenseGuildId = defender;
        site->AttackGuildId = attacker;
        site->IsOwnerFixed = isFixed;
    }

    Ref<GvgEntity> war;
};

TEST_F(GvgMapRules, TheConquestGaugeFillsTwoHalvesAndStaysEmptyOverNoTime)
{
    // The first half lasts one hour and the second two. 15 minutes in is 15/60 = 0.25 of the
    // first; two hours in is one hour past the checkpoint, 1/2 = 0.5 of the second.
    const DateTimeOffset start = ServerDateTime::Now();
    GvgSchedule schedule;
    schedule.ConquerStartAt = start;
    schedule.CheckPointAt = start.AddHours(1);
    schedule.ConquerEndAt = start.AddHours(3);
    EXPECT_EQ(GvgMap::ConquerGauge(schedule, start.AddMinutes(15)), std::pair(0.25f, 0.0f));
    EXPECT_EQ(GvgMap::ConquerGauge(schedule, start.AddHours(2)), std::pair(1.0f, 0.5f));
    EXPECT_EQ(GvgMap::ConquerGauge(schedule, start.AddHours(4)), std::pair(1.0f, 1.0f));
    EXPECT_EQ(GvgMap::ConquerGauge(schedule, start.AddMinutes(-5)), std::pair(0.0f, 0.0f));

    // Instants that the server left unset, or that coincide, give an empty half rather than a division by nothing.
    GvgSchedule unset;
    EXPECT_EQ(GvgMap::ConquerGauge(unset, start), std::pair(1.0f, 0.0f));
    // The checkpoint and the end now coincide two hours after the start: one hour in fills half of
    // the first part, and the second, of no length, stays at 0.
    schedule.CheckPointAt = schedule.ConquerEndAt = schedule.ConquerStartAt.AddHours(2);
    EXPECT_EQ(GvgMap::ConquerGauge(schedule, start.AddHours(1)), std::pair(0.5f, 0.0f));
    schedule.CheckPointAt = schedule.ConquerStartAt;
    EXPECT_EQ(GvgMap::ConquerGauge(schedule, start.AddMinutes(-1)), std::pair(0.0f, 0.0f));
}

TEST_F(GvgMapRules, TheMapLooksFirstAtTheGuildsDefenceThenItsAttackThenItsSites)
{
    // Sites 1 and 4 stay unheld and site 7 is a fight without Us, so all three rank as Other. Site
    // 6 is attacked just as 5 is, but its owner is fixed, so it ranks as a plain OwnSite.
    Hold(2, Us);
    Hold(3, Them, Us);
    Hold(5, Us, Them);
    Hold(6, Us, Them, true);
    Hold(7, Them, Others);
    const auto orders =
        Select(IntRange(1, 7), [&](int siteId) { return GvgMap::OrderOf(war->GetSite(siteId).Get(), Us); });
    using enum GvgMap::FirstFocusOrder;
    EXPECT_THAT(orders, ElementsAre(Other, OwnSite, EntryToOtherSite, Other, EntryToOwnSite, OwnSite, Other));
    EXPECT_EQ(GvgMap::OrderOf(nullptr, Us), Other);
}

TEST_F(GvgMapRules, OnlyAttacksInWhichTheGuildTakesPartRunAlongTheRoads)
{
    // The arguments below are the site an attack starts from and the site attacked. The start must
    // be held by the target's attacker, and Us must be on one side: 2 to 4 runs, while 3 to 6 has
    // the right holder but not Us.
    Hold(2, Them);
    Hold(4, Us, Them);
    Hold(5, Us);
    Hold(3, Them, Us);
    Hold(6, Others, Them);
    EXPECT_TRUE(GvgMap::IsActiveEffect(2, 4)) << "the enemy from its site on ours";
    EXPECT_FALSE(GvgMap::IsActiveEffect(4, 2));
    EXPECT_TRUE(GvgMap::IsActiveEffect(5, 3)) << "we attack from our own site";
    EXPECT_FALSE(GvgMap::IsActiveEffect(2, 3)) << "not from the defender's side";
    EXPECT_FALSE(GvgMap::IsActiveEffect(3, 6)) << "between two other guilds";

    Hold(4, Us, Them, true);
    EXPECT_FALSE(GvgMap::IsActiveEffect(2, 4)) << "the owner is fixed";
    // Nothing but the phase changes for the road from 5 to 3, which was active above.
    war->InternalStatus = GvgServerInternalStatus::post_conquer;
    EXPECT_FALSE(GvgMap::IsActiveEffect(5, 3));
}

TEST_F(GvgMapRules, TheVenueListFiltersTheGuildsFights)
{
    Hold(2, Us);
    Hold(3, Them, Us);
    Hold(4, Us, Them);
    Hold(5, Them, Us, true);
    const auto fighting =
        Where(IntRange(1, 7), [&](int siteId) { return GvgMap::IsFighting(*war->GetSite(siteId), Us); });
    // Holding a site is not yet a fight: 2 has no attacker and 5 has a fixed owner, which leaves 3
    // as the attack and 4 as the defence.
    EXPECT_THAT(fighting, ElementsAre(3, 4));
}

TEST(GvgMapFocus, AVenueIsBroughtToTheMiddleAsFarAsTheMapStillCoversTheView)
{
    // The map of the view's width and twice its height, and a map narrower than the view.
    const Vector2 view(1920, 1080), map(3840, 2160), narrow(1600, 2160);
    const struct {
        Vector2 wanted, content, expected;
        const char* what;
    } cases[] = {
        {{0, 0}, map, {0, 0}, "the middle"},
        {{500, -300}, map, {500, -300}, "well inside"},
        {{960, 540}, map, {960, 540}, "on the edge"},
        {{1400, 20}, map, {960, 20}, "beyond one side"},
        {{-1400, -700}, map, {-960, -540}, "beyond a corner"},
        {{200, 900}, narrow, {0, 540}, "a map narrower than the view stays centred across it"},
    };
    for (const auto& [wanted, content, expected, what] : cases) {
        // The map can move from the middle by half of what it exceeds the view: (3840 - 1920) / 2
        // = 960 across and (2160 - 1080) / 2 = 540 down. The narrow map exceeds nothing across, so
        // its range there is zero, not negative.
        const Vector2 position = GvgMap::CoveringPosition(wanted, content, view);
        EXPECT_EQ(position, expected) << what;
    }
}

TEST(GvgMapFocus, AVenueBesideItsCardHasItsNearestNeighboursBesideItAsFarAsThePartHoldsThem)
{
    // The part left of a card 800 wide on a view 1920 wide, and venues 200 wide: the group may reach 920 across.
    const struct {
        std::vector<float> neighbours;
        float halfWidth, expected;
        const char* what;
    } cases[] = {
        {{}, 100, -400, "alone, in the middle of the part"},
        {{-300, 400}, 100, -450, "both neighbours fit: the three are centred"},
        {{480, -500}, 100, -640, "the farther, which does not fit beside the nearer, is left out"},
        {{480, -500, 700}, 100, -750, "one farther on the side already reached still fits"},
        {{920}, 100, -860, "a neighbour at the very reach: the venue at the part's left edge"},
        {{300}, 600, -400, "a part narrower than a venue keeps it in the middle"},
    };
    // The part runs from -960 to 160, so its middle is -400, and venue centres may span 1120 - 2 *
    // 100 = 920. Neighbours are offsets from the venue: -300 and 400 have their middle at 50,
    // which puts the venue at -450. 480 and -500 would span 980, so only 480 stays, and -400 - 240
    // gives -640.
    for (const auto& [neighbours, halfWidth, expected, what] : cases)
        EXPECT_FLOAT_EQ(GvgMap::FocusedVenueX(-960, 160, halfWidth, neighbours), expected) << what;
}

/// The banners of the conquest, from the notices that the session announces once the entity has them.
class GvgAnnouncements : public GvgMapRules {
protected:
    GvgAnnouncements() { handler = ComponentLocator::Create<GvgAnnouncementHandler>(); }

    // The message carries only the site's id, so the counts must be in the entity before it is
    // published.
    void Units(int siteId, int attackers, int defenders = 1)
    {
        war->GetSite(siteId)->AttackEntriesCount = attackers;
        war->GetSite(siteId)->DefenseEntriesCount = defenders;
        GvgZemMessageBroker::Broker().Publish(ZemReceivedUpdateSiteUnitsMessage{siteId});
    }

    std::vector<Type> Types() const
    {
        return Select(handler->Announcements(), &GvgAnnouncementHandler::AnnouncementParameter::Type);
    }

    Handle<GvgAnnouncementHandler> handler;
};

TEST_F(GvgAnnouncements, AnAttackedSiteIsAnnouncedWhenAttackersComeAndAgainOnlyAfterAPause)
{
    Hold(4, Us, Them);
    Units(4, 2, 3);
    ASSERT_THAT(Types(), ElementsAre(Type::Defending));
    Units(4, 2, 5);
    EXPECT_EQ(handler->Announcements()[0].EntryCount, 5) << "the queued banner shows the new defence";
    // Taking the banner out empties the queue, so that a later one for the same site can be seen.
    ASSERT_TRUE(handler->Dequeue());

    time.Advance(TimeSpan::FromSeconds(10));
    Units(4, 3);
    EXPECT_TRUE(Types().empty()) << "10 s after the first, and the pause starts again";
    time.Advance(TimeSpan::FromSeconds(25));
    Units(4, 4);
    EXPECT_THAT(Types(), ElementsAre(Type::Defending));

    Hold(2, Them, Others);
    Units(2, 3);
    war->InternalStatus = GvgServerInternalStatus::declare_war;
    Hold(5, Us, Them);
    Units(5, 3);
    // The one banner is still site 4's from above; an unchanged list shows that sites 2 and 5
    // added nothing.
    EXPECT_THAT(Types(), ElementsAre(Type::Defending)) << "not another guild's site, nor outside the conquest";
}

TEST_F(GvgAnnouncements, AChangeOfOwnerReplacesTheSitesBannersWhenTheGuildTakesPart)
{
    Hold(4, Us, Them);
    Units(4, 2);
    Hold(4, Them, Us);
    GvgZemMessageBroker::Broker().Publish(ZemReceivedChangeOwnerMessage{4, Them, Us, "Rin"});
    // Units had queued a Defending banner for site 4, so a single entry here means that it was
    // replaced and not followed.
    ASSERT_THAT(Types(), ElementsAre(Type::DefenseFailed));
    EXPECT_EQ(handler->Announcements()[0].GuildId, Them);
    EXPECT_EQ(handler->Announcements()[0].LastAttackPlayerName, "Rin");

    GvgZemMessageBroker::Broker().Publish(ZemReceivedChangeOwnerMessage{6, Others, Them, "Mio"});
    Hold(3, Us, Them);
    // Written without a message, so no Defending banner is queued first; the count of 2 is read
    // when the owner is fixed.
    war->GetSite(3)->AttackEntriesCount = 2;
    GvgZemMessageBroker::Broker().Publish(ZemReceivedFixedOwnerMessage{3, Us, "Aoi"});
    EXPECT_THAT(Types(), ElementsAre(Type::DefenseFailed, Type::AttackSuccess));
    EXPECT_EQ(handler->Announcements()[1].EntryCount, 2);

    handler->Clear();
    // On an empty queue Dequeue answers with a false value instead of failing.
    EXPECT_FALSE(handler->Dequeue());
}

} // namespace
} // namespace Orvel
