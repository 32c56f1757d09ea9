/*
 * Answers what the player may do in the guild war now, and which badges to show, from state that
 * two sources fill. The battle list response sets the schedule, standings and participation, and
 * the server response sets the battle group's guilds and level; sites, units and the server's
 * phase come from realtime messages. The permission checks combine all of these, so they answer
 * false until the parts they need have arrived. Badge state also depends on a day noted in the
 * device's settings. Only changes to participation and to the noted day are published from here.
 */
#include "network/entities/guild/gvg_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/game_calendar.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/storage/stored_settings.h"
#include "messages/badge_messages.h"
#include "messages/guild_messages.h"
#include "network/apis/guild/gvg.h"
#include "network/apis/units/all_unit_deck_records.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/gvg/gvg_site.h"
#include "network/models/gvg/gvg_units.h"

namespace Orvel {
namespace {

// Logged when GetSite or GetGuild is called before the list it searches is there. The text tells
// the caller to wait until response_get_info has been received.
constexpr std::string_view TooEarlyWarning = "Zem経由で初回情報取得(response_get_info)できてから呼び出してください!!";

bool IsGuildJoined()
{
    return EntityRepository::Get<GuildEntity>()->IsGuildJoined();
}

int OwnGuildId()
{
    return EntityRepository::Get<GuildEntity>()->Guild->guild_id;
}

// The button badge depends on IsParticipant, so a change of participation has to announce both.
void PublishParticipation()
{
    Broker::Publish(UpdateGvgBadgeMessage{});
    Broker::Publish(UpdateGvgParticipant{});
}

} // namespace

GvgEntity::GvgEntity(Ref<GvgSchedule> schedule, GvgTourStatusType tourStatus, bool isParticipant)
    : Schedule(std::move(schedule)), TourStatusType(tourStatus), IsParticipant(isParticipant)
{
}

// Leaves the map, units and chat alone. The constructor that takes a response runs this too, so
// creating the entity that way already publishes.
void GvgEntity::Update(const BattleListResponse& response)
{
    const auto& gvg = *response.gvg;
    BattleGroupId = gvg.current_battle_group_id;
    CurrentWeekRanking = gvg.current_season_ranking;
    CurrentPlayerTourPoint = gvg.current_season_total_tour_point;
    PreviousSeasonRanking = gvg.previous_season_ranking;
    PreviousSeasonPlayerTourPoint = gvg.previous_season_total_tour_point;
    Schedule = gvg.schedule;
    CurrentWeekNumber = gvg.current_week_number;
    CurrentSeason = gvg.current_season;
    LastWeekGuildPoint = gvg.last_week_guild_point;
    TourStatusType = static_cast<GvgTourStatusType>(gvg.tour_status);
    IsParticipant = gvg.is_gvg_participant;
    ReceivedPlayerRewardIds = gvg.current_season_player_reward_ids;
    // Comes last, so that a subscriber that reads the entity at once finds the new values.
    PublishParticipation();
}

// Publishes nothing. Until this has run, GetGuild finds no guild and IsMatchingMyGuild is false,
// which also rules out declaring war.
void GvgEntity::Update(const GvgGetServerResponse& response)
{
    SiteGroupId = response.site_group_id;
    ServerLevel = response.server_level;
    Guilds = response.guild_list_in_battle_group;
    IsCurrentGuildWhenMatching = response.is_matching_current_guild_equals;
    IsChatBanned = response.chat_banned;
}

void GvgEntity::CancelParticipation()
{
    IsParticipant = false;
    IsNeedRequestChatMessages = false;
    ChatMessageList.clear();
    // Has to be emptied together with the list: a serial number left here would make HasChatLine
    // reject that line if it came again.
    chatSerialNumbers.clear();
    PublishParticipation();
}

Ref<GvgSite> GvgEntity::GetSite(int siteId) const
{
    if (!Sites) {
        LogWarning("{}", TooEarlyWarning);
        return nullptr;
    }
    const auto site = FindEquals(*Sites, &GvgSite::Id, siteId);
    if (!site)
        LogWarning("No such site Id\nSiteId : {0}", siteId);
    return site;
}

Ref<GuildMinimumGuildInfo> GvgEntity::GetGuild(int guildId) const
{
    if (!Guilds) {
        LogWarning("{}", TooEarlyWarning);
        return nullptr;
    }
    const auto guild = FindEquals(*Guilds, &GuildMinimumGuildInfo::guild_id, guildId);
    if (!guild)
        LogWarning("No such group Id\nGuildId : {0}", guildId);
    return guild;
}

// Takes the first row whose level range includes ServerLevel, both ends counted. A ToServerLevel
// of 0 means no upper end: at level 12, a row from 5 to 9 is passed over and a row from 10 to 0
// matches.
Row<GvgSiteTypeRequiredUnitSettingData> GvgEntity::GetSiteTypeRequiredUnitSetting(GvgSiteType siteType) const
{
    using Setting = GvgSiteTypeRequiredUnitSettingData;
    const auto setting = Table<Setting>().FirstWhere([&](const Setting& row) {
        return row.SiteType == siteType && row.FromServerLevel <= ServerLevel &&
               (row.ToServerLevel == 0 || ServerLevel <= row.ToServerLevel);
    });
    if (!setting)
        LogError("{0} has nothing for site size [{1}] and server level [{2}]", Setting::TableName, siteType,
                 ServerLevel);
    return setting;
}

// PlayerGuildRole is copied from the player's data whenever the realtime server describes the war,
// so a role changed in between is not seen here.
bool GvgEntity::CanEntryGuildRole() const
{
    return PlayerGuildRole == GuildMemberRoleType::admin || PlayerGuildRole == GuildMemberRoleType::sub_admin;
}

bool GvgEntity::IsTodayTourActiveAndParticipant() const
{
    return TourStatusType == GvgTourStatusType::active && IsParticipant && IsGuildJoined();
}

bool GvgEntity::IsMatchingMyGuild() const
{
    return Guilds && AnyEquals(*Guilds, &GuildMinimumGuildInfo::guild_id, OwnGuildId());
}

// The site's two sides follow different rules. An attacker may add units only during conquer and
// outside the preparation of a counterattack, while a defender may do so from
// pre_declare_war_processing's later phases onward, as listed below.
bool GvgEntity::CanMemberStack(int siteId) const
{
    if (!IsGuildJoined() || !IsCurrentGuildWhenMatching)
        return false;
    const auto site = GetSite(siteId);
    if (!site)
        return false;

    using enum GvgServerInternalStatus;
    // While the owner is not fixed, an attacking guild is judged by this rule alone. Once it is
    // fixed, the attacker's claim no longer counts and only the defender can pass.
    if (site->AttackGuildId == OwnGuildId() && !site->IsOwnerFixed)
        return InternalStatus == conquer && !site->IsPreparationCounterAttack();
    return site->DefenseGuildId == OwnGuildId() &&
           Contains(std::array{pre_declare_war, declare_war, pre_conquer, conquer}, InternalStatus);
}

// Checks the player and the phase first, then the site, which must have no attacker yet and not
// belong to the player's guild. Where the guild may declare then depends on whether it already
// holds a site.
bool GvgEntity::CanDeclareWar(int siteId) const
{
    const bool mayDeclare = InternalStatus == GvgServerInternalStatus::declare_war && IsGuildJoined() &&
                            IsCurrentGuildWhenMatching && CanEntryGuildRole() && WarDeclarableCount != 0 &&
                            IsMatchingMyGuild();
    if (!mayDeclare)
        return false;
    const auto site = GetSite(siteId);
    if (!site || site->AttackGuildId != 0 || site->DefenseGuildId == OwnGuildId())
        return false;

    // A guild with sites can only spread to a linked neighbour. One without any may start only on
    // a site whose scale allows it.
    if (GetSiteCount() > 0)
        return HoldsSiteNextTo(siteId);
    const auto row = site->Site();
    return row && row->SiteScale()->IsDeclarableOurSiteEmpty;
}

int GvgEntity::GetRemainingMemberCount() const
{
    if (!Player) {
        LogError("The player's units are missing");
        return 0;
    }
    return Count(Player->UnitInfos, [](const auto& unit) { return unit->UseableCount > 0 && !unit->IsStandingBy(); });
}

int GvgEntity::GetSiteCount() const
{
    if (!Sites) {
        LogError("The site is missing");
        return 0;
    }
    const int guildId = OwnGuildId();
    // Without the test for 0, a guild id of 0 would match every site whose DefenseGuildId is 0.
    return Count(*Sites, [&](const auto& site) { return guildId != 0 && site->DefenseGuildId == guildId; });
}

bool GvgEntity::IsDeclareWarWithinPeriod(DateTimeOffset date) const
{
    return Schedule && Schedule->DeclareWarStartAt <= date && date <= Schedule->DeclareWarEndAt;
}

// Excludes both ends because the neighbouring phases include them. If declarations end at 20:00
// and conquest starts at 20:30, then 20:00 is still the first phase, 20:15 is the wait and 20:30
// is conquest.
bool GvgEntity::IsPreConquerWithinPeriod(DateTimeOffset date) const
{
    return Schedule && Schedule->DeclareWarEndAt < date && date < Schedule->ConquerStartAt;
}

bool GvgEntity::IsConquerWithinPeriod(DateTimeOffset date) const
{
    return Schedule && Schedule->ConquerStartAt <= date && date <= Schedule->ConquerEndAt;
}

bool GvgEntity::IsOpenDay(DateTimeOffset date) const
{
    const bool isInSeason =
        Any(Table<GvgSeasonData>(), [&](const auto& season) { return season.IsWithinPeriod(date); });
    return isInSeason && !Schedule->IsWithinSuspensionWeek(date) && !Schedule->IsWithinSuspensionDay(date) &&
           !GameCalendar::IsSunday(date);
}

// Shown throughout the conquest, but during the declarations only until UpdateBadge has noted the
// day.
bool GvgEntity::IsGvgButtonBadge() const
{
    if (!IsTodayTourActiveAndParticipant())
        return false;
    const DateTimeOffset now = ServerDateTime::Now();
    if (IsConquerWithinPeriod(now))
        return true;
    if (!IsDeclareWarWithinPeriod(now))
        return false;
    const auto seenDay = DateTime::TryParse(StoredSettings::GetString(StoredSettingsKeys::GvgBadgeDate()));
    // Compares whole days, so the noted value must be the date part of DeclareWarStartAt, just as
    // UpdateBadge writes it. A day noted for an earlier war differs and lets the badge show again.
    return seenDay != Schedule->DeclareWarStartAt.Date();
}

bool GvgEntity::IsGvgDeckEditBadge() const
{
    // While the tour is active and decks are fixed, the badge would point to an edit that cannot
    // be made.
    if (!IsGuildJoined() || (TourStatusType == GvgTourStatusType::active && Schedule->IsWithinPeriodOfDeckFixed()))
        return false;
    const auto deck = EntityRepository::Get<DeckEntity>()->GetAllUnitDeck(AllUnitDeckType::gvg);
    return deck && deck->IsBadge();
}

void GvgEntity::UpdateBadge()
{
    // Noting the day before the declarations open would hide the badge before it had ever been
    // shown.
    if (ServerDateTime::Now() < Schedule->DeclareWarStartAt)
        return;
    // Stored before publishing, because IsGvgButtonBadge reads the setting back.
    StoredSettings::SetString(StoredSettingsKeys::GvgBadgeDate(), Schedule->DeclareWarStartAt.Date().ToString("s"));
    Broker::Publish(UpdateGvgBadgeMessage{});
}

void GvgEntity::SetCurrentViewBattleLogAttackerId(std::string playerId, int worldId)
{
    CurrentViewBattleLogAttackerId = std::move(playerId);
    CurrentViewBattleLogAttackerWorldId = worldId;
}

void GvgEntity::SetCurrentViewBattleLogDefenderId(std::string playerId, int worldId)
{
    CurrentViewBattleLogDefenderId = std::move(playerId);
    CurrentViewBattleLogDefenderWorldId = worldId;
}

// Needs Sites to be present, which CanDeclareWar ensures by finding the site first.
bool GvgEntity::HoldsSiteNextTo(int siteId) const
{
    const int guildId = OwnGuildId();
    return Any(Table<GvgSiteLinkData>(), [&](const GvgSiteLinkData& link) {
        // A link has no direction, so the site may be at either end. For a link of 4 and 9, asking
        // about 9 looks up 4, and asking about 4 looks up 9.
        if (link.Site1Id != siteId && link.Site2Id != siteId)
            return false;
        const auto neighbour = FindEquals(*Sites, &GvgSite::Id, link.Site1Id == siteId ? link.Site2Id : link.Site1Id);
        return neighbour && neighbour->DefenseGuildId == guildId;
    });
}

} // namespace Orvel
