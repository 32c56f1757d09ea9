#pragma once

#include <unordered_set>

#include "network/apis/guild/guild_records.h"
#include "network/apis/guild/gvg_records.h"
#include "network/entity_repository.h"
#include "network/gvg_protocol/forward.h"

namespace Orvel {

class GvgBattleInfo;
class GvgChatMessage;
class GvgPlayer;
class GvgSite;
struct BattleListResponse;
struct BattleListResponseGvgCurrentSeason;
struct GvgGetServerResponse;

/// The phase that the guild war's realtime server is in.
NAMED_ENUM(GvgServerInternalStatus, initializing = 0, pre_terminating = 6, terminating, terminated,
           weekly_processing = 11, daily_processing, pre_matching = 21, pre_declare_war_processing, pre_declare_war,
           declare_war_processing = 31, declare_war, pre_conquer_processing = 41, pre_conquer, conquer_processing = 51,
           conquer, post_conquer_processing = 61, post_conquer);

/// The guild war: its schedule and standings from the API, and its map, units and chat from the realtime server.
///
/// Whoever hands it a realtime message announces the change. One about a site or a unit that it does not know changes
/// nothing.
class GvgEntity : public Entity<GvgEntity> {
public:
    GvgEntity(Ref<GvgSchedule> schedule, GvgTourStatusType tourStatus, bool isParticipant);
    explicit GvgEntity(const BattleListResponse& response) { Update(response); }

    void Update(const BattleListResponse& response);
    void Update(const GvgGetServerResponse& response);

    void Update(const Protobufs::GvgResponseGetInfo& response);
    void Update(const Protobufs::GvgResponseGetSiteOverview& response);
    void Update(const Protobufs::GvgResponseGetChatMessages& response);
    void Update(const Protobufs::GvgNoticeSuccessDeclareWar& notice);
    void Update(const Protobufs::GvgNoticeOwnerChange& notice);
    void Update(const Protobufs::GvgNoticeOwnerConfirmation& notice);
    void Update(const Protobufs::GvgNoticeChangeInternalStatus& notice);
    void Update(const Protobufs::GvgNoticeDeclarableWarTime& notice);
    void Update(const Protobufs::GvgNoticeGuildChat& notice);
    void Update(const Protobufs::GvgUpdateSiteUnits& update);
    void Update(const Protobufs::GvgUpdatePlayerUnits& update);

    /// These three begin the view of the watched site's battle, which they do not name themselves.
    void Update(const Protobufs::GvgResponseGetSiteInfo& response, int siteId);
    void Update(const Protobufs::GvgNoticeAttackerStack& notice, int siteId);
    void Update(const Protobufs::GvgNoticeDefenderStack& notice, int siteId);
    /// These two count only while there is such a view.
    void Update(const Protobufs::GvgNoticeAttack& notice);
    void Update(const Protobufs::GvgResponseBattleLog& response);

    void AddChatList(const Protobufs::GvgChatMessage& message);
    /// What the server has said stays readable, until the next connection replaces it.
    void DisconnectedZem() { IsInitializedZem = false; }
    void ClearBattleInfo() { BattleInfo = nullptr; }
    void UpdateIsOwnTour(int battleGroupId) { IsOwnTour = battleGroupId == BattleGroupId; }
    void UpdateWatchBattleGroupId(int battleGroupId) { WatchBattleGroupId = battleGroupId; }
    void CancelParticipation();

    /// These three log a miss, and answer none.
    Ref<GvgSite> GetSite(int siteId) const;
    Ref<GuildMinimumGuildInfo> GetGuild(int guildId) const;
    Row<GvgSiteTypeRequiredUnitSettingData> GetSiteTypeRequiredUnitSetting(GvgSiteType siteType) const;

    /// The player's role allows declaring war.
    bool CanEntryGuildRole() const;
    bool IsTodayTourActiveAndParticipant() const;
    bool IsMatchingMyGuild() const;
    /// Whether the player may put units on the site now.
    bool CanMemberStack(int siteId) const;
    bool CanDeclareWar(int siteId) const;
    /// The player's units that can still be placed.
    int GetRemainingMemberCount() const;
    /// The sites that the player's guild holds.
    int GetSiteCount() const;

    /// The two phases include their ends, and the wait between them does not.
    bool IsDeclareWarWithinPeriod(DateTimeOffset date) const;
    bool IsPreConquerWithinPeriod(DateTimeOffset date) const;
    bool IsConquerWithinPeriod(DateTimeOffset date) const;
    bool IsOpenDay(DateTimeOffset date) const;

    bool IsBadge() const { return IsGvgButtonBadge() || IsGvgDeckEditBadge(); }
    bool IsGvgButtonBadge() const;
    bool IsGvgDeckEditBadge() const;
    /// Notes on the device that the player has seen the day's declarations open.
    void UpdateBadge();

    /// A battle log does not say whose it is, so its two players are noted before it is asked for.
    void SetCurrentViewBattleLogAttackerId(std::string playerId, int worldId);
    void SetCurrentViewBattleLogDefenderId(std::string playerId, int worldId);

    Ref<GvgSchedule> Schedule;
    GvgTourStatusType TourStatusType{};
    bool IsParticipant = false;

    int BattleGroupId = 0;
    Ref<BattleListResponseGvgCurrentSeason> CurrentSeason;
    int CurrentWeekNumber = 0;
    Ref<GvgRankingInfo> CurrentWeekRanking;
    int CurrentPlayerTourPoint = 0;
    Ref<GvgRankingInfo> PreviousSeasonRanking;
    int PreviousSeasonPlayerTourPoint = 0;
    int LastWeekGuildPoint = 0;
    std::vector<int> ReceivedPlayerRewardIds;

    int SiteGroupId = 0;
    int ServerLevel = 0;
    /// Those of the battle group. Absent until its server has been asked for.
    std::optional<std::vector<Ref<GuildMinimumGuildInfo>>> Guilds;
    /// The player is still in the guild that was matched into the battle group.
    bool IsCurrentGuildWhenMatching = false;
    bool IsChatBanned = false;
    /// The map on show is that of the player's own battle group.
    bool IsOwnTour = false;
    int WatchBattleGroupId = 0;

    /// The realtime server has described the war since the last connection.
    bool IsInitializedZem = false;
    GvgServerInternalStatus InternalStatus{};
    int WarDeclarableCount = 0;
    /// When the guild may declare war again.
    DateTimeOffset EntryCoolTimeEndAt;
    /// This and the sites are absent until the war has first been described.
    Ref<GvgPlayer> Player;
    std::optional<std::vector<Ref<GvgSite>>> Sites;
    GuildMemberRoleType PlayerGuildRole{};
    /// Empty while no site is watched.
    Ref<GvgBattleInfo> BattleInfo;

    /// The chat keeps this many of the newest lines: more than a war's panel is ever scrolled back through, and few
    /// enough that a history of any length costs little to take in.
    static constexpr size_t ChatLinesKept = 1000;
    /// In the order of arrival, each serial number once: at most `ChatLinesKept`, those of the highest serial numbers.
    std::vector<Ref<GvgChatMessage>> ChatMessageList;
    /// Lines are missing after `RequestChatMessagesSerialNumber`.
    bool IsNeedRequestChatMessages = false;
    uint64_t RequestChatMessagesSerialNumber = 0;

    std::string CurrentViewBattleLogAttackerId;
    int CurrentViewBattleLogAttackerWorldId = 0;
    std::string CurrentViewBattleLogDefenderId;
    int CurrentViewBattleLogDefenderWorldId = 0;

private:
    /// Empty for a site that it does not know.
    Ref<GvgBattleInfo> WatchSite(int siteId);
    bool HasChatLine(uint64_t serialNumber) const;
    void AddChatLine(Ref<GvgChatMessage> line);
    /// Drops the oldest lines beyond those kept.
    void TrimChat();

    /// Those of `ChatMessageList`.
    std::unordered_set<uint64_t> chatSerialNumbers;
    bool HoldsSiteNextTo(int siteId) const;
};

} // namespace Orvel
