#include "tests/support/guild_war_link.h"

#include "core/objects/component_locator.h"
#include "messages/global_menu_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/home.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "town/gvg/first_look/gvg_first_look.h"
#include "town/gvg/gvg_map_properties.h"
#include "town/gvg/gvg_zem_handler.h"
#include "town/gvg/map/gvg_map_widgets.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

void CountGuildWarTransfers(GameFlow& flow)
{
    flow.game.realtimeTransfers = [&servers = flow.servers] {
        // Looked up at each call, because the link installs this count before it creates a handler
        // or opens the map. Without a handler the count is 0, whatever the server has undelivered.
        const auto handler = ComponentLocator::GetOrNull<GvgZemHandler>();
        return handler ? handler->PendingAnswerCount() + servers.realtime.Count().undelivered : 0;
    };
}

void StartInTownWithTheWar(GameFlow& flow)
{
    flow.game.StartInTown();
    Broker::Publish(RootCanvasGroupFade{.IsActive = true});
    QueueRequest(HomeRequest());
    QueueRequest(BattleListRequest());
    flow.game.Settle().Advance(0.5);
}

void CloseAWeekOfWar(GameFlow& flow)
{
    StandIn::WarServer& war = flow.servers.war;
    const DateTimeOffset now = flow.server.GameTime();
    // The battle is fought and kept with the server's clock seven days back, so that it belongs to
    // last week once the clock returns.
    flow.server.SetGameTime(now.AddDays(-7));
    war.RivalDeclares(2);
    war.RivalStacks(2, true);
    war.Fight(2, true);
    war.KeepWeek();
    flow.server.SetGameTime(now);
    const JsonValue fought = war.Saved();
    // Restoring an empty value and saving again yields a war that has just begun. Only the fought
    // war's "weeks" are put into it, so the rest of that battle's state does not carry over.
    war.Restore(JsonValue());
    JsonValue begun = war.Saved();
    begun["weeks"] = fought["weeks"];
    war.Restore(begun);
}

void SeeTheFirstLooks()
{
    GvgFirstLook::SaveLastSeasonResult();
    GvgFirstLook::SaveSeasonMusic();
    GvgFirstLook::SaveClassAnnouncement();
    GvgFirstLook::SaveRecommendMember();
}

void UntilTheHintRests(GameDriver& game)
{
    // The guide is looked up once, before the wait, so the map must already be open.
    const Handle<GvgStatusGuideMessage> guide = game.Find<GvgStatusGuideMessage>("statusGuideMessage");
    game.Until([guide] { return guide->IsAtRest(); }, "the war map's hint to rest");
}

GuildWarEndings::GuildWarEndings()
{
    // Both subscriptions write to this object's lists, so they are tied to its own lifetime.
    GvgZemMessageBroker::Broker().Receive<ZemSuccessDisconnectedMessage>().Subscribe(
        &lifetime, [this](const auto& message) { closings.push_back(message.DisconnectedType); });
    Broker::Receive<GlobalHeaderChatButtonActiveMessage>().Subscribe(
        &lifetime, [this](const auto& message) { headerChat.push_back(message.IsActive); });
}

GuildWarLink::GuildWarLink(GameFlow& flow) : flow(flow)
{
    CountGuildWarTransfers(flow);
}

GuildWarLink::~GuildWarLink()
{
    // Clears whichever count is installed, including one that a case has set in place of the
    // link's.
    flow.game.realtimeTransfers = nullptr;
}

Handle<GvgZemHandler> GuildWarLink::Connect()
{
    flow.game.StartInTown();
    QueueRequest(BattleListRequest());
    flow.game.Settle();
    const auto war = EntityRepository::Get<GvgEntity>();
    war->UpdateIsOwnTour(StandIn::WarServer::OwnGroup);
    const auto handler = ComponentLocator::Create<GvgZemHandler>();
    handler->Connect(StandIn::WarServer::OwnGroup, ViewDirector::Current().TopView());
    // The description comes from the server after the connection is asked for, so the handler is
    // handed back only once the war entity has it.
    flow.game.Until([&] { return war->IsInitializedZem; }, "the war to be described");
    return handler;
}

void GuildWarLink::OpenMap()
{
    flow.game.StartInTown();
    QueueRequest(BattleListRequest());
    flow.game.Settle();
    SeeTheFirstLooks();
    const auto map = New<GvgMapProperties>();
    map->SetBattleGroupId(StandIn::WarServer::OwnGroup);
    flow.game.Open(ViewNames::TownGvgMap, map);
    const auto war = EntityRepository::Get<GvgEntity>();
    flow.game.Until([&] { return war->IsInitializedZem; }, "the war to be described");
    flow.game.Settle().Advance(1);
}

void GuildWarLink::Receive()
{
    flow.game.Until([&] { return flow.servers.realtime.Count().unacknowledged == 0; }, "the notices to arrive");
}

void GuildWarLink::Deliver()
{
    Receive();
    flow.game.Settle();
}

} // namespace Orvel
