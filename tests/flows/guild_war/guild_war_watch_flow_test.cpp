/*
 * Walks from our own guild war map through the class ranking to another group's map and back with
 * the back key, checking the view stack, the war entity and the reason each closed link gives. The
 * fixture enters the map and waits for the war's description before the test taps on. A switch
 * counts as finished once a closing message, the ownership flag and a new description have come
 * together.
 */
#include "core/objects/component_locator.h"
#include "network/entities/guild/gvg_entity.h"
#include "tests/support/game_flow.h"
#include "tests/support/guild_war_link.h"
#include "town/gvg/first_look/gvg_first_look.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_zem_handler.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

using StandIn::WarServer;

/// Another battle group's war, watched from our own map through the standings, and back.
class GuildWarWatchFlow : public GameFlow {
protected:
    GuildWarWatchFlow() { CountGuildWarTransfers(*this); }

    void OpenOurMap()
    {
        StartInTownWithTheWar(*this);
        // The four first looks are saved before the map opens; unsaved, they would come up over it
        // and the top view would not be the map.
        GvgFirstLook::SaveLastSeasonResult();
        GvgFirstLook::SaveSeasonMusic();
        GvgFirstLook::SaveClassAnnouncement();
        GvgFirstLook::SaveRecommendMember();
        Tap("live");
        Tap("gvgButton");
        game.Until([] { return War()->IsInitializedZem; }, "the war to be described");
        game.Settle();
    }

    void Tap(std::string_view target) { game.Tap(target); }

    bool IsShown(std::string_view target) const
    {
        const auto found = game.FindOrNull(target);
        return found && found->IsActiveInHierarchy();
    }

    static Ref<GvgEntity> War() { return EntityRepository::Get<GvgEntity>(); }
};

TEST_F(GuildWarWatchFlow, TheStandingsWatchAnotherGroupWhoseMapTheBackKeyLeavesForOurs)
{
    constexpr int SunnySideUp = 5;
    // Edited before the map opens, so that guild 5 already counts as off tour when the ranking row
    // at index 2 is asked to watch it.
    server.EditDocument("shared/gvg/battle_groups",
                        [](JsonValue& list) { list["off_tour_guild_ids"] = JsonValue::Array{SunnySideUp}; });
    OpenOurMap();
    ASSERT_EQ(game.TopView(), ViewNames::TownGvgMap);
    EXPECT_TRUE(War()->IsOwnTour);

    Tap("informationButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGvgInformation);
    Tap("classInformationButton");
    Tap("goldClass.rankingButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGvgClassRankingDialog);
    Tap("gridScroll[2].watchButton");
    EXPECT_TRUE(game.Toasted("This guild is not on tour this week.")) << "a guild without a battle group";
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgClassRankingDialog);

    std::vector<GvgDisconnectedType> endings;
    Lifetime lifetime;
    // Subscribed while our own link is already up, so the list holds the closings of the two
    // switches and nothing earlier.
    GvgZemMessageBroker::Broker().Receive<ZemSuccessDisconnectedMessage>().Subscribe(
        &lifetime, [&](const ZemSuccessDisconnectedMessage& closed) { endings.push_back(closed.DisconnectedType); });
    game.Tap("gridScroll[0].watchButton");
    // The initialized flag is still true from our own war at this point, so alone it would end the
    // wait at once.
    game.Until([&] { return !endings.empty() && !War()->IsOwnTour && War()->IsInitializedZem; },
               "our link to close gracefully and the watched group to be described");
    game.Settle();
    EXPECT_EQ(endings.front(), GvgDisconnectedType::BattleWatch);
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap) << "no first looks over a watched map";
    // A stack of one shows that the ranking and information views were closed, not merely covered.
    EXPECT_EQ(game.Stack().size(), 1u);
    EXPECT_EQ(War()->WatchBattleGroupId, WarServer::WatchedGroup);
    EXPECT_FALSE(War()->IsOwnTour);
    EXPECT_TRUE(IsShown("goOtherTourBackground"));
    SavePicture("GuildWarWatchedMap");

    game.Back();
    // Two closings include the earlier one for the watch, so the last entry belongs to the watched
    // link.
    game.Until([&] { return endings.size() == 2 && War()->IsOwnTour && War()->IsInitializedZem; },
               "the watched link to close and ours to be described again");
    game.Settle();
    EXPECT_EQ(endings.back(), GvgDisconnectedType::BackToOwnTour);
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap);
    EXPECT_TRUE(War()->IsOwnTour) << "the back key returns to our own map";
    EXPECT_FALSE(IsShown("goOtherTourBackground"));
}

} // namespace
} // namespace Orvel
