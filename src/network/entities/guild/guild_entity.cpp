/*
 * Holds the player's guild membership and the details fetched with it, and turns server responses
 * into that state, badge flags and update messages. Fields are generally stored before
 * `UpdateGuild` or `PublishMessage` runs, so listeners read the new values. `Guild` must be set,
 * because `IsGuildJoined` dereferences it; having no guild is expressed by id 0, not by an empty
 * reference. Lotteries are tracked as two lists, open and seen, whose difference feeds the global
 * badge.
 */
#include "network/entities/guild/guild_entity.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/common_setting.h"
#include "messages/badge_messages.h"
#include "messages/guild_messages.h"
#include "messages/unit_messages.h"
#include "network/apis/guild/guild.h"
#include "network/apis/guild/guild_management.h"
#include "network/apis/player/home.h"
#include "network/apis/player/initialize.h"
#include "network/apis/player/profile.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/player/player_entity.h"

namespace Orvel {

GuildEntity::GuildEntity(const PlayerInitializeResponse& response)
    : GuildPoint(response.guild_point),
      isOpenBackstage(response.is_open_backstage),
      hasGuildDailyBonus(response.has_guild_daily_bonus)
{
    // Loaded before `UpdateGuild` publishes, so that its listeners already find the seen
    // lotteries.
    LoadGroupLinksGachaBadge();
    UpdateGuild(response.guild);
}

bool GuildEntity::IsGlobalBadge() const
{
    return IsGuildJoined() && (HasGift || hasGuildDailyBonus || hasGuildJoinRequest || HasNewOpenedGroupLinksGacha());
}

Ref<GuildGuildMemberDetail> GuildEntity::GetMember(std::string_view playerId, int worldId) const
{
    if (!Members)
        return nullptr;
    return FirstOrDefault(
        *Members, [&](const auto& member) { return member->player_id == playerId && member->world_id == worldId; });
}

bool GuildEntity::IsMeetGvgParticipationCondition() const
{
    return IsGuildJoined() && GetGvgParticipationRemainingPoint() == 0;
}

int GuildEntity::GetGvgParticipationRemainingPoint() const
{
    // With a threshold of 100, 70 points leave 30 to go, and 120 points give 0 instead of -20.
    // `IsMeetGvgParticipationCondition` relies on that floor when it compares with 0.
    return std::max(ToValue(CommonSettingType::gvg_participation_threshold_guild_point) - GuildPoint, 0);
}

const std::vector<int>& GuildEntity::OpenedGroupLinksGachaIds() const
{
    return viewedGroupLinksGachaIds ? *viewedGroupLinksGachaIds : openedGroupLinksGachaIds;
}

std::vector<int> GuildEntity::NewOpenedGroupLinksGachaIds() const
{
    // With 2 and 3 open and 1 and 2 seen, only 3 is new. While no seen list exists, every open one
    // is new.
    return viewedGroupLinksGachaIds ? Except(openedGroupLinksGachaIds, *viewedGroupLinksGachaIds)
                                    : openedGroupLinksGachaIds;
}

void GuildEntity::ViewedGroupLinksGacha()
{
    if (openedGroupLinksGachaIds.empty())
        return;
    // The union keeps lotteries seen earlier: 1, 2 seen and 2, 3 open become 1, 2, 3. On the first
    // viewing both operands are the open list, which gives the same ids.
    viewedGroupLinksGachaIds = Union(OpenedGroupLinksGachaIds(), openedGroupLinksGachaIds);
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::ViewedGroupLinksGachaIds(),
                                 JsonUtilityArray<int>{*viewedGroupLinksGachaIds});
    openedGroupLinksGachaIds.clear();
    PublishMessage();
}

void GuildEntity::LoadGroupLinksGachaBadge()
{
    // With nothing stored the list stays absent, not empty, and `OpenedGroupLinksGachaIds` falls
    // back to the open lotteries.
    if (const auto stored =
            StoredSettingsJson::GetPrefs<JsonUtilityArray<int>>(StoredSettingsKeys::ViewedGroupLinksGachaIds()))
        viewedGroupLinksGachaIds = stored->array;
}

int GuildEntity::DisplayedFlowerStandFirstDayOfJoinGuildId()
{
    return StoredSettings::GetInt(StoredSettingsKeys::DisplayedFlowerStandFirstDayOfJoinGuildId());
}

void GuildEntity::SetDisplayedFlowerStandFirstDayOfJoinGuildId(int guildId)
{
    StoredSettings::SetInt(StoredSettingsKeys::DisplayedFlowerStandFirstDayOfJoinGuildId(), guildId);
}

void GuildEntity::Update(const GuildInfoResponse& response)
{
    IsNeedRequestGuildInfo = false;
    GuildInfo = response.guild;
    JoinSetting = response.join_settings;
    JoinRequestCount = response.join_request_count;
    LeaderName = response.guild_admin_name;
    Message = response.guild_message;
    HasGift = response.has_gift;
    isOpenBackstage = response.is_open_backstage;
    // Only the initial response can set this; fetching the guild's information turns it off
    // whatever the response holds.
    hasGuildDailyBonus = false;
    isFlowerStandFirstDayOfJoin = response.is_open_flower_stand;
    hasGuildJoinRequest = IsEnableJoinRequestBadge();
    GuildPoint = GuildInfo->guild_point;
    openedGroupLinksGachaIds = response.opened_group_links_gacha_list;
    UpdateGuild(response.role);
}

void GuildEntity::Update(const PlayerDetailResponse& response)
{
    // Has to come first: `HasMembers` asks whether the player is in a guild, and the player's own
    // role below is copied from `Guild`.
    UpdateGuild(response.self_player->guild);
    if (!HasMembers())
        return;

    const auto& profile = response.target_player->profile;
    if (const auto target = GetMember(profile->player_id, profile->world_id)) {
        // The name goes in before the role, since `AssignRole` copies it to `LeaderName` for an
        // admin. A target with guild id 0 keeps the role it had.
        target->name = profile->name;
        if (const auto& guild = response.target_player->guild; guild->guild_id != 0)
            AssignRole(*target, guild->role);
    }
    if (const auto self = OwnMember())
        AssignRole(*self, Guild->role);
    PublishMessage();
}

void GuildEntity::Update(const HomeResponse& response)
{
    HasGift = response.has_gift;
    // Taken as sent, not worked out from `JoinRequestCount`, which keeps its last value here.
    hasGuildJoinRequest = response.has_guild_join_request;
    openedGroupLinksGachaIds = response.opened_group_links_gacha_list;
    PublishMessage();
}

void GuildEntity::Update(const GuildJoinResponse& response)
{
    // Set before `UpdateGuild`, which takes it back to false when the guild id is 0.
    IsNeedRequestGuildInfo = response.is_join_guild;
    UpdateGuild(response.guild);
}

void GuildEntity::Update(const GuildCreateResponse& response)
{
    IsNeedRequestGuildInfo = true;
    UpdateGuild(response.guild);
}

void GuildEntity::UpdateGuild(const Ref<GuildGuildBasicWithRole>& guild)
{
    Guild = guild;
    if (!IsGuildJoined())
        IsNeedRequestGuildInfo = false;
    PublishMessage();
}

void GuildEntity::UpdateGuildName(const std::string& name)
{
    Guild->name = name;
    if (GuildInfo)
        GuildInfo->name = name;
    PublishMessage();
}

void GuildEntity::UpdateMembers(std::vector<Ref<GuildGuildMemberDetail>> members)
{
    Members = std::move(members);
    // Without an admin in the list, `LeaderName` keeps its earlier value.
    if (const auto leader = FindEquals(*Members, &GuildGuildMemberDetail::Role, GuildMemberRoleType::admin))
        LeaderName = leader->name;
    RecountMembers();
}

void GuildEntity::UpdateMemberRole(const GuildMemberRoleChangeResponse& response)
{
    Guild->role = response.self_role;
    if (!HasMembers())
        return;

    if (const auto target = GetMember(response.target_player_id, response.target_world_id))
        AssignRole(*target, response.target_role);
    if (const auto self = OwnMember())
        self->role = response.self_role;
    // Judged after the player's role has changed, so one who stops being an admin loses the badge
    // even while requests are waiting.
    hasGuildJoinRequest = IsEnableJoinRequestBadge();
    PublishMessage();
}

void GuildEntity::PurgeMember(std::string_view playerId, int worldId)
{
    if (!HasMembers())
        return;
    // A member stays if either id differs, so the same player id in another world is kept. With no
    // match the message still goes out.
    Members = Where(*Members,
                    [&](const auto& member) { return member->player_id != playerId || member->world_id != worldId; });
    RecountMembers();
}

void GuildEntity::UpdateJoinSetting(const GuildJoinRequestSettingsChangeResponse& response)
{
    if (JoinSetting) {
        JoinSetting->is_request_required = response.is_request_required;
        JoinSetting->min_deck_total_battle_point = response.min_deck_total_battle_point;
    }
    PublishMessage();
}

void GuildEntity::UpdateHasGift(bool hasGift)
{
    HasGift = hasGift;
    PublishMessage();
}

void GuildEntity::UpdateJoinRequestCount(int count)
{
    JoinRequestCount = count;
    hasGuildJoinRequest = IsEnableJoinRequestBadge();
    PublishMessage();
}

void GuildEntity::LeaveGuild()
{
    // The record is kept with id 0, so `IsGuildJoined` can still read it. This comes first, so
    // that anything told of the steps below already sees the player without a guild. `Members`
    // stays, but `HasMembers` hides it from later updates.
    Guild->guild_id = 0;
    SetDisplayedFlowerStandFirstDayOfJoinGuildId(0);
    GuildInfo = nullptr;
    hasGuildDailyBonus = false;
    IsNeedRequestGuildInfo = false;
    isOpenBackstage = false;
    GuildPoint = 0;

    EntityRepository::Get<GvgEntity>()->CancelParticipation();
    EntityRepository::Get<GroupLinksEntity>()->Clear();

    Broker::Publish(ShowBadgeForGuild{{.IsEnabled = false}});
    PublishMessage();
    Broker::Publish(UpdateUnitMessage{});
}

void GuildEntity::PublishMessage()
{
    Broker::Publish(UpdateGuildEntityMessage{});
}

Ref<GuildGuildMemberDetail> GuildEntity::OwnMember() const
{
    const auto player = EntityRepository::Get<PlayerEntity>();
    // Callers must have tested `HasMembers`, since `Members` is dereferenced here.
    return FirstOrDefault(*Members,
                          [&](const auto& member) { return player->IsMyself(member->player_id, member->world_id); });
}

void GuildEntity::AssignRole(GuildGuildMemberDetail& member, int role)
{
    member.role = role;
    // Another role leaves `LeaderName` as it is, so the name changes when a new admin is assigned,
    // not when the old one steps down.
    if (member.Role() == GuildMemberRoleType::admin)
        LeaderName = member.name;
}

void GuildEntity::RecountMembers()
{
    if (GuildInfo)
        GuildInfo->current_member_number = Count(*Members);
    PublishMessage();
}

} // namespace Orvel
