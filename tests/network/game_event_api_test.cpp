/*
 * Applies sample and handwritten answers to the game event entity and checks what they change:
 * raids, challenge counts, badges, rankings, the encore run and bonuses. The fixture fixes the
 * clock, signs the sample player in and applies the event index, and only then fetches `events`,
 * through which the tests see what later answers do. Apply and ApplySample need no request to be
 * sent; the tests that do send one call RefreshSession first. Much here depends on the time of
 * day, so the clock is moved before the call whose result is checked.
 */
#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "masterdata/error_name_type.h"
#include "messages/game_event_messages.h"
#include "messages/town_broker.h"
#include "messages/unit_messages.h"
#include "network/apis/events/event_index.h"
#include "network/apis/events/guild_event.h"
#include "network/apis/events/histories.h"
#include "network/apis/events/quests.h"
#include "network/apis/events/ranking_event.h"
#include "network/apis/events/room_proxy.h"
#include "network/apis/rankings/physical_reward.h"
#include "network/entities/events/game_event_badge_manager.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/encore_event_model.h"
#include "network/models/raid_costume_bonus_model.h"
#include "tests/support/expected_errors.h"
#include "tests/support/session_flow.h"

namespace Orvel {
namespace {

class GameEventApi : public SessionFlow {
public:
    void SetUp() override
    {
        SessionFlow::SetUp();
        // The day of the sample terms, in the ranking event's qualifiers.
        time.Set("2030-06-05 12:00");
        // As in the town, whose scene holds the badges.
        ComponentLocator::Create<GameEventBadgeManager>();
        SignInSamplePlayer();
        ApplySample<GameEventIndexRequest>();
        // Fetched last, once the index answer has been applied. The tests keep this reference
        // across further answers and expect to see their changes in it.
        events = EntityRepository::Get<GameEventEntity>();
    }

    /// Each sample event has the number of its kind as its id.
    Ref<GameEventRaidInfo> Raid(RaidType type, RaidMode mode = RaidMode::single) const
    {
        return events->Find(ToInt(type), type, mode);
    }

    Ref<GameEventEntity> events;
};

TEST_F(GameEventApi, SoloPlayClosesInTheProhibitedHours)
{
    const auto solo = Raid(RaidType::ranking_event);
    const auto area = Raid(RaidType::area_event);
    // Running out of challenges does not close an event: the area event stays startable with none
    // left.
    area->UpdateRemainingChallenge(0, false);
    EXPECT_TRUE(solo->IsStartable());
    EXPECT_TRUE(area->IsStartable());
    EXPECT_EQ(solo->ErrorIfNotOpenOrNotActive(), std::nullopt);

    // At 04:00 solo play is shut while the multi mode of the same event goes on. The event is
    // still running, so the error is the one for a raid that is not open.
    time.Set("2030-06-06 04:00");
    EXPECT_FALSE(solo->IsStartable());
    EXPECT_FALSE(area->IsStartable());
    EXPECT_TRUE(Raid(RaidType::ranking_event, RaidMode::multi)->IsStartable());
    EXPECT_EQ(solo->ErrorIfNotOpenOrNotActive(), ErrorNameType::OrvelGameEventRaidNotOpenError);
    EXPECT_FALSE(solo->IsShowBadge);

    // Weeks later the answer is the other error, although noon is no prohibited hour: the day is
    // wrong, not the hour.
    time.Set("2030-07-01 12:00");
    EXPECT_EQ(solo->ErrorIfNotOpenOrNotActive(), ErrorNameType::OrvelGameEventRaidNotActiveError);
}

TEST_F(GameEventApi, AnEventNeedsARefreshOnceAResetHourHasPassed)
{
    const auto raid = Raid(RaidType::ranking_event);
    // The rounds share one raid and build on each other. Passing 19:00 raises the flag, and the
    // Refresh at 19:30 lowers it again because no further reset hour lies between the two calls.
    for (const auto& [now, isNeeded] : {std::pair("18:59", false), {"19:00", true}, {"19:30", false}}) {
        time.Set(fmt::format("2030-06-05 {}", now));
        raid->Refresh();
        EXPECT_EQ(raid->IsNeedsRefresh, isNeeded) << now;
    }
}

TEST_F(GameEventApi, AQuickStartSpendsAChallengeAndMovesTheRankings)
{
    TownBroker town;
    // The entity's update goes through the town's own broker, while the present chance is
    // published on the general one, so they are recorded separately.
    const auto& updates = Record<UpdateGameEventEntity>(town);
    const auto& chances = Record<UpdateGameEventPresentChanceMessage>();
    // Supplies the place before the battle, rank 214, which the quick start below moves to the
    // previous ranking.
    ApplySample<GameEventRankingEventIndexRequest>();

    Apply<GameEventQuestQuickStartResponse>(R"({"raid_id": 3, "raid_type": 3, "raid_mode": 2,
        "challenge_count": {"remaining_count": 0}, "my_overall_ranking": {"rank": 190},
        "battle_result": {"before_exp": 9600, "after_exp": 9650},
        "present_chance": {"expire_at": "$now+1h", "is_appearance_present_chance": true, "present_bonus_group_id": 1}})");

    const auto raid = Raid(RaidType::ranking_event);
    // The raid found here is the solo one, which the answer addresses with raid_mode 2. Its
    // remaining count of 0 replaces the one that the index brought.
    EXPECT_FALSE(raid->HasRemainsChallengeCount());
    EXPECT_TRUE(raid->IsNeedsRefreshBanner);
    EXPECT_TRUE(raid->IsPresentChanceAppear);
    EXPECT_EQ(raid->present_chance->PresentBonuses.size(), 3u);
    // The old place moves here before the new one is stored, so the result can show a climb from
    // 214 to 190.
    EXPECT_EQ(events->PrevOverallMyRanking->rank, 214);
    EXPECT_EQ(events->PrevOverallMyRanking->RankingStatus, RankingStatus::aggregated);
    EXPECT_EQ(events->OverallMyRanking->rank, 190);
    EXPECT_TRUE(events->IsDirtyMyRanking);
    EXPECT_EQ(EntityRepository::Get<PlayerEntity>()->Player->exp, 9650);
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_EQ(chances.size(), 1u);

    // The top reads the rankings again before the battle's result opens: the result still compares with the place
    // before the battle.
    Apply<GameEventRankingEventIndexResponse>(R"({"my_overall_ranking": {"is_ranked_in": true, "rank": 190},
        "my_best_character_ranking": {"is_ranked_in": true, "rank": 20}, "overall_ranking_status": 3})");
    EXPECT_EQ(events->PrevOverallMyRanking->rank, 214);
    EXPECT_EQ(events->OverallMyRanking->rank, 190);
    EXPECT_EQ(events->OverallMyRanking->RankingStatus, RankingStatus::aggregated);
    EXPECT_EQ(events->BestCharacterMyRanking->rank, 20);
}

TEST_F(GameEventApi, ARoomBattleOfAnUnlistedEventStillPays)
{
    // The look-up of raid 99 fails and is reported, but that does not end the applier: the
    // experience of 9700 and the rank of 5 are still taken over.
    const ExpectedErrors error("RaidEntity.FindRaid found no raid_id: 99");

    Apply<GameEventRoomStartResponse>(R"({"raid_id": 99, "raid_type": 3, "raid_mode": 1,
        "my_overall_ranking": {"rank": 5}, "battle_result": {"before_exp": 9600, "after_exp": 9700}})");

    EXPECT_EQ(EntityRepository::Get<PlayerEntity>()->Player->exp, 9700);
    EXPECT_EQ(events->OverallMyRanking->rank, 5);
    EXPECT_TRUE(events->IsDirtyMyRanking) << "The ranking panel reads the move again";
}

TEST_F(GameEventApi, BuyingChallengesCountsAgainstTheLimit)
{
    RefreshSession();
    GameEventChallengeCountPurchaseByCoinRequest request;
    request.raid_id = request.raid_type = ToInt(RaidType::tower);
    request.raid_mode = ToInt(RaidMode::single);
    request.quantity = 2;
    Send(request);

    // The two bought challenges are included in the 5 that remain, and 8 more may still be bought.
    // The encore event sells none, so its allowance is 0.
    EXPECT_EQ(Raid(RaidType::tower)->challenge_count->remaining_count, 5);
    EXPECT_EQ(Raid(RaidType::tower)->RemainingAddCount(), 8);
    EXPECT_EQ(Raid(RaidType::encore_event)->RemainingAddCount(), 0);
}

TEST_F(GameEventApi, WithNoChallengesLeftAnOpeningIsAnnouncedOnceAndTheResetIsRecorded)
{
    for (const auto& raid : *events->RaidInfos)
        raid->UpdateRemainingChallenge(0, false);

    // IsBadge is not a plain getter: with no challenges left, the call that reports an opening
    // also uses it up, and the same question a moment later gives false. A caller that needs the
    // answer twice has to keep it.
    EXPECT_TRUE(events->IsBadge());
    EXPECT_FALSE(events->IsBadge());
    const auto badges = ComponentLocator::Get<GameEventBadgeManager>();
    badges->Load();
    // What is recorded is the reset at 05:00 that began the current period, not the time of the
    // call, which is noon.
    EXPECT_EQ(badges->Badge().LiveBadge().LastUpdateAt(), ParseServerDate("2030-06-05 05:00"));

    time.Set("2030-06-05 18:30");
    // By 18:30 there is a new opening to announce, though the challenge counts are still 0.
    EXPECT_TRUE(events->IsBadge());
    Raid(RaidType::tower)->UpdateRemainingChallenge(1, false);
    // With a challenge left the badge does not use itself up: it shows again at the very minute at
    // which it was just reported.
    EXPECT_TRUE(events->IsBadge());
    time.Set("2030-06-06 04:30");
    // The tower still has its challenge, but 04:30 lies in the hours closed to solo play, so there
    // is nothing to point to.
    EXPECT_FALSE(events->IsBadge());
}

TEST_F(GameEventApi, ASeenBadgeComesBackWhenSoloPlayReopens)
{
    const auto badges = ComponentLocator::Get<GameEventBadgeManager>();
    const auto seen = [&] { return badges->Badge().GetOpenTime(7, RaidMode::single, RaidType::area_event); };
    // Despite its name, this call leaves the badge hidden: it does not show in the rounds below
    // until solo play has reopened.
    seen()->MarkAsUnviewed();
    badges->Save();

    // The mark is made at noon on the 5th. It outlasts the index answers at 23:00 and 04:59, and
    // the one at 05:00 on the 6th brings the badge back.
    for (const auto& [now, isShown] : {std::pair("5 23:00", false), {"6 04:59", false}, {"6 05:00", true}}) {
        time.Set(fmt::format("2030-06-0{}", now));
        ApplySample<GameEventIndexRequest>();
        EXPECT_EQ(seen()->IsShowBadge(), isShown) << now;
    }
}

TEST_F(GameEventApi, TheDeckPowerIsAskedForOnlyAfterTheEventDeckChanges)
{
    const int deckNumber = events->EventDeck()->DeckNumber();
    // A change to another deck leaves the known power valid, so the callback runs within the call
    // and no answer is awaited.
    Broker::Publish(UpdatedDeckMessage{deckNumber + 1});
    bool isDone = false;
    events->RequestGameEventDeckTotalBattlePointIfRequired(this, [&] { isDone = true; });
    // Reads the flag and lowers it in one step, so that it can serve the second half of the test.
    EXPECT_TRUE(std::exchange(isDone, false));

    RefreshSession();
    // Zeroed so that a power above 0 at the end can only come from the answer.
    events->TotalBattlePoint = 0;
    Broker::Publish(UpdatedDeckMessage{deckNumber});
    events->RequestGameEventDeckTotalBattlePointIfRequired(this, [&] { isDone = true; });
    // Now the power has to be fetched, so the callback must not have run yet; RunUntil lets the
    // answer arrive.
    EXPECT_FALSE(isDone);
    RunUntil([&] { return isDone; });
    EXPECT_FALSE(events->IsRequiredUpdateTotalBattlePoint);
    EXPECT_GT(events->TotalBattlePoint, 0);
}

TEST_F(GameEventApi, AGuildRoomIsJoinedByItsOwnPathAndLeftByThePlainOne)
{
    RefreshSession();
    const IGameEventRoomProxy& proxy = RoomProxy(RaidType::guild_event);
    const auto listed = ApplySample<GameEventGuildEventRoomListRequest>()->Rooms().at(0);

    // Doubles as the signal for both waits: the join's callback fills it and the leave's callback
    // empties it.
    Ref<IGameEventRoom> room;
    proxy.Join(*listed, "0420", this, [&](const auto& joined) { room = joined; }, {});
    RunUntil([&] { return room != nullptr; });
    EXPECT_EQ(server.LastBody("/api/game_event/guild_event/join")["password"].String(), "0420");
    EXPECT_EQ(room->GetRoomName(), "Kanade's Room");
    EXPECT_FALSE(room->IsReady()) << "the newcomer is ready only from her first poll on";

    proxy.Leave(*room, this, [&](const auto&) { room = nullptr; }, {});
    RunUntil([&] { return !room; });
    EXPECT_EQ(server.LastBody("/api/game_event/room/leave")["room_id"].Int(), 1);
}

TEST_F(GameEventApi, TheSoloMemberShowsTheEventDeck)
{
    const auto deck = GameEventSoloMyself().Deck();
    // The deck is the main unit followed by the sub units, hence one more than the sub units
    // alone.
    ASSERT_EQ(deck->units.size(), events->EventDeck()->SubUnits().size() + 1);
    EXPECT_TRUE(deck->units[0]->is_main_unit);
    // The main unit keeps the default rarity, while the sub units carry a real one.
    EXPECT_EQ(deck->units[0]->Rarity, AvatarRarity{});
    EXPECT_NE(deck->units[1]->Rarity, AvatarRarity{});
    EXPECT_FALSE(Contains(deck->memorias, nullptr));
}

TEST_F(GameEventApi, HistoriesReadTheirRowsAndTolerateBadDates)
{
    const auto line = ApplySample<GameEventHistoryListRequest>()->histories.at(0);
    EXPECT_EQ(line->Name(), "Opening Act");
    EXPECT_TRUE(line->HasScoreSettings());
    // An exact comparison works because the clock stands still: the sample's battle lies one day
    // before the fixed time.
    EXPECT_EQ(line->BattledAt(), ServerDateTime::Now().AddDays(-1));

    const auto detail = Apply<GameEventTowerHistoryDetailResponse>(R"({"members": [{"joined_at": "never"}]})");
    // A date that cannot be read becomes the smallest date instead of failing the whole answer.
    EXPECT_EQ(detail->members.at(0)->JoinedAt(), DateTimeOffset::MinValue());
    EXPECT_TRUE(detail->GetOwner());
}

TEST_F(GameEventApi, TheEncoreMapOpensTheLowestUnclearedFloor)
{
    // The floors are 11 to 15. With 13 and 11 cleared the open one is 12: neither the order of the
    // list nor a gap in it matters. A 0 stands for no open floor, once all five are cleared.
    const std::pair<const char*, int> cases[] = {{"[]", 11}, {"[13, 11]", 12}, {"[11, 12, 13, 14, 15]", 0}};
    for (const auto& [cleared, open] : cases) {
        ApplySample<GameEventEncoreEventRequest>(fmt::format(R"({{"cleared_quest_ids": {}}})", cleared));
        events->EncoreEvent->SetEncoreEventId(6);
        // The map is built from the chosen event and the cleared floors, so it is updated after
        // both are in place.
        events->EncoreEvent->UpdateMapModel();

        const EncoreEventMapModel& map = *events->EncoreEvent->MapModel;
        EXPECT_EQ(map.ChallengeableQuest ? map.ChallengeableQuest->Quest->Id : 0, open) << cleared;
        EXPECT_EQ(Where(map.QuestModels, &EncoreEventMapQuestModel::IsChallengeable).size(), open ? 1u : 0u);
        EXPECT_EQ(map.IsAllCleared(), open == 0);
    }
}

TEST_F(GameEventApi, AnEncoreRunKeepsItsResetTimeBonusAndRoster)
{
    const auto top = ApplySample<GameEventEncoreEventRequest>();
    EncoreEventModel& encore = *events->EncoreEvent;
    ApplySample<GameEventEncoreEventRequest>(R"({"resetable_at": "soon"})");
    // A reset time that cannot be read still counts as present, but it does not allow a reset.
    EXPECT_TRUE(encore.HasResettableAt);
    EXPECT_FALSE(encore.CanReset());
    ApplySample<GameEventEncoreEventRequest>(R"({"resetable_at": ""})");
    EXPECT_FALSE(encore.HasResettableAt);

    encore.SetEncoreEventId(6);
    encore.UpdateBonusInfo(0.1f, top->bonus_memorias);
    // This second call, with a higher bonus and no memorias, leaves the first bonus of 0.1 in
    // place.
    encore.UpdateBonusInfo(0.5f, {});
    EXPECT_EQ(encore.BonusInfo->CostumeAttackBonus, 0.1f);

    // The stand-in makes the roster from her units; this one's last member is out already.
    Apply<GameEventEncoreEventUnitListResponse>(R"({"main_unit_battle_skills": [], "main_unit_type_skill_level": 1,
        "memorias": [], "sub_unit_memorias": [], "units": [
        {"uuid": 1, "unit_id": 101, "avatar_id": 1011, "is_main_unit": true, "hp": 5000},
        {"uuid": 2, "unit_id": 202, "avatar_id": 2021, "hp": 4000},
        {"uuid": 12, "unit_id": 212, "avatar_id": 2121, "hp": 0}]})");
    // The answer is merged into the roster by uuid: unit 2 drops from 4000 hp to 0 and joins unit
    // 12, which was out before. The unknown uuid 99 does not become a third dead unit.
    const auto battle = Apply<GameEventEncoreEventBattleResponse>(R"({"units": [
        {"uuid": 2, "unit_id": 202, "avatar_id": 2021, "hp": 0}, {"uuid": 99, "unit_id": 203, "avatar_id": 2031}],
        "battle_result": {"before_exp": 9600, "after_exp": 9630}})");
    const auto dead = Where(*encore.Units, &GameEventEncoreEventUnit::IsDead);
    ASSERT_EQ(dead.size(), 2u);
    EXPECT_EQ(dead[0]->GetName(), "Hinata Morizono");
    EXPECT_EQ(dead[1]->uuid, 12);
    EXPECT_EQ(encore.BattleResponse, battle);
}

TEST_F(GameEventApi, TheCostumeBonusCountsOwnersUpToItsLimit)
{
    const int costumeId = Table<CostumeThemeData>().FirstOrDefault(1)->Costumes().at(0)->Id;
    // One owner gives 0.05. Three would give 0.15 at that rate, but the bonus stops at its limit
    // of 0.1.
    for (const auto& [owners, bonus] : {std::pair(1, 0.05f), {3, 0.1f}}) {
        const auto costume = New<CostumePlayerCostume>();
        costume->costume_id = costumeId;
        costume->character_ids = IntRange(1, owners);
        EntityRepository::Set(New<PlayerCostumeEntity>(std::vector{costume}));
        EXPECT_EQ(Raid(RaidType::event_raid)->GetCostumeBonusModel()->TotalCostumeBonus, bonus);
    }
    EXPECT_FALSE(Raid(RaidType::tower)->GetCostumeBonusModel()->HasCostumeBonus());
}

TEST_F(GameEventApi, APrizeWithNoRowKeepsItsPlace)
{
    const ExpectedErrors error("999");
    const auto top =
        Apply<PhysicalRewardTopResponse>(R"({"physical_reward": {"overall_ranking_physical_reward_ids": [999, 2]}})");

    const auto& prizes = top->physical_reward->OverallRankingPhysicalRewards;
    // The missing row 999 leaves a null in its place instead of being dropped, so the prize of row
    // 2 stays second. Whoever reads the list has to expect nulls.
    ASSERT_EQ(prizes.size(), 2u);
    EXPECT_FALSE(prizes[0]);
    EXPECT_EQ(prizes[1]->RewardName, "Signed poster");
}

} // namespace

} // namespace Orvel
