#include "tests/support/every_view.h"
#include "town/guild/raid/guild_raid_dialog_properties.h"
#include "town/guild/raid/guild_raid_score_properties.h"

namespace Orvel {
namespace {

TEST_F(EveryView, TownGuildRaid)
{
    // The first opening plays the final places of the last day and week before the top takes taps.
    game.Open(ViewNames::TownGuildRaid).Advance(2);
    SavePicture("TownGuildRaidRankingEffect");
    game.Tap("bothNext").Advance(1.5);
    SavePicture("TownGuildRaidRankingEffectWeekly");
    game.Tap("bothNext").Advance(1.5);
    Look(ViewNames::TownGuildRaid);
    game.Tap("historyTab").Advance(1);
    SavePicture("TownGuildRaidHistory");
    Leave();
}

TEST_F(EveryView, TownGuildRaidWeeklyCountConfirmDialog)
{
    const auto confirm = New<Guild::GuildRaidWeeklyCountConfirmDialogProperties>();
    confirm->WeeklyCount = 3;
    Check(ViewNames::TownGuildRaidWeeklyCountConfirmDialog, confirm);
}

TEST_F(EveryView, TownGuildRaidScore)
{
    const auto score = New<Guild::TownGuildRaidScoreProperties>();
    const auto hit = [](int unitId, int64_t damage) {
        auto result = New<GuildRaidDamageResult>();
        result->unit_id = unitId;
        result->damage = damage;
        return result;
    };
    score->SetDamageResults({hit(202, 48000), hit(203, 61000), hit(204, 39000)});
    score->SetHuntIds({11, 52, 31});
    score->SetIsHighScore(true);
    game.StartInTown();
    game.Open(ViewNames::TownGuildRaidScore, score).Advance(2);
    Look(ViewNames::TownGuildRaidScore);
    game.Tap("scoreScreenButton").Advance(2.6);
    SavePicture("TownGuildRaidScoreRewards");
    game.Tap("closeButton").Settle();
    EXPECT_NE(game.TopView(), ViewNames::TownGuildRaidScore);
}

TEST_F(EveryView, TownGuildRaidMissionReward)
{
    const auto reward = New<Guild::TownGuildRaidMissionRewardProperties>();
    reward->SetBossId(1);
    reward->SetGroupExperience(300);
    reward->SetGroupPoint(0);
    Check(ViewNames::TownGuildRaidMissionReward, reward);
}

TEST_F(EveryView, TownGuildRaidRanking)
{
    game.StartInTown();
    game.Open(ViewNames::TownGuildRaidRanking).Advance(1);
    Look(ViewNames::TownGuildRaidRanking);
    game.Tap("Players").Advance(1).Tap("personalWeeklyButton").Advance(1);
    SavePicture("TownGuildRaidRankingPlayers");
    Leave();
}

TEST_F(EveryView, TownGuildRaidRewardConfirmation)
{
    const auto reward = New<Guild::TownGuildRaidRewardConfirmationProperties>();
    reward->SetBossId(1);
    reward->SetScheduleId(1);
    reward->SetBossAvatarId(2082);
    reward->SetBossDamage(860000);
    reward->SetBossHp(2000000);
    reward->SetGroupExperience(300);
    reward->SetGroupPoint(0);
    reward->SetGroupName("Starlight Circle");
    reward->SetGroupLeaderName("Producer");
    game.Open(ViewNames::TownGuildRaidRewardConfirmation, reward).Advance(1);
    Look(ViewNames::TownGuildRaidRewardConfirmation);
    game.Tap("Rankings").Advance(1);
    SavePicture("TownGuildRaidRewardConfirmationRankings");
    game.Tap("rewardPlayerWeeklyButton").Advance(1);
    SavePicture("TownGuildRaidRewardConfirmationPlayersWeekly");
    game.Tap("PV rewards").Advance(1);
    SavePicture("TownGuildRaidRewardConfirmationPv");
    Leave();
}

} // namespace
} // namespace Orvel
