/*
 * Applies pvp answers to the entities and checks which values they change and which messages they
 * send out. SetUp signs in the sample player and keeps the entities. Most tests lay a sample
 * answer down first and then apply a short one written by hand, in which $now stands for the
 * server's time, so that what the short answer leaves out can be told from what it sets. One test
 * sends a real request, and the last needs no session at all.
 */
#include "core/system/server_date_time.h"
#include "messages/pvp_messages.h"
#include "messages/unit_messages.h"
#include "network/apis/pvp/pvp_ex.h"
#include "network/entities/events/pvp_entity.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/session_flow.h"

namespace Orvel {
namespace {

using Names = std::vector<std::string>;

class PvpApi : public SessionFlow {
public:
    void SetUp() override
    {
        SessionFlow::SetUp();
        SignInSamplePlayer();
        pvp = EntityRepository::Get<PvpEntity>();
        pvpEx = EntityRepository::Get<PvpExEntity>();
        player = EntityRepository::Get<PlayerEntity>();
    }

    // Taken once after the sign-in. The pvp entities are replaced by another initialize answer, so
    // a test that sends one has to fetch them again.
    Ref<PvpEntity> pvp;
    Ref<PvpExEntity> pvpEx;
    Ref<PlayerEntity> player;
};

TEST_F(PvpApi, ABattleThatWasNotFoughtChangesOnlyTheOpponents)
{
    ApplySample<PvpRequest>();
    // Recording starts after the sample, so messages that the sample may cause are not counted.
    // The reference shows later messages too.
    const auto& updates = Record<UpdatePvpEntity>();
    const auto battle = [&](std::string_view isExecuted) {
        // Doubled braces are fmt's way to write a single one; the two empty pairs take the flag
        // and the item type.
        Apply<PvpBattleResponse>(fmt::format(R"({{"is_battle_executed": {}, "opponent_players": [{{"name": "Ito"}}],
            "pvp_challenge": {{"remaining_challenge_count": 4}},
            "ranking_change": {{"after_attacker_ranking": 96, "after_attacker_ranking_type": 1}},
            "updated_items": [{{"type": {}, "before_quantity": 250000, "after_quantity": 251000}}]}})",
                                             isExecuted, ToInt(ItemType::money)));
    };

    // An answer without a battle carries a rank and money as well, yet only the opponents may be
    // taken from it.
    battle("false");
    EXPECT_EQ(pvp->OpponentPlayers.at(0)->PlayerName(), "Ito");
    EXPECT_EQ(pvp->PvpPlayer->ranking, 128);
    EXPECT_EQ(player->Player->money, 250000);
    EXPECT_TRUE(updates.empty());

    battle("true");
    EXPECT_EQ(pvp->PvpPlayer->ranking, 96);
    EXPECT_EQ(pvp->ChallengeOverview->remaining_challenge_count, 4);
    EXPECT_EQ(player->Player->money, 251000);
    EXPECT_EQ(updates.size(), 1u);
}

TEST_F(PvpApi, ADeckSyncServesTheSecondArenaOnceItsPlayerIsKnown)
{
    const auto& order = RecordOrder<UpdatePvpDeckMessage, UpdatePvpExDeckMessage>();
    const char* sync = R"({"pvp_player": {"deck_name": "Bloom", "ranking": 7, "last_sync_at": "$now"}})";

    // The second arena's player is not loaded yet, so the sync reaches the first arena alone.
    Apply<PvpDeckSyncResponse>(sync);
    EXPECT_EQ(order, Names{"UpdatePvpDeckMessage"});

    ApplySample<PvpExRequest>();
    Apply<PvpDeckSyncResponse>(sync);
    // The list goes on from the first sync: one message from then, two from this one.
    EXPECT_EQ(order, (Names{"UpdatePvpDeckMessage", "UpdatePvpDeckMessage", "UpdatePvpExDeckMessage"}));
    EXPECT_EQ(pvpEx->PvpPlayer->deck_name, "Bloom");
    EXPECT_EQ(pvpEx->PvpPlayer->LastSyncAt, ServerDateTime::Now());
    // The deck name and sync time are passed on, but the 7 in the answer is not: the second arena
    // keeps its own rank.
    EXPECT_EQ(pvpEx->PvpPlayer->ranking, 24);
}

TEST_F(PvpApi, ABattleMovesTheResetTimeAndARecoveryDoesNot)
{
    ApplySample<PvpExRequest>();
    const DateTimeOffset now = ServerDateTime::Now();

    Apply<PvpExChallengeCountRecoverResponse>(R"({"pvp_ex_challenge": {"next_challenge_count_reset_at": "$now+1h"}})");
    // The hour sent with the recovery is ignored.
    EXPECT_EQ(pvpEx->NextChallengeCountResetAt, StandIn::GameDayStart(now).AddDays(1))
        << "the sample's, at the next term";

    Apply<PvpExBattleResponse>(R"({"pvp_ex_challenge": {"next_challenge_count_reset_at": "$now+2h"},
        "battle_result": {"after_rank": 20, "combo_count": 3, "point": 813}})");
    EXPECT_EQ(pvpEx->NextChallengeCountResetAt, now.AddHours(2));
    EXPECT_EQ(std::tuple(pvpEx->Ranking, pvpEx->PvpPlayer->combo_count, pvpEx->PvpPlayer->point),
              std::tuple(20, 3, 813));
}

TEST_F(PvpApi, BonusesSurviveABadDateAndKeepWhatIsNotSentAgain)
{
    ApplySample<PvpExBonusUnitRequest>();
    const ExpectedErrors error("bonus_start_date:soon");

    // The unreadable start date is reported, and the rest of the answer is still used.
    Apply<PvpExBonusUnitResponse>(R"({"bonus_start_date": "soon", "bonus_end_date": "$now", "advantage_status_list": [
        {"parameter_type": 7, "advantage_parameter_value": 30}, {"parameter_type": 7, "advantage_parameter_value": 40},
        {"parameter_type": 4, "advantage_parameter_value": 50}]})");

    EXPECT_EQ(pvpEx->BonusEndDate, ServerDateTime::Now());
    // Two entries of the same type do not add up to 70.
    EXPECT_EQ(pvpEx->AdvantageAppealValue, 40);
    EXPECT_EQ(pvpEx->AdvantageHpValue, 10);
}

TEST_F(PvpApi, RecoveringChallengesCostsCoinsAtTheServer)
{
    RefreshSession();
    const int coins = player->Coin->Total();
    const auto& order = RecordOrder<UpdatePvpEntity, AddChallengeCountMessage>();

    PvpChallengeCountRecoverRequest request;
    request.recover_quantity = 3;
    Send(request);

    EXPECT_EQ(pvp->ChallengeOverview->remaining_challenge_count, 8);
    // Three recoveries cost 80 coins together, which does not divide evenly, so the price is not
    // one flat rate.
    EXPECT_EQ(player->Coin->Total(), coins - 80);
    EXPECT_EQ(order, (Names{"UpdatePvpEntity", "AddChallengeCountMessage"}));
}

TEST(PvpRankingChange, CountsTheNumberOnlyForARankedPlayer)
{
    const auto changes = [](int typeBefore, int before, int typeAfter, int after) {
        // The fields are filled with the new state first, while the lambda takes the old one
        // first.
        return PvpRankingChange{after, typeAfter, before, typeBefore}.IsChangeRanking();
    };
    EXPECT_TRUE(changes(1, 120, 1, 80));
    EXPECT_FALSE(changes(1, 80, 1, 80));
    // For type 2 the number does not count, so 0 to 5 is no change.
    EXPECT_FALSE(changes(2, 0, 2, 5));
    // The type alone changed, and that is enough although both numbers are 0.
    EXPECT_TRUE(changes(3, 0, 1, 0));
}

} // namespace

} // namespace Orvel
