#pragma once

#include "network/apis/guild/guild_records.h"
#include "network/entity_repository.h"

namespace Orvel {

struct GuildCreateResponse;
struct GuildInfoResponse;
struct GuildJoinRequestSettingsChangeResponse;
struct GuildJoinResponse;
struct GuildMemberRoleChangeResponse;
struct HomeResponse;
struct PlayerDetailResponse;
struct PlayerInitializeResponse;

/// The player's guild, its members and its badges. A change publishes `UpdateGuildEntityMessage`.
///
/// Much of it outlives the membership, so every query that depends on one checks `IsGuildJoined` first.
class GuildEntity : public Entity<GuildEntity> {
public:
    explicit GuildEntity(const PlayerInitializeResponse& response);

    bool IsGuildJoined() const { return Guild->guild_id != 0; }
    bool IsEnableJoinRequestBadge() const { return IsGuildJoined() && Guild->IsAdmin() && JoinRequestCount > 0; }
    bool IsOpenBackstage() const { return IsGuildJoined() && isOpenBackstage; }
    bool IsFlowerStandFirstDayOfJoin() const { return IsGuildJoined() && isFlowerStandFirstDayOfJoin; }
    /// The badge on the global menu.
    bool IsGlobalBadge() const;

    /// Empty for one who is not listed, and until the members have been fetched.
    Ref<GuildGuildMemberDetail> GetMember(std::string_view playerId, int worldId) const;

    bool IsMeetGvgParticipationCondition() const;
    int GetGvgParticipationRemainingPoint() const;

    /// The card lotteries that the player has seen or, before there is any, those that are open.
    const std::vector<int>& OpenedGroupLinksGachaIds() const;
    /// Those that are open and have not been seen.
    std::vector<int> NewOpenedGroupLinksGachaIds() const;
    bool HasNewOpenedGroupLinksGacha() const { return !NewOpenedGroupLinksGachaIds().empty(); }
    /// Marks the open lotteries as seen, on the device too.
    void ViewedGroupLinksGacha();
    void LoadGroupLinksGachaBadge();

    /// In the stored settings.
    static int DisplayedFlowerStandFirstDayOfJoinGuildId();
    static void SetDisplayedFlowerStandFirstDayOfJoinGuildId(int guildId);

    void Update(const GuildInfoResponse& response);
    void Update(const PlayerDetailResponse& response);
    void Update(const HomeResponse& response);
    void Update(const GuildJoinResponse& response);
    void Update(const GuildCreateResponse& response);
    void UpdateGuild(const Ref<GuildGuildBasicWithRole>& guild);
    void UpdateGuildName(const std::string& name);
    void UpdateMembers(std::vector<Ref<GuildGuildMemberDetail>> members);
    void UpdateMemberRole(const GuildMemberRoleChangeResponse& response);
    void PurgeMember(std::string_view playerId, int worldId);
    void UpdateJoinSetting(const GuildJoinRequestSettingsChangeResponse& response);
    void UpdateHasGift(bool hasGift);
    void UpdateJoinRequestCount(int count);
    void ReserveUpdateGuildInfo() { IsNeedRequestGuildInfo = true; }
    /// Also leaves the guild war and clears the card boards.
    void LeaveGuild();
    void PublishMessage();

    Ref<GuildGuildBasicWithRole> Guild;
    /// This and the join settings are empty until the guild's information has been fetched.
    Ref<GuildGuildInfo> GuildInfo;
    Ref<GuildGuildJoinSetting> JoinSetting;
    int JoinRequestCount = 0;
    std::string LeaderName;
    std::string Message;
    /// Absent until they have been fetched.
    std::optional<std::vector<Ref<GuildGuildMemberDetail>>> Members;
    bool HasGift = false;
    /// The guild's screen must fetch its information again.
    bool IsNeedRequestGuildInfo = false;
    int GuildPoint = 0;

private:
    bool HasMembers() const { return Members && IsGuildJoined(); }
    Ref<GuildGuildMemberDetail> OwnMember() const;
    void AssignRole(GuildGuildMemberDetail& member, int role);
    void RecountMembers();

    bool isOpenBackstage = false;
    bool isFlowerStandFirstDayOfJoin = false;
    bool hasGuildDailyBonus = false;
    bool hasGuildJoinRequest = false;
    std::vector<int> openedGroupLinksGachaIds;
    std::optional<std::vector<int>> viewedGroupLinksGachaIds;
};

/// The guilds last suggested to a player who has none.
class GuildListEntity : public Entity<GuildListEntity> {
public:
    explicit GuildListEntity(std::vector<Ref<GuildGuildSuggestion>> guilds) : Guilds(std::move(guilds)) {}

    std::vector<Ref<GuildGuildSuggestion>> Guilds;
};

} // namespace Orvel
