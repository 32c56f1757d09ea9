#include "core/objects/component_locator.h"
#include "base/containers/collections.h"
#include "base/json/json.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/text.h"
#include "messages/global_menu_messages.h"
#include "messages/overlay_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/home.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_site.h"
#include "tests/support/game_flow.h"
#include "town/gvg/gvg_zem_handler.h"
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
        game.realtimeTransfers = [] {
            const auto handler = ComponentLocator::GetOrNull<GvgZemHandler>();
            return handler ? handler->PendingAnswerCount() : 0;
        };
        Broker::Receive<CurtainMessage>().Subscribe(&lifetime,
                                                    [this](const CurtainMessage& curtain) { curtains.push_back(curtain.IsFadeIn); });
    }

    void Start()
    {
        game.StartInTown();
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

    static Ref<GvgEntity> War() { return EntityRepository::Get<GvgEntity>(); }

    WarServer& war = servers.war;
    Lifetime lifetime;
    std::vector<bool> curtains;
};

TEST_F(GuildWarFlow, TheMapIsCoveredUntilDescribedThenShowsTheFirstLooksInTurnOnce)
{
    Start();
    OpenMap();
    EXPECT_EQ(server.LastBody("/api/gvg/get_server")["battle_group_id"].Int(), WarServer::OwnGroup);
    EXPECT_EQ(war.Heard(WarServer::RequestGetInfo), 1);
    ASSERT_FALSE(curtains.empty());
    EXPECT_TRUE(curtains.front()) << "covered at once";
    EXPECT_FALSE(curtains.back()) << "lifted by the description";

    const std::vector<std::string_view> firstLooks{ViewNames::TownGvgSeasonResultAnnouncement,
                                                   ViewNames::TownGvgSeasonMusic, ViewNames::TownGvgClassAnnouncement,
                                                   ViewNames::TownGvgBonusCharacterDialog};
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

TEST_F(GuildWarFlow, TheGuildWarButtonKeepsItsLabelWhereTheStatusLeavesItAndEmptiesItOutOfSeason)
{
    const auto status = [this](int tourStatus) {
        server.EditDocument("/api/battle_list/", [tourStatus](JsonValue& list) { list["gvg"]["tour_status"] = tourStatus; });
        Broker::Publish(BattleListRefreshMessage{});
        game.Settle().Advance(0.5);
    };
    const auto label = [this] {
        const auto notOpen = game.FindOrNull("notOpen");
        return notOpen && notOpen->IsActiveInHierarchy() ? game.TextOf("notOpenText") : std::string("hidden");
    };
    Start();
    Tap("live");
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
    const auto button = game.Find("gvgButton")->GetComponentInParent<BattleButtonGvg>();
    const auto texts = Where(button->GetComponentsInChildren<Text>(Inactive::Include),
                             [](const Handle<Text>& text) { return text->GetObject()->Name() == "notOpenText"; });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetText(), "") << "and its text is emptied";
}

} // namespace
} // namespace Orvel
