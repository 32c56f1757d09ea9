#include "base/containers/collections.h"
#include "base/json/json.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/text.h"
#include "messages/global_menu_messages.h"
#include "messages/overlay_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/player/home.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_site.h"
#include "tests/support/game_flow.h"
#include "town/gvg/first_look/gvg_first_look.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_zem_handler.h"
#include "town/gvg/map/gvg_announcement.h"
#include "town/menu/battle_button_gvg.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

using StandIn::WarServer;

/// The guild war's map, reached from the live tab's guild-war button against the stand-in's war server.
class GuildWarFlow : public GameFlow {
protected:
    GuildWarFlow()
    {
        // Tells the game driver how many war requests still await an answer. The handler does not
        // exist until the map is opened, so its absence counts as 0.
        game.realtimeTransfers = [] {
            const auto handler = ComponentLocator::GetOrNull<GvgZemHandler>();
            return handler ? handler->PendingAnswerCount() : 0;
        };
        // Subscribed in the constructor, ahead of any map, so that the very first curtain message
        // is in the list.
        Broker::Receive<CurtainMessage>().Subscribe(
            &lifetime, [this](const CurtainMessage& curtain) { curtains.push_back(curtain.IsFadeIn); });
    }

    void Start()
    {
        game.StartInTown();
        // The lookup gives whichever broker is current at the moment of the call, so it comes
        // after the town has started.
        TownBroker::CurrentOrGlobal().Receive<UpdateAnnouncementMessage>().Subscribe(
            &lifetime, [this](const auto&) { ++updates; });
        Broker::Publish(RootCanvasGroupFade{.IsActive = true});
        QueueRequest(HomeRequest());
        QueueRequest(BattleListRequest());
        game.Settle().Advance(0.5);
    }

    void OpenMap()
    {
        Tap("live");
        Tap("gvgButton");
        game.Until([] { return War()->IsInitializedZem; }, "the war to be described");
        game.Settle().Advance(1);
    }

    void Tap(std::string_view target) { game.Tap(target).Advance(0.5); }

    /// Until the client has what the server sent, and has done with it.
    void Deliver()
    {
        // Waiting for the acknowledgements comes first: settling before the notices have arrived
        // could find nothing to wait for and return too early.
        game.Until([&] { return servers.realtime.Count().unacknowledged == 0; }, "the notices to arrive");
        game.Settle().Advance(0.5);
    }

    // False covers both an object that cannot be found and one that is inactive itself or under an
    // inactive parent.
    bool IsShown(std::string_view target) const
    {
        const auto found = game.FindOrNull(target);
        return found && found->IsActiveInHierarchy();
    }

    // Call this before opening the map; the views it marks as seen would otherwise stand on top of
    // it.
    static void SeeFirstLooks()
    {
        GvgFirstLook::SaveLastSeasonResult();
        GvgFirstLook::SaveSeasonMusic();
        GvgFirstLook::SaveClassAnnouncement();
        GvgFirstLook::SaveRecommendMember();
    }

    static Ref<GvgEntity> War() { return EntityRepository::Get<GvgEntity>(); }

    WarServer& war = servers.war;
    Lifetime lifetime;
    std::vector<bool> curtains;
    int updates = 0;
};

TEST_F(GuildWarFlow, TheMapIsCoveredUntilDescribedThenShowsTheFirstLooksInTurnOnce)
{
    Start();
    OpenMap();
    EXPECT_EQ(server.LastBody("/api/gvg/get_server")["battle_group_id"].Int(), WarServer::OwnGroup);
    EXPECT_EQ(war.Heard(WarServer::RequestGetInfo), 1);
    ASSERT_FALSE(curtains.empty());
    // The first message has to cover and the last has to uncover; how many come between them is
    // left open.
    EXPECT_TRUE(curtains.front()) << "covered at once";
    EXPECT_FALSE(curtains.back()) << "lifted by the description";

    const std::vector<std::string_view> firstLooks{ViewNames::TownGvgSeasonResultAnnouncement,
                                                   ViewNames::TownGvgSeasonMusic, ViewNames::TownGvgClassAnnouncement,
                                                   ViewNames::TownGvgBonusCharacterDialog};
    // Each view must be on top in this order, and the tap after six seconds must close it and
    // bring up the next. After the fourth the map itself is on top.
    for (const auto view : firstLooks) {
        ASSERT_EQ(game.TopView(), view);
        game.Advance(6);
        game.TapAt({60, 60}).Advance(1);
    }
    ASSERT_EQ(game.TopView(), ViewNames::TownGvgMap);
    EXPECT_EQ(game.Find("LandmarkInformation_1")->GetComponent<Component>() != nullptr, true);
    SavePicture("GuildWarMap");

    // The next visit shows none of them.
    game.Back().Advance(1);
    OpenMap();
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap);
}

TEST_F(GuildWarFlow, TheMapFollowsTheRivalsTheConquestItsBannersAndTheNight)
{
    Start();
    SeeFirstLooks();
    OpenMap();
    // Site 4 is ours and guild 2 is the rival. Site 3 has no declaration, so it serves as the
    // control that the effect appears on the declared site alone.
    war.RivalDeclares(4);
    Deliver();
    EXPECT_EQ(War()->GetSite(4)->AttackGuildId, 2);
    EXPECT_TRUE(IsShown("LandmarkInformation_4.goDeclareWarEffect")) << "the rival's declaration on ours";
    EXPECT_FALSE(IsShown("LandmarkInformation_3.goDeclareWarEffect"));

    war.RivalStacks(4, true);
    war.SetPhase(WarServer::Conquer);
    Deliver();
    // This stored date is what the end of the test relies on to keep the start effect from playing
    // again.
    EXPECT_TRUE(StoredSettings::HasKey(StoredSettingsKeys::GvgLastPlayConquerStartEffectDate()))
        << "the conquest's start, once a day";
    EXPECT_TRUE(game.Shows("Until the check point"));

    // Each round is a fight that the attackers win, repeated until the site changes hands. The
    // limit of six ends the loop if it never does, and the holder check below then fails. Deliver
    // is not used, as its extra time would pass before the banner is counted.
    for (int round = 0; round < 6 && war.Holder(4) == WarServer::OurGuild; ++round) {
        war.Fight(4, true);
        game.Until([&] { return servers.realtime.Count().unacknowledged == 0; }, "the fight to arrive");
    }
    // Several fights may have been delivered by now, yet a single update is expected, so a fight
    // that leaves the holder unchanged must not raise a banner.
    EXPECT_EQ(updates, 1) << "one banner, of the venue taken from us";
    Deliver();
    ASSERT_EQ(war.Holder(4), 2);
    EXPECT_EQ(War()->GetSite(4)->DefenseGuildId, 2);

    EXPECT_FALSE(IsShown("LandmarkInformation_4.goFlag"));
    EXPECT_TRUE(IsShown("LandmarkInformation_4.goCounterAttacks")) << "its counter-attack is getting ready";
    game.Advance(4);

    war.SetPhase(WarServer::PostConquer);
    Deliver();
    EXPECT_TRUE(IsShown("goMidnight")) << "the night map";
    EXPECT_FALSE(IsShown("conquerStartEffect"));
    // The owner is confirmed by a notice of its own, sent after the phase has changed to the
    // night.
    war.ConfirmOwners();
    Deliver();
    EXPECT_TRUE(War()->GetSite(4)->IsOwnerFixed);
    SavePicture("GuildWarMapNight");

    // The same conquest's start, told again, plays nothing more.
    StoredSettings::DeleteKey(StoredSettingsKeys::GvgLastPlayConquerEndEffectDate());
    // The date of the end effect has just been deleted, but that of the start effect is still
    // stored, so entering the conquest phase a second time must leave the start effect hidden.
    war.SetPhase(WarServer::Conquer);
    Deliver();
    EXPECT_FALSE(IsShown("conquerStartEffect"));
}

TEST_F(GuildWarFlow, TheGuildWarButtonKeepsItsLabelWhereTheStatusLeavesItAndEmptiesItOutOfSeason)
{
    // Changes the answer on the server and then publishes the refresh, since the button learns of
    // the new status by asking for the battle list again.
    const auto status = [this](int tourStatus) {
        server.EditDocument("/api/battle_list/",
                            [tourStatus](JsonValue& list) { list["gvg"]["tour_status"] = tourStatus; });
        Broker::Publish(BattleListRefreshMessage{});
        game.Settle().Advance(0.5);
    };
    // A missing or inactive label gives the word hidden, which keeps it apart from a label that is
    // visible but empty.
    const auto label = [this] {
        const auto notOpen = game.FindOrNull("notOpen");
        return notOpen && notOpen->IsActiveInHierarchy() ? game.TextOf("notOpenText") : std::string("hidden");
    };
    Start();
    Tap("live");
    // The order matters because statuses 6 and 1 keep whatever label came before. Status 3 sets
    // the closed text and 6 leaves it; 5 sets the results text and 1 leaves it; 2 hides the label.
    status(3);
    EXPECT_EQ(label(), "Closed today");
    status(6);
    EXPECT_EQ(label(), "Closed today") << "maintenance leaves the label as it was";
    status(5);
    EXPECT_EQ(label(), "Results are in");
    status(1);
    EXPECT_EQ(label(), "Results are in") << "an open day too";
    status(2);
    EXPECT_EQ(label(), "hidden");
    // The label is inactive by now, so its text is reached through the button's children with
    // inactive ones included.
    const auto button = game.Find("gvgButton")->GetComponentInParent<BattleButtonGvg>();
    const auto texts = Where(button->GetComponentsInChildren<Text>(Inactive::Include),
                             [](const Handle<Text>& text) { return text->GetObject()->Name() == "notOpenText"; });
    // Exactly one match makes sure that the text read next is the label and not another object of
    // the same name.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetText(), "") << "and its text is emptied";
}

} // namespace
} // namespace Orvel
