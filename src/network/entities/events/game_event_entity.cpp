/*
 * Holds the player's state in the events, fed by server answers, and decides whether the events'
 * badge is due. An index answer replaces the whole list; later answers find their event in it by
 * id, type and mode, and amend that record in place. Deck and unit messages only mark the total
 * battle point as stale, and it is requested when someone needs it. Ranking records are kept in
 * pairs, current and previous, so that a battle's result can show the change. The badge checks
 * combine this state with master data and with the visits kept by GameEventBadgeManager.
 */
#include "network/entities/events/game_event_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "masterdata/events/raid_event.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/tables/player/player_ranks.h"
#include "messages/game_event_messages.h"
#include "messages/town_broker.h"
#include "messages/unit_messages.h"
#include "network/api_request_task.h"
#include "network/apis/events/event_index.h"
#include "network/apis/events/guild_event.h"
#include "network/apis/events/quests.h"
#include "network/apis/events/ranking_event.h"
#include "network/apis/units/deck.h"
#include "network/entities/events/game_event_badge_manager.h"
#include "network/entities/player/player_standing.h"
#include "network/models/deck/deck.h"

namespace Orvel {
namespace {

// Writes the status into the answer's own record and hands back the same reference, so the record
// must exist and the answer must outlive the use of the result.
const Ref<GameEventRankingEventMyRanking>& WithStatus(const Ref<GameEventRankingEventMyRanking>& ranking, int status)
{
    ranking->RankingStatus = static_cast<RankingStatus>(status);
    return ranking;
}

/// A reading of the rankings brings the current records. The previous ones stay those from before the last battle,
/// which its result compares with, even when the top reads the rankings again before that result opens; only while
/// no battle has given any do they take the current ones.
void TakeReading(Ref<GameEventRankingEventMyRanking>& previous, Ref<GameEventRankingEventMyRanking>& current,
                 const Ref<GameEventRankingEventMyRanking>& read)
{
    current = read;
    // Say the first reading gives rank 50: both records hold 50. A battle then gives 40, leaving
    // 50 as the previous one. A further reading of 41 changes only the current one, and the result
    // still compares with 50.
    if (!previous)
        previous = read;
}

} // namespace

// Until the first index arrives there is no list to judge by, and the flag passed in here answers
// for it in HasRegularGameEventCount and IsBadgeForceBadge.
GameEventEntity::GameEventEntity(bool hasCountOrForceBadge) : isForceBadgeOnPlayerInitialized(hasCountOrForceBadge)
{
    const auto onDecksChanged = [this](const std::vector<int>& deckNumbers) {
        // Looked up anew for each message, because the deck assigned to the events can be another
        // one by then, or none.
        const Ref<Deck> deck = EventDeck();
        if (deck && Contains(deckNumbers, deck->DeckNumber()))
            IsRequiredUpdateTotalBattlePoint = true;
    };
    Broker::Receive<UpdatedDeckMessage>().Subscribe(
        subscriptions, [=](const UpdatedDeckMessage& message) { onDecksChanged({message.DeckNumber}); });
    Broker::Receive<UpdatedDeckAssignmentEditMessage>().Subscribe(
        subscriptions, [=](const UpdatedDeckAssignmentEditMessage& message) { onDecksChanged(message.DeckNumbers); });
    // Any unit's change marks the total as stale, without checking that the unit is in the event
    // deck.
    Broker::Receive<UpdatedUnitMessage>().Subscribe(subscriptions, [this] { IsRequiredUpdateTotalBattlePoint = true; });
}

bool GameEventEntity::IsEnabled()
{
    return !IsLocked(PlayerRankBonusType::unlock_raid);
}

int GameEventEntity::UnlockRaidRank()
{
    return GetTargetRank(PlayerRankBonusType::unlock_raid);
}

Ref<Deck> GameEventEntity::EventDeck()
{
    return PlayerDeck(GameMode::raid);
}

Ref<GameEventRaidInfo> GameEventEntity::Find(int raidId, RaidType raidType, RaidMode raidMode) const
{
    const auto isMatch = [&](const Ref<GameEventRaidInfo>& raid) { return raid->IsMatch(raidId, raidType, raidMode); };
    // Before the first index the search ends like one for an unlisted event: an error in the log
    // and null, which callers must check.
    const Ref<GameEventRaidInfo> raid = RaidInfos ? FirstOrDefault(*RaidInfos, isMatch) : nullptr;
    if (!raid)
        LogError("RaidEntity.FindRaid found no raid_id: {0} raid_type: {1} raidMode: {2}", raidId, raidType, raidMode);
    return raid;
}

Ref<GameEventRaidInfo> GameEventEntity::Find(const IGameEventResponse& response) const
{
    return Find(response.RaidId(), response.RaidType(), response.RaidMode());
}

bool GameEventEntity::AnyRaid(const std::function<bool(const GameEventRaidInfo&)>& matches) const
{
    // False before the first index, so callers that need another answer for that time test
    // RaidInfos themselves.
    return RaidInfos && Any(*RaidInfos, [&](const Ref<GameEventRaidInfo>& raid) { return matches(*raid); });
}

bool GameEventEntity::HasRegularGameEventCount() const
{
    if (!RaidInfos)
        return isForceBadgeOnPlayerInitialized;
    return AnyRaid([](const GameEventRaidInfo& raid) {
        return raid.RaidType() == RaidType::regular_raid && raid.challenge_count->remaining_count > 0;
    });
}

bool GameEventEntity::AnyRecruitingForGuildEvent() const
{
    return AnyRaid(
        [](const GameEventRaidInfo& raid) { return raid.IsGuildEvent() && raid.guild_event->is_recruiting; });
}

void GameEventEntity::Update(const GameEventIndexResponse& response)
{
    RaidInfos = response.raid_info_list;
    PromotionLevel = response.regular_raid_level;
    TotalBattlePoint = response.raid_deck_total_battle_point;
    // The index has just brought the total, so a stale mark from an earlier deck change no longer
    // calls for a request.
    IsRequiredUpdateTotalBattlePoint = false;
    // When no area event is listed, the area remembered from an earlier index stays.
    if (const Ref<GameEventRaidInfo> area = FirstOrDefault(*RaidInfos, &GameEventRaidInfo::IsAreaEvent))
        LastClearedAreaId = area->area_event->last_cleared_area_id;
    // Sent last, so that receivers read the new list and totals together.
    Broker::Publish(UpdateGameEventListEntity{});
}

void GameEventEntity::Update(const IGameEventResponse& response)
{
    const Ref<GameEventRaidInfo> raid = Find(response);
    if (!raid)
        return;
    raid->UpdateRemainingChallenge(response.RemainingChallengeCount(), response.IsUnlimitedChallengeable());
    PublishMessage();
}

void GameEventEntity::Update(const GameEventChallengeCountPurchaseByCoinResponse& response)
{
    const Ref<GameEventRaidInfo> raid = Find(response);
    if (!raid)
        return;
    // Set before the common update, which publishes, so that receivers see the purchased and the
    // remaining counts change together.
    raid->UpdatePurchasedChallengeCountByCoin(response.purchased_challenge_count_by_coin);
    // The cast picks the overload for the common interface. Without it the call would resolve to
    // this same method and never end.
    Update(static_cast<const IGameEventResponse&>(response));
}

// Amends the area event's cleared quests and points without publishing a message, unlike the
// updates of the challenge count and the guild standing.
void GameEventEntity::UpdateAreaEventFromBattleResponse(const GameEventAreaEventQuickStartResponse& response)
{
    const Ref<GameEventRaidInfo> raid = Find(response);
    if (!raid)
        return;
    raid->area_event->cleared_quest_ids = response.cleared_quest_ids;
    raid->area_event->total_point = response.total_point;
}

void GameEventEntity::UpdateGuildEventStanding(int raidId, RaidMode raidMode,
                                               const GameEventGuildEventListResponse& response)
{
    const Ref<GameEventRaidInfo> raid = Find(raidId, RaidType::guild_event, raidMode);
    // An event that is not listed has been logged by Find; one that carries no guild record is
    // passed over silently.
    if (!raid || !raid->guild_event)
        return;
    raid->guild_event->rank = response.rank;
    raid->guild_event->ranking_status = response.ranking_status;
    raid->guild_event->total_guild_point = response.total_guild_point;
    PublishMessage();
}

void GameEventEntity::UpdateRecommendAvatarId(int avatarId, int characterId)
{
    RecommendAvatarId = avatarId;
    RecommendCharacterId = characterId;
}

void GameEventEntity::PublishMessage()
{
    TownBroker::PublishIfInTown(UpdateGameEventEntity{});
}

// Each ranking comes with its status beside it in the answer, so the status is joined to the
// record before the reading is taken.
void GameEventEntity::UpdateMyRankings(const GameEventRankingEventIndexResponse& response)
{
    TakeReading(PrevOverallMyRanking, OverallMyRanking,
                WithStatus(response.my_overall_ranking, response.overall_ranking_status));
    TakeReading(PrevBestCharacterMyRanking, BestCharacterMyRanking,
                WithStatus(response.my_best_character_ranking, response.best_character_ranking_status));
}

void GameEventEntity::UpdateOverallMyRanking(const GameEventRankingEventOverallRankingResponse& response)
{
    TakeReading(PrevOverallMyRanking, OverallMyRanking, WithStatus(response.my_ranking, response.status));
}

void GameEventEntity::UpdateBestCharacterMyRanking(const GameEventRankingEventBestCharacterRankingResponse& response)
{
    TakeReading(PrevBestCharacterMyRanking, BestCharacterMyRanking, WithStatus(response.my_ranking, response.status));
}

void GameEventEntity::UpdateRankingFromBattleResponse(const GameEventRankedBattleResponse& response)
{
    // Shifts the pair by one battle: a current rank of 120 becomes the previous one and the
    // answer's 95 the current one. If no reading came before the battle, the previous record is
    // null and the next reading fills it.
    PrevOverallMyRanking = std::exchange(OverallMyRanking, response.my_overall_ranking);
    PrevBestCharacterMyRanking = std::exchange(BestCharacterMyRanking, response.my_best_character_ranking);
    // A room's battle moves her as one alone does: the ranking panel that she comes back to reads it again.
    IsDirtyMyRanking = true;
}

void GameEventEntity::UpdateRankingFromBattleResponse(const GameEventQuestQuickStartResponse& response)
{
    // The cast reaches the shared overload, which also marks the rankings for rereading. They are
    // updated even when the event is not in the list; only the present chance depends on finding
    // it.
    UpdateRankingFromBattleResponse(static_cast<const GameEventRankedBattleResponse&>(response));
    if (const Ref<GameEventRaidInfo> raid = Find(response))
        raid->UpdatePresentChance(response.present_chance);
}

// Runs done at once when the total is current or there is no event deck, otherwise once the answer
// has come. If the request is given up, done is dropped without being called.
void GameEventEntity::RequestGameEventDeckTotalBattlePointIfRequired(Owner owner, std::function<void()> done)
{
    auto finish = owner.Guard([done = std::move(done)] {
        if (done)
            done();
    });
    if (!IsRequiredUpdateTotalBattlePoint) {
        finish();
        return;
    }
    // No event deck while the events are locked at her rank: there is no power to ask for.
    const Ref<Deck> deck = EventDeck();
    if (!deck) {
        finish();
        return;
    }

    // One question answers all who wait: a deck list changes every deck at once, and each change asks again.
    waitingForTotalBattlePoint.emplace_back(std::move(finish));
    // The first to wait sends the request and later ones only join the list. That is why giving up
    // must clear the list: a leftover entry would keep every later call from sending. The stale
    // mark survives giving up, so the next call tries again.
    if (waitingForTotalBattlePoint.size() > 1)
        return;
    DeckTotalBattlePointRequest request;
    request.deck_number = deck->DeckNumber();
    QueueRequest(request, subscriptions, [this](const Ref<DeckTotalBattlePointResponse>& response) {
        // Cleared, and the total stored, before the callbacks run, so that one of them asking
        // again finishes at once instead of sending another request.
        IsRequiredUpdateTotalBattlePoint = false;
        TotalBattlePoint = response->deck_total_battle_point;
        // The list is emptied before the walk, so a callback that starts a new wait adds to a
        // fresh list and not to the one being iterated.
        for (const std::function<void()>& done : std::exchange(waitingForTotalBattlePoint, {}))
            done();
    })->OnGivenUp(subscriptions, [this] { waitingForTotalBattlePoint.clear(); });
}

// More than a query: the first two checks update remembered state, and the short circuit skips
// whatever follows the first one that is true. Reordering them changes when an opening or a reset
// is noted.
bool GameEventEntity::IsBadge()
{
    return IsOpenRaidRegularEvent() || IsBadgeForChallengeCount() || IsBadgeActiveForPresentChanceFromOverview() ||
           IsBadgeForceBadge();
}

// For an opening from 10:00 to 12:00, the first call at 11:00 answers true whatever the count and
// remembers the start. A call at 11:05 is true only while a regular event has challenges left.
bool GameEventEntity::IsOpenRaidRegularEvent()
{
    if (!IsEnabled())
        return false;

    const DateTime now = ServerDateTime::Now().DateTime();
    for (const RaidRegularOpenTimeData& opening : Table<RaidRegularOpenTimeData>()) {
        const std::optional<DateTime> start = opening.GetStartAt();
        const std::optional<DateTime> end = opening.GetEndAt();
        // An opening that lacks either date is skipped. Both ends are exclusive, so the exact
        // moment of the start does not count yet.
        if (!start || !end || now <= *start || *end <= now)
            continue;
        // The start is stored and compared in one step, so each opening is new only to the call
        // that first meets it.
        const bool isNew = std::exchange(lastStartAtRegularGame, start) != start;
        if (isNew || HasRegularGameEventCount())
            return true;
    }
    return false;
}

bool GameEventEntity::IsBadgeForChallengeCount()
{
    // A reset does not raise the badge by itself; it is remembered until the challenges are used
    // up. With a 12:00 reset and 3 challenges left the answer is true and nothing is stored. Once
    // they reach 0, the next call stores 12:00 as seen and answers false.
    const bool wasReset = IsResetHourForChallengeCount();
    if (HasRemainingCount())
        return true;
    if (wasReset)
        UnsetLiveBadgeActiveForReset();
    return false;
}

bool GameEventEntity::HasRemainingCount() const
{
    return IsEnabled() && AnyRaid([](const GameEventRaidInfo& raid) {
               const GameEventChallengeCount& count = *raid.challenge_count;
               // Unlimited events are left out, as they have no count to use up, and so are those
               // within their prohibited period.
               return !raid.ProhibitedPeriod().IsWithinPeriod() && !count.is_unlimited && count.remaining_count > 0;
           });
}

bool GameEventEntity::IsResetHourForChallengeCount()
{
    if (!IsEnabled())
        return false;
    const DateTimeOffset now = ServerDateTime::Now();
    const auto isRunning = [&](const RaidRankingEventTermData& term) { return term.IsWithin(now); };
    const auto isClosed = [](const GameEventRaidInfo& raid) { return raid.ProhibitedPeriod().IsWithinPeriod(); };
    // Needs a ranking term that is running now, and no listed event in its prohibited period: a
    // single closed one holds the reset back for all.
    if (!Any(Table<RaidRankingEventTermData>(), isRunning) || AnyRaid(isClosed))
        return false;

    // The badges live with the town's scene; outside it there is none to show.
    const auto badges = ComponentLocator::GetOrNull<GameEventBadgeManager>();
    if (!badges)
        return false;
    const GameEventBadgeOpenTime& seen = badges->Badge().LiveBadge();
    // Finds the same reset on every call until its date is stored as seen.
    if (const std::optional<DateTimeOffset> reset = seen.FirstUnseenReset(GameEventConstants::ResetDates())) {
        lastResetDateForChallengeCount = reset;
        isLiveBadgeActiveForReset = true;
    }
    // Stays true after a reset was found, even if a later look finds none, until
    // UnsetLiveBadgeActiveForReset clears it.
    return isLiveBadgeActiveForReset;
}

void GameEventEntity::UnsetLiveBadgeActiveForReset()
{
    isLiveBadgeActiveForReset = false;
    const auto badges = ComponentLocator::GetOrNull<GameEventBadgeManager>();
    // Without the manager the date is not stored, so the same reset is found again when the
    // manager is back.
    if (badges && lastResetDateForChallengeCount)
        badges->SetLiveBadgeResetDate(*lastResetDateForChallengeCount);
}

bool GameEventEntity::IsBadgeActiveForPresentChanceFromOverview() const
{
    // Before an overview has been set there is no chance to announce. One that has expired no
    // longer counts, even if it is still marked as active or appeared.
    return Overview && Overview->IsPresentChanceActiveOrAppeared() && !Overview->IsExpirePresentChance();
}

bool GameEventEntity::IsBadgeForceBadge() const
{
    // Once a list exists, even an empty one, the flag from the constructor no longer has a say.
    return RaidInfos ? AnyRaid(&GameEventRaidInfo::is_force_badge) : isForceBadgeOnPlayerInitialized;
}

} // namespace Orvel
