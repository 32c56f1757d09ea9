#pragma once

#include "base/enum.h"

#include <map>
#include <string>
#include <vector>

namespace Orvel {

/// What a guild war payload holds, as the type of the section that carries it. "request" and "post" go to the server,
/// the rest come from it.
NAMED_ENUM(GvgSectionType, request_get_info = 32769, response_get_info, request_declare_war, notice_success_declare_war,
           response_failure_declare_war, request_sort, notice_sort, request_defender_stack, notice_defender_stack,
           request_attacker_stack, notice_attacker_stack, notice_attack, notice_owner_change, notice_owner_confirmation,
           notice_start_declare_war_period, notice_end_declare_war_period, notice_start_conquer_period,
           notice_end_conquer_period, update_player_units, update_site_units, response_general_error,
           request_battle_log, response_battle_log, notice_change_internal_status, request_get_site_info,
           response_get_site_info, notice_guild_chat, notice_kick, notice_preoccupied_point, notice_occupied_point,
           notice_declarable_war_time, request_get_chat_messages, response_get_chat_messages, post_guild_chat,
           request_get_site_overview, response_get_site_overview);

/// Why the server drops a client.
NAMED_ENUM(GvgKickType, scaling = 1, maintenance, day_changed);

namespace Gvg {

/// Where the guild war's payloads go. {0} is the battle group, {1} the site, the link's own client id or the guild.
/// The client publishes only to "client->server" topics and subscribes only to "server->client" ones.
namespace Topics {

inline constexpr const char* ClientPublishLobbyTopicFormat = "/client->server/battle_groups/{0}/lobby";
/// Battle logs are asked for on the site's topic instead.
inline constexpr const char* ClientPublishBattleLogTopicFormat = "/client->server/battle_groups/{0}/battle_log";
inline constexpr const char* ClientPublishDeclareWarTopicFormtat = "/client->server/battle_groups/{0}/declare_war";
inline constexpr const char* ClientPublishSiteTopicFormat = "/client->server/battle_groups/{0}/sites/{1}";
inline constexpr const char* ClientPublishChatTopicFormat = "/client->server/battle_groups/{0}/chat";
/// The first topic of a session, whose members are tracked.
inline constexpr const char* ServerPublishLobbyTopicFormat = "/server->client/battle_groups/{0}/lobby";
inline constexpr const char* ServerPublishSiteTopicFormat = "/server->client/battle_groups/{0}/sites/{1}";
inline constexpr const char* ServerPublishPlayerTopicFormat = "/server->client/battle_groups/{0}/players/{1}";
/// Only for the player's own battle group.
inline constexpr const char* ServerPublishGuildTopicFormat = "/server->client/battle_groups/{0}/guilds/{1}";

/// Fills a template.
std::string Format(const char* format, int battleGroupId, int secondId = 0);

} // namespace Topics

namespace SectionTypeSettings {

/// The requests that are kept, so that the server can ask for one again.
extern const std::vector<GvgSectionType> RetrySectionTypes;
/// The requests whose answers are awaited with a time limit, and those answers.
extern const std::map<GvgSectionType, GvgSectionType> TimeoutCheckSectionTypePairs;

} // namespace SectionTypeSettings

} // namespace Gvg

} // namespace Orvel
