/*
 * Keeps the client's view of one running event: its time zone, badge, remaining challenges,
 * present chance and event item. Initialize() finds the master data row and stores the closed
 * hours, and Refresh() then derives the rest, so Initialize() has to come first. Later answers
 * change single parts through the Update methods, which recompute what depends on them or notify
 * listeners. The queries combine this state with master data to decide whether a player may start
 * or buy challenges.
 */
#include "network/apis/events/raid_info.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "masterdata/error_name_type.h"
#include "masterdata/events/area_event.h"
#include "masterdata/events/raid_event.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/events/tower.h"
#include "messages/game_event_messages.h"
#include "network/api.h"
#include "network/apis/events/game_event_schedule.h"
#include "network/entities/events/game_event_badge_manager.h"
#include "network/entities/guild/guild_entity.h"
#include "network/models/raid_costume_bonus_model.h"

namespace Orvel {
namespace {

// Converts the rows of one settings table to their common interface, so that callers can treat the
// four tables alike.
template <class Setting>
Rows<IAddCountMasterData> BuySettings()
{
    return ToListOf<Row<IAddCountMasterData>>(Table<Setting>().All());
}

} // namespace

void GameEventPresentChance::OnAfterDeserialize()
{
    using Bonus = RaidRankingEventPresentBonusData;
    // The two lookups are independent: one flag fetches the whole group of possible bonuses, the
    // other the single bonus now in force.
    if (is_appearance_present_chance)
        PresentBonuses = Table<Bonus>().Where(&Bonus::PresentBonusGroupId, present_bonus_group_id);
    if (is_active_bonus)
        ActivePresentBonus = Table<Bonus>().FirstOrDefaultWithErrorLog(present_bonus_id);
    ExpireAt = ServerDateOrDefault(expire_at);
}

bool GameEventPresentChance::IsExpire() const
{
    // The moment of expiry already counts as expired: with 12:00:00, the chance still runs at
    // 11:59:59 and is over at 12:00:00.
    return ExpireAt <= ServerDateTime::Now();
}

bool GameEventPresentChance::IsActiveBonusOrAppearanceChance() const
{
    return !IsExpire() && (is_active_bonus || is_appearance_present_chance);
}

void GameEventPresentChance::ResetForExpire()
{
    // A chance that is still running is left alone, so this can be called at any time.
    if (!IsExpire())
        return;
    // ExpireAt keeps its past value, so IsExpire() goes on answering true after the reset.
    expire_at.clear();
    is_active_bonus = false;
    is_appearance_present_chance = false;
    present_bonus_group_id = 0;
    present_bonus_id = 0;
    remaining_count = 0;
}

void GameEventOverview::OnAfterDeserialize()
{
    ExpireAt = ServerDateOrDefault(present_chance_expire_at);
}

bool GameEventOverview::IsExpirePresentChance() const
{
    return ExpireAt <= ServerDateTime::Now();
}

void GameEventRaidInfo::Initialize(const GameEventProhibitedPeriod& period)
{
    gameEvent = ToGameEvent(RaidType(), raid_id);
    // Refresh() reads gameEvent without a check, so an event missing from master data must stop
    // here.
    if (!IsValid())
        return;
    // Has to be stored before Refresh(), which needs it to work out the current zone.
    prohibitedPeriod = period;
    Refresh();
}

void GameEventRaidInfo::Refresh()
{
    UpdateCurrentTimeZone();
    UpdateBadge();
    UpdateForRankingEventInfo();
}

bool GameEventRaidInfo::IsValid() const
{
    // Logs on every failed call, so this is more than a silent query.
    if (!gameEvent)
        LogError("Master not defined GameEvent id:{0} type:{1}", raid_id, raid_type);
    return gameEvent != nullptr;
}

GameEventSchedule GameEventRaidInfo::Schedule() const
{
    return {RaidType(), raid_id, RaidMode(), prohibitedPeriod, reset_hours};
}

bool GameEventRaidInfo::IsMatch(int raidId, Orvel::RaidType type, Orvel::RaidMode mode) const
{
    return IsMatch(raidId, type) && RaidMode() == mode;
}

bool GameEventRaidInfo::IsGuildJoined() const
{
    return EntityRepository::Get<GuildEntity>()->IsGuildJoined();
}

bool GameEventRaidInfo::IsStartable() const
{
    // Closed hours apply to solo play only, and they come first because they also bind area
    // events.
    if (IsSolo() && prohibitedPeriod.IsWithinPeriod())
        return false;
    // Area events skip the guild, challenge count and opening time checks below.
    if (IsAreaEvent())
        return true;
    return !IsGuildEventAndNotJoined() && HasRemainsChallengeCount() && IsOpenTime();
}

std::optional<ErrorNameType> GameEventRaidInfo::ErrorIfNotOpenOrNotActive()
{
    // Brings the zone up to date first, since time may have passed since the last refresh.
    Refresh();
    // Checked before the opening time, so an event that has ended is reported as not active rather
    // than not open.
    if (!gameEvent->IsWithinPeriod())
        return ErrorNameType::OrvelGameEventRaidNotActiveError;
    if (!IsOpenTime())
        return ErrorNameType::OrvelGameEventRaidNotOpenError;
    return std::nullopt;
}

bool GameEventRaidInfo::HasRemainsChallengeCount() const
{
    // Unlimited play wins over the count: with 0 remaining it still gives true.
    return challenge_count->is_unlimited || challenge_count->remaining_count > 0;
}

Row<IGameEventChallengeCountAddable> GameEventRaidInfo::ChallengeCountAddable() const
{
    // Looked up on first use. An empty result is not remembered, so the next call tries again.
    if (!challengeCountAddable)
        challengeCountAddable = GetChallengeCountAddable(RaidType(), raid_id);
    return challengeCountAddable;
}

bool GameEventRaidInfo::CanAddChallengeCount() const
{
    if (!IsSolo() || challenge_count->is_unlimited || !IsOpenTime())
        return false;
    const Row<IGameEventChallengeCountAddable> addable = ChallengeCountAddable();
    return addable && addable->IsChallengeCountAddable();
}

Rows<IAddCountMasterData> GameEventRaidInfo::AddCountMasterData() const
{
    switch (RaidType()) {
    case RaidType::event_raid: return BuySettings<RaidEventChallengeCountBuySettingData>();
    case RaidType::ranking_event: return BuySettings<RaidRankingEventChallengeCountBuySettingData>();
    case RaidType::tower: return BuySettings<TowerChallengeCountBuySettingData>();
    case RaidType::area_event: return BuySettings<AreaEventChallengeCountBuySettingData>();
    // Other types, such as encore events, have no purchase table here, and RemainingAddCount()
    // then gives 0.
    default: return {};
    }
}

int GameEventRaidInfo::RemainingAddCount() const
{
    const Rows<IAddCountMasterData> settings = AddCountMasterData();
    // The highest upper bound among the settings is the limit: bounds of 3, 5 and 10 with 4
    // already bought leave 10 - 4 = 6. The empty case is split off because there would be no
    // maximum to take.
    return settings.empty() ? 0 : MaxOf(settings, &IAddCountMasterData::GetTo) - purchased_challenge_count_by_coin;
}

bool GameEventRaidInfo::IsPresentChanceActive() const
{
    // The type is tested first, so present_chance is not touched for other kinds of event.
    return RaidType() == RaidType::ranking_event && present_chance->is_active_bonus;
}

std::string GameEventRaidInfo::GetBackgroundImageRawAssetsPath() const
{
    return Orvel::GetBackgroundImageRawAssetsPath(RaidType(), raid_id);
}

Ref<RaidCostumeBonusModel> GameEventRaidInfo::GetCostumeBonusModel() const
{
    return New<RaidCostumeBonusModel>(raid_id, RaidType());
}

Row<IGameEventExternalLink> GameEventRaidInfo::GetExternalLink() const
{
    return Orvel::GetExternalLink(gameEvent);
}

void GameEventRaidInfo::UpdateCurrentTimeZone()
{
    // Held on to before the replacement, because the comparison below needs both the old and the
    // new zone.
    const Ref<GameEventTimeZone> previous = CurrentTimeZone;
    CurrentTimeZone = New<GameEventTimeZone>(gameEvent->OfCurrentZone(prohibitedPeriod.IsWithinPeriod(), RaidMode()));
    UpdateNeedsRefresh(previous);
}

void GameEventRaidInfo::UpdateNeedsRefresh(const Ref<GameEventTimeZone>& previous)
{
    // The first run has nothing to compare with and leaves IsNeedsRefresh as it is.
    if (!previous)
        return;
    // Takes the first match in list order, so reset_hours must ascend for it to be the nearest.
    // With 5, 12 and 18 and a last update at 10, it finds 12, so the reset counts from 12:00 on.
    // After an update at 18 or later no hour is found, and only the zone comparison can ask for a
    // refresh.
    const std::optional<int> nextResetHour =
        TryFirst(reset_hours, [&](int hour) { return hour > previous->LastUpdatedAt.Hour(); });
    const bool wasReset = nextResetHour && ServerDateTime::Now().Hour() >= *nextResetHour;
    IsNeedsRefresh = wasReset || !previous->IsEqual(*CurrentTimeZone);
}

void GameEventRaidInfo::UpdateBadge()
{
    // Comes before the badge is worked out, so that stored badges are reset first.
    PreUpdateBadgeForChallengeCountResetHours();
    // For encore events the received flag alone decides; challenges and present chances play no
    // part.
    if (RaidType() == RaidType::encore_event)
        IsShowBadge = is_force_badge;
    else
        UpdateBadgeForChallengeCountOrPresentChance();
}

void GameEventRaidInfo::PreUpdateBadgeForChallengeCountResetHours()
{
    const auto badges = ComponentLocator::GetOrNull<GameEventBadgeManager>();
    // Skipped when no badge manager is present or the event has no reset hours.
    if (badges && HasChallengeCountResetHours())
        badges->Reset(raid_id, RaidMode(), RaidType(), reset_hours);
}

void GameEventRaidInfo::UpdateBadgeForChallengeCountOrPresentChance()
{
    IsShowBadge = IsOpenTime() && (HasRemainsChallengeCount() || IsBadgeActiveForPresentChance());
}

void GameEventRaidInfo::UpdateForRankingEventInfo()
{
    if (RaidType() == RaidType::ranking_event)
        UpdateRankingEventPointAdditionalItem();
}

void GameEventRaidInfo::UpdateRankingEventPointAdditionalItem()
{
    const RaidRankingEventZoneType zone = AsRankingEvent(gameEvent)->OfCurrentRankingEventZone();
    if (zone == RaidRankingEventZoneType::None)
        return;
    // Relies on the order of the enum: FinalTerm and every zone after it count as final, so a new
    // zone must be placed accordingly.
    const bool isFinal = zone >= RaidRankingEventZoneType::FinalTerm;
    UpdateRankingEventPointAdditionalItem(isFinal ? RankingTermType::final : RankingTermType::qualifying);
}

void GameEventRaidInfo::UpdateRankingEventPointAdditionalItem(RankingTermType termType)
{
    const auto term = Table<RaidRankingEventTermData>().FirstWhere(
        [&](const RaidRankingEventTermData& row) { return row.RankingEventId == raid_id && row.TermType == termType; });
    // Without a matching term, the event item keeps its previous values.
    if (!term)
        return;
    EventItemType = term->ItemType;
    EventItemId = term->EventItemId;
}

void GameEventRaidInfo::UpdateRemainingChallenge(int remainingChallengeCount, bool isUnlimitedChallenge)
{
    challenge_count->remaining_count = remainingChallengeCount;
    challenge_count->is_unlimited = isUnlimitedChallenge;

    // Saved before the recomputation so that only a change asks for a new banner. Going from 3 to
    // 2 challenges keeps the badge and asks for none; going from 1 to 0 without a present chance
    // removes it and does.
    const bool wasShowBadge = IsShowBadge;
    UpdateBadgeForChallengeCountOrPresentChance();
    SetDirty();
    IsNeedsRefreshBanner = IsShowBadge != wasShowBadge;
}

void GameEventRaidInfo::UpdatePurchasedChallengeCountByCoin(int count)
{
    // Replaces the count instead of adding to it, so the caller passes the total, which
    // RemainingAddCount() subtracts from the limit.
    purchased_challenge_count_by_coin = count;
    SetDirty();
}

void GameEventRaidInfo::UpdatePresentChance(const Ref<GameEventPresentChance>& presentChance)
{
    if (!gameEvent->PresentChanceApplicable())
        return;
    // Must be worked out before present_chance is replaced. It is true only when the chance was
    // absent before and is there now, so a repeated answer does not announce it again.
    IsPresentChanceAppear =
        !present_chance->is_appearance_present_chance && presentChance->is_appearance_present_chance;
    present_chance = presentChance;
    // Published last, so that listeners find the new chance already in place.
    Broker::Publish(UpdateGameEventPresentChanceMessage{RefTo(this)});
}

} // namespace Orvel
