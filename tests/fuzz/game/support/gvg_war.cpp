/*
 * Sets up a guild war on the sample player and feeds it encoded server messages. The first byte of
 * an input indexes a table of parsers, the rest is decoded as that message type, and the result
 * goes to the war entity's matching `Update` overload. The seeds are written in the same form, so
 * their first bytes depend on the order of that table.
 */
#include "tests/fuzz/game/support/gvg_war.h"

#include "base/json/json.h"
#include "network/apis/guild/gvg.h"
#include "network/endpoint.h"
#include "network/entities/guild/gvg_entity.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/game/support/sample_game.h"

#include <messages/gvg_notice_attack.pb.h>
#include <messages/gvg_notice_attacker_stack.pb.h>
#include <messages/gvg_notice_change_internal_status.pb.h>
#include <messages/gvg_notice_declarable_war_time.pb.h>
#include <messages/gvg_notice_defender_stack.pb.h>
#include <messages/gvg_notice_guild_chat.pb.h>
#include <messages/gvg_notice_owner_change.pb.h>
#include <messages/gvg_notice_owner_confirmation.pb.h>
#include <messages/gvg_notice_success_declare_war.pb.h>
#include <messages/gvg_response_battle_log.pb.h>
#include <messages/gvg_response_get_chat_messages.pb.h>
#include <messages/gvg_response_get_info.pb.h>
#include <messages/gvg_response_get_site_info.pb.h>
#include <messages/gvg_response_get_site_overview.pb.h>
#include <messages/gvg_update_player_units.pb.h>
#include <messages/gvg_update_site_units.pb.h>

namespace Orvel {
namespace {

using Deliver = void (*)(GvgEntity& war, std::string_view bytes);

/// The site whose battle is watched, as the session names it to the messages that do not.
constexpr int WatchedSiteId = 4;

// The lambda captures nothing, so it converts to the plain function pointer that the table holds.
// One instance per message type gives them all a single signature.
template <class Message>
Deliver Handing()
{
    return [](GvgEntity& war, std::string_view bytes) {
        Message message;
        if (!message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
            return;
        // The overload is chosen at compile time: a message whose `Update` takes a site id gets
        // the watched one, any other is passed alone.
        if constexpr (requires { war.Update(message, WatchedSiteId); })
            war.Update(message, WatchedSiteId);
        else
            war.Update(message);
    };
}

// The position is the type byte of the seeds below: 0 is the info, 2 the chat history, 8 a chat
// line, 9 the site units. A new entry belongs at the end, or those seeds reach other parsers.
const Deliver Deliveries[] = {
    Handing<Protobufs::GvgResponseGetInfo>(),
    Handing<Protobufs::GvgResponseGetSiteOverview>(),
    Handing<Protobufs::GvgResponseGetChatMessages>(),
    Handing<Protobufs::GvgNoticeSuccessDeclareWar>(),
    Handing<Protobufs::GvgNoticeOwnerChange>(),
    Handing<Protobufs::GvgNoticeOwnerConfirmation>(),
    Handing<Protobufs::GvgNoticeChangeInternalStatus>(),
    Handing<Protobufs::GvgNoticeDeclarableWarTime>(),
    Handing<Protobufs::GvgNoticeGuildChat>(),
    Handing<Protobufs::GvgUpdateSiteUnits>(),
    Handing<Protobufs::GvgUpdatePlayerUnits>(),
    Handing<Protobufs::GvgResponseGetSiteInfo>(),
    Handing<Protobufs::GvgNoticeAttackerStack>(),
    Handing<Protobufs::GvgNoticeDefenderStack>(),
    Handing<Protobufs::GvgNoticeAttack>(),
    Handing<Protobufs::GvgResponseBattleLog>(),
};

} // namespace

Ref<GvgEntity> StartWar()
{
    SignInSamplePlayer();
    // The guilds are read after the sign-in, which clears the entities, and before the war is
    // described.
    for (const Endpoint* endpoint : Endpoint::All()) {
        if (endpoint->path == GvgGetServerRequest::Path)
            endpoint->ReadResponse(R"({"is_matching_current_guild_equals": true, "guild_list_in_battle_group":
                [{"guild_id": 1, "name": "Us"}, {"guild_id": 2, "name": "Them"}]})");
    }
    const Ref<GvgEntity> war = EntityRepository::Get<GvgEntity>();
    Protobufs::GvgResponseGetInfo info;
    info.set_internal_status(ToInt(GvgServerInternalStatus::declare_war));
    for (int siteId = 1; siteId <= 7; ++siteId)
        info.add_site_infos()->set_id(siteId);
    war->Update(info);
    return war;
}

void DeliverToWar(GvgEntity& war, std::string_view bytes)
{
    if (bytes.empty())
        return;
    // The remainder lets any byte pick an entry: 0x19 is 25, and 25 % 16 gives 9, the site units.
    Deliveries[static_cast<unsigned char>(bytes.front()) % std::size(Deliveries)](war, bytes.substr(1));
}

void AddWarSeeds(Seeds& seeds)
{
    Protobufs::GvgResponseGetInfo info;
    info.set_internal_status(ToInt(GvgServerInternalStatus::conquer));
    for (int siteId = 1; siteId <= 7; ++siteId)
        info.add_site_infos()->set_id(siteId);
    // A char is added here, not a string literal: the literal "\0" would count as empty and drop
    // the type byte.
    seeds.Add('\0' + info.SerializeAsString());
    Protobufs::GvgUpdateSiteUnits units;
    units.set_site_id(WatchedSiteId);
    units.set_attacker_stack(2);
    units.set_defender_stack(1);
    seeds.Add('\x09' + units.SerializeAsString());
    Protobufs::GvgNoticeGuildChat chat;
    chat.mutable_message()->set_message("Hold site 4");
    seeds.Add('\x08' + chat.SerializeAsString());
    // A history of some 64 KB, each of whose lines was once looked for among all that the chat held.
    Protobufs::GvgResponseGetChatMessages history;
    for (uint64_t serial = 1; serial <= 6000; ++serial) {
        auto& line = *history.add_messages();
        line.set_serial_number(serial);
        line.set_message("Go!");
    }
    seeds.Add('\x02' + history.SerializeAsString());
    // The type byte alone hands the parser zero bytes, so the message arrives with no field set.
    for (char type = 0; type < static_cast<char>(std::size(Deliveries)); ++type)
        seeds.Add(std::string(1, type));
}

} // namespace Orvel
