/*
 * Applies the realtime server's messages to the guild war entity. The description of the whole war
 * comes first, since it creates the player and the sites that later notices change in place. Chat
 * arrives as single lines and as fetched history; both go through the same set of serial numbers,
 * which must match the list exactly, and are cut to the newest lines. Messages about a watched
 * battle are passed on to one battle view, created by the first message that names its site.
 * Nothing is published from here.
 */
#include "base/containers/collections.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_battle_info.h"
#include "network/models/gvg/gvg_chat_message.h"

#include <messages/gvg_notice_change_internal_status.pb.h>
#include <messages/gvg_notice_declarable_war_time.pb.h>
#include <messages/gvg_notice_guild_chat.pb.h>
#include <messages/gvg_notice_owner_change.pb.h>
#include <messages/gvg_notice_owner_confirmation.pb.h>
#include <messages/gvg_notice_success_declare_war.pb.h>
#include <messages/gvg_response_get_chat_messages.pb.h>
#include <messages/gvg_response_get_info.pb.h>
#include <messages/gvg_response_get_site_overview.pb.h>
#include <messages/gvg_update_player_units.pb.h>
#include <messages/gvg_update_site_units.pb.h>

// How the entity takes the messages of the realtime server.

namespace Orvel {

// Also runs after a reconnect, so it has to merge with what is already held. Player is built anew,
// so a reference to the earlier one no longer receives updates.
void GvgEntity::Update(const Protobufs::GvgResponseGetInfo& response)
{
    IsInitializedZem = true;
    InternalStatus = static_cast<GvgServerInternalStatus>(response.internal_status());
    WarDeclarableCount = response.war_declarable_count();
    Player = New<GvgPlayer>(response.player_info());
    PlayerGuildRole = Player->PlayerGuildRole;
    // Screens and the watched battle hold on to sites, so a site that stays is updated where it is.
    const auto held = Sites.value_or(std::vector<Ref<GvgSite>>{});
    // The list takes the order of the response, and a held site that the response does not name
    // drops out.
    Sites = Select(response.site_infos(), [&](const auto& info) {
        if (const auto site = FindEquals(held, &GvgSite::Id, info.id())) {
            site->Update(info);
            return site;
        }
        return New<GvgSite>(info);
    });
    EntryCoolTimeEndAt = ToServerDate(response.has_next_declarable_war_at(), response.next_declarable_war_at());

    if (!response.has_last_message())
        return;
    // A request still pending keeps its starting point. Say lines up to 40 are held and the last
    // message is 50: lines after 40 are requested and 50 is added. If a reconnect then brings 60,
    // starting over from 50 would lose 41 to 49.
    if (!IsNeedRequestChatMessages) {
        // Looks for the highest serial number instead of the last element, because history is
        // appended after newer lines. It must also run before the last message is added, or that
        // line would itself be the newest and hide the gap.
        const auto newest = MaxBy(ChatMessageList, &GvgChatMessage::SerialNumber);
        RequestChatMessagesSerialNumber = newest ? newest->SerialNumber : 0;
        IsNeedRequestChatMessages = !newest || newest->SerialNumber != response.last_message().serial_number();
    }
    AddChatList(response.last_message());
}

void GvgEntity::Update(const Protobufs::GvgResponseGetSiteOverview& response)
{
    if (const auto site = GetSite(response.site_info().id()))
        site->Update(response.site_info());
}

void GvgEntity::Update(const Protobufs::GvgResponseGetChatMessages& response)
{
    IsNeedRequestChatMessages = false;
    for (const auto& line : response.messages()) {
        // The history can overlap lines that came in singly, such as the last message.
        if (HasChatLine(line.serial_number()))
            continue;
        // Compares by value even if the two ids differ in signedness. A line whose sender is not
        // among the names gets the name of a default entry.
        const auto isSender = [&](const auto& name) { return std::cmp_equal(name.uid(), line.sender_name_uid()); };
        AddChatLine(New<GvgChatMessage>(line, FirstOrDefault(response.sender_names(), isSender).name()));
    }
    // Trimming once after the loop avoids a pass over the whole list for each line.
    TrimChat();
}

void GvgEntity::Update(const Protobufs::GvgNoticeSuccessDeclareWar& notice)
{
    // Only the player's own guild uses up a declaration. The floor of 0 matters because
    // CanDeclareWar tests for any value other than 0, which a negative count would pass.
    if (notice.guild_id() == EntityRepository::Get<GuildEntity>()->Guild->guild_id)
        WarDeclarableCount = std::max(WarDeclarableCount - 1, 0);
    if (const auto site = GetSite(notice.site_id()))
        site->AttackGuildId = notice.guild_id();
}

// Both guilds are replaced together, and the counterattack time is overwritten even when the
// notice carries none. IsOwnerFixed stays as it was.
void GvgEntity::Update(const Protobufs::GvgNoticeOwnerChange& notice)
{
    if (const auto site = GetSite(notice.site_id())) {
        site->AttackGuildId = notice.attack_guild_id();
        site->DefenseGuildId = notice.defense_guild_id();
        site->CounterAttackStartAt = ToServerDate(notice.has_counterattack_start_at(), notice.counterattack_start_at());
    }
}

void GvgEntity::Update(const Protobufs::GvgNoticeOwnerConfirmation& notice)
{
    if (const auto site = GetSite(notice.site_id())) {
        site->AttackGuildId = notice.attack_guild_id();
        site->DefenseGuildId = notice.defense_guild_id();
        // From here on CanMemberStack no longer lets the attacking guild place units on this site.
        site->IsOwnerFixed = true;
    }
}

void GvgEntity::Update(const Protobufs::GvgNoticeChangeInternalStatus& notice)
{
    InternalStatus = static_cast<GvgServerInternalStatus>(notice.internal_status());
}

void GvgEntity::Update(const Protobufs::GvgNoticeDeclarableWarTime& notice)
{
    EntryCoolTimeEndAt = ToServerDate(notice.has_next_declarable_war_at(), notice.next_declarable_war_at());
}

void GvgEntity::Update(const Protobufs::GvgNoticeGuildChat& notice)
{
    if (notice.has_message())
        AddChatList(notice.message());
}

void GvgEntity::Update(const Protobufs::GvgUpdateSiteUnits& update)
{
    if (const auto site = GetSite(update.site_id())) {
        site->AttackEntriesCount = update.attacker_stack();
        site->DefenseEntriesCount = update.defender_stack();
    }
}

void GvgEntity::Update(const Protobufs::GvgUpdatePlayerUnits& update)
{
    // Units exist only once the war has been described; an update that comes earlier is dropped.
    if (!Player)
        return;
    for (const auto& moved : update.units()) {
        if (const auto unit = FindEquals(Player->UnitInfos, &GvgPlayerUnit::Uid, moved.uid()))
            unit->UpdateEntrySite(update.entry_site_id(), moved.useable_count());
    }
}

void GvgEntity::Update(const Protobufs::GvgResponseGetSiteInfo& response, int siteId)
{
    if (const auto battle = WatchSite(siteId))
        battle->Update(response);
}

void GvgEntity::Update(const Protobufs::GvgNoticeAttackerStack& notice, int siteId)
{
    if (const auto battle = WatchSite(siteId))
        battle->Update(notice);
}

void GvgEntity::Update(const Protobufs::GvgNoticeDefenderStack& notice, int siteId)
{
    if (const auto battle = WatchSite(siteId))
        battle->Update(notice);
}

void GvgEntity::Update(const Protobufs::GvgNoticeAttack& notice)
{
    if (BattleInfo)
        BattleInfo->Update(notice);
}

void GvgEntity::Update(const Protobufs::GvgResponseBattleLog& response)
{
    if (BattleInfo)
        BattleInfo->Update(response);
}

// When the list is full, a line older than all those kept is added and then trimmed again at once.
void GvgEntity::AddChatList(const Protobufs::GvgChatMessage& message)
{
    if (HasChatLine(message.serial_number()))
        return;
    AddChatLine(New<GvgChatMessage>(message));
    TrimChat();
}

// The only place that adds a line, so that the set and the list stay in step. Callers check
// HasChatLine first and trim afterwards.
void GvgEntity::AddChatLine(Ref<GvgChatMessage> line)
{
    chatSerialNumbers.insert(line->SerialNumber);
    ChatMessageList.push_back(std::move(line));
}

void GvgEntity::TrimChat()
{
    // Besides saving work, this keeps the iterator arithmetic below within the vector.
    if (ChatMessageList.size() <= ChatLinesKept)
        return;
    std::vector<uint64_t> serials = Select(ChatMessageList, &GvgChatMessage::SerialNumber);
    const auto oldestKept = serials.end() - ChatLinesKept;
    std::ranges::nth_element(serials, oldestKept);
    const uint64_t lowest = *oldestKept;
    // Goes by serial number, not position, because the list is in order of arrival and its front
    // need not be the oldest. The second condition removes the number from the set as the line
    // goes.
    std::erase_if(ChatMessageList, [&](const Ref<GvgChatMessage>& line) {
        return line->SerialNumber < lowest && chatSerialNumbers.erase(line->SerialNumber) > 0;
    });
}

// An existing view is returned whatever siteId is, so ClearBattleInfo has to be called before
// another site can be watched.
Ref<GvgBattleInfo> GvgEntity::WatchSite(int siteId)
{
    if (!BattleInfo) {
        if (const auto site = GetSite(siteId))
            BattleInfo = New<GvgBattleInfo>(site);
    }
    return BattleInfo;
}

bool GvgEntity::HasChatLine(uint64_t serialNumber) const
{
    return chatSerialNumbers.contains(serialNumber);
}

} // namespace Orvel
